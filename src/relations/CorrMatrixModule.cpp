/*
 * Builds correlation matrices of the listed variables for each conditional group (Pearson's r,
 * Spearman's rho on midranks, or Kendall's tau-a), optionally partials out the covariates, and
 * prints them as a triangle, a rectangle or a list of pairs with marks and p-values. It can add
 * Bartlett's test of independence, a sorted list of the strongest coefficients, and standardized
 * differences between the groups' matrices. ReadCorrMatrixOptions turns the dialog into options.
 * CorrMatrixAnalysis hands Prepare, AnalyseGroup and CompareGroups to run::RunAnalysis as its
 * steps. Each AnalyseGroup call refills g_, which every writer then reads. groups_ collects data
 * across the groups for the comparison done after the last group.
 */
#include "relations/CorrMatrixModule.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "relations/RelationshipDialog.hpp"
#include "relations/StandardScoreFile.hpp"
#include "run/MarkLevels.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunFrame.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/CrossProducts.hpp"
#include "stats/KendallPairs.hpp"
#include "stats/KernelState.hpp"
#include "stats/MidRanks.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/RankCorrelation.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/CaseReader.hpp"
#include "table/ColumnValues.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::relations {

namespace {

// The number of matrix columns printed side by side; wider matrices are split into blocks of this
// many columns.
constexpr int kBlockColumns = 8;

using stats::Fixed;

// The correlations of the analysed variables over one group's complete cases.
struct GroupCorrelations {
    // Complete cases of the group; every entry below is indexed by position in analysed_ (rows,
    // then columns, then covariates).
    int N = 0;
    std::vector<double> Mean, Sd, Min, Max;
    // Row-major and symmetric with 1 on the diagonal. After PartialOut it holds the partial
    // coefficients.
    std::vector<double> R;  // W x W
    std::size_t W = 0;
    // Reads R row by row. For example, with W = 4, At(2, 1) is R[9].
    double At(std::size_t a, std::size_t b) const { return R[a * W + b]; }
};

// The means and SDs of the variables from their sums, and their Pearson correlations (r 0 where
// an SD is 0).
void PearsonOf(const stats::CrossProducts& sums, GroupCorrelations& g, bool correlations) {
    // w is the count of analysed variables, so Mean and Sd get one entry per variable in analysed_
    // order.
    const std::size_t w = sums.Variables();
    const double n = static_cast<double>(sums.N());
    for (std::size_t a = 0; a < w; ++a) {
        // The sample variance, on n - 1 df.
        const double variance = sums.Centred(a, a) / (n - 1.0);
        g.Mean.push_back(sums.Mean(a));
        // An SD of 0 marks a variable without spread. The correlation loop below relies on it to
        // give r = 0 instead of dividing by zero.
        g.Sd.push_back(stats::WithoutSpread(variance, sums.Mean(a)) ? 0.0 : std::sqrt(variance));
    }
    // Kendall passes false: it needs only the means and SDs here, and KendallOf fills R
    // afterwards.
    if (!correlations) return;
    g.R.assign(w * w, 0.0);
    for (std::size_t a = 0; a < w; ++a) {
        g.R[a * w + a] = 1.0;
        for (std::size_t b = 0; b < a; ++b) {
            const double product = g.Sd[a] * g.Sd[b];
            // The covariance on n - 1 df divided by both SDs. For example, a covariance of 2 with
            // SDs 2 and 4 gives r = 0.25.
            const double r = product > 0.0 ? sums.Centred(a, b) / (n - 1.0) / product : 0.0;
            g.R[a * w + b] = g.R[b * w + a] = r;
        }
    }
}

// The sums of the columns, each of the same length.
stats::CrossProducts SumsOf(const std::vector<std::vector<double>>& columns) {
    // All columns are assumed to have the first column's length. An empty list gives 0 rows.
    const std::size_t rows = columns.empty() ? 0 : columns.front().size();
    // The empty mask passed here includes every row. The callback copies count values of column a
    // starting at position first.
    return stats::CrossProductsOfCases(columns.size(), rows, {}, [&](std::size_t a, std::size_t first, std::size_t count, double* values) {
        std::copy_n(columns[a].begin() + static_cast<std::ptrdiff_t>(first), count, values);
    });
}

// Kendall's tau-a of every pair of the columns.
void KendallOf(const std::vector<std::vector<double>>& columns, GroupCorrelations& g) {
    const std::size_t w = columns.size();
    // Each column is turned into a stats::RankedColumn once, so each one is built a single time
    // while every pair is counted.
    const std::vector<stats::RankedColumn> ranked(columns.begin(), columns.end());
    // A single counter is reused for every pair of columns.
    stats::KendallCounter counter;
    g.R.assign(w * w, 0.0);
    for (std::size_t a = 0; a < w; ++a) {
        g.R[a * w + a] = 1.0;
        for (std::size_t b = 0; b < a; ++b) {
            // The concordance counts of the pair, turned into measures over the group's N cases.
            // Only tau-a is kept.
            const stats::KendallMeasures m = stats::KendallMeasuresOf(counter.Count(ranked[a], ranked[b]), g.N);
            g.R[a * w + b] = g.R[b * w + a] = m.TauA;
        }
    }
}

// Midranks of a column, ties within 1e-8.
std::vector<double> MidRanksOf(const std::vector<double>& values) {
    // Positions sorted by value. The stable sort keeps equal values in their original order.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> sorted(values.size());
    for (std::size_t k = 0; k < order.size(); ++k) sorted[k] = values[order[k]];
    // Midranks are assigned on the sorted copy, where tied values lie next to each other.
    stats::AssignMidRanks(sorted);
    std::vector<double> ranks(values.size());
    // Scatters the ranks back to the original positions. For example, values 3, 1, 3 sort to 1, 3,
    // 3, get midranks 1, 2.5, 2.5, and come back as 2.5, 1, 2.5.
    for (std::size_t k = 0; k < order.size(); ++k) ranks[order[k]] = sorted[k];
    return ranks;
}

// Runs one correlation analysis. The constructor fixes the variable order. AnalyseGroup refills g_
// and prints one group. StoreGroup keeps a copy of each group's printed matrix, and CompareGroups
// compares those copies after the last group.
class CorrMatrixRun {
public:
    CorrMatrixRun(run::Program& program, CorrMatrixOptions options)
        : program_(program), out_(program.Frame.OutText), o_(std::move(options)) {
        // analysed_ is ordered rows, then columns, then covariates. Coefficient, PartialOut and
        // WriteBartlett all rely on this order.
        analysed_ = o_.Rows;
        analysed_.insert(analysed_.end(), o_.Columns.begin(), o_.Columns.end());
        analysed_.insert(analysed_.end(), o_.Covariates.begin(), o_.Covariates.end());
    }

    // Spearman or Kendall.
    bool Rank() const { return o_.Kind != CorrKind::Pearson; }
    // Writes the standard-score file if it was requested. Returns false, which stops the run, when
    // pairing is impossible or the number of listed variables is outside 2 to kMaxCorrVariables.
    bool Prepare();
    // Always returns true, so a group with too few or too many cases gets only a message and the
    // run goes on to the next group.
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // The pairwise comparison of the groups' printed matrices.
    void CompareGroups();

private:
    // The group's complete cases, listwise, as columns of the analysed variables. Without a
    // conditional grouping variable the run's only group takes the columns read for the run.
    std::vector<std::vector<double>> CompleteCases(const run::ConditionalGroup& group);
    // The Pearson sums of the analysed variables over the group's complete cases.
    stats::CrossProducts PearsonSums(const run::ConditionalGroup& group);
    std::string Text(const char* english, const char* hungarian) const { return program_.Text(english, hungarian); }
    bool English() const { return program_.Frame.UiEnglish; }
    // The short name as the report shows it: from the second letter on in lower case when it is
    // longer than 5 characters.
    std::string Name(int variable) const {
        // Variable numbers are used directly as indexes into the table's name list.
        const std::string& name = program_.Table.vnam[static_cast<std::size_t>(variable)];
        return table::Utf8Length(name) > 5 ? table::LowerCaseFrom(name, 2) : name;
    }
    std::string LongNameCell(int variable) const {
        const std::string& longName = program_.Table.vnamlong[static_cast<std::size_t>(variable)];
        // A long name shorter than 2 characters is treated as absent and leaves the cell empty.
        return longName.size() >= 2 ? "\t " + longName : std::string();
    }
    // The matrix's coefficient of row i and column j (0-based within their lists).
    double Coefficient(std::size_t i, std::size_t j) const {
        // In the triangle, columns are the row variables themselves. Otherwise the column list
        // follows the Rows.size() row variables in analysed_.
        const std::size_t column = o_.Layout == CorrLayout::Triangle ? j : o_.Rows.size() + j;
        return g_.At(i, column);
    }
    // p of a coefficient; the mark goes to Kernel().SigMark.
    double PValue(double r) const;
    // Counts the covariates only once partial_ is set, so the df of a plain matrix ignores them.
    int Covariates() const { return partial_ ? static_cast<int>(o_.Covariates.size()) : 0; }
    // For example, N = 30 with 2 covariates gives 26 for a partial matrix and 28 for a plain one.
    int Df() const { return g_.N - 2 - Covariates(); }
    // The df that marks a rank kind's p-values as approximate: Kendall's stays N - 2 in the
    // partial matrix too.
    int SmallSampleDf() const { return o_.Kind == CorrKind::Kendall ? g_.N - 2 : Df(); }
    // Removes the covariates from every coefficient, the last covariate first.
    void PartialOut();
    void WritePartialHeading();
    void WritePartialNotation();
    void WriteBartlett();
    void WriteBasicStatistics();
    void WriteMatrix();
    void WriteMatrixBody();
    void WritePairs();
    void WriteBlocks();
    void WriteList();

    run::Program& program_;
    run::ReportWriter& out_;
    CorrMatrixOptions o_;
    std::vector<int> analysed_;
    // Filled by the first CompleteCases call and reused by later groups.
    std::vector<std::vector<double>> values_;  // of every case, NaN where missing, read once
    GroupCorrelations g_;
    // '~' prints rank p-values of small samples as approximate, '=' as exact. WriteMatrixBody sets
    // it for every matrix it prints.
    char pSign_ = '=';
    // Set in AnalyseGroup for every group. PValue and Df depend on it.
    bool partial_ = false;

    // What the comparison of the groups keeps of each group.
    struct StoredGroup {
        // The number of the conditional group, printed in the comparison.
        int Index = 0;
        int N = 0;
        // Only the first 8 characters of the group's name are kept.
        std::string Label;
        // The sampling variance of a coefficient on the comparison's scale. It stays 0 when the
        // group is too small for one.
        double Variance = 0.0;
        std::vector<double> Coefficients;  // rows x columns of the printed matrix; empty when too few cases
    };
    // Pairs keep one column, the diagonal i, i. The triangle keeps one column per row, and the
    // rectangle one per Y column.
    std::size_t StoredColumns() const { return o_.Layout == CorrLayout::Pairs ? 1 : o_.Layout == CorrLayout::Triangle ? o_.Rows.size() : o_.Columns.size(); }
    // Copies the current g_ into groups_.back(), so it must follow the push_back made earlier in
    // the same AnalyseGroup call.
    void StoreGroup();
    void WriteGroupPair(const StoredGroup& a, const StoredGroup& b);
    std::vector<StoredGroup> groups_;
};

// The two compare-groups checks run before the stopping checks, so their notes can be printed even
// when the run then stops.
bool CorrMatrixRun::Prepare() {
    // The standard-score file is written even if a later check stops the run. Failures only print
    // a message.
    if (o_.StandardScores) {
        out_.Line(Text("Standard scores are made now.", "Most standardot is készítünk."));
        out_.Line();
        switch (WriteStandardScoreFile(program_.Frame.BaseDir)) {
            case StandardScoreOutcome::Written: break;
            case StandardScoreOutcome::InputMissingOrMalformed:
                out_.Line(Text("The file st.txt or sdat.txt is missing or malformed; sd2.txt is not written.",
                               "Az st.txt vagy az sdat.txt fájl hiányzik vagy hibás; az sd2.txt nem készült el."));
                break;
            case StandardScoreOutcome::WriteFailed:
                out_.Line(Text("The file sd2.txt could not be written.", "Az sd2.txt fájlt nem sikerült kiírni."));
                break;
        }
    }
    // When there are too many row variables, comparing groups is switched off instead of stopping
    // the run.
    if (o_.CompareGroups && static_cast<int>(o_.Rows.size()) > kMaxCorrVariables) {
        o_.CompareGroups = false;
        out_.Line(Text("Conditional groups will not be compared because the number of X variables exceeds 100.",
                       "A csoportokat nem hasonlítjuk össze, mert több mint 100 X-változó van kijelölve."));
        out_.Line();
    }
    // Only the rectangle has a separate column list that could exceed this limit.
    if (o_.CompareGroups && o_.Layout == CorrLayout::Rectangle && o_.Columns.size() > 50) {
        o_.CompareGroups = false;
        out_.Line(Text("Conditional groups will not be compared because the number of Y variables exceeds 50.",
                       "A csoportokat nem hasonlítjuk össze, mert több mint 50 Y-változó van kijelölve."));
        out_.Line();
    }
    if (o_.PairingImpossible) {
        out_.Line();
        out_.Line(Text("Since there are different number of X and Y variables, pairing is impossible, program stops.",
                       "Mivel az X- és az Y-változók száma különbözik, nem lehet őket összepárosítani."));
        return false;
    }
    // ListedVariables counts the X and Y lists together. Covariates are not included.
    if (o_.ListedVariables < 2) {
        if (English()) {
            out_.Line("Number of dependent variables is less than 2.");
            out_.Line("No analysis can be performed.");
        } else {
            out_.Line("Nincs elég változó kiválasztva.");
            out_.Line("A függő változók száma kisebb 2-nél.");
            out_.Line("Emiatt a program nem tud elemzést végezni.");
        }
        return false;
    }
    if (o_.ListedVariables > kMaxCorrVariables) {
        out_.Line(Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") +
                  std::to_string(o_.ListedVariables));
        out_.Line(Text("Since V is greater than 100, no analysis is performed.",
                       "Mivel V nagyobb, mint 100, elemzést nem végzünk."));
        return false;
    }
    return true;
}

// Resets g_ for each group, reads the group's data, and prints the correlations. It also records
// what the comparison of groups needs.
bool CorrMatrixRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // Pearson's figures come from one pass over the table; the ranks need the group's columns.
    std::vector<std::vector<double>> columns;
    stats::CrossProducts sums;
    if (Rank())
        columns = CompleteCases(group);
    else
        sums = PearsonSums(group);
    g_ = GroupCorrelations{};
    g_.W = analysed_.size();
    // For rank kinds, N is the length of the complete-case columns. For Pearson, it is the case
    // count of the sums.
    g_.N = Rank() ? (columns.empty() ? 0 : static_cast<int>(columns.front().size())) : static_cast<int>(sums.N());
    // The group is recorded before the size checks below, so every conditional group appears in
    // the comparison. Groups too small to compare keep empty coefficients and get a low-df note
    // there.
    if (o_.CompareGroups && group.Conditional()) {
        // Fisher-scale variance 1 / (N - covariates - 3). For example, N = 53 with no covariates
        // gives 1/50 = 0.02.
        const int rest = g_.N - static_cast<int>(o_.Covariates.size()) - 3;
        double variance = 0.0;
        // Kendall uses the variance of tau under independence. For example, N = 20 gives 2 · 45 /
        // (9 · 20 · 19) ≈ 0.0263.
        if (o_.Kind == CorrKind::Kendall && g_.N > 3)
            variance = 2.0 * (2.0 * g_.N + 5.0) / (9.0 * g_.N * (g_.N - 1.0));
        else if (o_.Kind != CorrKind::Kendall && rest > 3)
            variance = 1.0 / rest;
        groups_.push_back({group.Index, g_.N, group.Name().substr(0, 8), variance, {}});
    }
    run::WriteGroupHeader(program_, group, run::CorrelationMatrixGroupHeader, g_.N);
    // A rank group beyond the limit gets only these lines after its header.
    if (Rank() && g_.N > kMaxRankCases) {
        out_.Line(Text("Number of acceptable cases: N = ", "Az érvényes esetek száma: N = ") + std::to_string(g_.N));
        out_.Line(Text("Since N is too big (> 16000), rank correlation analysis cannot be performed.",
                       "Mivel N nagyobb, mint 16000, nem végezhető rangkorrelációs elemzés."));
        return true;
    }
    run.Progress().Show(Text("Correlations", "Korrelációk"));
    // At least 3 cases are needed for the N - 2 df of the p-values.
    if (g_.N < 3) {
        out_.Line(Text("Number of acceptable cases, N = ", "Érvényes esetek száma: N = ") + std::to_string(g_.N));
        out_.Line(Text("Since N < 3, no analysis can be performed.", "Mivel N < 3, elemzés nem végezhető."));
        return true;
    }
    if (Rank()) {
        for (const std::vector<double>& column : columns) {
            // The extremes come from the raw values, before Spearman replaces them with ranks.
            const auto [low, high] = std::minmax_element(column.begin(), column.end());
            g_.Min.push_back(*low);
            g_.Max.push_back(*high);
        }
        // The means and SDs are of the raw values, Spearman's of the ranks.
        if (o_.Kind == CorrKind::Spearman)
            for (std::vector<double>& column : columns) column = MidRanksOf(column);
        // For Kendall the raw values are summed, so its means and SDs describe the raw data.
        sums = SumsOf(columns);
    } else {
        for (std::size_t a = 0; a < g_.W; ++a) {
            g_.Min.push_back(sums.Min(a));
            g_.Max.push_back(sums.Max(a));
        }
    }
    // Fills R for Pearson and Spearman only. Kendall gets its R from KendallOf on the raw columns.
    PearsonOf(sums, g_, o_.Kind != CorrKind::Kendall);
    if (o_.Kind == CorrKind::Kendall) KendallOf(columns, g_);
    run.Progress().Show("");
    if (o_.BasicStatistics) WriteBasicStatistics();
    // Set before any p-value is computed, because Df and PValue read it.
    partial_ = !o_.Covariates.empty();
    if (partial_) {
        WritePartialHeading();
        // With N ≤ covariates + 2, Df would be below 1.
        if (g_.N <= static_cast<int>(o_.Covariates.size()) + 2) {
            out_.Line(Text("-- Number of dependent variables < 2  or df < 1.",
                           "-- A függő változók száma kisebb mint 2, vagy a szabadságfok 0."));
            out_.Line(Text("-- No calculation is made.", "-- Emiatt elemzés nem végezhető."));
            return true;
        }
        // Must run before StoreGroup and WriteBartlett, which read the partial coefficients from
        // g_.
        PartialOut();
        WritePartialNotation();
        WriteMatrixBody();
    } else {
        WriteMatrix();
    }
    // Bartlett's test needs the full square matrix of the row variables. Only the Pearson triangle
    // provides it.
    if (o_.Layout == CorrLayout::Triangle && o_.Kind == CorrKind::Pearson) WriteBartlett();
    if (o_.SortedListOn) WriteList();
    // This threshold is one case lower than the one WriteGroupPair requires. A group stored with
    // exactly covariates + 7 cases is therefore still refused there.
    if (o_.CompareGroups && group.Conditional() && g_.N > static_cast<int>(o_.Covariates.size()) + 6) StoreGroup();
    return true;
}

// Builds the sums in a single pass over the table, masking out rows outside the group. No copy of
// the columns is kept.
stats::CrossProducts CorrMatrixRun::PearsonSums(const run::ConditionalGroup& group) {
    // The workers only read the table once its text cells are parsed.
    program_.Table.CaseValues.Prefetch(program_.Data.Cases, analysed_, program_.Frame.DecimalSep);
    std::vector<table::ColumnValueReader> readers;
    readers.reserve(analysed_.size());
    for (const int variable : analysed_) readers.emplace_back(program_, variable);
    // A negative row count is treated as 0.
    const int rows = std::max(program_.Table.Mx, 0);
    std::vector<unsigned char> inGroup;
    // The mask is indexed by row - 1 because table rows are 1-based. Without a conditional group
    // it stays empty, so every row is included.
    if (group.Conditional()) {
        inGroup.resize(static_cast<std::size_t>(rows));
        for (int row = 1; row <= rows; ++row) inGroup[static_cast<std::size_t>(row - 1)] = group.Contains(program_, row) ? 1 : 0;
    }
    return stats::CrossProductsOfCases(analysed_.size(), static_cast<std::size_t>(rows), inGroup,
                                       [&](std::size_t a, std::size_t first, std::size_t count, double* values) {
                                           // Converts the 0-based starting position into the
                                           // reader's 1-based row number.
                                           readers[a].Read(static_cast<int>(first) + 1, static_cast<int>(count), values);
                                       });
}

std::vector<std::vector<double>> CorrMatrixRun::CompleteCases(const run::ConditionalGroup& group) {
    // The table is read only on the first call. Later groups filter the same values.
    if (values_.empty()) {
        values_.resize(analysed_.size());
        for (std::size_t a = 0; a < analysed_.size(); ++a) table::ReadColumnValues(program_, analysed_[a], values_[a]);
    }
    std::vector<std::size_t> kept;
    const int rows = program_.Table.Mx;
    for (int row = 1; row <= rows; ++row) {
        if (group.Conditional() && !group.Contains(program_, row)) continue;
        const std::size_t k = static_cast<std::size_t>(row - 1);
        // Listwise deletion: a row is kept only if no analysed variable is NaN there.
        if (std::none_of(values_.begin(), values_.end(), [k](const std::vector<double>& column) { return std::isnan(column[k]); }))
            kept.push_back(k);
    }
    std::vector<std::vector<double>> columns(values_.size());
    for (std::size_t a = 0; a < values_.size(); ++a) {
        std::vector<double>& all = values_[a];
        // A conditional group copies its rows, leaving values_ intact for the groups that follow.
        if (group.Conditional()) {
            columns[a].reserve(kept.size());
            for (const std::size_t k : kept) columns[a].push_back(all[k]);
        } else {
            // Compacts in place. This is valid because kept is increasing, so kept[i] ≥ i and no
            // value is overwritten before it is read.
            for (std::size_t i = 0; i < kept.size(); ++i) all[i] = all[kept[i]];
            all.resize(kept.size());
            // values_ is handed over here and is no longer usable. The rule that an unconditional
            // run has exactly one group is what keeps this correct.
            columns[a] = std::move(all);
        }
    }
    return columns;
}

void CorrMatrixRun::StoreGroup() {
    std::vector<double>& stored = groups_.back().Coefficients;
    const std::size_t columns = StoredColumns();
    stored.assign(o_.Rows.size() * columns, 0.0);
    for (std::size_t i = 0; i < o_.Rows.size(); ++i)
        for (std::size_t j = 0; j < columns; ++j)
            stored[i * columns + j] = o_.Layout == CorrLayout::Pairs ? Coefficient(i, i) : Coefficient(i, j);
}

// Needs at least two stored groups. Every pair is compared once, in the order the groups were
// analysed.
void CorrMatrixRun::CompareGroups() {
    if (!o_.CompareGroups || groups_.size() < 2) return;
    out_.Line();
    out_.Line(Text("PAIRWISE COMPARISON OF CORRELATION MATRICES OF CONDITIONAL GROUPS",
                   "A FELTÉTELES CSOPORTOK KORRELÁCIÓS MÁTRIXAINAK PÁRONKÉNTI ÖSSZEHASONLÍTÁSA"));
    // For example, 3 groups give the pairs 1-2, 1-3 and 2-3.
    for (std::size_t a = 0; a + 1 < groups_.size(); ++a)
        for (std::size_t b = a + 1; b < groups_.size(); ++b) {
            if (groups_.size() > 2) out_.Line();
            WriteGroupPair(groups_[a], groups_[b]);
        }
}

void CorrMatrixRun::WriteGroupPair(const StoredGroup& a, const StoredGroup& b) {
    const int covariates = static_cast<int>(o_.Covariates.size());
    const std::string group = Text("Group", "Csop");
    out_.Line(Text("The two groups to be compared:", "Az összehasonlított két csoport:"));
    out_.Line(Text("Group\tGroup name   \tSize", "Csoport\tCsoportnév   \tElemszám"));
    for (const StoredGroup* g : {&a, &b})
        out_.Line(group + std::to_string(g->Index) + "\t" + run::PadName(g->Label) + "\t" + std::to_string(g->N));
    if (covariates > 0) out_.Line(Text("Number of covariates: ", "Kovariáns változók száma: ") + std::to_string(covariates));
    // Each group needs at least 5 df on the Fisher scale (N - 3 - covariates). Groups that
    // StoreGroup skipped have empty coefficients and are refused here as well.
    if (a.N - 3 - covariates < 5 || b.N - 3 - covariates < 5 || a.Coefficients.empty() || b.Coefficients.empty()) {
        out_.Line();
        out_.Line(Text("Comparisons will not be performed due to low (< 5) degrees of freedom.",
                       "Egy 5-nél kisebb szabadságfok miatt nem végzünk összehasonlítást."));
        return;
    }
    static const char* const kMeasures[] = {"Pearson", "Spearman", "Kendall"};
    // The array is indexed by the CorrKind value, so its order must follow the enum.
    const std::string measure = kMeasures[static_cast<std::size_t>(o_.Kind)];
    const std::string label = group + std::to_string(a.Index) + " - " + group + std::to_string(b.Index) + ")";
    const bool pairs = o_.Layout == CorrLayout::Pairs;
    out_.Line();
    if (English())
        out_.Line(std::string(pairs ? "Standardized differences of " : "Matrix of standardized differences of ") +
                  measure + (covariates > 0 ? " partial" : "") + " correlations (" + label);
    else
        out_.Line("A " + measure + "-féle" + (covariates > 0 ? " parciális" : "") +
                  (pairs ? " korrelációk standardizált különbségei (" : " korrelációk standardizált különbségeinek táblázata (") +
                  label);
    // Three decimals are used when either group has fewer than 20 cases, four otherwise.
    const int decimals = a.N < 20 || b.N < 20 ? 3 : 4;
    // The standard error of the difference of two independent coefficients. For example, 1/50 +
    // 1/50 gives 0.2.
    const double spread = std::sqrt(a.Variance + b.Variance);
    // Kendall's tau is compared directly, using the variance given to it in AnalyseGroup. The
    // other kinds are compared on the Fisher scale.
    const auto onScale = [&](double r) { return o_.Kind == CorrKind::Kendall ? r : stats::CorrFisherZ(r); };
    const std::size_t columns = StoredColumns();
    const bool triangle = o_.Layout == CorrLayout::Triangle;
    const std::vector<int>& columnVariables = triangle ? o_.Rows : o_.Columns;
    // With one column, the p-value is printed on the coefficient's line instead of on a separate
    // line.
    const bool inline_p = o_.PValues && columns == 1;
    // For example, 10 columns make one full block of 8 and one remaining block of 2, and 3 columns
    // make only a remaining block.
    const std::size_t fullBlocks = columns / kBlockColumns;
    for (std::size_t block = 0; block * kBlockColumns < columns; ++block) {
        const std::size_t first = block * kBlockColumns;
        const std::size_t last = std::min(columns, first + kBlockColumns);
        // Only the block after the last full one carries the long-name column and the inline
        // significance heading.
        const bool remaining = block >= fullBlocks;
        // A blank line separates the blocks. The only block of a matrix narrower than 8 columns
        // gets none.
        if (!remaining || block > 0) out_.Line();
        std::string header;
        if (pairs) {
            header = Text("X variable     \tY variable     \t Zdif", "X változó       \tY változó       \t Zdif");
            if (o_.PValues) header += "            \t" + Text(" Significance", " Szignifikancia");
        } else {
            header = Text("Variable     ", "Változó       ");
            for (std::size_t j = first; j < last; ++j) header += "\t" + Name(columnVariables[j]);
            if (remaining && inline_p) header += "       \t" + Text(" Significance", " Szignifikancia");
        }
        if (remaining) header += "\t" + Text("Long variable name", "Hosszú változónév");
        out_.Line(header);
        for (std::size_t i = 0; i < o_.Rows.size(); ++i) {
            std::string line = run::PadName(Name(o_.Rows[i]));
            if (pairs) line += "\t" + run::PadName(Name(o_.Columns[i]));
            std::string pLine = Text(" p-value:        ", " p-érték:        ");
            std::string lastMark;
            double lastP = 1.0;
            for (std::size_t j = first; j < last; ++j) {
                // The triangle's diagonal compares a variable with itself, so it is printed as a
                // dot.
                if (triangle && i == j) {
                    line += "\t    .";
                    pLine += "\t      .";
                    continue;
                }
                const std::size_t at = i * columns + j;
                // Positive z means group a's coefficient is larger.
                const double z = (onScale(a.Coefficients[at]) - onScale(b.Coefficients[at])) / spread;
                const double p = stats::NormProb2(z);
                // Read right after NormProb2, so the mark belongs to this z.
                lastMark = stats::Kernel().SigMark;
                // Wide matrices use the shortened mark to keep the columns aligned.
                if (!pairs && columns > 1) lastMark = run::ToShortStr2(lastMark);
                lastP = p;
                line += "\t" + run::CorrSignBlank(z) + Fixed(z, 3) + lastMark;
                pLine += "\t  " + Fixed(p, decimals);
            }
            // Pads by twice the mark's length so that the p-values of rows with different marks
            // line up, and prints the p of the row's last column.
            if (inline_p)
                line += std::string(static_cast<std::size_t>(std::max(0, 10 - 2 * static_cast<int>(lastMark.size()))), ' ') +
                        "\t p = " + Fixed(lastP, decimals);
            out_.Line(line + LongNameCell(o_.Rows[i]));
            if (o_.PValues && !inline_p) {
                out_.Line(pLine);
                out_.Line();
            }
        }
    }
}

// Partials out the covariates one at a time with the first-order formula (r_ab − r_ak·r_bk) / √((1
// − r_ak²)(1 − r_bk²)). The loop also covers earlier covariates, so each later step works on
// coefficients already controlled for the covariates removed before it.
void CorrMatrixRun::PartialOut() {
    const std::size_t w = g_.W;
    const std::size_t base = w - o_.Covariates.size();
    // Counts down from the last analysed index to base, the first covariate, without letting the
    // unsigned k wrap below 0.
    for (std::size_t k = w; k-- > base;) {
        // Only variables before k are updated, since k and the covariates after it are already
        // removed.
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t b = 0; b < a; ++b) {
                const double ra = g_.At(a, k);
                const double rb = g_.At(b, k);
                const double d = (1.0 - ra * ra) * (1.0 - rb * rb);
                // For example, r_ab = r_ak = r_bk = 0.5 gives (0.5 − 0.25) / 0.75 ≈ 0.333. A
                // variable fully determined by the covariate makes d ≤ 0, and r is then set to 0.
                double r = d > 0.0 ? (g_.At(a, b) - ra * rb) / std::sqrt(d) : 0.0;
                // Rounding can push the result slightly past ±1, so it is clipped.
                if (std::fabs(r) > 1.0) r = r > 0 ? 1.0 : -1.0;
                g_.R[a * w + b] = g_.R[b * w + a] = r;
            }
    }
}

void CorrMatrixRun::WritePartialHeading() {
    static const char* const kEnglishTitles[] = {"PEARSON PARTIAL CORRELATION", "SPEARMAN PARTIAL RANK CORRELATION",
                                                 "KENDALL TAU PARTIAL MONOTONICITY MEASURE"};
    static const char* const kHungarianTitles[] = {"PEARSON-FÉLE PARCIÁLIS KORRELÁCIÓ",
                                                   "SPEARMAN-FÉLE PARCIÁLIS RANGKORRELÁCIÓ",
                                                   "KENDALL TAU PARCIÁLIS RANGKORRELÁCIÓ"};
    const std::size_t kind = static_cast<std::size_t>(o_.Kind);
    const bool pairs = o_.Layout == CorrLayout::Pairs;
    out_.Line();
    out_.Line(std::string(English() ? kEnglishTitles[kind] : kHungarianTitles[kind]) +
              (pairs ? Text("S", "K") : Text(" MATRIX", "S MÁTRIX")));
}

void CorrMatrixRun::WritePartialNotation() {
    const bool pairs = o_.Layout == CorrLayout::Pairs;
    const std::string df = std::to_string(Df());
    // Kendall's partial p-values do not use a df, so only the parenthesis opens before the marks.
    const std::string dfText = o_.Kind == CorrKind::Kendall ? std::string(" (") : Text(" (df = ", " (f = ") + df + ";  ";
    if (pairs)
        out_.Line(dfText + Text("+: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001)",
                                "+: p < 0,10  *: p < 0,05  **: p < 0,01   ***: p < 0,001)"));
    else
        out_.Line(dfText + Text("+: p < 0.10  *: p < 0.05   **: p < 0.01)", "+: p < 0,10  *: p < 0,05  **: p < 0,01)"));
    out_.Line();
    out_.Line(Text("Removed are the", "Kiszűrve az alábbi változók") +
              (o_.Kind == CorrKind::Pearson ? Text(" linear ", " lineáris ") : Text(" monotonic ", " monoton ")) +
              Text("effects of the following variables:", "hatása:"));
    std::string line;
    for (std::size_t k = 0; k < o_.Covariates.size(); ++k) {
        const int v = o_.Covariates[k];
        line += "  (" + std::to_string(v) + ") " + Name(v);
        // Lists five covariates per line and flushes the last, shorter line.
        if (k % 5 == 4 || k + 1 == o_.Covariates.size()) {
            out_.Line(line);
            line.clear();
        }
    }
}

// Tests the row variables only. In the triangle these come first in analysed_, so the top-left
// block of g_ is their matrix, partialled when covariates exist.
void CorrMatrixRun::WriteBartlett() {
    const std::size_t p = o_.Rows.size();
    std::vector<double> r(p * p);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < p; ++j) r[i * p + j] = g_.At(i, j);
    // The sample size is reduced by the number of covariates removed.
    const BartlettResult test = BartlettTest(g_.N - static_cast<int>(o_.Covariates.size()), static_cast<int>(p), r);
    // The test marks the matrix singular and stops early when it finds no nonzero pivot. The
    // "infinite" wording below covers a determinant that is not positive.
    if (test.Singular) {
        out_.Line(Text("Matrix is singular, Determinant = 0.", "A mátrix szinguláris, a determináns = 0."));
        return;
    }
    out_.Line();
    const std::string df = std::to_string(test.Df);
    if (English()) {
        out_.Line("Bartlett's chi-square statistic for testing the independence of the");
        out_.Write("whole set of dependent variables: Chi2(" + df + ") = ");
    } else {
        out_.Write("A változók teljes függetlenségének Bartlett-féle vizsgálata: Khi2(" + df + ") = ");
    }
    if (test.Determinant > 0.0)
        out_.Write(Fixed(test.ChiSquare, 3) + " (p = " + Fixed(test.P, 4) + ")");
    else
        out_.Write(Text("infinite large (p <.0000001)", "végtelen nagy (p < 0,0000001)"));
    out_.EndLine();
}

// Sets Kernel().SigMark as a side effect of the p-value call. Callers read the mark right after
// calling it.
double CorrMatrixRun::PValue(double r) const {
    switch (o_.Kind) {
        case CorrKind::Pearson: return stats::CorrProb(Df(), r);
        case CorrKind::Spearman: return stats::SpearmanRhoP(Df(), r);
        case CorrKind::Kendall: break;
    }
    // Kendall uses N, not Df, and a separate critical-value kind once the matrix is partial.
    return stats::KendallTauP(g_.N, r, partial_ ? stats::RankCritKind::PartialTau : stats::RankCritKind::Tau);
}

// Prints one line per analysed variable, covariates included.
void CorrMatrixRun::WriteBasicStatistics() {
    out_.Line();
    out_.Line(Text("BASIC DESCRIPTIVE STATISTICS", "ALAPSTATISZTIKÁK"));
    out_.Line(Text("Index\tVariable     \tMean\tSD\tMin\tMax\tLong variable name",
                   "Index\tVáltozó      \tÁtlag\tSzórás\tMin\tMax\tHosszú változónév"));
    for (std::size_t a = 0; a < analysed_.size(); ++a) {
        const int v = analysed_[a];
        out_.Write(run::RightAligned(v, 3) + ". \t" + run::PadName(Name(v)));
        // For Spearman, Mean and Sd describe the midranks, because PearsonOf ran on the ranked
        // columns.
        stats::FormatReportCell(out_, 8, 9, g_.Mean[a], English());
        stats::FormatReportCell(out_, 8, 9, g_.Sd[a], English());
        // The extremes come from the raw values for every kind.
        stats::FormatReportCell(out_, 8, 0, g_.Min[a], English(), stats::NearOneRule::AsIs);
        stats::FormatReportCell(out_, 8, 0, g_.Max[a], English(), stats::NearOneRule::AsIs);
        out_.Write(LongNameCell(v));
        out_.EndLine();
    }
}

void CorrMatrixRun::WriteMatrix() {
    static const char* const kEnglishTitles[] = {"PEARSON CORRELATION", "SPEARMAN RANK CORRELATION",
                                                 "KENDALL TAU MONOTONICITY MEASURE"};
    static const char* const kHungarianTitles[] = {"PEARSON-FÉLE KORRELÁCIÓ", "SPEARMAN-FÉLE RANGKORRELÁCIÓ",
                                                   "KENDALL TAU RANGKORRELÁCIÓ"};
    const std::size_t kind = static_cast<std::size_t>(o_.Kind);
    const bool pairs = o_.Layout == CorrLayout::Pairs;
    out_.Line();
    out_.Line(std::string(English() ? kEnglishTitles[kind] : kHungarianTitles[kind]) +
              (pairs ? Text("S", "K") : Text(" MATRIX", "S MÁTRIX")));
    const std::string df = std::to_string(Df());
    // The Pearson legend shows the df. The rank kinds show only the marks.
    if (!Rank()) {
        out_.Line(pairs ? Text(" (df = ", " (f = ") + df +
                              Text(";  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001)",
                                   ";  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001)")
                        : Text(" (df = ", " (f = ") + df +
                              Text(";  +: p < 0.10  *: p < 0.05   **: p < 0.01)", ";  +: p < 0.10  *: p < 0.05  **: p < 0.01)"));
    } else {
        out_.Line(pairs ? Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                               "(Jelölés:   +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001)")
                        : Text("(Notation:   +: p < 0.10  *: p < 0.05   **: p < 0.01)",
                               "(Jelölés:   +: p < 0.10  *: p < 0.05  **: p < 0.01)"));
    }
    WriteMatrixBody();
}

void CorrMatrixRun::WriteMatrixBody() {
    out_.Line();
    // Rank p-values at 3 to 28 df are flagged as approximate when p-values are listed.
    pSign_ = o_.PValues && Rank() && SmallSampleDf() >= 3 && SmallSampleDf() <= 28 ? '~' : '=';
    if (o_.Layout == CorrLayout::Pairs)
        WritePairs();
    else
        WriteBlocks();
    // The note follows the matrix whenever the '~' sign was used.
    if (pSign_ == '~')
        out_.Line(Text("(p-values in parentheses are only approximate due to the small sample size)",
                       "(a zárójelben feltüntetett p-értékek a kis mintaelemszám miatt csak közelítő értékek)"));
}

// Prints the diagonal pairs (X_i, Y_i) one per line, with the mark and optionally p.
void CorrMatrixRun::WritePairs() {
    std::string header = Text("X variable", "X-változó") + std::string(8, ' ') + "\t" + Text("Y variable", "Y-változó") +
                         std::string(8, ' ') + "\t r(X,Y)";
    if (o_.PValues) header += std::string(9, ' ') + "\t" + Text(" Significance", " Szignifikancia");
    out_.Line(header + "\t" + Text("Long variable name", "Hosszú változónév"));
    for (std::size_t i = 0; i < o_.Rows.size(); ++i) {
        const double r = Coefficient(i, i);
        const double p = PValue(r);
        const std::string mark = stats::Kernel().SigMark;
        std::string line = run::PadName(Name(o_.Rows[i])) + "\t" + run::PadName(Name(o_.Columns[i])) + "\t" +
                           run::CorrSignBlank(r) + Fixed(r, 3) + mark;
        if (o_.PValues)
            line += std::string(static_cast<std::size_t>(std::max(0, 10 - 2 * static_cast<int>(mark.size()))), ' ') +
                    "\t p " + pSign_ + " " + Fixed(p, 4);
        out_.Line(line + LongNameCell(o_.Rows[i]));
    }
}

// Prints the triangle or rectangle in blocks of up to kBlockColumns columns. Each row may be
// followed by a line of p-values.
void CorrMatrixRun::WriteBlocks() {
    const bool triangle = o_.Layout == CorrLayout::Triangle;
    const std::vector<int>& columnVariables = triangle ? o_.Rows : o_.Columns;
    const std::size_t columns = columnVariables.size();
    // Each block repeats the row names and the header of its own columns.
    for (std::size_t first = 0; first < columns; first += kBlockColumns) {
        const std::size_t last = std::min(columns, first + kBlockColumns);
        if (first > 0) out_.Line();
        std::string header = Text("Variable", "Változó") + std::string(8, ' ');
        for (std::size_t j = first; j < last; ++j) header += "\t" + Name(columnVariables[j]);
        out_.Line(header + "\t" + Text("Long variable name", "Hosszú változónév"));
        // The triangle's rows start at the block's first column, each up to its diagonal.
        for (std::size_t i = triangle ? first : 0; i < o_.Rows.size(); ++i) {
            // The triangle's row i stops at the diagonal. For example, in the block from 8 to 15,
            // row 10 shows columns 8 to 10.
            const std::size_t end = triangle ? std::min(last, i + 1) : last;
            std::string line = run::PadName(Name(o_.Rows[i]));
            std::string pLine = Text(" p-value:        ", " p-érték:        ");
            for (std::size_t j = first; j < end; ++j) {
                if (triangle && j == i) {
                    line += "\t  1";
                    pLine += "\t   .";
                    continue;
                }
                const double r = Coefficient(i, j);
                const double p = PValue(r);
                line += "\t" + run::CorrSignBlank(r) + Fixed(r, 3) + run::ToShortStr2(stats::Kernel().SigMark);
                // Rank p-values at 28 df or less are printed in parentheses with 3 decimals, as
                // approximations. The rest are printed with 4.
                pLine += !Rank() || SmallSampleDf() > 28 ? "\t  " + Fixed(p, 4) : "\t  (" + Fixed(p, 3) + ")";
            }
            out_.Line(line + LongNameCell(o_.Rows[i]));
            if (o_.PValues) {
                out_.Line(pLine);
                out_.Line();
            }
        }
    }
}

// Gathers the printed coefficients into a sorted list capped at SortedListLength. It then prints
// them with their marks and, except for Kendall, a 95% confidence interval.
void CorrMatrixRun::WriteList() {
    std::vector<ListedCoefficient> list;
    const int length = o_.SortedListLength;
    const auto add = [&](double r, int row, int column) {
        // InsertIntoList keeps the list sorted and at most length entries long as coefficients
        // arrive.
        InsertIntoList(list, {r, row, column}, length, o_.SortedDescending, o_.SortedBySign);
    };
    switch (o_.Layout) {
        case CorrLayout::Triangle:
            // Only the lower triangle is listed, so each pair appears once. The row number is the
            // lower index j + 1, and the column number is i + 1.
            for (std::size_t i = 1; i < o_.Rows.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    add(Coefficient(i, j), static_cast<int>(j + 1), static_cast<int>(i + 1));
            break;
        case CorrLayout::Rectangle:
            for (std::size_t i = 0; i < o_.Rows.size(); ++i)
                for (std::size_t j = 0; j < o_.Columns.size(); ++j)
                    add(Coefficient(i, j), static_cast<int>(i + 1), static_cast<int>(j + 1));
            break;
        case CorrLayout::Pairs:
            // Pairs have no column number, so 0 is stored and the Y variable is found through the
            // row.
            for (std::size_t i = 0; i < o_.Rows.size(); ++i) add(Coefficient(i, i), static_cast<int>(i + 1), 0);
            break;
    }
    const bool pairs = o_.Layout == CorrLayout::Pairs;
    out_.Line();
    if (English())
        out_.Line(std::string(o_.SortedDescending ? "The list of largest" : "The list of smallest") +
                  (o_.SortedBySign ? " " : " absolute ") +
                  (o_.SortedDescending ? "correlations in decreasing order" : "correlations in increasing order"));
    else
        out_.Line(std::string(o_.SortedDescending ? "A legnagyobb korrelációk" : "A legkisebb korrelációk") +
                  (o_.SortedBySign ? " " : " abszolút érték szerint ") +
                  (o_.SortedDescending ? "csökkenő sorrendben" : "növekvő sorrendben"));
    static const char* const kMeasures[] = {"Pearson r", "Spearman rho", "Kendall tau"};
    const std::string measure = o_.Kind == CorrKind::Spearman && !English() ? "Spearman r"
                                                                            : kMeasures[static_cast<std::size_t>(o_.Kind)];
    std::string header = pairs ? Text("Rank\tIndex\tVariab-1\tVariab-2\t", "Sorrend\tIndex\tVált-1\tVált-2\t")
                               : Text("Rank\tRow\tColumn\tVariab-1\tVariab-2\t", "Sorrend\tSor\tOszlop\tVált-1\tVált-2\t");
    header += measure;
    if (o_.Kind != CorrKind::Kendall) header += "       \t C95_1\t C95_2";
    out_.Line(header);
    const std::vector<int>& columnVariables = o_.Layout == CorrLayout::Triangle ? o_.Rows : o_.Columns;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const ListedCoefficient& e = list[k];
        // Both branches pick the row variable. Row and Column are 1-based list positions.
        const int first = pairs ? o_.Rows[static_cast<std::size_t>(e.Row - 1)]
                                : o_.Rows[static_cast<std::size_t>(e.Row - 1)];
        const int second = pairs ? o_.Columns[static_cast<std::size_t>(e.Row - 1)]
                                 : columnVariables[static_cast<std::size_t>(e.Column - 1)];
        std::string line = std::to_string(k + 1) + "\t" + std::to_string(e.Row) + "\t";
        if (!pairs) line += std::to_string(e.Column) + "\t";
        line += Name(first) + "\t" + Name(second) + "\t" + run::CorrSignBlank(e.Value) + Fixed(e.Value, 4);
        const double r = e.Value;
        switch (o_.Kind) {
            case CorrKind::Pearson: {
                const double r2 = r * r;
                // The F of a correlation on 1 and Df df. For example, r = 0.5 with Df = 30 gives
                // 30 · 0.25 / 0.75 = 10. An r² near 1 is capped at 10000 to avoid dividing by
                // almost 0.
                const double f = r2 >= 0.99999999 ? 10000.0 : Df() * r2 / (1.0 - r2);
                line += stats::FSignifMark(program_.StatTables, f, 1, Df());
                break;
            }
            case CorrKind::Spearman:
                // Called only for the mark it leaves in Kernel().SigMark. The p-value itself is
                // discarded.
                stats::SpearmanRhoP(Df(), r);
                line += stats::Kernel().SigMark.substr(0, 2);
                break;
            case CorrKind::Kendall:
                // Called only for the mark. The p-value itself is discarded.
                PValue(r);
                line += stats::Kernel().SigMark.substr(0, 2);
                break;
        }
        if (o_.Kind != CorrKind::Kendall) {
            // The interval takes the covariate count, so partial coefficients get the narrower df.
            const double lower = stats::CorrCILower(g_.N, Covariates(), r);
            const double upper = stats::CorrCIUpper(g_.N, Covariates(), r);
            line += "       \t" + run::CorrSignBlank(lower) + Fixed(lower, 3) + "\t" + run::CorrSignBlank(upper) +
                    Fixed(upper, 3);
        }
        out_.Line(line);
    }
}

}  // namespace

// Takes r by value and reduces it to triangular form with column operations. The determinant is
// the product of the diagonal, and the chi-square is −|n − 1 − (2p + 5)/6| · ln det.
BartlettResult BartlettTest(int n, int p, std::vector<double> r) {
    BartlettResult result;
    const std::size_t size = static_cast<std::size_t>(p);
    const auto at = [&](std::size_t i, std::size_t j) -> double& { return r[i * size + j]; };
    // One df per distinct pair. For example, p = 3 gives 3.
    result.Df = p * (p - 1) / 2;
    for (std::size_t i = 0; i + 1 < size; ++i) {
        // A zero pivot is replaced by the first later column whose entry in row i is nonzero.
        if (at(i, i) == 0.0) {
            std::size_t k = i + 1;
            while (k < size && at(i, k) == 0.0) ++k;
            if (k == size) {
                result.Singular = true;
                return result;
            }
            // Swaps whole columns i and k.
            for (std::size_t row = 0; row < size; ++row) std::swap(at(row, i), at(row, k));
        }
        // Subtracting a multiple of column i clears row i to the right of the pivot.
        for (std::size_t j = i + 1; j < size; ++j) {
            if (at(i, j) == 0.0) continue;
            const double factor = at(i, j) / at(i, i);
            for (std::size_t row = 0; row < size; ++row) at(row, j) -= factor * at(row, i);
        }
    }
    result.Determinant = 1.0;
    // The last diagonal entry is never checked as a pivot. It only enters the product.
    for (std::size_t i = 0; i < size; ++i) result.Determinant *= at(i, i);
    if (result.Determinant > 0.0) {
        // For example, n = 50, p = 3 and det = 0.5 give 47.167 · 0.693 ≈ 32.69 on 3 df. A
        // determinant that is not positive leaves ChiSquare and P unset.
        result.ChiSquare = -std::fabs(n - 1.0 - (2.0 * p + 5.0) / 6.0) * std::log(result.Determinant);
        result.P = stats::ChiSqProb(result.Df, result.ChiSquare);
    }
    return result;
}

// Keeps the best length entries in order. bySign ranks by signed value, otherwise by absolute
// value. descending puts the largest first.
void InsertIntoList(std::vector<ListedCoefficient>& list, const ListedCoefficient& entry, int length, bool descending,
                    bool bySign) {
    // A length of 0 or less keeps the list empty.
    if (length <= 0) return;
    const auto key = [bySign](const ListedCoefficient& e) { return bySign ? e.Value : std::fabs(e.Value); };
    const auto beats = [&](double a, double b) { return descending ? a > b : a < b; };
    const double k = key(entry);
    const std::size_t full = static_cast<std::size_t>(length);
    // The entry enters the middle of the list only if it strictly beats the current last entry. It
    // is placed before the first entry it beats, so ties keep their arrival order.
    if (!list.empty() && beats(k, key(list.back()))) {
        // For example, with length 3 and absolute keys 0.9, 0.5, 0.4, the value −0.6 goes before
        // 0.5 and 0.4 is dropped.
        const auto at = std::find_if(list.begin(), list.end(), [&](const ListedCoefficient& e) { return beats(k, key(e)); });
        list.insert(at, entry);
        if (list.size() > full) list.pop_back();
    } else if (list.size() < full) {
        // An entry that does not beat the last one is appended only while the list has room. This
        // is also how the first entry enters an empty list.
        list.push_back(entry);
    }
}

// Reads the kind, layout, variable lists, covariates and printing switches from the dialog and its
// run values.
CorrMatrixOptions ReadCorrMatrixOptions(run::Program& program, const RelationshipDialog& dialog) {
    CorrMatrixOptions o;
    // Spearman takes precedence if both rank boxes are checked. Pearson applies when neither is.
    o.Kind = dialog.spearman.Checked ? CorrKind::Spearman : dialog.kendall.Checked ? CorrKind::Kendall : CorrKind::Pearson;
    std::vector<int> x = ListedVariables(program, dialog.xVariables);
    std::vector<int> y = ListedVariables(program, dialog.yVariables);
    o.ListedVariables = static_cast<int>(x.size() + y.size());
    o.PairRequested = dialog.pairLayout.Checked;
    // Pairing is stored even with unequal lists. Prepare then stops the run using
    // PairingImpossible.
    if (o.PairRequested) {
        o.Layout = CorrLayout::Pairs;
        o.PairingImpossible = x.size() != y.size();
        o.Rows = std::move(x);
        o.Columns = std::move(y);
    } else if (x.empty() || y.empty()) {
        o.Layout = CorrLayout::Triangle;
        o.Rows = x.empty() ? std::move(y) : std::move(x);
    } else {
        // The Y list gives the rows, the X list the columns.
        o.Layout = CorrLayout::Rectangle;
        o.Rows = std::move(y);
        o.Columns = std::move(x);
    }
    // Covariates are the table's variables with role 'C', whatever lists were selected.
    o.Covariates = run::VariablesWithRole(program.Table, 'C');
    o.PValues = dialog.listPValues.Checked;
    o.BasicStatistics = dialog.matrixBasicStatistics.Checked;
    o.CompareGroups = dialog.compareConditionalGroups.Checked;
    o.StandardScores = dialog.frequencyTableData.Checked;
    const RelationshipRunValues& g = dialog.Globals;
    o.SortedListOn = g.SortedListOn;
    o.SortedDescending = g.SortedDescending;
    o.SortedBySign = g.SortedBySign;
    // The number of coefficients printed. For example, a triangle of 5 rows has 10 and a 3 × 4
    // rectangle has 12.
    const int printed = o.Layout == CorrLayout::Triangle
                            ? static_cast<int>(o.Rows.size() * (o.Rows.size() - (o.Rows.empty() ? 0 : 1)) / 2)
                        : o.Layout == CorrLayout::Rectangle ? static_cast<int>(o.Rows.size() * o.Columns.size())
                                                            : static_cast<int>(o.Rows.size());
    // The sorted list can never ask for more entries than the matrix has.
    o.SortedListLength = std::min(g.SortedListLength, printed);
    return o;
}

// Options are read once at the start. The run object then serves every group and the comparison
// that follows.
void CorrMatrixAnalysis(run::Program& program) {
    CorrMatrixRun corr(program, ReadCorrMatrixOptions(program, program.Window<RelationshipDialog>()));
    run::RunSteps steps;
    // Only the rank kinds get their own step title.
    if (corr.Rank()) steps.Title = {"Construction of rank correlation matrices", "Rangkorrelációs mátrix készítése"};
    steps.Prepare = [&](run::AnalysisRun&) { return corr.Prepare(); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return corr.AnalyseGroup(run, group);
    };
    // Runs after the last group, when groups_ holds every conditional group.
    steps.AfterGroups = [&](run::AnalysisRun&) { corr.CompareGroups(); };
    run::RunAnalysis(program, CorrMatrixCode, steps);
}

}  // namespace tesmora::relations
