#pragma once
// Small routines every R module's report and case reading share: the complete-case test, the
// report cells, the running descriptives of the input variables and the group header.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesmora::frame {
class Program;
class ReportWriter;
struct ConditionalGroup;
}  // namespace tesmora::frame

namespace tesmora::rbridge {

// True when none of the first NX missing flags (positions 1..NX of XMB) is set; the grouping
// columns that follow the input variables do not count.
bool IsCompleteCase(std::span<const std::uint8_t> missing, int NX);

// How a module family writes its report cells. The factor modules snap to whole numbers and to 1
// only within 1e-8; the confirmatory module also reads a value within 1e-5 above a whole number
// as that number.
enum class CellVariant { Cluster, Factor, Confirmatory };

// The text of a report cell showing Value / Divisor: "......" for a divisor within 1e-8 of 0 or
// for Decimals < 0 with Guard < 0; "TooBig" ("TúlNagy") when Width > 2 and the quotient reaches
// 10^Width; otherwise 1..7 decimals as asked, else decimals by size (0 from 1,000,000, 1 from
// 1000, 2 from 10, 3 from 0.1, else 4), and for Decimals <= 0 none for values at a whole number
// or next to 1.
std::string ReportCellText(bool english, int Width, int Decimals, double Value, double Guard = 1, double Divisor = 1,
                           CellVariant variant = CellVariant::Cluster);
// Writes that cell: a TAB and the text.
void WriteReportCell(frame::ReportWriter& out, bool english, int Width, int Decimals, double Value, double Guard = 1,
                     double Divisor = 1, CellVariant variant = CellVariant::Cluster);

// The value with as many decimals (0 to 4) as it has when rounded to four: 2.5, 3, 0.123, 0.3333.
std::string CompactNumberText(double Value);
// Writes that number as a cell: a TAB and the text.
void WriteCompactNumber(frame::ReportWriter& out, double Value);

// The running descriptives of one variable, updated one value at a time.
struct RunningDescriptives {
    int N = 0;
    double Minimum = 9999999999.0;
    double Maximum = -9999999999.0;
    double Mean = 0;
    double SumSquares = 0;  // of the deviations from the mean

    void Add(double x);
    // SumSquares / (N - 1); 0 for fewer than two values.
    double Variance() const;
    double SD() const;
    // No value, or all values equal (within 1e-12 of their size, whatever their unit).
    bool Constant() const;
};

// The cleared accumulators of the NX input variables.
std::vector<RunningDescriptives> ResetInputAccumulators(int NX);

// The lines before a group's results: with a conditional grouping variable the group's index and
// name and its number of cases, always the number of cases read, then an empty line.
void ClusterGroupHeader(frame::Program& program, const frame::ConditionalGroup& group);

}  // namespace tesmora::rbridge
