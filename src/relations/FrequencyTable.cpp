/*
 * Writes the full report of one two-way frequency table and returns its chi-square, degrees of
 * freedom and, for 2 x 2 tables, the Jaccard index. CrosstabAnalysis builds a CrosstabWriter whose
 * Run refuses oversized or incomplete tables, counts the table once into t_ and derives the
 * chi-square, df, p and significance. It then prints the count table and the optional percent and
 * expected tables, and finally the measure sections, each gated by its Show option and often by
 * the significance. The Write methods read the state Run has already set (t_, cells_, chiSquare_,
 * df_, p_, significant_), so they are valid only after those steps of Run.
 */
#include "relations/FrequencyTable.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "relations/AssociationMeasures.hpp"
#include "run/FilteredReport.hpp"
#include "run/MarkLevels.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/ExactTests.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {

namespace {

// Labels and variable names are cut to these many UTF-8 characters, and a table is printed in
// blocks of at most ten columns, the total column included.
constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kRowLabelWidth = 15;
constexpr std::size_t kColumnLabelWidth = 10;
constexpr int kFrequencyBlockColumns = 10;
// A 2 x 2 table gets Fisher's test below this smallest expected frequency.
constexpr double kFisherBelowExpected = 100.0;

// x with d decimals, right-aligned in w characters (w = 0: no padding).
std::string Num(double x, int w, int d) {
    // The decimal separator is always '.', whatever the language of the report.
    std::string text = stats::FixedText(x, d, '.');
    // Padding only ever adds blanks on the left; a text already wider than w is kept whole, not
    // cut.
    if (static_cast<int>(text.size()) < w) text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
    return text;
}

// At least one blank is returned, so a label longer than its slot stays apart from the next field:
// Blanks(24 - 2 * 15) gives one blank, not none.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(1, count)), ' '); }

// The marks of PStars for chi-squares with df degrees of freedom whose p is multiplied by factor:
// the chi-square at each level is found once, so that the many pairs of a large table need no
// p of their own.
class AdjustedChiSqMarks {
public:
    // For each level the least chi-square with ChiSqProb(df, x) * factor <= level is found by
    // bisection between 0 and beyond, keeping hi on the side where the condition holds. With
    // factor set to the number of compared pairs this is the Bonferroni rule: with 6 pairs, "*"
    // needs p <= 0.05 / 6.
    AdjustedChiSqMarks(int df, double factor) {
        static constexpr double kLevels[] = {0.001, 0.01, 0.05, 0.10};
        // For df = 1 the search interval ends at 1 + 100 * 1 = 101.
        const double beyond = df + 100.0 * std::sqrt(static_cast<double>(df));  // p is 0 from here on
        for (std::size_t level = 0; level < std::size(kLevels); ++level) {
            double lo = 0.0, hi = beyond;
            // The search stops after 100 halvings or once the interval is narrower than 1e-12 of
            // its upper end.
            for (int step = 0; step < 100 && hi - lo > 1e-12 * hi; ++step) {
                const double mid = (lo + hi) / 2.0;
                (stats::ChiSqProb(df, mid) * factor <= kLevels[level] ? hi : lo) = mid;
            }
            least_[level] = hi;
        }
    }
    // Levels are tried from the strictest (0.001) down, so the first threshold reached gives the
    // strongest mark; below the 10% threshold the mark is empty.
    std::string Mark(double chiSquare) const {
        static constexpr const char* kMarks[] = {"***", "**", "*", "+"};
        for (std::size_t level = 0; level < std::size(least_); ++level)
            if (chiSquare >= least_[level]) return kMarks[level];
        return "";
    }

private:
    double least_[4] = {};  // the least chi-square of each level
};

// Selects which quantity Value returns for a cell or a margin.
enum class TableKind { Counts, RowPercents, ColumnPercents, TotalPercents, Expected };

// Holds references to the report, the critical tables and the request, which must outlive the
// writer; each object serves one Run only.
class CrosstabWriter {
public:
    CrosstabWriter(run::FilteredReport& out, const stats::CriticalTables& tables, const CrosstabRequest& request)
        : out_(out), tables_(tables), request_(request), english_(request.English) {}

    CrosstabResult Run();

private:
    const char* Text(const char* english, const char* hungarian) const { return english_ ? english : hungarian; }
    // IfSignificant depends on significant_, which Run sets only after the count table is printed.
    bool Shown(Show option) const {
        return option == Show::Always || (option == Show::IfSignificant && significant_);
    }
    bool RefuseSize();
    bool RefuseIncomplete();
    void PrintTable(TableKind kind);
    // The value of row i and column j (i = Rows and j = Columns for the totals).
    double Value(TableKind kind, int i, int j) const;
    void WriteBasicMeasures();
    void WriteMonotonicity();
    void WritePrediction();
    void WriteIndependenceTest();
    void WriteValidity();
    void WritePairwiseComparisons(bool rows);
    void WriteInterrater();
    void WriteMonotonicityTest();

    run::FilteredReport& out_;
    const stats::CriticalTables& tables_;
    const CrosstabRequest& request_;
    const bool english_;
    TwoWayCounts t_;
    // True when exactly two rows and two columns are non-empty, even if the table declares more
    // categories.
    bool twoByTwo_ = false;
    // Meaningful only when twoByTwo_ is set.
    TwoByTwo cells_;
    double chiSquare_ = 0.0;
    int df_ = 0;
    double p_ = 1.0;
    std::string independenceMark_;
    bool significant_ = false;
    int smallExpected_ = 0;  // cells of a larger table expected below 5
    // Filled either by WriteMonotonicity or by WriteMonotonicityTest; monotonicityComputed_ tells
    // the latter whether it can reuse it.
    Monotonicity monotonicity_;
    bool monotonicityComputed_ = false;
};

CrosstabResult CrosstabWriter::Run() {
    // The size check comes before counting, so an oversized table is never counted and a
    // default-constructed result is returned.
    if (RefuseSize()) return {};
    const CrossTable& table = request_.Table;
    t_ = CountTwoWayTable(table.Rows, table.Columns, table.Counts);
    if (RefuseIncomplete()) return {};
    // A 3 x 4 table with only two non-empty rows and two non-empty columns goes down the 2 x 2
    // path.
    twoByTwo_ = t_.NonEmptyRows == 2 && t_.NonEmptyColumns == 2;
    if (twoByTwo_) {
        // The indices of the rows and columns whose totals exceed kNonEmptyTotal, so the 2 x 2
        // measures see only the occupied cells.
        std::vector<int> rows, columns;
        for (int i = 0; i < t_.Rows; ++i)
            if (t_.RowTotals[static_cast<std::size_t>(i)] > kNonEmptyTotal) rows.push_back(i);
        for (int j = 0; j < t_.Columns; ++j)
            if (t_.ColumnTotals[static_cast<std::size_t>(j)] > kNonEmptyTotal) columns.push_back(j);
        // The cells are passed as a, b (first row) and c, d (second row), in column order.
        cells_ = TwoByTwoMeasures(t_.At(rows[0], columns[0]), t_.At(rows[0], columns[1]), t_.At(rows[1], columns[0]),
                                  t_.At(rows[1], columns[1]));
        chiSquare_ = cells_.ChiSquare;
    } else {
        chiSquare_ = PearsonChiSquare(t_);
        // A cell counts as small when its expected frequency r * c / N is below 5, tested as 5N >
        // rc without dividing: with N = 40, r = 10 and c = 15 the expected value is 3.75 and 200 >
        // 150. Only cells in non-empty rows and columns are counted.
        for (int i = 0; i < t_.Rows; ++i) {
            const double r = t_.RowTotals[static_cast<std::size_t>(i)];
            if (r <= kNonEmptyTotal) continue;
            for (int j = 0; j < t_.Columns; ++j) {
                const double c = t_.ColumnTotals[static_cast<std::size_t>(j)];
                if (c > kNonEmptyTotal && 5.0 * t_.N > r * c) ++smallExpected_;
            }
        }
    }
    // The degrees of freedom use non-empty categories: 3 non-empty rows and 4 non-empty columns
    // give 6.
    df_ = (t_.NonEmptyRows - 1) * (t_.NonEmptyColumns - 1);

    PrintTable(TableKind::Counts);
    // Significance is decided from the critical tables' mark, while p_ is computed separately for
    // printing.
    independenceMark_ = stats::ChiSqSigMark(tables_, df_, chiSquare_).Mark;
    significant_ = run::StarsLevel(independenceMark_) > 0;
    p_ = stats::ChiSqProb(df_, chiSquare_);
    // With request code 21 the optional-table options are ignored and only the row percent table
    // is printed, and only when p <= 0.10.
    if (request_.Code == 21) {
        if (p_ <= 0.10) {
            out_.Line(Text("TABLE OF ROW PERCENTS", "Sorösszegek szerinti százalékok táblázata"));
            PrintTable(TableKind::RowPercents);
        }
    } else {
        // The optional tables always come in this order: expected, row, column, then total
        // percents.
        const struct {
            Show option;
            TableKind kind;
            const char* english;
            const char* hungarian;
        } optional[] = {
            {request_.Expected, TableKind::Expected, "TABLE OF EXPECTED FREQUENCIES", "Várt gyakoriságok táblázata"},
            {request_.RowPercents, TableKind::RowPercents, "TABLE OF ROW PERCENTS",
             "Sorösszegek szerinti százalékok táblázata"},
            {request_.ColumnPercents, TableKind::ColumnPercents, "TABLE OF COLUMN PERCENTS",
             "Oszlopösszegek szerinti százalékok táblázata"},
            {request_.TotalPercents, TableKind::TotalPercents, "TABLE OF TOTAL PERCENTS",
             "Kétszempontos százalékos gyakoriságok táblázata"},
        };
        for (const auto& o : optional) {
            if (!Shown(o.option)) continue;
            out_.Line(Text(o.english, o.hungarian));
            PrintTable(o.kind);
        }
    }
    // The result is complete before any measure is written, so a tables-only run returns the same
    // values; Jaccard is 0 for tables that are not 2 x 2.
    CrosstabResult result{.Analysed = true,
                          .TwoByTwo = twoByTwo_,
                          .ChiSquare = chiSquare_,
                          .Df = df_,
                          .Jaccard = twoByTwo_ ? cells_.Jaccard : 0.0};
    if (request_.ListOnlyTables) return result;

    out_.Line(Text("MEASURES OF RELATIONSHIP", "KAPCSOLATI MUTATÓK"));
    WriteBasicMeasures();
    if (Shown(request_.Monotonicity)) WriteMonotonicity();
    if (Shown(request_.Prediction)) {
        out_.Line();
        WritePrediction();
    }
    out_.Line();
    // The report receives the independence mark before the test lines are written.
    out_.Mark(independenceMark_);
    WriteIndependenceTest();
    WriteValidity();
    // Row comparisons need a significant table, more than two non-empty rows, and either code 21
    // or row percents not set to No.
    if (significant_ && t_.NonEmptyRows > 2 && (request_.Code == 21 || request_.RowPercents != Show::No))
        WritePairwiseComparisons(true);
    // Column comparisons need more than two non-empty columns and are shown when requested, either
    // on significance or unconditionally with Always.
    if (request_.CompareColumns != Show::No && t_.NonEmptyColumns > 2 &&
        (significant_ || request_.CompareColumns == Show::Always))
        WritePairwiseComparisons(false);
    if (Shown(request_.Interrater)) WriteInterrater();
    // The test is skipped for a 2 x 2 table of non-empty categories; it reuses the coefficients
    // when WriteMonotonicity has computed them.
    if ((t_.NonEmptyRows > 2 || t_.NonEmptyColumns > 2) && Shown(request_.Monotonicity)) WriteMonotonicityTest();
    return result;
}

bool CrosstabWriter::RefuseSize() {
    // Limits apply to the declared row and column counts, empty categories included; the message
    // names rows, columns or both.
    const bool rows = request_.Table.Rows > kMaxCategories, columns = request_.Table.Columns > kMaxCategories;
    if (!rows && !columns) return false;
    const char* what = rows && columns ? Text("rows and columns", "sor és oszlop")
                       : rows          ? Text("rows", "sor")
                                       : Text("columns", "oszlop");
    out_.Line();
    out_.Line(english_ ? std::string("There are more than 100 ") + what + " in the contingency table."
                       : std::string("Túl sok ") + what + " van a gyakorisági táblázatban.");
    out_.Line(Text("No valid statistics can be calculated.",
                   "Emiatt nem lehet érvényes statisztikai számításokat végezni."));
    return true;
}

bool CrosstabWriter::RefuseIncomplete() {
    // A table needs at least two non-empty rows, two non-empty columns and four cases; otherwise
    // the counts are still printed, so the reader sees what was missing.
    if (t_.NonEmptyRows >= 2 && t_.NonEmptyColumns >= 2 && t_.N >= 4) return false;
    PrintTable(TableKind::Counts);
    out_.Line(Text("The two-way frequency table is incomplete.", "A kétszempontos gyakorisági táblázat deformált, nem teljes."));
    out_.Line(Text("No valid statistics can be calculated.", "Emiatt nem lehet statisztikai elemzéseket végezni."));
    return true;
}

// With i == Rows the row margin is used, and with j == Columns the column margin; for the total
// row, row percents become each column's share of N.
double CrosstabWriter::Value(TableKind kind, int i, int j) const {
    const bool totalRow = i == t_.Rows, totalColumn = j == t_.Columns;
    const double n = totalRow ? (totalColumn ? t_.N : t_.ColumnTotals[static_cast<std::size_t>(j)])
                              : (totalColumn ? t_.RowTotals[static_cast<std::size_t>(i)] : t_.At(i, j));
    const double r = totalRow ? t_.N : t_.RowTotals[static_cast<std::size_t>(i)];
    const double c = totalColumn ? t_.N : t_.ColumnTotals[static_cast<std::size_t>(j)];
    switch (kind) {
        case TableKind::Counts:
            return n;
        case TableKind::RowPercents:
            // Unguarded, because PrintTable skips every row whose total is not positive.
            return 100.0 * n / r;
        case TableKind::ColumnPercents:
            // Empty columns are still printed, so a zero column total gives 0 instead of a
            // division by zero.
            return c > 0.0 ? 100.0 * n / c : 0.0;
        case TableKind::TotalPercents:
            return 100.0 * n / t_.N;
        case TableKind::Expected:
            // Margins of the expected table are the observed totals; a cell with r = 10, c = 15
            // and N = 40 expects 3.75.
            return totalRow || totalColumn ? n : r * c / t_.N;
    }
    return n;
}

void CrosstabWriter::PrintTable(TableKind kind) {
    const CrossTable& table = request_.Table;
    const std::string total = Text("TOTAL", "Összesen");
    const std::string rowName = table::Utf8Prefix(table.RowName, kNameWidth);
    const std::string columnName = table::Utf8Prefix(table.ColumnName, kNameWidth);
    // The header wording depends on whether the column coding is Observed values or
    // groups/categories.
    const bool values = table.ColumnKind == table::CodingKind::Observed;
    std::string header = "\t\t";
    if (english_) {
        header += (values ? "Values of variable: " : "Groups/categories of variable: ") + columnName;
    } else {
        header += table::HunArticleName(columnName, 'A') + (values ? " változó értékei:" : " változó csoportjai/kategóriái:");
    }
    const int columns = table.Columns + 1;
    // Each block repeats the header and the column labels: 23 categories plus the total give
    // blocks of columns 0-9, 10-19 and 20-23.
    for (int first = 0; first < columns; first += kFrequencyBlockColumns) {
        const int last = std::min(columns, first + kFrequencyBlockColumns);
        if (first > 0) out_.Line();
        out_.Line(header);
        // Each character of the name takes two columns of padding off the 24-wide slot, never
        // going below one blank.
        out_.Write(rowName + Blanks(24 - 2 * static_cast<int>(table::Utf8Length(rowName))));
        for (int j = first; j < last; ++j) {
            out_.Cell(j == table.Columns ? total
                                         : table::Utf8Prefix(table.ColumnLabels[static_cast<std::size_t>(j)], kColumnLabelWidth));
        }
        out_.EndLine();
        for (int i = 0; i <= table.Rows; ++i) {
            // Empty rows are left out, but the total row is always printed; empty columns are
            // kept.
            if (i < table.Rows && t_.RowTotals[static_cast<std::size_t>(i)] <= 0.0) continue;
            const std::string label =
                i == table.Rows ? total : table::Utf8Prefix(table.RowLabels[static_cast<std::size_t>(i)], kRowLabelWidth);
            // The row is built whole, in one buffer, and handed over as one line.
            std::string line = label + Blanks(28 - 2 * static_cast<int>(table::Utf8Length(label)));
            line.reserve(line.size() + 12 * static_cast<std::size_t>(last - first));
            for (int j = first; j < last; ++j) {
                int decimals = 0;
                // Expected cells show one decimal and their margins none, since those are observed
                // totals; every percent value, margins included, shows one decimal.
                if (kind == TableKind::Expected) decimals = i < table.Rows && j < table.Columns ? 1 : 0;
                else if (kind != TableKind::Counts) decimals = 1;
                // Whole numbers (the counts and every total) need no rounding.
                const double value = Value(kind, i, j);
                line += '\t';
                // Whole values are rounded to the nearest integer, so no trailing decimals appear.
                line += decimals == 0 ? std::to_string(std::llround(value)) : Num(value, 0, decimals);
            }
            out_.Line(line);
        }
    }
    out_.Line();
}

void CrosstabWriter::WriteBasicMeasures() {
    if (twoByTwo_) {
        // Phi is the square root of chi-square over N, given the sign that the 2 x 2 measures
        // report in Negative.
        const double phi = cells_.Negative ? -std::sqrt(chiSquare_ / t_.N) : std::sqrt(chiSquare_ / t_.N);
        out_.Line(Text("Phi contingency coefficient ( ~ Cramér's V) = ", "fi kontingencia-együttható ( ~ Cramér-féle V) = ") +
                  Num(phi, 0, 3));
        // Yule's Q appears here only for request code 21; otherwise it appears only in the
        // monotonicity section.
        if (request_.Code == 21)
            out_.Line(Text("Yule's measure of association: Q = ", "Yule-féle Q asszociációs együttható: Q = ") +
                      Num(cells_.YuleQ, 0, 3));
        out_.Line(Text("Odds ratio = ", "Esélyhányados (odds ratio): alfa = ") + Num(cells_.OddsRatio, 0, 3));
        if (cells_.OddsRatioCorrected) {
            out_.Line(Text("In order to enable computing the odds ratio, 0.5 was added to each of the 4 cell frequencies.",
                           "Az esélyhányados kiszámíthatósága céljából a 4 cellagyakoriság mindegyikéhez 0,5-öt hozzáadtunk."));
        }
        if (request_.JaccardLine)
            out_.Line(Text("Jaccard index: ", "Jaccard-féle egyezési index: ") + Num(cells_.Jaccard, 0, 3));
        return;
    }
    const double phi2 = chiSquare_ / t_.N;
    // Cramér's V = sqrt(phi2 / q) with q from non-empty categories: chi-square 12, N = 100, a 3 x
    // 4 table give phi2 = 0.12, q = 2 and V = 0.245.
    const int q = std::min(t_.NonEmptyRows, t_.NonEmptyColumns) - 1;
    // A phi2 at or below 1e-8 is printed as it stands, without the root.
    const double v = phi2 > 1e-8 ? std::sqrt(phi2 / q) : phi2;
    out_.Line(Text("Cramér's contingency coefficient: V = ", "Cramér-féle kontingencia-együttható, V = ") + Num(v, 0, 3));
}

void CrosstabWriter::WriteMonotonicity() {
    if (twoByTwo_) {
        out_.Line(Text("Yule's measure of association: Q = ", " Yule-féle Q asszociációs együttható: Q = ") +
                  Num(cells_.YuleQ, 0, 3));
        out_.Line(Text("Yule's measure of colligation: Y = ", " Yule-féle Y asszociációs együttható: Y = ") +
                  Num(cells_.YuleY, 0, 3));
        return;
    }
    // The coefficients are kept for WriteMonotonicityTest, which would otherwise compute them
    // again.
    monotonicity_ = MonotonicityCoefficients(t_);
    monotonicityComputed_ = true;
    out_.Line(Text("Monotonicity coefficients", "Monotonitási együtthatók"));
    out_.Line(Text("  - gamma = ", "  - gamma monotonitási együttható: gamma = ") + Num(monotonicity_.Gamma, 0, 3));
    out_.Line(Text("  - Kendall's tau-b = ", "  - Kendall-féle tau-b monotonitási együttható: tau-b = ") +
              Num(monotonicity_.TauB, 0, 3));
    out_.Line(Text("  - Predicting column category from row category: Somers' D(c,r) = ",
                   "  - Oszlopváltozó függése a sorváltozótól: Somers-féle D(oszlop|sor) = ") +
              Num(monotonicity_.SomersCR, 0, 3));
    out_.Line(Text("  - Predicting row category from column category: Somers' D(r,c) = ",
                   "  - Sorváltozó függése az oszlopváltozótól: Somers-féle D(sor|oszlop) = ") +
              Num(monotonicity_.SomersRC, 0, 3));
}

void CrosstabWriter::WritePrediction() {
    const Prediction m = PredictiveAssociation(t_);
    // Every predictive measure is printed as an absolute value with three decimals.
    const auto v = [](double x) { return Num(std::fabs(x), 0, 3); };
    const char* columnFromRow =
        Text("  - Predicting column category from known row category:", "  - Oszlopváltozó predikciója a sorváltozó alapján:");
    const char* rowFromColumn =
        Text("  - Predicting row category from known column category:", "  - Sorváltozó predikciója az oszlopváltozó alapján:");
    out_.Line(Text("Goodman and Kruskal's measures of predictive association", "Goodman-Kruskal-féle predikciós mutatók"));
    out_.Line(Text("Treating both row and column variables as random",
                   "A) Mind a sor-, mind az oszlopváltozó véletlen változónak tekinthető:"));
    out_.Line(columnFromRow);
    out_.Line(Text("    Lambda(c,r) = ", "    Lambda(oszlop|sor) = ") + v(m.LambdaCR) +
              Text(",  Tau(c,r) = ", ",  Tau(oszlop|sor) = ") + v(m.TauCR));
    out_.Line(rowFromColumn);
    out_.Line(Text("    Lambda(r,c) = ", "    Lambda(sor|oszlop) = ") + v(m.LambdaRC) +
              Text(",  Tau(r,c) = ", ",  Tau(sor|oszlop) = ") + v(m.TauRC));
    out_.Line();
    out_.Line(Text("Treating only predicted variable as random",
                   "B) Csak a bejósolandó változó tekinthető véletlen változónak:"));
    out_.Line(columnFromRow);
    out_.Line(Text("    Lambda-star(c,r) = ", "    Lambda*(oszlop|sor) = ") + v(m.LambdaStarCR) +
              Text(",  Tau-star(c,r) = ", ",  Tau*(oszlop|sor) = ") + v(m.TauStarCR));
    out_.Line(rowFromColumn);
    out_.Line(Text("    Lambda-star(r,c) = ", "    Lambda*(sor|oszlop) = ") + v(m.LambdaStarRC) +
              Text(",  Tau-star(r,c) = ", ",  Tau*(sor|oszlop) = ") + v(m.TauStarRC));
    out_.Line();
    out_.Line(Text("Uncertainty coefficients (explained uncertainty proportions)", "Közös információ-hányad"));
    out_.Line(std::string(Text("  - Predicting column category from row category:",
                               "  - Oszlopváltozó predikciója a sorváltozó alapján:")) +
              Text(" UC(c,r) = ", " UC(oszlop|sor) = ") + v(m.UncertaintyCR));
    out_.Line(std::string(Text("  - Predicting row category from column category:",
                               "  - Sorváltozó predikciója az oszlopváltozó alapján:")) +
              Text(" UC(r,c) = ", " UC(sor|oszlop) = ") + v(m.UncertaintyRC));
}

void CrosstabWriter::WriteIndependenceTest() {
    // The stars here come from p_, whereas the pairwise and optional sections follow significant_,
    // which comes from the critical tables.
    const std::string mark = stats::PStars(p_);
    out_.Line(Text("TEST OF INDEPENDENCE", "FÜGGETLENSÉG TESZTELÉSE"));
    if (english_) {
        out_.Line("Pearson's chi-square (df = " + std::to_string(df_) + ") = " + Num(chiSquare_, 4, 3) + " (p = " +
                  Num(p_, 0, 4) + ")" + mark);
    } else {
        out_.Line("Khi-négyzet-próba (f = " + std::to_string(df_) + "): Khi2 = " + Num(chiSquare_, 4, 3) + " (p = " +
                  Num(p_, 0, 4) + ")" + mark);
    }
}

void CrosstabWriter::WriteValidity() {
    if (!twoByTwo_) {
        // The warning fires when more than 20% of the non-empty cells expect fewer than 5: a 3 x 4
        // table allows 2.4, so 3 small cells warn.
        if (smallExpected_ > 0.2 * t_.NonEmptyRows * t_.NonEmptyColumns) {
            const std::string k = std::to_string(smallExpected_);
            out_.Line(english_ ? "WARNING: Number of expected frequencies less than 5, k = " + k + ", is too high."
                               : "FIGYELEM: Túl sok az 5-nél kisebb várt gyakoriságok száma: k = " + k);
            out_.Line(Text("    This may invalidate the chi-square test.",
                           "    Emiatt a khi-négyzet-próba érvényessége kétséges lehet."));
        }
        return;
    }
    const auto smallestPositive = [](const std::vector<double>& totals) {
        double smallest = 0.0;
        for (const double x : totals)
            if (x > 0.0 && (smallest == 0.0 || x < smallest)) smallest = x;
        return smallest;
    };
    // The product of the smallest positive row and column totals over N is the smallest expected
    // cell: totals 30/70 and 20/80 with N = 100 give 6.
    const double eMin = smallestPositive(t_.RowTotals) * smallestPositive(t_.ColumnTotals) / t_.N;
    if (eMin < 5.0) {
        out_.Line(Text("    Minimal expected frequency, e_min = ", "    A legkisebb várt gyakoriság, e_min = ") +
                  Num(eMin, 0, 1) + " < 5.");
        out_.Line(Text("    This may invalidate the chi-square test.",
                       "    Ez kétségessé teheti a khi-négyzet próba érvényességét."));
    }
    // Fisher's test is added whenever the smallest expected frequency is below
    // kFisherBelowExpected, even when no warning was printed.
    if (eMin >= kFisherBelowExpected) return;
    // The exact test takes integer counts, so cell values are rounded first.
    const auto count = [](double x) { return static_cast<int>(std::lround(x)); };
    const stats::FisherExactResult fisher =
        stats::FisherExact2x2(count(cells_.A), count(cells_.B), count(cells_.C), count(cells_.D));
    // The report is marked with the two-tailed result.
    out_.Mark(stats::PStars(fisher.twoTailed));
    out_.Line(Text("Fisher exact test:", "Fisher-egzakt-próba:"));
    out_.Line(Text("    - 1-tail probability: p = ", "    - egyoldalú: p = ") + Num(fisher.oneTailed, 4, 4) +
              stats::PStars(fisher.oneTailed));
    out_.Line(Text("    - 2-tail probability: p = ", "    - kétoldalú: p = ") + Num(fisher.twoTailed, 4, 4) +
              stats::PStars(fisher.twoTailed));
}

void CrosstabWriter::WritePairwiseComparisons(bool rows) {
    // Columns are compared by transposing the counts and running the same row comparison.
    const TwoWayCounts compared = rows ? t_ : Transposed(t_);
    const int categories = compared.Rows;
    const int nonEmpty = compared.NonEmptyRows;
    // Each pairwise test is a chi-square on two rows, so its df comes from the other dimension's
    // non-empty categories.
    const int otherDf = compared.NonEmptyColumns - 1;
    // The number of pairs among non-empty categories is the Bonferroni factor: 4 non-empty rows
    // give 6.
    const double pairs = nonEmpty * (nonEmpty - 1) / 2.0;
    out_.Line();
    out_.Line((rows ? Text("Pairwise comparison of row categories with chi-square tests",
                           "Sorkategóriák páronkénti összehasonlítása khi-négyzet-próbával")
                    : Text("Pairwise comparison of column categories with chi-square tests",
                           "Oszlopkategóriák páronkénti összehasonlítása khi-négyzet-próbával")) +
              std::string(" (df = ") + std::to_string(otherDf) + ")");
    out_.Write(Text("(significance is decided according to the Bonferroni method)",
                    "(szignifikancia meghatározása a Bonferroni-módszerrel)"));
    const std::string chi = Text("  Chi2(", "  Khi2(");
    // Row i's counts are a slice of the row-major Cells, Columns values long.
    const auto counts = [&](int i) {
        return std::span<const double>(compared.Cells).subspan(static_cast<std::size_t>(i * compared.Columns),
                                                               static_cast<std::size_t>(compared.Columns));
    };
    const AdjustedChiSqMarks marks(otherDf, pairs);
    int written = 0;
    // Pairs are numbered by category position from 1, so empty categories, though skipped, keep
    // their numbers.
    for (int i = 0; i < categories - 1; ++i) {
        const double ri = compared.RowTotals[static_cast<std::size_t>(i)];
        if (ri <= 0.0) continue;
        for (int j = i + 1; j < categories; ++j) {
            const double rj = compared.RowTotals[static_cast<std::size_t>(j)];
            if (rj <= 0.0) continue;
            const double x2 = TwoRowChiSquare(counts(i), counts(j), ri, rj);
            const std::string mark = marks.Mark(x2);
            // A new line starts before every fourth result, which also ends the line opened by the
            // Bonferroni note.
            if (written++ % 4 == 0) out_.EndLine();
            const std::string pair = std::to_string(i + 1) + "-" + std::to_string(j + 1);
            if (rows) {
                std::string text = chi + pair + ")= " + Num(x2, 0, 2);
                // Row results are padded on the left to 17 characters; column results pad only the
                // number, to 6.
                if (text.size() < 17) text.insert(0, 17 - text.size(), ' ');
                out_.Write(text + mark);
            } else {
                out_.Write(chi + pair + ") =" + Num(x2, 6, 2) + mark);
            }
        }
    }
    out_.EndLine();
}

void CrosstabWriter::WriteInterrater() {
    out_.Line();
    // The check uses the declared category counts, not the non-empty ones.
    if (request_.Table.Rows != request_.Table.Columns) {
        out_.Line(std::string(Text("Interrater reliability can only be computed if number of rows",
                                   "Bírálói (interrater) reliabilitás csak akkor számítható,")) +
                  Text(" equals number of columns", " ha a sorok és oszlopok száma egyenlő."));
        return;
    }
    out_.Line(Text("Interrater reliability", "Bírálói (interrater) reliabilitás-vizsgálat"));
    const KappaResult kappa = WeightedKappa(t_, false);
    const double p = stats::NormProb2(kappa.Z);
    out_.Line(Text(" - For nominal variables: Cohen-kappa = ", " - Nominális változókra: Cohen-féle kappa = ") +
              Num(kappa.Kappa, 0, 3) + Text("; significance: z = ", "; szignifikancia: z = ") + Num(kappa.Z, 0, 3) +
              " (p = " + Num(p, 0, 4) + ")" + stats::PStars(p));
    // Weighted kappa is added only when there are more than two columns.
    if (request_.Table.Columns <= 2) return;
    const KappaResult weighted = WeightedKappa(t_, true);
    // The chi-square p with 1 df of z squared equals the two-tailed normal p of z.
    const double pw = stats::ChiSqProb(1, weighted.Z * weighted.Z);
    out_.Line(Text(" - For ordinal variables: Weighted kappa = ", " - Ordinális változókra: Súlyozott kappa = ") +
              Num(weighted.Kappa, 0, 3) + Text("; significance: z = ", "; szignifikancia: z = ") + Num(weighted.Z, 0, 3) +
              " (p = " + Num(pw, 0, 4) + ")" + stats::PStars(pw));
}

void CrosstabWriter::WriteMonotonicityTest() {
    if (!monotonicityComputed_) monotonicity_ = MonotonicityCoefficients(t_);
    const double z2 = monotonicity_.GammaZ * monotonicity_.GammaZ;
    // The mark comes from the critical tables at 1 df of z squared, while the printed stars follow
    // p.
    out_.Mark(stats::ChiSqSigMark(tables_, 1, z2).Mark);
    const double p = stats::ChiSqProb(1, z2);
    out_.Line();
    out_.Line(Text("TEST OF MONOTONICITY (Based on gamma coefficient): z = ",
                   "MONOTONITÁS TESZTELÉSE (gamma együttható alapján): z = ") +
              Num(monotonicity_.GammaZ, 4, 3) + " (p = " + Num(p, 0, 4) + ")" + stats::PStars(p));
}

}  // namespace

// A fresh writer per call, so no state carries over from one table to the next.
CrosstabResult CrosstabAnalysis(run::FilteredReport& out, const stats::CriticalTables& tables,
                                const CrosstabRequest& request) {
    return CrosstabWriter(out, tables, request).Run();
}

}  // namespace tesmora::relations
