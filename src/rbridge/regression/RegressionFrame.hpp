#pragma once
// What the regression modules computed by R share: the statistics and screening of the variables
// in each conditional group, the group header, the report cells, and the reading of the tables R
// printed into a sink file.
//
// A run's variables stand in xnn as the run frame reads them: the independent variables (role X)
// at list positions 1..NX, the dependent variables (role Y) after them. Each conditional group
// starts again from that whole selection, so that a variable unusable in one group is still
// analysed in the others.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class AnalysisRun;
class Program;
struct ConditionalGroup;
}  // namespace tesmora::run

namespace tesmora::table {
struct TableState;
}

namespace tesmora::io {
struct WriteResult;
}

namespace tesmora::rbridge::regression {

// One variable of a group's analysis and its statistics in the group.
struct VarStats {
    int Position = 0;  // its list position (entry of xnn)
    int Variable = 0;  // its variable number
    int n = 0;         // cases of the group in which it is not missing
    double Mean = 0.0;
    double SumSq = 0.0;  // sum of squared deviations
    double Variance = 0.0;
    double SD = 0.0;
    double Min = 9999999999.0;
    double Max = -9999999999.0;
    int DiffVal = 0;              // different values seen, counted up to the module's cap
    std::vector<double> Values;   // the first DiffVal of them
    bool ExcludedVar = false;     // unusable in the group

    void Add(double x, int diffValCap);
    // The variance and SD once every value has been added; a variable whose values do not vary
    // against their own size gets SD 0.
    void Finish();
    bool Constant() const { return SD <= 0.0; }
};

// The cases of a conditional group as one pass read them: row by row, the values at every list
// position of the group's variables (entry k - 1 of a case holds list position k).
struct GroupCases {
    std::vector<int> Rows;
    std::vector<double> Values;
    std::vector<std::uint8_t> Missing;
    std::size_t Width = 0;  // list positions per case

    double Value(std::size_t c, int position) const { return Values[c * Width + static_cast<std::size_t>(position - 1)]; }
    bool IsMissing(std::size_t c, int position) const {
        return Missing[c * Width + static_cast<std::size_t>(position - 1)] != 0;
    }
};

struct GroupPass {
    std::vector<VarStats> Independents;
    std::vector<VarStats> Dependents;
    GroupCases Cases;
};

// The run's variables for a new group: the independents at list positions 1..xCount, the
// dependents after them, as the selection holds them.
GroupPass ReadRegressionGroup(run::AnalysisRun& run, const run::ConditionalGroup& group, int xCount, int yCount,
                              int diffValCap);

// Drops the variables flagged ExcludedVar.
void RemoveExcluded(std::vector<VarStats>& variables);

// The group's cases in which none of the independent variables is missing.
int CompleteCount(const GroupCases& cases, const std::vector<VarStats>& independents);

// The refusals every regression module makes of a group: too few complete cases for its X and Y
// variables (`casesLead` the Hungarian words before the count), or no X or no Y variable left with
// a nonzero SD. True, writing nothing, when the group can be analysed.
bool RegressionGroupUsable(run::Program& program, int xCount, int yCount, int completeCount,
                           std::string_view hungarianCasesLead);

// The notes of a fit table of models entering one after another (`steps`: with the rows' increases
// of R²); `hungarianRmse` and `hungarianIncrease` are the Hungarian notes of RMSE and R^2+.
void WriteFitNotes(run::Program& program, bool naWritten, bool steps, std::string_view naIndent,
                   std::string_view hungarianRmse, std::string_view hungarianIncrease);

// The variable's name in the table, and that name with the suffix of its long name.
const std::string& ShortName(const run::Program& program, int variable);
std::string NameWithSuffix(const run::Program& program, int variable);

// The names of the columns of a group's data file tmpdat.txt: independent variable i as Xvar<i + 1>,
// dependent variable j as Yvar<j + 1>, both counted from 0; and the sink file of group `group`.
std::string XColumn(std::size_t i);
std::string YColumn(std::size_t j);
std::string SinkName(int group);

// The group's data file tmpdat.txt in `folder`: each case's number as Index, then its values at
// the list positions `xPositions` and `yPositions` in the X and Y columns; false, told in the
// report, when it cannot be written.
bool WriteGroupDataFile(run::Program& program, const std::filesystem::path& folder, const GroupCases& cases,
                        std::span<const int> xPositions, std::span<const int> yPositions);

// The script that writes to eigen.txt the eigenvalues of the correlations of the independent
// variables of tmpdat.txt (its columns 2..xCount + 1) over the cases complete in all of them,
// whichever dependent variables those cases miss: a linear dependence there holds in every
// dependent variable's model.
std::vector<std::string> EigenScript(std::size_t xCount);

// The eigenvalue pre-check of a group, by EigenScript in `folder`; false when the run ends: R
// failed or wrote too few eigenvalues (told as R's failure), or an eigenvalue below 1e-6 shows an
// independent variable that is a linear function of the others (told by a warning).
bool EigenvaluePreCheck(run::Program& program, const std::filesystem::path& folder, std::size_t xCount,
                        int groupIndex);

// The highest block index of the independent variables.
inline constexpr int kMaxBlockIndex = 9;
// The independent variables by blocks, each holding list positions counted from 0.
using RegressionBlocks = std::vector<std::vector<std::size_t>>;
// The blocks of independent variables with these block indices: the indices 1..kMaxBlockIndex in
// use, in order, each holding the positions (in list order) with its index.
RegressionBlocks BuildBlocks(std::span<const int> blockIndices);

// Short names longer than five characters printed with characters 6 on in lower case (A-Z), as
// the regression reports print them; the table keeps its names.
void LowerShortNames(table::TableState& table);

// The text of the report cell of c / a: "......" when |a| < 1e-8 or, with a negative Decimals,
// when b < 0; "TooBig" ("TúlNagy") when Width > 2 and the value reaches 10^Width; the value with
// Decimals decimals (1..7), else with decimals by its size (whole numbers and 1 without decimals
// unless Decimals is 8 or more). Values within 1e-5 of a whole number count as whole, values
// within 1e-8 of 0 as 0.
std::string RegCellText(const run::Program& program, int width, int decimals, double c, double b = 1.0,
                        double a = 1.0);
// Writes that cell: a TAB and the text.
void WriteRegCell(run::Program& program, int width, int decimals, double c, double b = 1.0, double a = 1.0);

// The numbers of a row of a table R printed: the first `skip` characters (the row label) dropped,
// then `count` blank-separated tokens; a token with "<" (a p-value below what R prints) reads as
// 0, one that is not a number (NaN, NA, missing, beginning with ">") as kNotANumber. Decimal
// commas read as points.
inline constexpr double kNotANumber = -9999.0;
std::vector<double> ParseRTableRow(std::string_view line, int skip, int count);
bool IsNotANumber(double value);

// "NA" cells, remembering that one was written so that the table's notes explain it.
struct NACells {
    bool NAWritten = false;
    std::string_view Cell() {
        NAWritten = true;
        return "NA";
    }
};

// The cells of the fit and coefficient tables, each with its own rule for what is not available.
class RegressionCells {
public:
    explicit RegressionCells(run::Program& program);

    void Cell(std::string_view text);
    void NA();
    bool NAWritten() const { return na_.NAWritten; }

    // A figure that cannot be negative, "NA" below `lowest`.
    void Statistic(double value, int decimals, double lowest = -0.5);
    void FValue(double value);
    void Df(double value);
    // A p-value of a test with df1 `df1`; `small` is its text below 0.0001.
    void PValue(double p, double df1, std::string_view small, int decimals);
    // A signed figure with the blank that lines it up with the negative ones.
    void Signed(double value, int decimals);

private:
    run::Program& program_;
    NACells na_;
};

// The rows of a fit table of models entering one after another: per model its number, R, R²,
// adjusted R², RMSE, F, df1, df2, p (`fit`) and from the second on the step from the model before
// (`comparisons`: R² increase, F, df1, df2, p). True when an NA cell was written.
bool WriteModelFitRows(run::Program& program, const std::vector<std::vector<double>>& fit,
                       const std::vector<std::vector<double>>& comparisons);

// A row of a coefficient table: estimate, SE, standardized estimate ("-" for the constant), t, p;
// `values` as R printed them (estimate, SE, t, p, standardized estimate).
void WriteCoefficientRow(run::Program& program, RegressionCells& cells, std::string_view label,
                         const std::vector<double>& values, int decimals, bool constant);

// The note on NA cells, when one was written.
void WriteNALine(run::Program& program, bool written, std::string_view hungarianIndent);

// A row of a descriptive table: the variable number, padded name, cases, mean, SD, minimum, maximum
// ("..." for a variable without cases), the DiffVal cell and the problem cell when given.
void WriteDescriptiveRow(run::Program& program, const VarStats& variable,
                         std::optional<std::string_view> diffValCell, std::optional<std::string_view> problem);

// True when the file for R was written; else the reason is told in the report.
bool WrittenForR(run::Program& program, const io::WriteResult& written);

// The significance level of an option page's three level buttons (10%, 5%, 1%, tested in this
// order); `none` when none is checked.
double CheckedLevel(bool tenPercent, bool fivePercent, bool onePercent, double none);

// The model after the last significant step of a forward selection: `stepP[c - 1]` is the
// p-value of the step from model c to c + 1, significant below entryAlpha + 1e-8; 1 when no step
// is significant.
int ModelAfterLastSignificantStep(std::span<const double> stepP, double entryAlpha);

// The end of a regression run whose report opened: the groups' sink files merged into oo.txt and
// the model script's log deleted from the R work folder.
void FinishRegressionRun(run::Program& program, int groupCount, std::string_view scriptLog);

// The references of a regression module: R, the module's own lines, the program, and in the
// Hungarian interface the books in Hungarian.
void WriteRegressionReferences(run::Program& program, std::initializer_list<std::string_view> moduleLines);

// A sink file read section by section.
class SinkReader {
public:
    // Nothing when the file cannot be read.
    static std::optional<SinkReader> Open(const std::filesystem::path& path);
    // Reads on to the line containing the marker; false at the end of the file.
    bool AdvanceTo(std::string_view marker);
    // The next line; false at the end of the file.
    bool Next(std::string& line);
    // The `count` rows of the table whose title line was just read (a rule, the column titles and
    // a rule stand between them), each parsed by ParseRTableRow; nothing when the file ends first.
    std::optional<std::vector<std::vector<double>>> TableRows(int rows, int skip, int count);
    // What the file lacked when a read above failed: the marker not found, or the marker of the
    // section that ended too soon, with the file's name ("oo1.txt: Model Coefficients").
    std::string Missing() const { return name_ + ": " + section_; }

private:
    std::string name_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string section_;  // the marker last looked for
};

}  // namespace tesmora::rbridge::regression
