/*
 * Produces the normality report and the grouped frequency table of one variable, writing
 * everything to program.Frame.OutText with the frame's decimal separator. NormalityTestGate takes
 * the moments and the optional class tally and either writes the reason no test is possible or
 * picks a test. Up to 100 valid values it uses Kolmogorov's D from KolmogorovDistance; above that
 * it uses a chi-square fit from ChiSquareNormalFit, which first pools sparse tail classes.
 * WriteGroupDefinedFrequencies loads coding slot 1, then WriteGroupedFrequencies counts the
 * group's rows into the coded groups and can add residuals and an equality test.
 */
#include "descriptives/Normality.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "stats/ExactTests.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::descriptives {

namespace {

// An expected group frequency at or below this counts as zero, and its residual is then written as
// 0.
constexpr double kNormalityEqual = 1e-8;
// Above this many valid values the chi-square test replaces Kolmogorov's test.
constexpr int kMaxKolmogorovCases = 100;
// With this many valid values or fewer, no test is run.
constexpr int kFewestCases = 7;
constexpr double kSmallExpected = 5.0;

// The p-value to four decimals, followed by the kernel's SigMark text.
std::string PText(double p, char sep) {
    return "  (p = " + stats::FixedText(p, 4, sep) + ")" + stats::Kernel().SigMark;
}

void WriteKolmogorovTest(run::Program& program, const std::vector<stats::TallyEntry>& entries, int n, double mean,
                         double sd) {
    const char sep = program.Frame.DecimalSep;
    const double d = KolmogorovDistance(entries, mean, sd);
    // The test statistic is D* = sqrt(n) * Dmax. For example, n = 64 and Dmax = 0.1 give D* = 0.8,
    // which is what KolmogorovProb receives.
    const double scaled = std::sqrt(static_cast<double>(n)) * d;
    const double p = stats::KolmogorovProb(scaled);
    program.Frame.OutText.Line(
        program.Text("Kolmogorov's test of normality: Dmax = ", "Kolmogorov-féle normalitásvizsgálat: Dmax = ") +
        stats::FixedText(d, 3, sep) + ", D* = " + stats::FixedText(scaled, 3, sep) + PText(p, sep));
}

void WriteChiSquareTest(run::Program& program, const std::vector<stats::TallyEntry>& entries, int n, double mean,
                        double sd) {
    run::ReportWriter& out = program.Frame.OutText;
    const char sep = program.Frame.DecimalSep;
    const ChiSquareFit fit = ChiSquareNormalFit(entries, n, mean, sd);
    const double p = stats::ChiSqProb(fit.Df, fit.ChiSquare);
    std::string chi = stats::FixedText(fit.ChiSquare, 3, sep);
    // Left-pads the statistic with blanks to at least four characters so the following p column
    // lines up.
    if (chi.size() < 4) chi.insert(0, 4 - chi.size(), ' ');
    out.Line(
        program.Text("Normality test, chi-square method (df = ", "Normalitásvizsgálat khi-négyzet-próbával (f = ") +
        std::to_string(fit.Df) + program.Text("): Chi-2 = ", "): Khi2 = ") + chi + PText(p, sep));
    // Warns when more than a fifth of the classes used have expected frequency below 5. For
    // example, 3 small classes out of 10 gives 3 > 2, so the warning appears with a share of
    // 30.0%.
    if (fit.Small > 0.2 * fit.ClassesUsed) {
        out.Line(program.Text("WARNING", "FIGYELEM:"));
        const std::string share = stats::FixedText(100.0 * fit.Small / fit.ClassesUsed, 1, sep);
        out.Line(program.Text("   There are too many expected cell frequencies less than 5 (",
                              "   Túl sok 5-nél kisebb várt gyakoriság van (") +
                 share + "%).");
        out.Line(program.Text("   This may invalidate the chi-square test.",
                              "   Emiatt a khi-négyzet-próba érvénytelen lehet."));
    }
}

// The label column of a group: its label cut to the column, then blanks.
std::string GroupLabel(const std::string& name) {
    const std::string label = table::Utf8Prefix(name, table::ShortLabelWidth);
    // The padding is 28 minus twice the label's character count, but never less than one blank. A
    // 10-character label gets 8 blanks; a label of 14 characters or more gets 1.
    const int blanks = std::max(1, 28 - 2 * static_cast<int>(table::Utf8Length(label)));
    return label + std::string(static_cast<std::size_t>(blanks), ' ');
}

void WriteGroupedFrequencies(run::Program& program, const DescriptiveOptions& options,
                             const run::ConditionalGroup& group, int variable, const table::CodingSlot& slot) {
    run::ReportWriter& out = program.Frame.OutText;
    const char sep = program.Frame.DecimalSep;
    const bool english = program.Frame.UiEnglish;
    const int m = slot.GroupCount();
    // With no groups in the coding, nothing at all is written.
    if (m == 0) return;
    // Counts are indexed by group number 1..m. Slot 0 is never summed or printed.
    std::vector<std::int64_t> f(static_cast<std::size_t>(m) + 1, 0);
    for (int row = 1; row <= program.Table.Mx; ++row) {
        const table::CaseValue cell = table::GetCaseValue(program, row, variable);
        // Rows with a missing value and rows outside the conditional group are not counted.
        if (cell.Missing != 0 || !group.Contains(program, row)) continue;
        const int code = table::CodeIndexOf(slot, cell.Value);
        // A value that matches no code (index 0 or below) is not counted. GroupMap turns a code
        // index into its group number, so several codes can share one group.
        if (code > 0) ++f[static_cast<std::size_t>(slot.GroupMap[static_cast<std::size_t>(code)])];
    }
    std::int64_t total = 0;
    for (int s = 1; s <= m; ++s) total += f[static_cast<std::size_t>(s)];
    if (total == 0) {
        out.Line(program.Text("Number of cases falling into the specified groups = 0.",
                              "A kijelölt csoportokba eső egyedek száma = 0."));
        out.Line();
        return;
    }
    const double t = static_cast<double>(total);
    // q is the whole group's size, so the first percent column is relative to all cases of the
    // group. The second percent column is relative to the counted total t.
    const double q = group.Size;
    // Under equal proportions each group expects t/m cases; for example, t = 30 and m = 4 give
    // 7.5.
    const double expected = t / m;
    const bool observed = slot.Kind == table::CodingKind::Observed;
    const auto percent = [sep](double part, double whole) { return stats::FixedText(100.0 * part / whole, 1, sep); };
    double chiSquare = 0.0;
    if (options.EqualityTestRequested) {
        if (english) {
            out.Line("\t\tGroup" + std::string(8, ' ') + "\tSimple\tRelative\tStandard.\tAdjusted");
            out.Line(std::string("Index\t") + (observed ? "Value" + std::string(9, ' ') : "Group name ") +
                     "\tfreq.\tpercent\tpercent\tresidual\tp-value");
        } else {
            out.Line("\t\tCsoport" + std::string(9, ' ') + "\tTeljes\tRelatív\tStand.\tKorrigált");
            out.Line(std::string("Index\t") + (observed ? "Érték" + std::string(9, ' ') : "Csop.név ") +
                     "\tgyak.\t   %\t   %\trezid.\tp-érték");
        }
        for (int s = 1; s <= m; ++s) {
            const double count = static_cast<double>(f[static_cast<std::size_t>(s)]);
            // This is the standardized residual (count - expected) / sqrt(expected). For example,
            // 12 observed against 7.5 expected gives 4.5 / 2.739 ≈ 1.64. The squares of these
            // residuals sum to the Pearson chi-square.
            const double residual = expected <= kNormalityEqual ? 0.0 : (count - expected) / std::sqrt(expected);
            chiSquare += residual * residual;
            // The adjusted p is the smaller of (m - 1) times the one-df tail probability of r² and
            // the (m - 1)-df tail probability of r². Because the second term is a probability, the
            // result never exceeds 1.
            const double p = std::min((m - 1) * stats::ChiSqProb(1, residual * residual),
                                      stats::ChiSqProb(m - 1, residual * residual));
            out.Line(std::to_string(s) + "\t" + GroupLabel(slot.GroupName(s)) + "\t" +
                     std::to_string(f[static_cast<std::size_t>(s)]) + "\t" + percent(count, q) + "\t" +
                     percent(count, t) + "\t" + (residual >= 0 ? " " : "") + stats::FixedText(residual, 2, sep) + "\t" +
                     stats::FixedText(p, 4, sep) + stats::PStars(p));
        }
    } else {
        if (english) {
            out.Line("\t" + std::string(17, ' ') + "\tGroup\tSimple\tRelative");
            out.Line(std::string("Index\t") + (observed ? "Value" + std::string(8, ' ') : "Group name ") +
                     "\tfreq.\tpercent\tpercent\tCum%");
        } else {
            out.Line("\t" + std::string(16, ' ') + "\tCsoport\tTeljes\tRelatív");
            out.Line(std::string("Index\t") + (observed ? "Érték" + std::string(9, ' ') : "Csoportnév ") +
                     "\tgyak.\t   %\t   %\tKum%");
        }
        double cumulative = 0.0;
        for (int s = 1; s <= m; ++s) {
            const double count = static_cast<double>(f[static_cast<std::size_t>(s)]);
            // This is the running percent of the counted total, so the last group reaches 100 up
            // to rounding.
            cumulative += 100.0 * count / t;
            out.Line(std::to_string(s) + "\t" + GroupLabel(slot.GroupName(s)) + "\t" +
                     std::to_string(f[static_cast<std::size_t>(s)]) + "\t" + percent(count, q) + "\t" +
                     percent(count, t) + "\t" + stats::FixedText(cumulative, 1, sep));
        }
    }
    out.Line("-------------------------------------");
    // The difference from the group size covers the group's rows that were not counted: those with
    // missing values and those with uncoded values.
    const std::int64_t cases = group.Size;
    out.Line(program.Text("Total:" + std::string(16, ' '), "Összesen:" + std::string(13, ' ')) + "\t\t" +
             std::to_string(total) + (q >= 1 ? "\t" + percent(t, q) + "\t100" : ""));
    out.Line(program.Text("Outside groups:", "Csoportokon kívül:") + "\t\t" + std::to_string(cases - total) +
             (q >= 1 ? "\t" + percent(q - t, q) : ""));
    out.Line(program.Text("Total:" + std::string(10, ' '), "Mindösszesen:") + "\t\t" + std::to_string(cases) + "\t100");
    if (options.EqualityTestRequested) {
        const double p = stats::ChiSqProb(m - 1, chiSquare);
        out.Line(program.Text("Testing the equality of expected group proportions via chi-square test: Chi2(",
                              "Az elméleti arányok egyenlőségének tesztelése khi-négyzet-próbával: Khi2(") +
                 std::to_string(m - 1) + ") = " + stats::FixedText(chiSquare, 3, sep) + PText(p, sep));
        // The limit sits just under 5, so an expected frequency of exactly 5 that carries rounding
        // error does not trigger the warning.
        if (expected < 4.99999999) {
            out.Line(program.Text("The common expected cell frequency: " + stats::FixedText(expected, 2, sep) +
                                      " < 5. This may invalidate the chi-square-test.",
                                  "A közös elméleti cellagyakoriság: " + stats::FixedText(expected, 2, sep) +
                                      " < 5, ami a khi-négyzet-próba érvényességét kérdésessé teszi."));
        }
        // The legend of the stars is printed only when the overall p is at most 0.1.
        if (p <= 0.1) {
            out.Line(program.Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                                  "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
        }
    }
    out.Line();
}

}  // namespace

// Precondition: entries are ascending by value and sd is non-zero. n is the total count over all
// entries.
double KolmogorovDistance(const std::vector<stats::TallyEntry>& entries, double mean, double sd) {
    std::int64_t n = 0;
    for (const stats::TallyEntry& entry : entries) n += entry.Count;
    double d = 0.0;
    std::int64_t before = 0;
    for (const stats::TallyEntry& entry : entries) {
        // An entry with no cases adds no step to the sample distribution function.
        if (entry.Count == 0) continue;
        const auto z = static_cast<float>((entry.Value - mean) / sd);
        const double phi = stats::NormalCdf(z);
        // Within a run of equal values the distance is largest at its ends.
        d = std::max({d, std::fabs(phi - static_cast<double>(before) / n),
                      std::fabs(phi - static_cast<double>(before + entry.Count) / n)});
        before += entry.Count;
    }
    return d;
}

// Needs at least one entry, since last is set to classes - 1. Class boundaries are the midpoints
// between adjacent values; the first class is open below and the last is open above.
ChiSquareFit ChiSquareNormalFit(const std::vector<stats::TallyEntry>& entries, int n, double mean, double sd) {
    const std::size_t classes = entries.size();
    std::vector<double> expected(classes);
    std::vector<double> observed(classes);
    double below = 0.0;
    for (std::size_t j = 0; j < classes; ++j) {
        const double upto =
            j + 1 < classes ? stats::NormalCdf(((entries[j].Value + entries[j + 1].Value) / 2.0 - mean) / sd) : 1.0;
        expected[j] = n * (upto - below);
        observed[j] = static_cast<double>(entries[j].Count);
        below = upto;
    }
    // The count of small classes starts over all classes and is updated by each pooling.
    int small =
        static_cast<int>(std::count_if(expected.begin(), expected.end(), [](double e) { return e < kSmallExpected; }));
    std::size_t first = 0;
    std::size_t last = classes - 1;
    const auto pool = [&](std::size_t from, std::size_t into) {
        expected[into] += expected[from];
        observed[into] += observed[from];
        // The class that disappears lowers the small count by one, and by one more when the merged
        // class reaches 5.
        small -= expected[into] >= kSmallExpected ? 2 : 1;
    };
    // The sparse classes of the thinner tail are pooled into their neighbours, one at a time.
    if (expected[last] > expected[first]) {
        // Pooling continues while more than 20% of the remaining classes are small.
        while (first < last && small > 0.2 * static_cast<double>(last - first + 1)) {
            pool(first, first + 1);
            ++first;
        }
    } else if (expected[last] < expected[first]) {
        // In this branch first stays 0, so last + 1 is the number of remaining classes.
        while (first < last && small > 0.2 * static_cast<double>(last + 1)) {
            pool(last, last - 1);
            --last;
        }
    }
    ChiSquareFit fit;
    for (std::size_t j = first; j <= last; ++j) {
        // Classes with zero expected frequency add nothing to the statistic.
        if (expected[j] > 0.0) fit.ChiSquare += (expected[j] - observed[j]) * (expected[j] - observed[j]) / expected[j];
    }
    // The degrees of freedom are the number of remaining classes minus one.
    fit.Df = static_cast<int>(last - first);
    fit.ClassesUsed = fit.Df + 1;
    fit.Small = small;
    return fit;
}

// The checks run in this order: too few values, at most two distinct values (only when there is a
// tally), zero SD, then the test chosen by n.
void NormalityTestGate(run::Program& program, const stats::MomentAccumulator& moments,
                       const std::optional<stats::ClassTally>& tally) {
    run::ReportWriter& out = program.Frame.OutText;
    const int n = moments.N();
    // Without spread the SD is taken as 0, which selects the low-variance message unless an
    // earlier check applies.
    const double sd = moments.HasSpread() ? moments.SD() : 0.0;
    // Without a tally the entry list is empty.
    const std::vector<stats::TallyEntry> entries = tally ? tally->Entries() : std::vector<stats::TallyEntry>{};
    out.Line(program.Text("Number of acceptable values: ", "Érvényes értékek száma: ") + std::to_string(n));
    if (n <= kFewestCases) {
        out.Line(program.Text("There are few cases to perform a test of normality.",
                              "A normalitásvizsgálathoz kicsi az érvényes értékek száma."));
    } else if (tally && entries.size() <= 2) {
        const std::string count = std::to_string(entries.size());
        out.Line(
            program.Text("Number of different values: " + count + ". No use to perform a test of normality.",
                         "A különböző értékek száma: " + count + ". Emiatt nincs értelme a normalitásvizsgálatnak."));
    } else if (sd == 0.0) {
        out.Line(program.Text("Variance is too low to perform a test of normality.",
                              "Nem végezhető normalitásvizsgálat a túl kicsi szórás miatt."));
    } else if (n > kMaxKolmogorovCases) {
        WriteChiSquareTest(program, entries, n, moments.Mean(), sd);
    } else {
        WriteKolmogorovTest(program, entries, n, moments.Mean(), sd);
    }
    out.Line();
}

bool WriteGroupDefinedFrequencies(run::Program& program, const DescriptiveOptions& options,
                                  const run::ConditionalGroup& group, int variable) {
    constexpr int kSlot = 1;
    // Without a group definition the variable is coded by its observed values.
    if (!run::LoadCoding(program, variable, kSlot)) return false;
    const table::CodingSlot& slot = program.Table.CodingSlots[kSlot];
    // A coding with no groups gives a message and still returns true, so the run goes on.
    if (slot.GroupCount() == 0) {
        program.Frame.OutText.Line(program.Text("No group has been assigned to this variable.",
                                                "Ehhez a változóhoz nincs megadva csoportkijelölés."));
        program.Frame.OutText.Line();
        return true;
    }
    WriteGroupedFrequencies(program, options, group, variable, slot);
    return true;
}

}  // namespace tesmora::descriptives
