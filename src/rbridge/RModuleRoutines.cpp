/*
 * Shared helpers for the R modules' case reading and reports. They cover a complete-case test on
 * the missing flags, the text of report cells and of compact numbers, and a one-pass accumulator
 * of count, range, mean and squared deviations. They also print the header before each group's
 * results. Nothing here keeps state between calls: each routine reads its arguments, and the
 * header reads the program's frame and table as well.
 */
#include "rbridge/RModuleRoutines.hpp"

#include <cmath>

#include "frame/Program.hpp"
#include "frame/ReportWriter.hpp"
#include "frame/RunFrame.hpp"
#include "frame/TextHelpers.hpp"
#include "stats/NumberCell.hpp"
#include "stats/NumberRoutines.hpp"
#include "table/Coding.hpp"
#include "table/TextParts.hpp"

namespace tesmora::rbridge {

namespace {

// The fractional part of |x|: 2.3 and -2.3 both give 0.3, up to rounding.
double FractionOf(double x) { return std::fabs(x) - std::floor(std::fabs(x)); }

}  // namespace

bool IsCompleteCase(std::span<const std::uint8_t> missing, int NX) {
    // Index 0 is skipped, and the loop stops at NX or at the end of the span, whichever comes
    // first.
    for (int k = 1; k <= NX && k < static_cast<int>(missing.size()); ++k) {
        if (missing[static_cast<std::size_t>(k)] == 1) return false;
    }
    return true;
}

std::string ReportCellText(bool english, int Width, int Decimals, double Value, double Guard, double Divisor,
                           CellVariant variant) {
    if (std::fabs(Divisor) < 1e-8) return std::string(stats::UndefinedCell);
    double x = Value / Divisor;
    if (std::fabs(x) <= 1e-8) x = 0;
    // The fraction is of |x|, so 3.000004 becomes 3 and -2.000004 becomes -2.
    if (variant == CellVariant::Confirmatory && FractionOf(x) <= 1e-5) x = std::trunc(x);
    if (Decimals < 0 && Guard < 0) return std::string(stats::UndefinedCell);
    // With Width 4 the limit is 10^4, so a quotient of 10000 or more gives the too-big text.
    if (Width > 2 && std::fabs(x) >= stats::PowerOrZero(10, Width)) return english ? "TooBig" : "TúlNagy";
    if (Decimals >= 1 && Decimals <= 7) return stats::FixedText(x, Decimals, '.');
    int d = stats::DecimalsBySize(x);
    if (Decimals < 8) {
        const bool cluster = variant == CellVariant::Cluster;
        const double wholeWithin = cluster ? 2e-5 : 1e-8;
        const double oneWithin = cluster ? 1e-4 : 1e-8;
        // Reached only for Decimals <= 0. For the cluster variant 3.00001 has a fraction of 1e-5 <
        // 2e-5 and is shown as 3, while the other variants need the value within 1e-8 of a whole
        // number or of 1.
        if (FractionOf(x) < wholeWithin || std::fabs(x - 1) < oneWithin) d = 0;
    }
    return stats::FixedText(x, d, '.');
}

void WriteReportCell(frame::ReportWriter& out, bool english, int Width, int Decimals, double Value, double Guard,
                     double Divisor, CellVariant variant) {
    out.Cell(ReportCellText(english, Width, Decimals, Value, Guard, Divisor, variant));
}

std::string CompactNumberText(double Value) {
    // The value to four decimals, then without the trailing zeros of those decimals.
    std::string text = stats::FixedText(std::round(Value * 10000) / 10000, 4, '.');
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    // Only the number of decimals is taken from the rounded text; the unrounded value is then
    // printed with it. For 2.50004 the rounded text is 2.5000, which trims to 2.5, so one decimal
    // gives 2.5. For 3 the text trims to "3." and then "3", so no decimals.
    const std::size_t point = text.find('.');
    const int d = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return stats::FixedText(Value, d, '.');
}

void WriteCompactNumber(frame::ReportWriter& out, double Value) { out.Cell(CompactNumberText(Value)); }

void RunningDescriptives::Add(double x) {
    ++N;
    Minimum = std::min(Minimum, x);
    Maximum = std::max(Maximum, x);
    const double oldMean = Mean;
    // Welford's update, which avoids subtracting large sums of squares. The mean moves by the new
    // deviation over N, and SumSquares gains the product of the deviations from the old and new
    // means. Adding 2 then 4 gives Mean 3 and SumSquares 0 + (4-2)*(4-3) = 2, so Variance 2.
    Mean += (x - oldMean) / N;
    SumSquares += (x - oldMean) * (x - Mean);
}

double RunningDescriptives::Variance() const { return N > 1 ? SumSquares / (N - 1) : 0.0; }

double RunningDescriptives::SD() const { return Constant() ? 0.0 : std::sqrt(Variance()); }

bool RunningDescriptives::Constant() const {
    // The tolerance scales with the larger magnitude, so 1000 and 1000.0000000001 count as equal.
    return N == 0 || Maximum - Minimum <= 1e-12 * std::max(std::fabs(Maximum), std::fabs(Minimum));
}

std::vector<RunningDescriptives> ResetInputAccumulators(int NX) {
    return std::vector<RunningDescriptives>(static_cast<std::size_t>(NX));
}

void ClusterGroupHeader(frame::Program& program, const frame::ConditionalGroup& group) {
    frame::ReportWriter& out = program.Frame.OutText;
    if (group.Conditional()) {
        const std::string index = std::to_string(group.Index);
        const std::string name = table::Utf8Prefix(group.Coding->GroupName(group.Index), table::ShortLabelWidth);
        out.Line();
        out.Line(program.Text("GROUP INDEX: " + index + ".  Group name: " + name,
                              "CSOPORTINDEX: " + index + ".  Csoportnév: " + name));
    }
    out.Line(program.Text("Total number of cases read: ", "A beolvasott összes eset száma: ") +
             frame::RightAligned(program.Table.Mx, 5));
    if (group.Conditional()) {
        out.Line(program.Text("Cases in current group: ", "Az aktuális csoport elemszáma:   ") +
                 frame::RightAligned(group.Size, 5));
    }
    out.Line();
}

}  // namespace tesmora::rbridge
