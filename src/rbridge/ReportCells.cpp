/*
 * Turns numbers into the text of the R modules' report cells. The Text functions choose the
 * decimals and snap near-whole values; each Write function passes that text on to a ReportWriter
 * cell.
 */
#include "rbridge/ReportCells.hpp"

#include <cmath>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge {

namespace {

double FractionOf(double x) { return std::fabs(x) - std::floor(std::fabs(x)); }

}  // namespace

std::string ReportCellText(bool english, int Width, int Decimals, double Value, double Guard, double Divisor,
                           CellVariant variant) {
    if (std::fabs(Divisor) < 1e-8) return std::string(stats::UndefinedCell);
    double x = Value / Divisor;
    if (std::fabs(x) <= 1e-8) x = 0;
    // For a negative x this snaps toward zero: -3.000004 has fraction 0.000004 and becomes -3. By
    // contrast, 2.999996 has fraction 0.999996 and stays as it is.
    if (variant == CellVariant::Confirmatory && FractionOf(x) <= 1e-5) x = std::trunc(x);
    if (Decimals < 0 && Guard < 0) return std::string(stats::UndefinedCell);
    if (Width > 2 && std::fabs(x) >= stats::PowerOrZero(10, Width)) return english ? "TooBig" : "TúlNagy";
    if (Decimals >= 1 && Decimals <= 7) return stats::FixedText(x, Decimals, '.');
    int d = stats::DecimalsBySize(x);
    // This is reached only for Decimals <= 0 or >= 8, and only the first gets whole-number
    // snapping. A cluster cell of 4.00001 (fraction 1e-5 < 2e-5) shows "4"; a factor cell keeps
    // the decimals by size.
    if (Decimals < 8) {
        const bool cluster = variant == CellVariant::Cluster;
        const double wholeWithin = cluster ? 2e-5 : 1e-8;
        const double oneWithin = cluster ? 1e-4 : 1e-8;
        if (FractionOf(x) < wholeWithin || std::fabs(x - 1) < oneWithin) d = 0;
    }
    return stats::FixedText(x, d, '.');
}

void WriteReportCell(run::ReportWriter& out, bool english, int Width, int Decimals, double Value, double Guard,
                     double Divisor, CellVariant variant) {
    out.Cell(ReportCellText(english, Width, Decimals, Value, Guard, Divisor, variant));
}

std::string CompactNumberText(double Value) {
    // The value to four decimals, then without the trailing zeros of those decimals.
    std::string text = stats::FixedText(std::round(Value * 10000) / 10000, 4, '.');
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    const std::size_t point = text.find('.');
    // d counts the decimals left after trimming. 2.5 gives "2.5000", trimmed to "2.5", so d = 1; 3
    // gives "3." and then "3", so d = 0. The unrounded Value is then written with d decimals.
    const int d = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return stats::FixedText(Value, d, '.');
}

void WriteCompactNumber(run::ReportWriter& out, double Value) { out.Cell(CompactNumberText(Value)); }

std::string ProfileMark(const run::Program& program, double z, std::string_view letter, bool force) {
    const double a = std::fabs(z);
    // Because the test is negated, NaN also gives the letter.
    if (!(a > 0.435 && a < 100)) return std::string(letter);
    std::string mark = z >= 0 ? program.Text("H", "M") : program.Text("L", "A");
    if (a < 0.674 && !force) mark = "(" + mark + ")";
    // z = -1.7 passes 1, 1.405 and 1.645, giving "L+++"; z = 0.5 gives "(H)".
    for (double step : {1.0, 1.405, 1.645, 2.045}) {
        if (a > step) mark += '+';
    }
    return mark;
}

std::string SignedFixed(double x, int decimals) {
    const std::string text = stats::FixedText(x, decimals, '.');
    return text.starts_with('-') ? text : " " + text;
}

}  // namespace tesmora::rbridge
