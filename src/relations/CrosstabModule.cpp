/*
 * Builds two-way frequency tables for pairs of categorical variables, per conditional group, or
 * reads a block of selected columns as one ready-made frequency table. CrosstabModuleAnalysis
 * reads the options from the relationship dialog and hands three callbacks of a CrosstabRun to
 * RunAnalysis: Prepare checks the lists and the case count, and in frequency-table mode does the
 * whole job itself and stops the group pass. AnalyseGroup marks the group's cases, walks each X
 * variable and its partners and lets AnalysePair count one table into a buffered,
 * significance-filtered report. Each variable's categories are cached for the run, 2 x 2 tables
 * feed a Jaccard proximity matrix, and AfterGroups warns about the last variables seen.
 */
#include "relations/CrosstabModule.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "relations/RelationshipDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::relations {

namespace {

// The slot the categories of the pairs' variables are loaded into.
constexpr int kVariableSlot = 1;
// A value this far from a whole number is a decimal; below minus this it is negative.
constexpr double kCrosstabZero = 0.00000001;

// The caption is turned into a code by YesNoSignifCode and that integer is cast straight to Show,
// so the codes and the enum's values must stay in step.
Show ToggleShow(const ui::StaticText& toggle) { return static_cast<Show>(run::YesNoSignifCode(toggle.Caption)); }

// A variable's categories: its group of each case (entry row - 1; 0 when the value is missing or
// in no group), read once per run.
struct Categories {
    // Read from the coding slot; a row variable with fewer than 2 groups is reported and skipped.
    int Groups = 0;
    std::vector<std::string> Labels;
    table::CodingKind Kind = table::CodingKind::None;
    std::vector<std::uint8_t> OfRow;
};

// Keeps the state shared by the three callbacks of one run, from Prepare through every group to
// AfterGroups.
class CrosstabRun {
public:
    CrosstabRun(run::Program& program, CrosstabOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    // False both when the run is refused and after frequency-table mode has written its table, so
    // in either case no group is analysed.
    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    void AfterGroups();

private:
    std::string Text(const char* english, const char* hungarian) const { return program_.Text(english, hungarian); }
    const std::string& Name(int variable) const { return program_.Table.vnam[static_cast<std::size_t>(variable)]; }
    // The variable's categories; none when its coding could not be read (the run then ends).
    const Categories* CategoriesOf(int variable);
    // The table of X_i against b; false when the run must end.
    bool AnalysePair(const run::ConditionalGroup& group, int i, int b, const Categories& rows);
    void WritePendingHeader(const run::ConditionalGroup& group);
    void WriteProximityMatrix();
    void FrequencyMatrixAnalysis();

    run::Program& program_;
    run::ReportWriter& out_;
    CrosstabOptions options_;
    // Filled by CategoriesOf, one entry per variable for the whole run; std::map keeps node
    // addresses stable, so a returned pointer stays valid after later insertions.
    std::map<int, Categories> categories_;
    std::vector<std::uint8_t> inGroup_;  // entry row - 1: the case belongs to the current group
    // The group header is written lazily, just before the group's first output, so it appears once
    // per group.
    bool headerPending_ = false;
    bool firstPairOfGroup_ = false;
    // Replaced in Prepare with the dialog's filter settings before any pair is written.
    run::FilteredReport pairReport_{false, 1};
    std::vector<double> jaccard_;  // Nx x Nx; below -0.5: no index
    int jaccardCount_ = 0;
    std::optional<double> lastPairJaccard_;  // of the last pair when its table was 2 x 2
    // The last row and column seen in the run, read only by AfterGroups; a variable number of 0
    // means none was reached.
    int lastRowGroups_ = 0;
    int lastColumnGroups_ = 0;
    int lastRowVariable_ = 0;
    int lastColumnVariable_ = 0;
};

// The coding is loaded into the shared slot, which the next load overwrites, so the group count,
// labels, kind and every case's group are copied out at once. Missing values get group 0, like
// values in no group.
const Categories* CrosstabRun::CategoriesOf(int variable) {
    if (const auto found = categories_.find(variable); found != categories_.end()) return &found->second;
    if (!run::LoadCoding(program_, variable, kVariableSlot)) return nullptr;
    const table::CodingSlot& slot = program_.Table.CodingSlots[kVariableSlot];
    Categories c;
    c.Groups = slot.GroupCount();
    c.Labels = slot.GroupNames;
    c.Kind = slot.Kind;
    std::vector<double> values;
    table::ReadColumnValues(program_, variable, values);
    c.OfRow.resize(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        c.OfRow[k] = std::isnan(values[k]) ? 0 : static_cast<std::uint8_t>(slot.GroupOf(values[k]));
    // The map node outlives later insertions, so AnalysePair can keep using the row variable's
    // categories while the column variable's are added.
    return &categories_.emplace(variable, std::move(c)).first->second;
}

// The checks run in order: unequal lists for pairing, fewer than 2 variables, too many cases; the
// first that fails ends the run with its message.
bool CrosstabRun::Prepare(run::AnalysisRun&) {
    const int nx = static_cast<int>(options_.X.size());
    const int ny = static_cast<int>(options_.Y.size());
    if (options_.PairRequested && nx != ny) {
        out_.Line();
        out_.Line(Text("Since there are different number of X and Y variables, pairing is impossible, program stops.",
                       "Mivel az X- és az Y-változók száma különbözik, nem lehet őket összepárosítani."));
        return false;
    }
    // For example, one X and no Y gives 1 < 2 and a refusal; in frequency-table mode the message
    // speaks of columns instead.
    if (nx + ny < 2) {
        const bool columns = options_.FrequencyTableMode;
        out_.Line(program_.Frame.UiEnglish
                      ? std::string("Number of ") + (columns ? "specified columns" : "dependent variables") +
                            " is less than 2."
                      : std::string(columns ? "A kijelölt oszlopok" : "A függő változók") + " száma kisebb 2-nél.");
        out_.Line(Text("No analysis will be performed.", "Emiatt a program nem tud elemzést végezni."));
        return false;
    }
    const int n = program_.Table.Mx;
    if (n > kMaxCrosstabCases) {
        out_.Line(Text("Number of cases read = ", "A beolvasott esetek száma: N = ") + std::to_string(n));
        out_.Line(Text("Since N is greater than 100000, no analysis is performed.",
                       "Mivel N nagyobb, mint 100000, nem végezhető elemzés."));
        return false;
    }
    if (options_.SignificanceFilterOn && !options_.FrequencyTableMode)
        run::WriteFilterNotice(program_, options_.SignificanceFilterLevel);
    out_.Line(Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                   "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    out_.Line();
    // The whole frequency-table analysis happens here, after the notation line, and false then
    // skips the group pass.
    if (options_.FrequencyTableMode) {
        FrequencyMatrixAnalysis();
        return false;
    }
    pairReport_ = run::FilteredReport(options_.SignificanceFilterOn, options_.SignificanceFilterLevel);
    return true;
}

// Writes the header at most once per group, however many tables or messages follow.
void CrosstabRun::WritePendingHeader(const run::ConditionalGroup& group) {
    if (!headerPending_) return;
    run::WriteGroupHeader(program_, group, run::CrosstabGroupHeader);
    headerPending_ = false;
}

bool CrosstabRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const std::size_t nx = options_.X.size();
    // Every case counts for an unconditional group; a conditional group tests each entry row 1..Mx
    // into index row - 1.
    inGroup_.assign(static_cast<std::size_t>(program_.Table.Mx), 1);
    if (group.Conditional()) {
        for (int row = 1; row <= program_.Table.Mx; ++row)
            inGroup_[static_cast<std::size_t>(row - 1)] = group.Contains(program_, row) ? 1 : 0;
    }
    if (options_.JaccardMatrixOn) {
        // -1 marks every cell as having no index yet; the diagonal is 1 since a variable fully
        // agrees with itself.
        jaccard_.assign(nx * nx, -1.0);
        for (std::size_t i = 0; i < nx; ++i) jaccard_[i * nx + i] = 1.0;
        jaccardCount_ = 0;
    }
    headerPending_ = true;
    firstPairOfGroup_ = true;
    for (std::size_t i = 0; i < nx; ++i) {
        run.Progress().Show(Text("Row ", "X ") + std::to_string(i + 1));
        const int x = options_.X[i];
        const Categories* rows = CategoriesOf(x);
        if (rows == nullptr) return false;
        // Stored before the group check, so AfterGroups also sees a row variable that was skipped
        // for too few groups.
        lastRowGroups_ = rows->Groups;
        lastRowVariable_ = x;
        if (rows->Groups < 2) {
            // These lines go straight to the report: no later table has to carry them.
            WritePendingHeader(group);
            if (program_.Frame.UiEnglish) {
                out_.Line("Number of groups, g = " + std::to_string(rows->Groups) + ", for variable: \"" + Name(x) +
                          "\" is low.");
                out_.Line("No test can be performed for this variable.");
            } else {
                out_.Line("Sorváltozó: \"" + Name(x) + "\"" + run::LongNameSuffix(program_.Table, x));
                out_.Line("Ehhez a változóhoz 2-nél kevesebb csoport van hozzárendelve.");
                out_.Line("Emiatt az elemzés nem lesz végrehajtva.");
            }
            continue;
        }
        std::vector<std::size_t> partners;
        // Partners are indexes into the joined lists: below nx an X, from nx on a Y at j - nx.
        // With nx = 3 and i = 0, one list gives 1 and 2, a cross of two Y gives 3 and 4, and pairs
        // give 3.
        switch (options_.Layout) {
            case PairLayout::OneList:
                for (std::size_t j = i + 1; j < nx; ++j) partners.push_back(j);
                break;
            case PairLayout::Cross:
                for (std::size_t j = 0; j < options_.Y.size(); ++j) partners.push_back(nx + j);
                break;
            case PairLayout::Pairs:
                partners.push_back(nx + i);
                break;
        }
        for (const std::size_t j : partners) {
            const int b = j < nx ? options_.X[j] : options_.Y[j - nx];
            if (!AnalysePair(group, static_cast<int>(i), b, *rows)) return false;
            // Only the upper triangle (j > i) is filled; the matrix is turned on only for one
            // list, so j always stays below nx here.
            if (options_.JaccardMatrixOn && lastPairJaccard_) {
                jaccard_[i * nx + j] = *lastPairJaccard_;
                ++jaccardCount_;
            }
        }
    }
    run.Progress().Show("");
    // Written only when at least one 2 x 2 table gave an index.
    if (options_.JaccardMatrixOn && jaccardCount_ > 0) WriteProximityMatrix();
    return true;
}

bool CrosstabRun::AnalysePair(const run::ConditionalGroup& group, int i, int b, const Categories& rows) {
    // Cleared first so a pair that fails or is left out never passes on the previous pair's index.
    lastPairJaccard_.reset();
    const Categories* columns = CategoriesOf(b);
    if (columns == nullptr) return false;
    lastColumnGroups_ = columns->Groups;
    lastColumnVariable_ = b;
    const int x = options_.X[static_cast<std::size_t>(i)];
    // A fresh copy of the dialog's sections for each pair, so table data never carries over
    // between pairs.
    CrosstabRequest request = options_.Sections;
    CrossTable& table = request.Table;
    table.RowName = Name(x);
    table.ColumnName = Name(b);
    table.Rows = rows.Groups;
    table.Columns = columns->Groups;
    table.RowLabels = rows.Labels;
    table.ColumnLabels = columns->Labels;
    table.ColumnKind = columns->Kind;
    // Counts are row-major, Rows x Columns, all starting at zero.
    table.Counts.assign(static_cast<std::size_t>(table.Rows) * static_cast<std::size_t>(table.Columns), 0);
    const std::size_t width = static_cast<std::size_t>(table.Columns);
    int counted = 0;
    // A case counts only when it is in the group and has a group on both variables. Row group 2
    // and column group 3 with 4 columns add to cell (2 - 1) * 4 + (3 - 1) = 6.
    for (std::size_t k = 0; k < inGroup_.size(); ++k) {
        const unsigned r = rows.OfRow[k];
        const unsigned c = columns->OfRow[k];
        if (inGroup_[k] == 0 || r == 0 || c == 0) continue;
        ++table.Counts[(r - 1) * width + (c - 1)];
        ++counted;
    }
    // The header goes straight to the report, even when this pair's table is then filtered out.
    WritePendingHeader(group);
    // The first table of a group without a counted case is left out.
    const bool first = std::exchange(firstPairOfGroup_, false);
    // Only a group's first pair is dropped when empty; later empty pairs are still analysed.
    if (first && counted == 0) return true;

    pairReport_.Begin();
    pairReport_.Line();
    pairReport_.Line(Text("TWO-WAY FREQUENCY TABLE", "KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZAT"));
    pairReport_.Line(Text("Row variable: ", "Sorváltozó: ") + Name(x) + run::LongNameSuffix(program_.Table, x));
    pairReport_.Line(Text("Column variable: ", "Oszlopváltozó: ") + Name(b) + run::LongNameSuffix(program_.Table, b));
    const CrosstabResult result = CrosstabAnalysis(pairReport_, program_.StatTables, request);
    if (result.TwoByTwo) lastPairJaccard_ = result.Jaccard;
    // With only tables listed, the buffer is let through before the significance check decides the
    // copy.
    if (request.ListOnlyTables) pairReport_.LetThrough();
    if (pairReport_.Significant()) pairReport_.CopyTo(out_);
    return true;
}

// Mirrors the upper triangle: cell (i, j) with j < i reads jaccard_[j * nx + i], so with nx = 3
// cell (2, 0) reads index 2. Cells still below -0.5 print as "...".
void CrosstabRun::WriteProximityMatrix() {
    const std::size_t nx = options_.X.size();
    out_.Line();
    out_.Line(Text("Proximity matrix based on Jaccard measure for the selected set of dichotomous variables",
                   "Jaccard-féle egyezési indexek mátrixa a kiválasztott dichotóm változókra"));
    out_.Line(Text("The Jaccard index gives the probability that two objects agree in at least one of their "
                   "characteristic fragments",
                   "A Jaccard index annak valószínűségét adja meg, hogy két vizsgált objektum megegyezik legalább "
                   "egyikük jellemző fragmentumában"));
    out_.Line();
    std::string header = Text("Variable", "Változó");
    for (const int x : options_.X) header += "\t" + Name(x);
    out_.Line(header);
    for (std::size_t i = 0; i < nx; ++i) {
        std::string line = Name(options_.X[i]);
        for (std::size_t j = 0; j < nx; ++j) {
            const double value = j < i ? jaccard_[j * nx + i] : jaccard_[i * nx + j];
            line += "\t" + (value >= -0.5 ? stats::FixedText(value, 3, '.') : std::string("..."));
        }
        out_.Line(line);
    }
}

// Warns only about the last row and column variables of the run, not about each variable that had
// too few groups.
void CrosstabRun::AfterGroups() {
    if (lastRowVariable_ == 0) return;
    out_.Line();
    const bool rowsDeformed = lastRowGroups_ < 2;
    // The column check needs a column variable, since every row variable may have been skipped
    // before any pair.
    const bool columnsDeformed = lastColumnVariable_ > 0 && lastColumnGroups_ < 2;
    if (rowsDeformed || columnsDeformed)
        out_.Line(Text("Warning: Deformed frequency table found, no analysis can be performed.",
                       "Figyelem: Deformált gyakorisági táblázatot találtunk, amellyel elemzés nem végezhető."));
    const std::string fewGroups = Text("Less than 2 valid groups detected for variable: ",
                                       "2-nél kevesebb érvényes csoportja van ennek a változónak: ");
    if (rowsDeformed) out_.Line(fewGroups + Name(lastRowVariable_));
    if (columnsDeformed) out_.Line(fewGroups + Name(lastColumnVariable_));
}

// The table's rows are the first unbroken run of entry rows with no missing value in any selected
// column, and its columns are the selected variables. With entry row 1 incomplete, rows 2 to 5
// complete and row 6 missing a value, the table starts at row 2 and has 4 rows.
void CrosstabRun::FrequencyMatrixAnalysis() {
    const std::vector<int>& columns = options_.X;
    const int n = program_.Table.Mx;
    std::vector<std::vector<double>> values(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j) table::ReadColumnValues(program_, columns[j], values[j]);
    const auto complete = [&](int row) {
        for (const std::vector<double>& column : values)
            if (std::isnan(column[static_cast<std::size_t>(row - 1)])) return false;
        return true;
    };
    int first = 1;
    while (first <= n && !complete(first)) ++first;
    if (first > n) {
        out_.Line(Text("No valid two-way frequency table was found, no analysis could be done.",
                       "Nem találtunk érvényes kétszempontos gyakorisági táblázatot, ezért elemzést nem végeztünk."));
        return;
    }
    int rows = 0;
    bool decimals = false;
    bool negatives = false;
    while (first + rows <= n && complete(first + rows)) {
        for (const std::vector<double>& column : values) {
            const double value = column[static_cast<std::size_t>(first + rows - 1)];
            // A value within kCrosstabZero of a whole number counts as whole and is later rounded
            // by lround.
            if (std::fabs(value - std::round(value)) > kCrosstabZero) decimals = true;
            if (value < -kCrosstabZero) negatives = true;
        }
        ++rows;
    }
    // The refusals come in order: fewer than 2 rows, then decimals, then negatives; only the first
    // found is reported.
    if (rows < 2) {
        out_.Line(Text("Error! No valid two-way frequency table was found.",
                       "Hiba! Nem találtunk érvényes kétszempontos gyakorisági táblázatot."));
        return;
    }
    if (decimals) {
        out_.Line(Text("Error! The data matrix is not a real frequency table since it contains one or more decimal "
                       "numbers.",
                       "Hiba! Az adatmátrix nem valódi gyakorisági táblázat, mert tizedes számot is tartalmaz."));
        return;
    }
    if (negatives) {
        out_.Line(Text("Error! The data matrix not a real frequency table since it contains one or more negative "
                       "numbers.",
                       "Hiba! Az adatmátrix nem valódi gyakorisági táblázat, mert negatív számot is tartalmaz."));
        return;
    }
    CrosstabRequest request = options_.Sections;
    CrossTable& table = request.Table;
    table.RowName = Text("Row", "Sor");
    table.ColumnName = Text("Column", "Oszlop");
    table.Rows = rows;
    table.Columns = static_cast<int>(columns.size());
    table.ColumnKind = table::CodingKind::Intervals;
    for (const int column : columns) table.ColumnLabels.push_back(Name(column));
    for (int q = 1; q <= rows; ++q) table.RowLabels.push_back("row" + std::to_string(q));
    // Row labels from the nearest string variable left of the block.
    int leftmost = columns.front();
    for (const int column : columns) leftmost = std::min(leftmost, column);
    const ui::CellTable& variableGrid = program_.Data.Dictionary;
    const ui::CellTable& dataGrid = program_.Data.Cases;
    // Only the nearest string variable left of the block is used; a value equal to an earlier
    // label's first 8 characters keeps its default "row" label.
    for (int v = leftmost - 1; v >= 1; --v) {
        if (!variableGrid.Cell(table::VarType, v).starts_with("string")) continue;
        table.RowName = Name(v);
        std::vector<std::string> taken;
        for (int q = 1; q <= rows; ++q) {
            const std::string value = dataGrid.Cell(v, first + q - 1);
            bool repeated = false;
            for (const std::string& label : taken) repeated = repeated || value == table::Utf8Prefix(label, 8);
            if (repeated) continue;
            table.RowLabels[static_cast<std::size_t>(q - 1)] = table::Utf8Prefix(value, table::LongLabelWidth);
            taken.push_back(table.RowLabels[static_cast<std::size_t>(q - 1)]);
        }
        break;
    }
    // A block larger than the engine takes is not stored: its size refusal is the answer.
    if (table.Rows <= kMaxCategories && table.Columns <= kMaxCategories) {
        table.Counts.reserve(static_cast<std::size_t>(table.Rows) * static_cast<std::size_t>(table.Columns));
        // Filled row by row in the order of the selected columns, matching the Rows x Columns
        // layout of Counts.
        for (int q = 0; q < rows; ++q)
            for (const std::vector<double>& column : values)
                table.Counts.push_back(static_cast<std::int32_t>(std::lround(column[static_cast<std::size_t>(first + q - 1)])));
    }
    out_.Line();
    out_.Line(Text("TWO-WAY FREQUENCY TABLE", "KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZAT"));
    // An unfiltered report: the single table is always copied out.
    run::FilteredReport report(false, 1);
    report.Begin();
    CrosstabAnalysis(report, program_.StatTables, request);
    report.CopyTo(out_);
}

}  // namespace

CrosstabOptions ReadCrosstabOptions(run::Program& program, const RelationshipDialog& dialog) {
    CrosstabOptions options;
    options.X = ListedVariables(program, dialog.xVariables);
    options.Y = ListedVariables(program, dialog.yVariables);
    options.PairRequested = dialog.pairLayout.Checked;
    // Pairing wins when checked; with both lists filled it is a cross; otherwise the layout stays
    // one list.
    if (options.PairRequested)
        options.Layout = PairLayout::Pairs;
    else if (!options.X.empty() && !options.Y.empty())
        options.Layout = PairLayout::Cross;
    // A lone Y list is moved into X, so the one-list code only ever reads X.
    if (options.Layout == PairLayout::OneList && options.X.empty()) std::swap(options.X, options.Y);
    CrosstabRequest& s = options.Sections;
    s.Code = CrosstabCode;
    s.Expected = ToggleShow(dialog.expectedToggle);
    s.RowPercents = ToggleShow(dialog.rowPercentsToggle);
    s.ColumnPercents = ToggleShow(dialog.columnPercentsToggle);
    s.TotalPercents = ToggleShow(dialog.totalPercentsToggle);
    s.CompareColumns = ToggleShow(dialog.compareColumnsToggle);
    s.Monotonicity = ToggleShow(dialog.monotonicityToggle);
    s.Prediction = ToggleShow(dialog.predictionToggle);
    s.Interrater = ToggleShow(dialog.interraterToggle);
    s.ListOnlyTables = dialog.listOnlyTables.Checked;
    s.English = program.Frame.UiEnglish;
    options.SignificanceFilterOn = dialog.significanceFilter.Checked;
    options.SignificanceFilterLevel = dialog.FilterLevel();
    options.FrequencyTableMode = dialog.frequencyTableData.Checked;
    // The matrix is kept for one list of at most 100 variables of a run on cases.
    options.JaccardMatrixOn = run::YesNoSignifCode(dialog.jaccardToggle.Caption) >= 1 &&
                              options.Layout == PairLayout::OneList && options.X.size() <= 100 &&
                              !options.FrequencyTableMode;
    // The request carries the same switch, so the engine reports the index line only when the
    // matrix is kept.
    s.JaccardLine = options.JaccardMatrixOn;
    return options;
}

// The callbacks capture crosstab by reference, so they must not be used after this function
// returns.
void CrosstabModuleAnalysis(run::Program& program) {
    CrosstabRun crosstab(program, ReadCrosstabOptions(program, program.Window<RelationshipDialog>()));
    run::RunSteps steps;
    steps.Prepare = [&](run::AnalysisRun& run) { return crosstab.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return crosstab.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { crosstab.AfterGroups(); };
    run::RunAnalysis(program, CrosstabCode, steps);
}

}  // namespace tesmora::relations
