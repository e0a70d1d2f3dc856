/*
 * Runs the one-way comparison of independent groups for each conditional group, as code 21 or,
 * from the R analyses dialog, as code 82. RunOneWay builds a OneWayRun and hands its Prepare and
 * AnalyseGroup to run::RunAnalysis. Prepare must come first, since it loads the grouping coding,
 * the group labels, each row's group and the covariate column that AnalyseGroup reads. Nominal
 * dependent variables go to a cross table; interval and ordinal ones go through AnalyseNumeric,
 * which runs group statistics and variance tests, then either rank-based stochastic tests or mean
 * tests with pairwise, trimmed and covariance analyses. Each variable's lines gather in a
 * FilteredReport before being copied to the output, and its summary record feeds the summary
 * tables written at the end of the conditional group.
 */
#include "comparisons/OneWayComparison.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comparisons/Ancova.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/DistributionComparison.hpp"
#include "comparisons/GroupMoments.hpp"
#include "comparisons/GroupStatsTable.hpp"
#include "comparisons/MeanTests.hpp"
#include "comparisons/SummaryTables.hpp"
#include "comparisons/TrimmedMeans.hpp"
#include "comparisons/VarianceTests.hpp"
#include "run/DialogValues.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/Sorting.hpp"
#include "stats/TukeyKramer.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// The grouping variable's coding stays in slot 1 for the whole run, while slot 2 is reloaded for
// each nominal dependent variable.
constexpr int kOneWayGroupingSlot = 1;
constexpr int kDependentSlot = 2;
// The rank engines take at most this many cases.
constexpr int kMaxRankedCases = 20000;

// The values match the table's ScaleCode, which AnalyseGroup casts straight to Scale.
enum Scale : std::uint8_t { Interval = 0, Ordinal = 1, Nominal = 2 };

// The tail share the distribution comparisons leave out, shown as "Epsmin".
double TrimFraction(int trimPercent) {
    // Out-of-range percents are clamped: 0 gives 0.025, 40 gives 0.25, and 10 gives 0.10.
    if (trimPercent < 1) return 0.025;
    if (trimPercent > 25) return 0.25;
    return trimPercent * 0.01;
}

void WriteNoAnalysis(run::Program& program, const char* english, const char* hungarian) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text(english, hungarian));
    out.Line(program.Text("No analysis will be performed.", "Enélkül a program nem tud elemzést végezni."));
}

// One run of code 21: its options, the grouping variable's groups and the work of each
// conditional group and dependent variable.
class OneWayRun {
public:
    // The significance filter settings go to report_, which collects each variable's lines.
    OneWayRun(run::Program& program, OneWayOptions options, const OneWayBlocks& blocks, bool rDialogEntry)
        : program_(program),
          options_(options),
          blocks_(blocks),
          rDialogEntry_(rDialogEntry),
          report_(options.SignificanceFilterOn, options.SignificanceFilterLevel) {}

    // Refuses the run when there is no dependent variable, no grouping variable, an unreadable
    // coding or fewer than two groups; otherwise it fills labels_, groupOfRow_ and the covariate
    // column.
    bool Prepare(run::AnalysisRun& run);
    // False when the run must end (a dependent variable's coding could not be read).
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);

    // 0 means no grouping variable was chosen, which Prepare refuses.
    int GroupingVar() const { return grouping_.empty() ? 0 : grouping_.front(); }

private:
    // The group (1-based) of each case of the conditional group, 0 for cases outside it.
    std::vector<std::uint8_t> CaseGroups(const run::ConditionalGroup& group) const;
    void WriteHeader(const run::ConditionalGroup& group, std::size_t firstValidCases);
    // The valid cases of the variable in the conditional group, and their groups.
    void ReadCases(int variable, std::span<const std::uint8_t> caseGroups);
    void WriteDependentHeader(int variable);
    // Returns after writing only the header when fewer than two groups have two cases, when
    // PrepareValues gives false, or when no group has a positive SD.
    void AnalyseNumeric(int variable, Scale scale);
    // The pairwise comparisons of the means, with the pooled and with each group's own variance.
    // The summary record of an ordinal variable as far as its rank statistics fill it.
    void RecordRankStatistics(std::span<const GroupStatistics> statistics, const GroupTableFigures& figures,
                              const VarianceTestResult& variances);
    // Started from the R analyses dialog, a stochastic summary counts only when the variable kept
    // every group of the grouping variable, a two-group one only when there are two groups.
    void CountStochasticSummary(int analysedGroups);
    // The variable's summary record from its tests.
    void RecordMeanTests(std::span<const GroupStatistics> statistics, const GroupTableFigures& figures,
                         const VarianceTestResult& variances, const MeanTestResult& tests);
    // The pairwise comparisons of the trimmed means, each group with its own Winsorized SD.
    void WriteTrimmedComparisons(const TrimmedStatistics& trimmed);
    // The second pass over the cases with the covariate, and the analysis of covariance.
    void AnalyseCovariance(int variable, std::span<const GroupStatistics> statistics,
                           const stats::RobustMeansResult& means, const GroupTableFigures& figures);
    void WritePairwiseComparisons(std::span<const GroupStatistics> statistics, const stats::RobustMeansResult& means);
    // Drops the cases of groups of fewer than 2 cases, sorts the rest when ranks or trimming need
    // it and turns an ordinal variable's values into ranks; false when there are none to take.
    bool PrepareValues(Scale scale, std::vector<GroupStatistics>& statistics, ValueHistogram& histogram);
    bool RefuseLargeOrdinal(const run::ConditionalGroup& group);
    // The counts of a nominal variable; none when the variable has no coding or no counted case.
    std::optional<CrossTable> CountNominal(int variable, std::span<const std::uint8_t> caseGroups);
    void WriteNominalHeader(const CrossTable& table, int variable);

    run::Program& program_;
    OneWayOptions options_;
    const OneWayBlocks& blocks_;
    const bool rDialogEntry_;
    // Every variable with role G; GroupingVar uses only the first.
    std::vector<int> grouping_ = run::VariablesWithRole(program_.Table, 'G');
    // Every covariate variable; only the last one is read and analysed.
    std::vector<int> covariates_ = run::VariablesWithRole(program_.Table, 'C');
    std::vector<double> groupingValues_;    // entry row - 1; NaN when missing
    std::vector<double> covariateColumn_;   // the last covariate's, likewise
    // Group numbers are stored as uint8, and 0 marks no group in every group vector of this class.
    std::vector<std::uint8_t> groupOfRow_;  // entry row - 1; 0 when missing or no code
    std::vector<std::uint8_t> caseGroups_;  // the same within the current conditional group
    std::vector<std::string> labels_;
    run::FilteredReport report_;
    // The current dependent variable's values in row order, and its valid cases and their groups.
    std::vector<double> column_;
    std::vector<double> values_;
    std::vector<std::uint8_t> groups_;
    // Filled by PrepareValues for ordinal variables and read again by AnalyseNumeric for the
    // dominance figures and the stochastic tests.
    RankedGroups ranked_;
    // The summary records of the conditional group's dependent variables, and what the summary
    // tables take from the last variable that got its table of group statistics.
    std::vector<VariableSummary> summaries_;
    VariableSummary* summary_ = nullptr;  // the current variable's
    std::vector<GroupStatistics> lastStatistics_;
    bool lastSmallGroupWarning_ = false;
};

// Each refusal returns false, which ends the run before any conditional group.
bool OneWayRun::Prepare(run::AnalysisRun& run) {
    run::ReportWriter& out = program_.Frame.OutText;
    if (run.Selection.Analysed.empty()) {
        WriteNoAnalysis(program_, "Number of dependent variables is less than 1.", "Nincs függő változó kiválasztva.");
        return false;
    }
    if (grouping_.empty()) {
        WriteNoAnalysis(program_, "No grouping variable has been selected.", "Nincs csoportosító változó kiválasztva.");
        return false;
    }
    if (!run::LoadCoding(program_, GroupingVar(), kOneWayGroupingSlot)) return false;
    const table::CodingSlot& coding = program_.Table.CodingSlots[kOneWayGroupingSlot];
    if (coding.GroupCount() < 2) {
        const std::string name = program_.Table.vnam[static_cast<std::size_t>(GroupingVar())];
        out.Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") + name);
        out.Line(program_.Text("Less than two groups have been assigned to this variable.",
                               "Ehhez a változóhoz 2-nél kevesebb csoport van hozzárendelve."));
        out.Line(program_.Text("No analysis will be performed.", "Emiatt az elemzés nem lesz végrehajtva."));
        out.Line();
        return false;
    }
    // Group labels are cut to LongLabelWidth letters once, for every table of the run.
    labels_ = coding.GroupNames;
    for (std::string& label : labels_) label = table::Utf8Prefix(label, table::LongLabelWidth);
    table::ReadColumnValues(program_, GroupingVar(), groupingValues_);
    groupOfRow_.resize(groupingValues_.size());
    // Rows are looked up by position, so index i is entry row i+1. Missing grouping values and
    // values outside the coding get group 0.
    for (std::size_t i = 0; i < groupingValues_.size(); ++i) {
        const double g = groupingValues_[i];
        groupOfRow_[i] = std::isnan(g) ? 0 : static_cast<std::uint8_t>(coding.GroupOf(g));
    }
    // The covariate column is read once here and reused for every dependent variable and
    // conditional group.
    if (!covariates_.empty()) table::ReadColumnValues(program_, covariates_.back(), covariateColumn_);
    if (options_.SignificanceFilterOn) run::WriteFilterNotice(program_, options_.SignificanceFilterLevel);
    if (options_.DetailedDistributions) {
        // Epsmin is printed with a point whatever the separator; a trim percent of 0 shows 0.025.
        out.Line("Epsmin = " + stats::FixedText(TrimFraction(options_.TrimPercent), 3, '.'));
        out.Line();
    }
    return true;
}

// Starts from every row's group and sets to 0 the rows the conditional group leaves out; without a
// condition it is a plain copy.
std::vector<std::uint8_t> OneWayRun::CaseGroups(const run::ConditionalGroup& group) const {
    std::vector<std::uint8_t> groups = groupOfRow_;
    if (!group.Conditional()) return groups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Contains takes the 1-based entry row.
        if (groups[i] != 0 && !group.Contains(program_, static_cast<int>(i) + 1)) groups[i] = 0;
    }
    return groups;
}

// The conditional group's header, the grouping variable and, before the results of the first
// group, the notation of the marks when its first dependent variable has more than two cases.
void OneWayRun::WriteHeader(const run::ConditionalGroup& group, std::size_t firstValidCases) {
    run::ReportWriter& out = program_.Frame.OutText;
    run::WriteGroupHeader(program_, group, run::OneWayComparisonGroupHeader);
    out.Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") +
             program_.Table.vnam[static_cast<std::size_t>(GroupingVar())] +
             run::LongNameSuffix(program_.Table, GroupingVar()));
    // Written only before the first conditional group, and only when its first variable has more
    // than two valid cases.
    if (group.Index == 1 && firstValidCases > 2) {
        out.Line();
        out.Line(program_.Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                               "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    }
}

bool OneWayRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    run::ReportWriter& out = program_.Frame.OutText;
    caseGroups_ = CaseGroups(group);
    const std::vector<std::uint8_t>& caseGroups = caseGroups_;
    const std::vector<int>& dependents = run.Selection.Analysed;
    // The summaries, the last group statistics and the small group warning start fresh for each
    // conditional group, so nothing carries over from the previous one.
    summaries_.assign(dependents.size(), {});
    lastStatistics_.clear();
    lastSmallGroupWarning_ = false;
    for (std::size_t v = 0; v < dependents.size(); ++v) {
        run.Progress().Show(program_.Text("Variable index: ", "Változóindex: ") + std::to_string(v + 1));
        const int variable = dependents[v];
        // summary_ points into summaries_, which is not resized inside the loop, so the pointer
        // stays valid while the variable is analysed.
        summary_ = &summaries_[v];
        summary_->Name = program_.Table.vnam[static_cast<std::size_t>(variable)];
        summary_->LongName = program_.Table.vnamlong[static_cast<std::size_t>(variable)];
        const auto scale = static_cast<Scale>(program_.Table.ScaleCode[static_cast<std::size_t>(variable)]);
        // report_ starts empty for each variable and is copied to the output once the variable is
        // done.
        report_.Begin();
        if (scale == Nominal) {
            // A coding that cannot be read ends the whole run with false.
            if (!run::LoadCoding(program_, variable, kDependentSlot)) return false;
            const std::optional<CrossTable> counts = CountNominal(variable, caseGroups);
            // A variable without coding or without a counted case is skipped without output.
            if (!counts) continue;
            if (v == 0) {
                std::size_t counted = 0;
                // For a nominal first variable, the header's case count is the total of the cross
                // table's cells.
                for (const std::int32_t n : counts->Counts) counted += static_cast<std::size_t>(n);
                WriteHeader(group, counted);
            }
            WriteNominalHeader(*counts, variable);
            if (blocks_.CrosstabAnalysis) {
                // Row percents when the test of independence is significant at .10, then the
                // measures, the test and the pairwise comparisons of the groups.
                const relations::CrosstabRequest request{.Table = *counts,
                                                         .Code = 21,
                                                         .Expected = relations::Show::IfSignificant,
                                                         .RowPercents = relations::Show::IfSignificant,
                                                         .English = program_.Frame.UiEnglish};
                blocks_.CrosstabAnalysis(report_, program_.StatTables, request);
            }
            report_.CopyTo(out);
            continue;
        }
        values_.clear();
        groups_.clear();
        ReadCases(variable, caseGroups);
        if (v == 0) {
            WriteHeader(group, values_.size());
            // group.Size is checked rather than the valid cases, and only for the first variable.
            // Returning here skips every variable and the summary tables of this conditional
            // group.
            if (group.Size < 5) {
                out.Line(program_.Text("Number of cases within this group: N = ",
                                       "Az érvényes esetek száma ebben a csoportban: N = ") +
                         std::to_string(group.Size));
                out.Line(program_.Text("Since N < 5, no analysis is performed.",
                                       "Mivel N kisebb, mint 5, elemzést nem végzünk."));
                run.Progress().Show("");
                return true;
            }
        }
        // An ordinal variable of a group too large to rank is refused; the others go on.
        if (scale == Ordinal && RefuseLargeOrdinal(group)) continue;
        AnalyseNumeric(variable, scale);
        report_.CopyTo(out);
    }
    run.Progress().Show("");
    // Written after all variables, from their summary records and from the statistics of the last
    // variable that got a group table.
    WriteSummaryTables(
        out, summaries_,
        {lastStatistics_, labels_, lastSmallGroupWarning_, static_cast<int>(dependents.size()),
         program_.Frame.UiEnglish, static_cast<int>(covariates_.size()),
         covariates_.empty() ? std::string() : program_.Table.vnam[static_cast<std::size_t>(covariates_.back())],
         rDialogEntry_});
    return true;
}

// column_ keeps the whole column in row order for AnalyseCovariance. values_ and groups_ are
// appended to, so the caller clears them first.
void OneWayRun::ReadCases(int variable, std::span<const std::uint8_t> caseGroups) {
    table::ReadColumnValues(program_, variable, column_);
    for (std::size_t i = 0; i < column_.size(); ++i) {
        if (caseGroups[i] == 0 || std::isnan(column_[i])) continue;
        values_.push_back(column_[i]);
        groups_.push_back(caseGroups[i]);
    }
}

bool OneWayRun::RefuseLargeOrdinal(const run::ConditionalGroup& group) {
    // For example, a group of 20000 cases is analysed, while one of 20001 is refused with a note.
    if (group.Size <= kMaxRankedCases) return false;
    run::ReportWriter& out = program_.Frame.OutText;
    const std::string size = std::to_string(group.Size);
    const std::string limit = std::to_string(kMaxRankedCases);
    out.Line();
    // Runs without a condition, or with a condition of a single group, are worded as cases read.
    if (!group.Conditional() || group.Coding->GroupCount() == 1) {
        out.Line(program_.Text("Number of cases read: N = ", "A beolvasott esetek száma: N = ") + size);
    } else {
        out.Line(program_.Text("Number of cases within this conditional group: N = ",
                               "Az érvényes esetek száma ebben a feltételes csoportban: N = ") +
                 size);
    }
    out.Line(program_.Text("Since N > " + limit + ", no analysis is performed.",
                           "Mivel N nagyobb, mint " + limit + ", elemzést nem végzünk."));
    return true;
}

void OneWayRun::WriteDependentHeader(int variable) {
    report_.Line(program_.Text("DEPENDENT VARIABLE: ", "FÜGGŐ VÁLTOZÓ: ") +
                 program_.Table.vnam[static_cast<std::size_t>(variable)] +
                 run::LongNameSuffix(program_.Table, variable));
}

bool OneWayRun::PrepareValues(Scale scale, std::vector<GroupStatistics>& statistics, ValueHistogram& histogram) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Compacts in place and keeps the order: with group sizes 5, 1 and 4, the one case of
        // group 2 is removed and the other nine keep their relative order.
        if (statistics[groups_[i] - 1u].Size < 2) continue;
        values_[kept] = values_[i];
        groups_[kept++] = groups_[i];
    }
    values_.resize(kept);
    groups_.resize(kept);
    // Values and groups are sorted together, so each value keeps its group.
    if (scale == Ordinal || options_.TrimPercent > 0) stats::QuickSortWithIndexLong(values_, groups_);
    if (scale != Ordinal) return true;
    // Without a rank block, an ordinal variable stops here, after its header.
    if (!blocks_.RankStatistics) return false;
    histogram = BinValues(values_, groups_, statistics);
    ranked_ = blocks_.RankStatistics(values_, groups_, statistics);
    const RankedGroups& ranked = ranked_;
    // Groups of two or more cases take the rank means and variances in place of the raw ones, and
    // Sd follows from the rank variance.
    for (std::size_t j = 0; j < statistics.size(); ++j) {
        GroupStatistics& g = statistics[j];
        if (g.Size < 2) {
            // A group set aside has no rank.
            g.Mean = 0.0;
            g.PreciseMean = 0.0L;
            continue;
        }
        g.Mean = ranked.Means[j];
        g.PreciseMean = ranked.Means[j];
        g.Variance = ranked.Variances[j];
        g.Sd = std::sqrt(g.Variance);
    }
    return true;
}

// statistics holds every group of the coding by position, including those with fewer than two
// cases.
void OneWayRun::AnalyseNumeric(int variable, Scale scale) {
    const int groupCount = static_cast<int>(labels_.size());
    std::vector<GroupStatistics> statistics = GroupStatisticsOf(values_, groups_, groupCount);
    int analysed = 0;
    // Counts groups of two or more cases before PrepareValues drops the others.
    for (const GroupStatistics& g : statistics) analysed += g.Size >= 2 ? 1 : 0;
    const bool english = program_.Frame.UiEnglish;
    report_.Line();
    WriteDependentHeader(variable);
    if (analysed < 2) {
        report_.Line(program_.Text("Number of groups of size at least 2 is less than 2.",
                                   "A legalább 2-elemű csoportok száma kisebb, mint 2."));
        report_.Line(program_.Text("No analysis can be performed for this dependent variable.",
                                   "Erre a függő változóra nem lehet elemzést végezni."));
        return;
    }
    ValueHistogram histogram;
    if (!PrepareValues(scale, statistics, histogram)) return;
    const bool rankMode = scale == Ordinal;
    TrimmedStatistics trimmed;
    // Trimmed statistics are computed only for non-ordinal variables; by then the values are
    // sorted whenever the trim percent is above 0.
    if (!rankMode) trimmed = ComputeTrimmedStatistics(values_, groups_, statistics, options_.TrimPercent);
    VarianceTestResult variances = ComputeVarianceTests(values_, groups_, statistics);
    GroupTableInput table{statistics, labels_, program_.Table.vnam[static_cast<std::size_t>(GroupingVar())], english};
    table.RDialogEntry = rDialogEntry_;
    if (rankMode) {
        table.RankMode = true;
        table.WeightedDominance = ranked_.WeightedDominance;
        table.UnweightedDominance = ranked_.UnweightedDominance;
        table.FilterOn = options_.SignificanceFilterOn;
    }
    // When no group has a positive SD, a different group table is written and the analysis of the
    // variable ends.
    const bool someSpread =
        std::any_of(statistics.begin(), statistics.end(), [](const GroupStatistics& g) { return g.Sd > 0.0; });
    if (!someSpread) {
        WriteGroupStatsNoVariance(report_, table);
        report_.Line(
            program_.Text("The SD of the dependent variable is zero for each group. No further analysis can be done.",
                          "A függő változó szórása 0 minden csoportban. Emiatt további elemzés nem végezhető."));
        return;
    }
    const GroupTableFigures figures = WriteBasicGroupStats(report_, table);
    lastStatistics_ = statistics;
    lastSmallGroupWarning_ = figures.SmallGroupWarning;
    summary_->LabelList = figures.LabelList;
    WriteVarianceTests(report_, variances, rankMode, english);
    // Ordinal variables end after the rank record and the stochastic tests; the mean tests and the
    // pairwise, trimmed and covariance steps run for interval variables only.
    if (rankMode) {
        RecordRankStatistics(statistics, figures, variances);
        if (blocks_.StochasticTests) {
            const StochasticTestInput input{values_,
                                            groups_,
                                            statistics,
                                            labels_,
                                            ranked_,
                                            figures,
                                            histogram,
                                            variances.ZeroSd,
                                            options_.SignificanceFilterOn,
                                            options_.DetailedDistributions,
                                            TrimFraction(options_.TrimPercent),
                                            options_.CutPoints,
                                            english};
            blocks_.StochasticTests(report_, program_.StatTables, input, *summary_);
            CountStochasticSummary(analysed);
        }
        return;
    }
    const stats::RobustMeansResult means = MeansTest(statistics);
    const MeanTestResult meanTests =
        WriteMeanTests(report_, program_.StatTables,
                       {statistics, means, figures, variances.ZeroSd, options_.SignificanceFilterOn, english});
    RecordMeanTests(statistics, figures, variances, meanTests);
    // Pairwise comparisons follow only when the mean tests flag a difference.
    if (meanTests.DifferenceFlag) WritePairwiseComparisons(statistics, means);
    if (trimmed.Possible) {
        const TrimmedSectionInput section{options_.TrimPercent, labels_,
                                          program_.Table.vnam[static_cast<std::size_t>(GroupingVar())],
                                          options_.SignificanceFilterOn, english};
        if (TrimmedMeansAnalysis(report_, program_.StatTables, trimmed, section)) WriteTrimmedComparisons(trimmed);
    } else if (options_.TrimPercent > 0) {
        report_.Line();
        report_.Line(program_.Text("Trimmed test was not performed due to small sample sizes and trimming %.",
                                   "A kis mintaelemszámok és trimming % miatt nem végeztünk elemzést."));
    }
    // The covariance analysis rewrites parts of the summary record that RecordMeanTests filled.
    if (!covariates_.empty()) AnalyseCovariance(variable, statistics, means, figures);
}

void OneWayRun::AnalyseCovariance(int variable, std::span<const GroupStatistics> statistics,
                                  const stats::RobustMeansResult& means, const GroupTableFigures& figures) {
    CovariancePass pass;
    pass.Groups.resize(statistics.size());
    const std::vector<std::uint8_t>& caseGroups = caseGroups_;
    // column_ still holds the current variable's values from ReadCases. A case needs a group, a
    // value and a covariate value, so the ANCOVA may keep fewer cases than the group table.
    for (std::size_t i = 0; i < column_.size(); ++i) {
        const double y = column_[i], x = covariateColumn_[i];
        if (caseGroups[i] == 0 || std::isnan(y) || std::isnan(x)) continue;
        pass.Groups[caseGroups[i] - 1u].Add(y, x);
        pass.YX.Add(y, x);
        // YG and XG pair each value with the raw grouping value, not with the group number.
        pass.YG.Add(y, groupingValues_[i]);
        pass.XG.Add(x, groupingValues_[i]);
    }
    std::vector<double> rawMeans;
    for (const GroupStatistics& g : statistics) rawMeans.push_back(g.Mean);
    // The total sum of squares passed is the within part, df2 × withinMS, plus the between part,
    // ssb.
    const AncovaResult a = ComputeAncova(pass, rawMeans, means.df2 * means.withinMS + means.ssb);
    VariableSummary& s = *summary_;
    // An empty group list means fewer than two groups had three usable cases; the summary record
    // is then marked None.
    if (a.Groups.empty()) {
        report_.Line();
        report_.Line(program_.Text("Number of groups having at least 3 usable cases is less than 2.",
                                   "A legalább 3-elemű csoportok száma kisebb, mint 2."));
        report_.Line(program_.Text("The ANCOVA for this dependent variable will not be performed.",
                                   "Erre a függő változóra nem lehet kovarianciaanalízist végezni."));
        s.Kind = SummaryKind::None;
        return;
    }
    const int covariate = covariates_.back();
    AncovaSectionInput section{program_.Table.vnam[static_cast<std::size_t>(variable)],
                               program_.Table.vnam[static_cast<std::size_t>(covariate)],
                               run::LongNameSuffix(program_.Table, covariate),
                               program_.Table.vnam[static_cast<std::size_t>(GroupingVar())],
                               labels_,
                               std::nullopt,
                               program_.Frame.UiEnglish,
                               rDialogEntry_};
    // Two groups: the pair of the group table, or the two groups the analysis kept.
    std::size_t pairA = a.Groups[0].Group, pairB = a.Groups.size() > 1 ? a.Groups[1].Group : 0;
    if (figures.Pair) {
        pairA = figures.Pair->A;
        pairB = figures.Pair->B;
    }
    // Cohen's d is given only for one effect degree of freedom, that is, two groups. The adjusted
    // difference is divided by sqrt(N × ErrorTerm / Df2); when ErrorTerm is negligible against the
    // larger squared adjusted mean, d is 0 for a negligible difference and 99 otherwise.
    if (a.Df1 == 1) {
        const double difference = a.AdjustedMeans[pairA] - a.AdjustedMeans[pairB];
        const double magnitude = std::max(std::fabs(a.AdjustedMeans[pairA]), std::fabs(a.AdjustedMeans[pairB]));
        if (!stats::NegligibleSquareAgainst(a.ErrorTerm, magnitude * magnitude)) {
            section.CohenD = difference / std::sqrt(a.N * a.ErrorTerm / a.Df2);
        } else {
            section.CohenD = stats::NegligibleAgainst(difference, magnitude) ? 0.0 : 99.0;
        }
    }
    const AncovaReport report = WriteAncova(report_, a, section);
    // With many groups the summary cells come from the ANCOVA report; with two groups the fields
    // are rebuilt from the adjusted means.
    if (s.Kind == SummaryKind::ManyGroupParametric) s.Cells = report.SummaryCells;
    if (s.Kind == SummaryKind::TwoGroupParametric) {
        // Each group's SD comes from its own Syy over size - 1 and is set to 0 when WithoutSpread
        // finds no spread against the group's mean.
        const auto sd = [&](std::size_t j) {
            const CovarianceSums& g = pass.Groups[j];
            const double v = g.Size() > 1 ? static_cast<double>(g.Syy() / (g.Size() - 1)) : 0.0;
            return stats::WithoutSpread(v, g.MeanY()) ? 0.0 : std::sqrt(v);
        };
        const CovarianceSums& ga = pass.Groups[pairA];
        const CovarianceSums& gb = pass.Groups[pairB];
        // The pooled variance divides the two groups' summed Syy by their sizes minus 2; for
        // example, sizes 6 and 5 give a divisor of 9.
        const double pooled =
            ga.Size() + gb.Size() > 2 ? static_cast<double>((ga.Syy() + gb.Syy()) / (ga.Size() + gb.Size() - 2)) : 0.0;
        s.Fields = {};
        s.Fields[field::MeanA] = a.AdjustedMeans[pairA];
        s.Fields[field::MeanB] = a.AdjustedMeans[pairB];
        s.Fields[field::SdA] = sd(pairA);
        s.Fields[field::SdB] = sd(pairB);
        const double pooledMean = std::max(std::fabs(ga.MeanY()), std::fabs(gb.MeanY()));
        s.Fields[field::PooledSd] = stats::WithoutSpread(pooled, pooledMean) ? 0.0 : std::sqrt(pooled);
        s.Fields[field::LeveneP] = a.WholeR;
        s.Fields[field::WelchT] = report.WholeRP;
        // T is sqrt(F) for one effect df, so F = 4 gives 2; an F below 1e-8 is stored as it is.
        s.Fields[field::T] = a.F < 1e-8 ? a.F : std::sqrt(a.F);
        s.Fields[field::TDf] = a.Df2;
        s.Fields[field::TP] = report.P;
    }
    // Pairwise comparisons of the adjusted means follow only when the ANCOVA p is at most 0.10.
    if (report.P > 0.10) return;
    stats::PairwiseRequest request;
    request.Kind = stats::MeanKind::AdjustedMeans;
    request.K = static_cast<int>(a.Groups.size());
    request.Df = a.Df2;
    // The variance passed is ErrorTerm × N / Df2, the same quantity as the Cohen's d denominator
    // before the square root.
    request.S2 = a.ErrorTerm * a.N / a.Df2;
    // The group list is sized to every group of the coding and filled at each kept group's index,
    // so groups that were left out keep default entries.
    request.Groups.assign(statistics.size(), {});
    for (const AncovaGroup& g : a.Groups) {
        request.Groups[g.Group] = {g.Size, g.Adjusted, stats::WithoutSpread(g.VarY, g.MeanY) ? g.VarY : std::sqrt(g.VarY)};
    }
    // Both Tukey-Kramer and Games-Howell lines are written, in that order.
    for (const stats::PairwiseMethod method :
         {stats::PairwiseMethod::TukeyKramer, stats::PairwiseMethod::GamesHowell}) {
        request.Method = method;
        for (const std::string& line : stats::TukeyKramerLines(program_.StatTables, request, program_.Frame.UiEnglish))
            report_.Line(line);
    }
}

void OneWayRun::WriteTrimmedComparisons(const TrimmedStatistics& trimmed) {
    stats::PairwiseRequest request;
    request.Method = stats::PairwiseMethod::GamesHowell;
    request.Kind = stats::MeanKind::TrimmedMeans;
    request.K = static_cast<int>(trimmed.Groups.size());
    // The fractional df is rounded, so 17.6 becomes 18.
    request.Df = static_cast<int>(std::lround(trimmed.Df));
    request.S2 = trimmed.FDenominator;
    // Each group supplies its kept case count, trimmed mean and Winsorized variance.
    for (const TrimmedGroup& g : trimmed.Groups) request.Groups.push_back({g.Kept, g.Mean, g.WinsorVar});
    for (const std::string& line : stats::TukeyKramerLines(program_.StatTables, request, program_.Frame.UiEnglish))
        report_.Line(line);
}

void OneWayRun::RecordRankStatistics(std::span<const GroupStatistics> statistics, const GroupTableFigures& figures,
                                     const VarianceTestResult& variances) {
    VariableSummary& s = *summary_;
    // With a pair, the record takes the two means, the second SD, the pooled SD and the rank
    // Levene p. Otherwise it gets one cell per group with cases, then the Levene p and its mark.
    if (figures.Pair) {
        s.PairA = figures.Pair->A;
        s.PairB = figures.Pair->B;
        s.Fields[field::MeanA] = statistics[s.PairA].Mean;
        s.Fields[field::MeanB] = statistics[s.PairB].Mean;
        s.Fields[field::SdB] = statistics[s.PairB].Sd;
        s.Fields[field::PooledSd] = figures.Pair->PooledSdN;
        s.Fields[field::RankLeveneP] = variances.LeveneP;
        return;
    }
    for (const GroupStatistics& g : statistics) {
        if (g.Size > 0) s.Cells += "\t" + stats::ReportCellText(9, 8, g.Mean, program_.Frame.UiEnglish);
    }
    s.Cells += "\t" + stats::FixedText(variances.LeveneP, 3, '.') + variances.LeveneMark;
}

void OneWayRun::CountStochasticSummary(int analysedGroups) {
    if (!rDialogEntry_) return;
    VariableSummary& s = *summary_;
    // A two-group stochastic summary from a coding of other than two groups is dropped, and a
    // many-group one is not counted when some group had fewer than two cases.
    if (s.Kind == SummaryKind::TwoGroupStochastic && labels_.size() != 2) s.Kind = SummaryKind::None;
    if (s.Kind == SummaryKind::ManyGroupStochastic && static_cast<std::size_t>(analysedGroups) != labels_.size())
        s.Counted = false;
}

void OneWayRun::RecordMeanTests(std::span<const GroupStatistics> statistics, const GroupTableFigures& figures,
                                const VarianceTestResult& variances, const MeanTestResult& tests) {
    VariableSummary& s = *summary_;
    if (figures.Pair) {
        const GroupTableFigures::TwoGroups& pair = *figures.Pair;
        s.Kind = SummaryKind::TwoGroupParametric;
        s.PairA = pair.A;
        s.PairB = pair.B;
        s.Fields[field::MeanA] = statistics[pair.A].Mean;
        s.Fields[field::MeanB] = statistics[pair.B].Mean;
        s.Fields[field::SdA] = statistics[pair.A].Sd;
        s.Fields[field::SdB] = statistics[pair.B].Sd;
        s.Fields[field::PooledSd] = pair.PooledSdN;
        s.Fields[field::LeveneP] = variances.LeveneP;
        s.Fields[field::T] = tests.T;
        s.Fields[field::TDf] = tests.TDf;
        s.Fields[field::TP] = tests.TP;
        s.Fields[field::WelchT] = tests.WelchT;
        s.Fields[field::WelchDf] = tests.WelchDf;
        s.Fields[field::WelchP] = tests.WelchTP;
        return;
    }
    s.Kind = SummaryKind::ManyGroupParametric;
    const auto fixed = [](double x, int decimals) { return stats::FixedText(x, decimals, '.'); };
    // From the R analyses dialog a group of one case has its mean in the line too.
    const int smallest = rDialogEntry_ ? 1 : 2;
    for (const GroupStatistics& g : statistics) {
        if (g.Size >= smallest) s.Cells += "\t" + stats::ReportCellText(9, 8, g.Mean, program_.Frame.UiEnglish);
    }
    s.Cells += "\t" + fixed(variances.LeveneP, 3) + variances.LeveneMark;
    s.Cells += "\t" + fixed(tests.AnovaF, 3) + "\t" + fixed(tests.AnovaP, 3) + tests.AnovaMark;
    // An undefined Welch test fills both of its cells with "...".
    s.Cells += tests.WelchDefined ? "\t" + fixed(tests.WelchW, 3) + "\t" + fixed(tests.WelchP, 3) + tests.WelchMark
                                  : "\t...\t...";
    s.Cells += "\t" + fixed(tests.EtaSquared, 3);
}

void OneWayRun::WritePairwiseComparisons(std::span<const GroupStatistics> statistics,
                                         const stats::RobustMeansResult& means) {
    stats::PairwiseRequest request;
    // The group count comes from the between df: df1 = 3 gives K = 4.
    request.K = static_cast<int>(std::lround(means.df1 + 1));
    request.Df = static_cast<int>(std::lround(means.df2));
    request.S2 = means.withinMS;
    // Every group of the coding is passed, including those with fewer than two cases.
    for (const GroupStatistics& g : statistics) request.Groups.push_back({g.Size, g.Mean, g.Sd});
    for (const stats::PairwiseMethod method :
         {stats::PairwiseMethod::TukeyKramer, stats::PairwiseMethod::GamesHowell}) {
        request.Method = method;
        for (const std::string& line : stats::TukeyKramerLines(program_.StatTables, request, program_.Frame.UiEnglish))
            report_.Line(line);
    }
}

std::optional<CrossTable> OneWayRun::CountNominal(int variable, std::span<const std::uint8_t> caseGroups) {
    const table::CodingSlot& coding = program_.Table.CodingSlots[kDependentSlot];
    // A nominal variable without a coding gives no table.
    if (coding.Kind == table::CodingKind::None) return std::nullopt;
    CrossTable t;
    t.RowName = program_.Table.vnam[static_cast<std::size_t>(GroupingVar())];
    t.ColumnName = program_.Table.vnam[static_cast<std::size_t>(variable)];
    t.Rows = static_cast<int>(labels_.size());
    t.Columns = coding.GroupCount();
    t.Counts.assign(static_cast<std::size_t>(t.Rows) * static_cast<std::size_t>(t.Columns), 0);
    t.RowLabels = labels_;
    for (const std::string& label : coding.GroupNames)
        t.ColumnLabels.push_back(table::Utf8Prefix(label, table::ShortLabelWidth));
    t.ColumnKind = coding.Kind;
    table::ReadColumnValues(program_, variable, column_);
    int counted = 0;
    for (std::size_t i = 0; i < column_.size(); ++i) {
        if (caseGroups[i] == 0 || std::isnan(column_[i])) continue;
        const int m = coding.GroupOf(column_[i]);
        if (m == 0) continue;
        // Counts are stored row by row, one row per grouping group and one column per category.
        // With 3 columns, group 2 and category 3, the count goes to index 1 × 3 + 2 = 5.
        ++t.Counts[(caseGroups[i] - 1u) * static_cast<std::size_t>(t.Columns) + static_cast<std::size_t>(m - 1)];
        ++counted;
    }
    if (counted == 0) return std::nullopt;
    return t;
}

void OneWayRun::WriteNominalHeader(const CrossTable& table, int variable) {
    report_.Line();
    report_.Line();
    WriteDependentHeader(variable);
    report_.Line();
    report_.Line(
        program_.Text("TWO-WAY FREQUENCY TABLE OF VARIABLES " + table.RowName + " and " + table.ColumnName,
                      "KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZAT - Változók: " + table.RowName + " és " + table.ColumnName));
}

// The run of code 21 or, started from the R analyses dialog, of code 82.
void RunOneWay(run::Program& program, const OneWayBlocks& blocks, int code) {
    // The step lambdas capture oneWay by reference and are used within the RunAnalysis call below.
    OneWayRun oneWay(program, ReadOneWayOptions(program.Window<ComparisonDialog>()), blocks,
                     code == RDialogOneWayCode);
    run::RunSteps steps;
    // The grouping column is read along with the dependent variables whenever a grouping variable
    // exists.
    steps.MoreColumns = [&](const run::RunSelection&) {
        return oneWay.GroupingVar() > 0 ? std::vector<int>{oneWay.GroupingVar()} : std::vector<int>{};
    };
    steps.Prepare = [&](run::AnalysisRun& run) { return oneWay.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return oneWay.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, code, steps);
}

}  // namespace

OneWayOptions ReadOneWayOptions(const ComparisonDialog& dialog) {
    OneWayOptions options;
    options.TrimPercent = run::EditToInt(dialog.trimPercent.Text, 0, 0, MaxTrimPercent);
    options.DetailedDistributions = dialog.DistributionsDetailed();
    options.CutPoints = run::EditToInt(dialog.cutPoints.Text, DefaultCutPoints, MinCutPoints, MaxCutPoints);
    options.SignificanceFilterOn = dialog.significanceFilter.Checked;
    // The filter level is read only when the filter box is checked.
    if (options.SignificanceFilterOn) options.SignificanceFilterLevel = dialog.FilterLevel();
    return options;
}

// Fills every block with the built-in routines. The overload that takes OneWayBlocks lets a caller
// run with other or empty blocks, and an empty block skips its part of the report.
OneWayBlocks BuiltInOneWayBlocks() {
    OneWayBlocks blocks;
    blocks.RankStatistics = ComputeRankStatistics;
    blocks.StochasticTests = [](run::FilteredReport& out, stats::CriticalTables& tables,
                                const StochasticTestInput& in, VariableSummary& summary) {
        WriteStochasticTests(out, tables, in, summary, {CompareTwoDistributions, PairwiseStochasticEquality});
    };
    blocks.CrosstabAnalysis = [](run::FilteredReport& out, const stats::CriticalTables& tables,
                                 const relations::CrosstabRequest& request) {
        relations::CrosstabAnalysis(out, tables, request);
    };
    return blocks;
}

void RunOneWayIndependentComparison(run::Program& program) {
    RunOneWayIndependentComparison(program, BuiltInOneWayBlocks());
}

void RunOneWayIndependentComparison(run::Program& program, const OneWayBlocks& blocks) {
    RunOneWay(program, blocks, OneWayIndependentCode);
}

// Code 82 makes the run an R dialog entry, which changes how summaries are counted and lets groups
// of one case show their means in the summary cells.
void RunOneWayComparisonM82(run::Program& program) {
    RunOneWay(program, BuiltInOneWayBlocks(), RDialogOneWayCode);
}

}  // namespace tesmora::comparisons
