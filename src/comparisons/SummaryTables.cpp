/*
 * Turns the per-variable summary records into the closing summary tables, in English or Hungarian.
 * WriteSummaryTables counts the records of each kind and writes a table only when more than one
 * counted record of that kind exists and that table's own condition holds. Two-group parametric
 * rows are printed in one block per compared pair, under that pair's labels. The nonparametric
 * two-group rows share a single block. The k-group tables pass through ManyGroupTablesAllowed, and
 * WriteManyGroups builds their legend and header from the group labels, then prints each record's
 * prepared Cells text unchanged.
 */
#include "comparisons/SummaryTables.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Coding.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// A grouping with more groups than this gets no k-group table at all.
constexpr int kMaxSummaryGroups = 10;

using stats::Fixed;

// The number of decimals follows the value's size through DecimalsForMagnitude, so small and large
// means stay readable in the same column.
std::string ByMagnitude(double x) { return Fixed(x, stats::DecimalsForMagnitude(x)); }

// A group's label in a summary: ten characters, lower case after the first when longer than five.
std::string SummaryLabel(const std::string& label) {
    // Cutting and measuring are done in UTF-8 characters, so accented labels are never split
    // inside a character.
    const std::string cut = table::Utf8Prefix(label, table::ShortLabelWidth);
    return table::Utf8Length(cut) > 5 ? table::LowerCaseFrom(cut, 2) : cut;
}

// Only records of the kind that are marked Counted are counted; WriteManyGroups filters by kind
// alone, so an uncounted line is still printed once its table is written.
int CountOf(std::span<const VariableSummary> variables, SummaryKind kind) {
    return static_cast<int>(std::count_if(variables.begin(), variables.end(),
                                          [&](const VariableSummary& v) { return v.Kind == kind && v.Counted; }));
}

// A statistic, its df and its p: fields f, f + 1, f + 2.
std::string TestCells(const VariableSummary& v, std::size_t f, int dfDecimals) {
    // A df below 0.01 marks a test left uncomputed; Fields start at zero, so such a test prints
    // three placeholder cells.
    const double s = v.Fields[f], e = v.Fields[f + 1], p = v.Fields[f + 2];
    if (e < 0.01) return "\t ...\t ...\t ...";
    // The statistic gets a sign pad and three decimals, and the p value gets its significance
    // stars appended.
    return "\t" + run::CorrSignBlank(s) + Fixed(s, 3) + "\t" + Fixed(e, dfDecimals) + "\t" + Fixed(p, 3) +
           stats::PStars(p);
}

std::string LongNameCell(const VariableSummary& v, const SummaryContext& c) {
    // Outside the R dialog, a long name of at least two characters becomes a trailing cell after
    // the row.
    return !c.RDialogEntry && table::Utf8Length(v.LongName) >= 2 ? "\t " + v.LongName : "";
}

// The header of the long names' column; none when the table has none.
std::string LongNameHeader(const SummaryContext& c) {
    if (c.RDialogEntry) return "";
    return c.English ? "\tLong variable name" : "\tHosszú változónév";
}

// The R dialog's tables pad a sign cell for its minus.
std::string SignPadded(double x, int decimals, const SummaryContext& c) {
    return (c.RDialogEntry ? run::CorrSignBlank(x) : std::string()) + Fixed(x, decimals);
}

void WriteLines(run::ReportWriter& out, std::initializer_list<const char*> lines) {
    for (const char* line : lines) out.Line(line);
}

void WriteTwoGroupParametric(run::ReportWriter& out, std::span<const VariableSummary> variables,
                             const SummaryContext& c) {
    const bool e = c.English;
    const bool covariate = !c.CovariateName.empty();
    out.Line();
    out.Line(e ? "SUMMARY TABLE OF PARAMETRIC COMPARISONS OF THE TWO GROUPS"
               : "A KÉT CSOPORT PARAMÉTERES ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ TÁBLÁZATA");
    if (covariate) out.Line((e ? "Covariate: " : "Kovariáns változó: ") + c.CovariateName);
    // The pairs compared, in the order their first row comes.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const VariableSummary& v : variables) {
        if (v.Kind != SummaryKind::TwoGroupParametric) continue;
        if (std::find(pairs.begin(), pairs.end(), std::pair{v.PairA, v.PairB}) == pairs.end())
            pairs.emplace_back(v.PairA, v.PairB);
    }
    for (const auto& [a, b] : pairs) {
        const std::string last =
            covariate ? (e ? " \tAnalysis of covariance" : " \tKovarianciaanalízis") : (e ? "VarTest" : "Varhom");
        // The 21 blanks line the labels up over the data columns; each label is followed by two
        // tabs so that it spans its group's mean and SD columns.
        out.Line(std::string(21, ' ') + "\t" + SummaryLabel(c.Labels[a]) + "\t\t" + SummaryLabel(c.Labels[b]) + "\t\t" +
                 (e ? " Effect\t" : " Hatás\t") + last);
        if (covariate) {
            out.Line((e ? "Variable       \tAMean1\tSD1\tAMean2\tSD2\tCohen_d\t r(X,Cov)\t t-value\t df\tp-value"
                        : "Változó       \tKÁtlag1\tSzórás1\tKÁtlag2\tSzórás2\tCohen_d\t r(X,Kov)\t t-érték\t f\tp-érték") +
                     LongNameHeader(c));
        } else {
            out.Line((e ? "Variable       \tMean1\tSD1\tMean2\tSD2\tCohen_d\tp/Levene\t t-value\t df\tp-value\tWelch_t"
                          "\t df\tp-value"
                        : "Változó       \tÁtlag1\tSzórás1\tÁtlag2\tSzórás2\tCohen_d\tp/Levene\t t-érték\t f\tp-érték"
                          "\tWelch_d\t f\tp-érték") +
                     LongNameHeader(c));
        }
        for (const VariableSummary& v : variables) {
            if (v.Kind != SummaryKind::TwoGroupParametric || v.PairA != a || v.PairB != b) continue;
            const auto& f = v.Fields;
            // Cohen's d is rebuilt from the record's means and pooled SD and is 0 when the pooled
            // SD is not positive; for example, means 5 and 3 with pooled SD 2 give 1.000.
            const double d =
                f[field::PooledSd] > 0.0 ? (f[field::MeanA] - f[field::MeanB]) / f[field::PooledSd] : 0.0;
            out.Line(run::PadName(v.Name) + "\t" + ByMagnitude(f[field::MeanA]) + "\t" + ByMagnitude(f[field::SdA]) +
                     "\t" + ByMagnitude(f[field::MeanB]) + "\t" + ByMagnitude(f[field::SdB]) + "\t" +
                     SignPadded(d, 3, c) + "\t" +
                     (covariate ? SignPadded(f[field::LeveneP], 3, c) + stats::PStars(f[field::WelchT]).substr(0, 2) +
                                      TestCells(v, field::T, 0)
                                : Fixed(f[field::LeveneP], 3) + stats::PStars(f[field::LeveneP]) +
                                      TestCells(v, field::T, 0) + TestCells(v, field::WelchT, 1)) +
                     LongNameCell(v, c));
        }
    }
    // The covariate legend ends the function early, so the Levene and Welch notes below appear
    // only in tables without a covariate.
    if (covariate) {
        if (e) {
            WriteLines(out, {"Notations", "   - AMean = Adjusted mean",
                             "   - Cohen's d effect size measure is the  difference of means divided by the pooled SD "
                             "of the two samples.",
                             "   - r(X,Cov) = Correlation between dependent variable and covariate"});
        } else {
            WriteLines(out, {"Jelölések", "   - KÁtlag = Korrigált átlag",
                             "   - A Cohen-féle d hatásmérték az átlagok különbsége osztva a két minta együttes "
                             "szórásával.",
                             "   - r(X,Kov) = Korreláció a függő változó és a kovariáns között."});
        }
        // The note on how t is derived from the ANCOVA F is left out of the R dialog's tables.
        if (!c.RDialogEntry) {
            out.Line(e ? "   - t-value = Square root of ANCOVA_F (df = df2_F)"
                       : "   - A t-érték a kovarianciaanalízisben kiszámított F-érték négyzetgyöke (f = f2_F).");
        }
        return;
    }
    if (e) {
        WriteLines(out, {"Notations",
                         "   - Cohen's d effect size measure is the  difference of means divided by the pooled SD of "
                         "the two samples.",
                         "   - The column of VarTest contains the p-value of the Levene test for testing variance "
                         "homogneity.",
                         "   - p/Levene denotes the p-values of the Levene test.",
                         "   - If p/Levene is small (p < 0.01) it is advisable to use the p-value of the Welch-test "
                         "instead of that of the t-test."});
    } else {
        WriteLines(out,
                   {"Jelölések",
                    "   - A Cohen-féle d hatásmérték az átlagok különbsége osztva a két minta együttes szórásával.",
                    "   - A Varhom oszlop az elméleti szórások egyenlőségét tesztelő Levene-próba p-értékét "
                    "tartalmazza.",
                    "   - p/Levene a Levene-próba p-értékét adja meg.",
                    "   - Ha p/Levene kicsi (p < 0,01), akkor a kétmintás t-próba helyett célszerűbb a "
                    "Welch-próba p-értékét figyelembe venni."});
    }
}

// All stochastic two-group rows go into one table with a single header and no per-pair blocks or
// group labels.
void WriteTwoGroupStochastic(run::ReportWriter& out, std::span<const VariableSummary> variables,
                             const SummaryContext& c) {
    const bool e = c.English;
    out.Line();
    out.Line(e ? "SUMMARY TABLE OF NONPARAMETRIC COMPARISONS OF THE TWO GROUPS"
               : "A KÉT CSOPORT SZTOCHASZTIKUS ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ TÁBLÁZATA");
    out.Line();
    out.Line((e ? "Variable       \tRMean1\tRMean2\tA_est\tSom.d^2\tp/Levene\t p/MW\t FPW\t df\tp/FPW\t BM\t df\tp/BM"
                : "Változó       \tRangát1\tRangát2\tA12\tSom.d^2\tp/Levene\t p/MW\t FPW\t f\tp/FPW\t BM\t f\tp/BM") +
             LongNameHeader(c));
    for (const VariableSummary& v : variables) {
        if (v.Kind != SummaryKind::TwoGroupStochastic) continue;
        const auto& f = v.Fields;
        // Somers' d is derived from the A estimate as 2A − 1; for example, A = 0.75 gives d = 0.5,
        // which is printed as d² = 0.250.
        const double somers = 2 * f[field::AEstimate] - 1;
        // The rank means are printed with one decimal. TestCells reads the Fligner-Policello test
        // from fields 6 to 8 and the Brunner-Munzel test from fields 9 to 11.
        out.Line(run::PadName(v.Name) + "\t" + Fixed(f[field::MeanA], 1) + "\t" + Fixed(f[field::MeanB], 1) + "\t" +
                 Fixed(f[field::AEstimate], 3) + "\t" + Fixed(somers * somers, 3) + "\t" +
                 Fixed(f[field::RankLeveneP], 3) + stats::PStars(f[field::RankLeveneP]) + "\t" +
                 Fixed(f[field::MannWhitneyP], 3) + stats::PStars(f[field::MannWhitneyP]) +
                 TestCells(v, field::FlignerPolicello, 1) + TestCells(v, field::BrunnerMunzel, 1) + LongNameCell(v, c));
    }
    if (e) {
        WriteLines(out, {"Notations:", "  - A_est: Sample measure of stochastic superiority",
                         "  - Som.d^2: Square of Somers' d as ordinal effect size (d = 2A_est - 1)",
                         "  - p/Levene: p value of Levene-test", "  - MW: Mann-Whitney test",
                         "  - FPW: Fligner-Policello test with Welch-like df", "  - BM: Brunner-Munzel test"});
    } else {
        WriteLines(out,
                   {"Jelölések:", "  - A12: Sztochasztikus fölény (sztochasztikus dominancia) mutatója",
                    "  - Som.d^2: Somers-féle d monotonitási mutató négyzete mint ordinális hatásmérték "
                    "(d = 2A12 - 1)",
                    "  - p/Levene: Levene-próba p-értéke", "  - MW: Mann-Whitney-próba",
                    "  - FPW: Fligner-Policello-próba Welch-féle szabadságfokkal", "  - BM: Brunner-Munzel-próba"});
    }
}

bool ManyGroupTablesAllowed(std::span<const VariableSummary> variables, const SummaryContext& c) {
    const auto groups = static_cast<int>(c.Labels.size());
    // A k-group table requires 3 to kMaxSummaryGroups groups and more than two dependent
    // variables.
    if (groups > kMaxSummaryGroups || groups <= 2 || c.DependentCount <= 2) return false;
    // From the R dialog, only the small-group warning can block the table, because there the
    // variables' groups are not compared.
    if (c.RDialogEntry) return !c.SmallGroupWarning;
    // Each record must carry the same label list as the first; front() cannot be empty here
    // because WriteSummaryTables returns early on an empty span.
    const bool sameGroups = std::all_of(variables.begin(), variables.end(), [&](const VariableSummary& v) {
        return v.LabelList == variables.front().LabelList;
    });
    if (!sameGroups) return false;
    // A group counts as analysed when it has more than one case.
    const auto analysed =
        std::count_if(c.Statistics.begin(), c.Statistics.end(), [](const GroupStatistics& g) { return g.Size > 1; });
    // When a small group was warned about, the table is still written if at least three groups
    // were analysed and there is no covariate.
    return !(c.SmallGroupWarning && (analysed < 3 || !c.CovariateName.empty()));
}

// The words around a k-group table. English entries are built as column, legend words and label;
// Hungarian entries as column, separator, label and ending.
struct ManyGroupWords {
    const char* Title;
    const char* LegendEnglish;  // column j, this, the label
    const char* Separator;      // Hungarian: column j, this, the label and the ending
    const char* Ending;
    const char* Column;
    const char* Columns;  // the test columns after the groups
    const char* OneLineEnglish = "";  // the legend's words in the one-line legend
};

void WriteManyGroups(run::ReportWriter& out, std::span<const VariableSummary> variables, const SummaryContext& c,
                     SummaryKind kind, const ManyGroupWords& w, std::initializer_list<const char*> notes) {
    const bool covariate = !c.CovariateName.empty();
    out.Line();
    out.Line(w.Title);
    out.Line();
    if (covariate) out.Line((c.English ? "Covariate: " : "Kovariáns változó: ") + c.CovariateName);
    std::string header = c.English ? "Variable       " : "Változó       ";
    // Started from the R analyses dialog every group is listed, the rank means' legend on one line.
    const bool oneLineLegend = c.RDialogEntry && kind == SummaryKind::ManyGroupStochastic;
    std::string legend;
    for (std::size_t j = 0; j < c.Labels.size(); ++j) {
        // Outside the R dialog, a group missing from Statistics or too small is skipped: it needs
        // more than two cases with a covariate and more than one without. Columns keep the 1-based
        // group number, so skipping group 2 of three leaves the columns Mean1 and Mean3.
        if (!c.RDialogEntry && (j >= c.Statistics.size() || c.Statistics[j].Size <= (covariate ? 2 : 1))) continue;
        const std::string column = w.Column + std::to_string(j + 1);
        const std::string label = table::Utf8Prefix(c.Labels[j], table::ShortLabelWidth);
        const std::string entry = c.English ? column + (oneLineLegend ? w.OneLineEnglish : w.LegendEnglish) + label
                                            : column + w.Separator + label + w.Ending;
        if (oneLineLegend) {
            // In one-line mode the entries are joined with semicolons and wrapped in a single pair
            // of parentheses, closed after the loop.
            legend += (legend.empty() ? "(" : ";  ") + entry;
        } else {
            out.Line(entry);
        }
        header += "\t" + column;
    }
    if (oneLineLegend) out.Line(legend + ")");
    if (covariate) {
        out.Line(c.English ? "r(X,Cov) = Correlation between dependent variable and covariate"
                           : "r(X,Kov) = Korreláció a függő változó és a kovariáns között");
    }
    out.Line();
    out.Line(header + "\t" + w.Columns);
    for (const VariableSummary& v : variables) {
        // The record's Cells text already holds the values and tests, tab-separated in the order
        // of the header columns.
        if (v.Kind == kind) out.Line(SummaryLineName(v.Name) + v.Cells);
    }
    // With a covariate, the notes are not printed.
    if (!covariate) WriteLines(out, notes);
}

}  // namespace

// When PadName adds nothing, because the name already fills the width, one blank is appended so
// that the name stays apart from the first cell.
std::string SummaryLineName(const std::string& name) {
    std::string padded = run::PadName(name);
    if (padded.size() == name.size()) padded += ' ';
    return padded;
}

void WriteSummaryTables(run::ReportWriter& out, std::span<const VariableSummary> variables, const SummaryContext& c) {
    if (variables.empty()) return;
    // The two-group parametric table is written from the R dialog, without covariates, or with
    // exactly one covariate when no small group was warned about.
    const bool twoGroupTableFits =
        c.RDialogEntry || c.CovariateCount == 0 || (c.CovariateCount == 1 && !c.SmallGroupWarning);
    if (CountOf(variables, SummaryKind::TwoGroupParametric) > 1 && twoGroupTableFits)
        WriteTwoGroupParametric(out, variables, c);
    if (CountOf(variables, SummaryKind::TwoGroupStochastic) > 1) WriteTwoGroupStochastic(out, variables, c);
    // The gate below applies to both k-group tables, so it returns before either one is written.
    if (!ManyGroupTablesAllowed(variables, c)) return;
    const bool e = c.English;
    if (CountOf(variables, SummaryKind::ManyGroupParametric) > 1) {
        const char* title = e ? "SUMMARY TABLE OF PARAMETRIC COMPARISONS OF THE COMPARED GROUPS"
                              : "A CSOPORTOK PARAMÉTERES ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ TÁBLÁZATA";
        // With a covariate, the parametric columns switch to adjusted means and the covariance
        // test. The Hungarian covariate column text differs only by its leading blank between the
        // R dialog and other runs.
        const ManyGroupWords words =
            c.CovariateName.empty() ? ManyGroupWords{title,
                                                     " = Mean of group ",
                                                     " = ",
                                                     " csoport átlaga",
                                                     e ? "Mean" : "Átlag",
                                                     e ? "p/Lev.\tAnova_F\tp-value\tWelch\tp-value\tEta squared"
                                                       : "p/Lev.\tVA_F\tp-érték\tWelch\tp-érték\tEta^2"}
                                    : ManyGroupWords{title,
                                                     " = Adjusted mean of group ",
                                                     " = ",
                                                     " csoport korrigált átlaga",
                                                     e ? "AMean" : "KÁtlag",
                                                     e                ? " r(X,Cov)\t F_cova\tp-value"
                                                     : c.RDialogEntry ? " r(X,Kov)\t F_kova\tp-érték"
                                                                      : "r(X,Kov)\t F_kova\tp-érték"};
        if (e) {
            WriteManyGroups(out, variables, c, SummaryKind::ManyGroupParametric, words,
                            {"Note: p/Lev. = The p-value of Levene's test of variance homogeneity."});
        } else {
            WriteManyGroups(out, variables, c, SummaryKind::ManyGroupParametric, words,
                            {"Jelölés:", "   - p/Lev. = A szóráshomogenitást tesztelő Levene-próba p-értéke.",
                             "   - VA_F = A hagyományos varianciaanalízis F próbastatisztikája.",
                             "   - Welch = A robusztus Welch-féle varianciaanalízis W próbastatisztikája.",
                             "   - Eta^2 = Eta-négyzet hatásmérték (megmagyarázott varianciaarány)."});
        }
    }
    if (CountOf(variables, SummaryKind::ManyGroupStochastic) > 1) {
        // The one-line legend words are used only from the R dialog, where the stochastic table
        // lists every group on one line.
        const ManyGroupWords words{e ? "SUMMARY TABLE OF STOCHASTIC COMPARISONS OF THE COMPARED GROUPS"
                                     : "A CSOPORTOK SZTOCHASZTIKUS ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ TÁBLÁZATA",
                                   ": Rank mean of group ",
                                   ": ",
                                   " csoport rangátlaga",
                                   e ? "RankM" : "Rangát",
                                   e ? "p/Lev.\tKru-Wal\tp-value\trW3\tp-value\tKulle\tp-value\tRank eta^2"
                                     : "p/Lev.\tKru-Wal\tp-érték\trW3\tp-érték\tKulle\tp-érték\tRang eta^2",
                                   ": Rank mean of group"};
        if (e) {
            WriteManyGroups(out, variables, c, SummaryKind::ManyGroupStochastic, words,
                            {"Note: p/Lev. = The p-value of Levene's test of rank variance homogeneity.",
                             "   - Kru-Wal = Test statistic of Kruskal-Wallis test.",
                             "   - rW3 = Test statistic of adjusted rank-Welch test.",
                             "   - Kulle = Test statistic of Kulle's test with equal population weights.",
                             "   - Rank eta^2 = Rank eta squared."});
        } else {
            WriteManyGroups(out, variables, c, SummaryKind::ManyGroupStochastic, words,
                            {"Jelölés:", "   - p/Lev. = A rangszórások homogenitását tesztelő Levene-próba p-értéke.",
                             "   - Kru-Wal = Kruskal-Wallis-próba próbastatisztikája.",
                             "   - rW3 = A korrigált rang-Welch-próba próbastatisztikája.",
                             "   - Kulle = Populációkat azonosan súlyozó Kulle-próba próbastatisztikája.",
                             "   - Rang eta^2 = Rang eta-négyzet."});
        }
    }
}

}  // namespace tesmora::comparisons
