#pragma once
// The report cells of the R modules: quotients with their decimals, compact numbers, signed
// figures that line up in a column, and the marks of standardised cluster means.

#include <string>
#include <string_view>

namespace tesmora::run {
class Program;
class ReportWriter;
}  // namespace tesmora::run

namespace tesmora::rbridge {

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
void WriteReportCell(run::ReportWriter& out, bool english, int Width, int Decimals, double Value, double Guard = 1,
                     double Divisor = 1, CellVariant variant = CellVariant::Cluster);

// The value with as many decimals (0 to 4) as it has when rounded to four: 2.5, 3, 0.123, 0.3333.
std::string CompactNumberText(double Value);
// Writes that number as a cell: a TAB and the text.
void WriteCompactNumber(run::ReportWriter& out, double Value);

// The mark of a standardised cluster mean in the profile tables: `letter` near zero (|z| up to
// 0.435), from 100 on and for no number; else "H" or "L" (Hungarian "M" or "A"), in brackets
// below 0.674 unless `force`, followed by a "+" for each of 1, 1.405, 1.645 and 2.045 that |z|
// exceeds.
std::string ProfileMark(const run::Program& program, double z, std::string_view letter = ".", bool force = false);

// The figure with `decimals` decimals after a blank, or after its minus sign when it shows one,
// so that signed figures line up in a column; a figure that rounds to zero is the column's zero
// with its blank.
std::string SignedFixed(double x, int decimals);

}  // namespace tesmora::rbridge
