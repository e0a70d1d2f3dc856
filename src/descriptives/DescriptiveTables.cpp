/*
 * Writes the descriptive report sections: the basic table with its notation, the detailed table
 * (header, then rows, then notation), and a point-estimate block per variable. All text goes to
 * program.Frame.OutText, in English or Hungarian by UiEnglish, with decimals printed using
 * DecimalSep. Confidence limits take a half width from squared t critical values at the chosen
 * level and n - 1 or the trimmed df. Normality marks for skewness and kurtosis are read from
 * shared kernel state that NormProb2 sets, so each read must follow its call.
 */
#include "descriptives/DescriptiveTables.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Strings.hpp"

namespace tesmora::descriptives {

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
    // Pads on the left with spaces up to `width`, counted in bytes; text already that long comes
    // back unchanged.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

const std::string& ShortName(const run::Program& program, int variable) {
    return program.Table.vnam[static_cast<std::size_t>(variable)];
}
const std::string& LongName(const run::Program& program, int variable) {
    return program.Table.vnamlong[static_cast<std::size_t>(variable)];
}

void EndWithLongName(run::Program& program, int variable) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& longName = LongName(program, variable);
    // The long name cell is written only when the name has at least 2 UTF-8 characters; the line
    // ends either way.
    if (table::Utf8Length(longName) >= 2) out.Cell(" " + longName);
    out.EndLine();
}

// A numeric cell of a table row.
struct Cells {
    // Held by reference, so a Cells must not outlive its program. The call passes width, mode and
    // three values to WriteNumberCell along with the frame's language and decimal separator.
    run::Program& program;
    void operator()(int width, int mode, double a, double b, double c) const {
        stats::WriteNumberCell(program.Frame.OutText, width, mode, a, b, c, program.Frame.UiEnglish,
                               program.Frame.DecimalSep);
    }
};

// A skewness or kurtosis cell: the sign pad, three decimals and the normality mark of z;
// the placeholder without a mark when too few values define the coefficient.
std::string ShapeCell(const run::Program& program, std::optional<double> coefficient, double zFactor, int n,
                      bool padMark) {
    auto padded = [padMark](std::string mark) {
        // With padMark, the mark is padded to 6 characters so the next column lines up whether or
        // not a mark is present.
        if (padMark && mark.size() < 6) mark.resize(6, ' ');
        return mark;
    };
    // An undefined coefficient prints the placeholder, padded like an empty mark.
    if (!coefficient) return std::string(stats::UndefinedCell) + padded("");
    // Magnitudes below 0.00045 print as zero with the positive sign pad. Values of 1000 or more
    // get 2 decimals instead of 3.
    double value = std::fabs(*coefficient) < 0.00045 ? 0.0 : *coefficient;
    std::string text =
        (value >= 0 ? " " : "") + stats::FixedText(value, std::fabs(value) >= 1000 ? 2 : 3, program.Frame.DecimalSep);
    // z divides by sqrt(6/n); n = 24 gives 0.5, so a skewness of 0.3 gives z = 0.6. With zFactor
    // 0.5 for kurtosis, the divisor is in effect sqrt(24/n). The p is discarded: the call is made
    // for the mark it leaves in the kernel state, which is read next.
    stats::NormProb2(zFactor * value / std::sqrt(6.0 / n));
    std::string mark = stats::Kernel().SigMark;
    // A "+" mark is dropped, so only the star marks show.
    if (mark == "+") mark.clear();
    return text + padded(mark);
}

// Skewness or kurtosis with its p: sign pad, three decimals, "  (p = ", p, ")" and the mark.
std::string ShapeLine(const run::Program& program, std::optional<double> coefficient, double zFactor, int n) {
    if (!coefficient) return std::string(stats::UndefinedCell);
    const char sep = program.Frame.DecimalSep;
    // Uses the same z as ShapeCell, but from the unzeroed coefficient, and prints its p; the mark
    // is again read after this call.
    const double p = stats::NormProb2(zFactor * *coefficient / std::sqrt(6.0 / n));
    std::string mark = stats::Kernel().SigMark;
    if (mark == "+") mark.clear();
    return (*coefficient >= 0 ? " " : "") + stats::FixedText(*coefficient, 3, sep) +
           "  (p = " + stats::FixedText(p, 3, sep) + ")" + mark;
}

double ConfidenceHalfWidth(const run::Program& program, const DescriptiveOptions& options, double se, int df) {
    // The table holds squared critical values per level, so their square root is taken, with
    // ConfidenceLevelCode choosing the level. For example, se 0.5 with a tabled value of 4 gives a
    // half width of 1.
    const stats::LevelValues critical = TSquaredCritical(program.StatTables, df);
    return se * std::sqrt(critical[static_cast<std::size_t>(options.ConfidenceLevelCode)]);
}

}  // namespace

void WriteVariableHeading(run::Program& program, int variable) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    // The short name is cut to 7 characters here.
    out.Line(program.Text("VARIABLE: ", "\tVÁLTOZÓ: ") + table::Utf8Prefix(ShortName(program, variable), 7) +
             run::LongNameSuffix(program.Table, variable));
}

bool WriteAcceptableValues(run::Program& program, int n) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Number of acceptable values: ", "Érvényes értékek száma: ") + std::to_string(n));
    // At least 3 values are needed; for 0, 1 or 2 a warning is written and false tells the caller
    // to skip the statistics.
    if (n > 2) return true;
    if (program.Frame.UiEnglish) {
        out.Line("There are few cases to perform valid statistical calculations.");
    } else {
        out.Line("Mivel az érvényes értékek száma 3-nál kisebb, ");
        out.Line("nem végezhető érvényes statisztikai elemzés.");
    }
    return false;
}

void WriteBasicNotation(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    if (program.Frame.UiEnglish) {
        for (const char* line : {"Notation:", " - SD = Standard deviation",
                                 " - Rel.SD = Relative SD = Coefficient of variation = SD/Mean",
                                 " - X_min = Found smallest value", " - X_max = Found largest value",
                                 " - z_min = Standardized smallest value = (X_min - Mean)/SD",
                                 " - z_max = Standardized largest value = (X_max - Mean)/SD"}) {
            out.Line(line);
        }
        return;
    }
    for (const char* line : {"Jelölés:", " - Var. eh. = Variációs együttható = Relatív szórás = szórás/átlag",
                             " - X_min = Talált legkisebb érték", " - X_max = Talált legnagyobb érték",
                             " - z_min = Standardizált legkisebb érték = (X_min - átlag)/szórás",
                             " - z_max = Standardizált legnagyobb érték = (X_max - átlag)/szórás"}) {
        out.Line(line);
    }
}

void WriteBasicTable(run::Program& program, const std::vector<VariableStatistics>& variables) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    out.Write("Index");
    static constexpr const char* kEnglish[] = {"Variable       ", "Cases", "Mean",  "SD",    "Rel.SD",
                                               "X_min",           "X_max", "z_min", "z_max", "Long variable name"};
    static constexpr const char* kHungarian[] = {"Változó       ", "Esetek", "Átlag", "Szórás", "Var. eh.",
                                                 "X_min",          "X_max",  "z_min", "z_max", "Hosszú változónév"};
    // The ten titles follow "Index", which was written before them without a cell.
    for (const char* title : english ? kEnglish : kHungarian) {
        out.Cell(title);
    }
    out.EndLine();
    const Cells cell{program};
    for (const VariableStatistics& variable : variables) {
        const stats::MomentAccumulator& m = variable.Moments;
        // The index is right-aligned to 3 places, so 7 becomes "  7. ".
        out.Write(RightAligned(std::to_string(variable.Variable), 3) + ". ");
        out.Cell(run::PadName(ShortName(program, variable.Variable)));
        out.Cell(std::to_string(m.N()));
        // Without values, seven "..." placeholders fill the seven numeric columns from Mean to
        // z_max, keeping the long name in its column.
        if (m.N() >= 1) {
            const double sd = m.SD();
            cell(8, 8, 1, 1, m.Mean());
            cell(8, 9, 1, 1, sd);
            // The relative SD cell gets the mean, the minimum and the SD. The z cells below get
            // the SD and the extreme's distance from the mean, leaving what each mode prints to
            // WriteNumberCell.
            cell(8, -1, m.Mean(), m.Min(), sd);
            cell(8, 0, 1, 1, m.Min());
            cell(8, 0, 1, 1, m.Max());
            cell(7, 2, sd, 1, m.Min() - m.Mean());
            cell(7, 2, sd, 1, m.Max() - m.Mean());
        } else {
            for (int i = 0; i < 7; ++i) out.Cell("...");
        }
        EndWithLongName(program, variable.Variable);
    }
}

void WriteDetailedHeader(run::Program& program, const DescriptiveOptions& options) {
    run::ReportWriter& out = program.Frame.OutText;
    // The confidence level in percent goes into the interval title, which spans the two limit
    // columns.
    const std::string level = std::to_string(options.ConfidencePercent());
    out.Write("Index");
    if (program.Frame.UiEnglish) {
        for (const std::string& title : {std::string("Variable        "), std::string("Cases"), std::string("Median"),
                                         std::string("Mean"), std::string("St.Err."), level + "% C.I.",
                                         std::string("limits"), std::string("Skewness        "),
                                         std::string("Kurtosis"), std::string("Long variable name")}) {
            out.Cell(title);
        }
    } else {
        for (const std::string& title : {std::string("Változó        "), std::string("Esetek"), std::string("Medián"),
                                         std::string("Átlag"), std::string("St.hiba"), level + "%-os",
                                         std::string("konf.int."), std::string("Ferdeség       "),
                                         std::string("Csúcsosság"), std::string("Hosszú változónév")}) {
            out.Cell(title);
        }
    }
    out.EndLine();
}

void WriteDetailedRow(run::Program& program, const DescriptiveOptions& options, const VariableStatistics& variable) {
    run::ReportWriter& out = program.Frame.OutText;
    const stats::MomentAccumulator& m = variable.Moments;
    const int n = m.N();
    // Without spread, the SD and standard error are 0, so the interval collapses to the mean.
    const double sd = m.HasSpread() ? m.SD() : 0.0;
    const double se = sd / std::sqrt(static_cast<double>(n));
    // When no quantiles were computed, the mean stands in for the median.
    const double median = variable.Quantile ? variable.Quantile->Median : m.Mean();
    // In English the index has no ". " after it, unlike in the basic table.
    out.Write(RightAligned(std::to_string(variable.Variable), 3) + (program.Frame.UiEnglish ? "" : ". "));
    out.Cell(run::PadName(ShortName(program, variable.Variable)));
    out.Cell(RightAligned(std::to_string(n), 5));
    const Cells cell{program};
    cell(8, 0, 1, 1, median);
    cell(8, 8, 1, 1, m.Mean());
    cell(8, 9, 1, 1, se);
    // Uses the t critical value at n - 1 degrees of freedom. For example, mean 10, se 0.5 and a
    // squared critical value of 4 give limits of 9 and 11.
    const double h = ConfidenceHalfWidth(program, options, se, n - 1);
    cell(8, 8, 1, 1, m.Mean() - h);
    cell(8, 8, 1, 1, m.Mean() + h);
    // The skewness cell pads its mark so the kurtosis column starts at a fixed place; kurtosis
    // uses zFactor 0.5.
    out.Cell(ShapeCell(program, m.Skewness(), 1.0, n, true));
    out.Cell(ShapeCell(program, m.Kurtosis(), 0.5, n, false));
    EndWithLongName(program, variable.Variable);
}

void WriteDetailedNotation(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text(
        "Notation in testing normality via skewness and kurtosis:  *: p<.05  **: p<.01  ***: p<.001",
        "Jelölés a normalitás tesztelésénél a Ferdeség és a Csúcsosság segítségével:  *: p < 0,05  **: p < 0,01  "
        "***: p < 0,001"));
}

namespace {

// 0 for a whole number, otherwise decimals by size.
int MagnitudeDecimalsOrZero(double x) {
    // Values within 1e-8 of a whole number get 0 decimals.
    if (std::fabs(x - std::trunc(x)) < 1e-8) return 0;
    const double size = std::fabs(x);
    // The thresholds sit at rounding boundaries: 0.05 gets 4 decimals, 0.5 gets 3, 12.345 gets 2,
    // 1234.5 gets 1, and anything from 999999.95 up gets 0. So 0.09996 takes 3 decimals, because
    // at 4 it would round to 0.1000.
    return size < 0.09995 ? 4 : size < 0.9995 ? 3 : size < 99.995 ? 2 : size < 999999.95 ? 1 : 0;
}

void WriteEstimateLine(run::Program& program, const DescriptiveOptions& options, const std::string& label, int df,
                       int maxDecimals, double se, double estimate) {
    run::ReportWriter& out = program.Frame.OutText;
    const char sep = program.Frame.DecimalSep;
    // Labels are padded with 30 minus twice their length in blanks, never fewer than zero; "Mean:"
    // gets 20 blanks before the tab.
    const int blanks = 30 - 2 * static_cast<int>(table::Utf8Length(label));
    out.Write(label + std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' ') + "\t" +
              stats::FixedText(estimate, std::min(MagnitudeDecimalsOrZero(estimate), maxDecimals), sep));
    // A negative se (callers pass -1) marks a line with no standard error and no interval, so only
    // the estimate is written.
    if (se >= -0.5) {
        out.Write("\t" + stats::FixedText(se, maxDecimals, sep));
        // The interval is left out when the standard error is negligible against the estimate; df
        // chooses the critical value.
        if (!stats::NegligibleAgainst(se, estimate)) {
            const double h = ConfidenceHalfWidth(program, options, se, df);
            out.Write("\t\t(" + stats::FixedText(estimate - h, maxDecimals, sep) + "; " +
                      stats::FixedText(estimate + h, maxDecimals, sep) + ")");
        }
    }
    out.EndLine();
}

}  // namespace

void WritePointEstimates(run::Program& program, const DescriptiveOptions& options, const VariableStatistics& variable) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const char sep = program.Frame.DecimalSep;
    const stats::MomentAccumulator& m = variable.Moments;
    const int n = m.N();
    WriteVariableHeading(program, variable.Variable);
    // With fewer than 3 values, only the heading and the count are written.
    if (!WriteAcceptableValues(program, n)) return;
    const std::string level = std::to_string(options.ConfidencePercent());
    if (english) {
        out.Line("\tPoint\tStand.\t\tConfidence");
        out.Line("Parameter\testim.\terror\t\tlimits (" + level + "%)");
    } else {
        out.Line(std::string(20, ' ') + "\tPont-\tStandard\t\tKonfidencia");
        out.Line("Paraméter\tbecslés\thiba\t\thatárok (" + level + "%)");
    }
    const double sd = m.SD();
    const auto line = [&](const std::string& label, int df, int maxDecimals, double se, double estimate) {
        WriteEstimateLine(program, options, label, df, maxDecimals, se, estimate);
    };
    // The mean's se is sd / sqrt(n), printed with decimals suited to the SD's magnitude.
    line(program.Text("Mean:", "Átlag:"), n - 1, MagnitudeDecimalsOrZero(sd), sd / std::sqrt(n), m.Mean());
    line(program.Text("SD:", "Szórás:"), n - 1, 4, -1, sd);
    // The coefficient of variation appears only for a mean above 2e-8, so a zero or negative mean
    // is never divided by.
    if (m.Mean() > 2e-8) line(program.Text("Coef. of variation:", "Variációs eh.:"), n - 1, 2, -1, sd / m.Mean());
    if (variable.Trimmed) {
        const stats::TrimmedStatistics& t = *variable.Trimmed;
        out.Line(program.Text("Trimming = ", "Trimmelés = ") + std::to_string(options.TrimPercent) + "%");
        // The trimmed mean's se is the Winsorized SD divided by (1 - 2g) sqrt(n), where g is the
        // trim fraction. With 10% trimming, a Winsorized SD of 4 and n = 25, this gives 4 / (0.8 *
        // 5) = 1.
        const double se = t.WinsorizedSD / ((1.0 - 2.0 * options.TrimPercent / 100.0) * std::sqrt(n));
        line(program.Text("Trimmed mean:", "Trimmelt átlag:"), t.Df(), MagnitudeDecimalsOrZero(t.WinsorizedSD), se, t.Mean);
        // In Hungarian the label takes two lines, "Winsorizált" and then "  szórás:", which
        // carries the values.
        if (!english) out.Line("Winsorizált");
        line(program.Text("Winsorized SD:", "  szórás:"), t.Df(), 4, -1, t.WinsorizedSD);
    }
    // Without quantiles, the median and both quartiles fall back to the mean, which makes the half
    // interquartile range 0.
    const stats::Quantiles q = variable.Quantile.value_or(stats::Quantiles{m.Mean(), m.Mean(), m.Mean()});
    line(program.Text("Median:", "Medián:"), n - 1, MagnitudeDecimalsOrZero(q.Median), -1, q.Median);
    auto number = [sep](double x) { return stats::FixedText(x, MagnitudeDecimalsOrZero(x), sep); };
    out.Line("(Min; Max):\t(" + number(m.Min()) + "; " + number(m.Max()) + ")");
    out.Line(program.Text("(Quart1; Quart3):", "(Kvart1; Kvart3):") + "\t(" + number(q.Q1) + "; " + number(q.Q3) + ")");
    out.Line(program.Text("(Quart3-Quart1)/2:", "(Kvart3-Kvart1)/2:") + "\t" +
             stats::FixedText((q.Q3 - q.Q1) / 2.0, MagnitudeDecimalsOrZero(m.Mean()), sep));
    out.Line();
    out.Line(program.Text("Testing normality via Skewness and Kurtosis:",
                          "Normalitás tesztelése a Ferdeség és a Csúcsosság együtthatója segítségével:"));
    // Each line shows three decimals, p and the mark; kurtosis uses zFactor 0.5, the same as in
    // the detailed table.
    out.Line(program.Text("Skewness: ", "Ferdeség: ") + std::string(11, ' ') + "\t" + ShapeLine(program, m.Skewness(), 1.0, n));
    out.Line(program.Text("Kurtosis (stand.): ", "Csúcsosság: ") + "\t" + ShapeLine(program, m.Kurtosis(), 0.5, n));
    out.Line();
}

}  // namespace tesmora::descriptives
