/*
 * Runs binary logistic regression through R for each group of cases and reports what R prints.
 * RunBinLogReg wires one BinLogRegRun into the analysis steps. Prepare checks the selection and
 * the block indices once. AnalyseGroup then, per group, filters the variables, writes the data
 * file and the blocks, and calls Models, which writes and runs one R script and reads its sink
 * back through Dependent and ReadModel in the order the script prints its sections. A false return
 * ends the whole run, while a refused group returns true so that the next group is still analysed.
 */
#include "rbridge/regression/BinaryLogisticRegression.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rbridge/ModuleInputs.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/BinLogRegReport.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

namespace {

namespace fs = std::filesystem;

// More selected independent variables than this makes Prepare refuse the run before any group is
// read; 200 itself is still accepted.
constexpr int kLogitVariableLimit = 200;
// A sink shorter than this holds no model.
constexpr std::uintmax_t kShortSink = 128;

// The R vector c("a", "b") of these column names.
std::string RNames(const std::vector<std::string>& names) {
    // Each name is quoted by RString, so a list of two names gives c("a", "b") and an empty list
    // gives c(), which R takes as an empty vector.
    std::string text = "c(";
    for (std::size_t k = 0; k < names.size(); ++k) text += (k > 0 ? ", " : "") + RString(names[k]).value();
    return text + ")";
}

// The usable variables of a group and its blocks.
struct LogitGroup {
    // Independent variables in the order used for the data file columns; Models names column i by
    // XColumn(i), so erasing from or reordering this vector must keep the two in step.
    std::vector<LogitPredictor> X;
    std::vector<VarStats> Y;
    RegressionBlocks Blocks;
    GroupCases Cases;
};

// Holds the run-wide state shared across groups: the variable counts and the left-out variables
// set by Prepare, and the group count read by Finish.
class BinLogRegRun {
public:
    BinLogRegRun(run::Program& program, BinLogRegOptions options) : program_(program), options_(options) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // The groups' sink files merged and the model script's log deleted, once the report opened.
    void Finish();

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    // The group's predictors with their scale types, block indices and fractional values; those
    // without a block are left out.
    std::vector<LogitPredictor> Predictors(std::vector<VarStats> independents, const GroupCases& cases) const;
    // The refusals of the group; true when it can be analysed.
    bool GroupUsable(const LogitGroup& g, int completeCount);
    // The models of every dependent variable by R, read back and reported; false when the run ends.
    bool Models(const fs::path& folder, const LogitGroup& g, int groupIndex);
    // The results of dependent variable j; false when the run ends, with `groupGoesOn` false when
    // a later section is missing and only the group ends.
    bool Dependent(SinkReader& sink, const LogitGroup& g, std::size_t j, bool& groupGoesOn);
    // The sections of the next cumulative model, added to `models`, and at the final model its
    // tables; false when a section is missing.
    bool ReadModel(SinkReader& sink, const LogitGroup& g, const VarStats& y, const RegressionBlocks& finalModel, bool final,
                   std::vector<LogitModel>& models);
    void WriteRunFailure(bool shortSink);

    run::Program& program_;
    BinLogRegOptions options_;
    // Set by Prepare and passed to ReadRegressionGroup to split each group's variables into X and
    // Y.
    int xCount_ = 0;
    int yCount_ = 0;
    std::set<int> blockless_;  // variables whose block index is not 1..9
    // True once Prepare has started, so Finish merges sinks only for a run that opened its report.
    bool opened_ = false;
    // Taken from the first group only: the coding's group count when conditional, otherwise 1.
    int groupCount_ = 0;
};

bool BinLogRegRun::Prepare(run::AnalysisRun& run) {
    opened_ = true;
    WriteBinLogRegIntroduction(program_);
    WriteBinLogRegVariables(program_);
    xCount_ = static_cast<int>(run.Selection.Analysed.size());
    // Every table variable that is neither analysed nor the condition variable counts as a
    // dependent. For example, Nv = 7 with 4 analysed variables and a condition variable gives 2.
    yCount_ = program_.Table.Nv - xCount_ - (run.Selection.CondVar > 0 ? 1 : 0);
    const std::vector<double>& blocks = program_.RBridge.VarBlockIndex;
    for (const int variable : run.Selection.Analysed) {
        // A variable with no entry in VarBlockIndex gets index 0.0, which falls outside
        // 1..kMaxBlockIndex. It is therefore left out and never looked up again by Predictors.
        const double index = static_cast<std::size_t>(variable) < blocks.size() ? blocks[static_cast<std::size_t>(variable)] : 0.0;
        // The index is rounded before the range check, so 0.6 counts as block 1 and 9.4 as block
        // 9.
        const long long block = std::llround(index);
        if (block >= 1 && block <= kMaxBlockIndex) continue;
        blockless_.insert(variable);
        const std::string& name = program_.Table.vnam[static_cast<std::size_t>(variable)];
        Out().Line(program_.Text("Block index of " + name + " is not between 1 and 9; the variable is left out.",
                                 name + " blokkindexe nem 1 és 9 közötti, ezért a változót kihagytuk."));
    }
    // A single blank line closes the list of left-out variables and is written only when the list
    // is non-empty.
    if (!blockless_.empty()) Out().Line();
    LowerShortNames(program_.Table);
    if (xCount_ > kLogitVariableLimit) {
        const std::string limit = std::to_string(kLogitVariableLimit);
        Out().Line(program_.Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") +
                   std::to_string(xCount_));
        Out().Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                 "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."));
        return false;
    }
    if (yCount_ < 1) {
        Out().Line(program_.Text("No dependent variable has been specified, regression analysis cannot be performed.",
                                 "Nincs függő változó kiválasztva, ezért regressziós elemzés nem végezhető."));
        return false;
    }
    // The codings that name the dependent values and the categories; a bad one is told and ends
    // the run before R is started.
    std::vector<int> coded = run::VariablesWithRole(program_.Table, 'Y');
    // Dependent codings name the two outcome values, and categorical predictors (ScaleCode 1) need
    // their value labels. Both are loaded before any group, so that a bad coding ends the run
    // before R is ever started.
    for (const int variable : run.Selection.Analysed) {
        if (program_.Table.ScaleCode[static_cast<std::size_t>(variable)] == 1) coded.push_back(variable);
    }
    for (const int variable : coded) {
        if (!run::LoadCoding(program_, variable, 1)) return false;
    }
    program_.Message("Program starts", "Program indul");
    return true;
}

std::vector<LogitPredictor> BinLogRegRun::Predictors(std::vector<VarStats> independents, const GroupCases& cases) const {
    std::vector<LogitPredictor> predictors;
    for (VarStats& stats : independents) {
        // Variables Prepare found without a valid block never become predictors, although they
        // still count toward case completeness below.
        if (blockless_.contains(stats.Variable)) continue;
        const auto slot = static_cast<std::size_t>(stats.Variable);
        LogitPredictor x;
        x.Categorical = slot < program_.Table.ScaleCode.size() && program_.Table.ScaleCode[slot] == 1;
        // Rounded the same way as in Prepare, so the block here agrees with the range check made
        // there.
        x.Block = static_cast<int>(std::llround(program_.RBridge.VarBlockIndex[slot]));
        x.Stats = std::move(stats);
        predictors.push_back(std::move(x));
    }
    // A fractional value counts in the cases complete in every independent variable.
    for (std::size_t c = 0; c < cases.Rows.size(); ++c) {
        // A case missing in any independent variable is skipped. A fraction seen only in
        // incomplete cases therefore leaves NonInt false.
        if (std::any_of(independents.begin(), independents.end(),
                        [&](const VarStats& v) { return cases.IsMissing(c, v.Position); }))
            continue;
        for (LogitPredictor& x : predictors) {
            const double value = std::fabs(cases.Value(c, x.Stats.Position));
            // The absolute value makes negatives work too: -3.25 gives 3.25 - 3 = 0.25 and sets
            // NonInt, while 4.0 and errors below 1e-8 do not.
            if (value - std::trunc(value) > 1e-8) x.NonInt = true;
        }
    }
    return predictors;
}

bool BinLogRegRun::GroupUsable(const LogitGroup& g, int completeCount) {
    const auto nx = static_cast<int>(g.X.size());
    const auto ny = static_cast<int>(g.Y.size());
    // Needs more complete cases than variables. With 3 X and 1 Y variables, 4 complete cases are
    // refused and 5 pass.
    if (completeCount <= nx + ny) {
        Out().Line(program_.Text("Number of cases without missing values: N = ",
                                 "Az érvényes komplett esetek száma: N = ") +
                   std::to_string(completeCount));
        Out().Line(program_.Text(
            "Since N is not greater than the number of X and Y variables, regression analysis will not be performed.",
            "Mivel N kisebb, mint az X és az Y változók együttes száma, nincs értelme regresszióelemzést végezni."));
        return false;
    }
    // The checks run in this order, so a group with too few cases reports only that, even if it
    // has no dependent either.
    if (ny == 0) {
        Out().Line(program_.Text("Since there is no usable dichotomous dependent variable, binary logistic regression "
                                 "analysis cannot be performed.",
                                 "Mivel nincs érvényes dichotóm függő változó, bináris logisztikus regresszióelemzés "
                                 "nem végezhető."));
        return false;
    }
    if (nx == 0) {
        Out().Line();
        Out().Line(program_.Text("Since all independent variables have zero variances regression analysis cannot be "
                                 "performed.",
                                 "Mivel nincs nem nulla szórású független változó, regressziós elemzés nem végezhető."));
        return false;
    }
    return true;
}

bool BinLogRegRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // Set only on the first call; later groups leave it unchanged.
    if (groupCount_ == 0) groupCount_ = group.Conditional() ? group.Coding->GroupCount() : 1;
    GroupPass pass = ReadRegressionGroup(run, group, xCount_, yCount_, BinLogRegDiffValCap);
    LogitGroup g{Predictors(std::move(pass.Independents), pass.Cases), std::move(pass.Dependents), {},
                 std::move(pass.Cases)};
    ClusterGroupHeader(program_, group);
    WriteBinLogRegDescriptives(program_, g.X, g.Y);
    // The descriptives must be written before the erase, because that call is what sets
    // ExcludedVar; after it, g.X and g.Y hold only usable variables.
    std::erase_if(g.X, [](const LogitPredictor& x) { return x.Stats.ExcludedVar; });
    RemoveExcluded(g.Y);
    std::vector<VarStats> independents;
    for (const LogitPredictor& x : g.X) independents.push_back(x.Stats);
    // A refused group returns true, so the run moves on to the next group instead of ending.
    if (!GroupUsable(g, CompleteCount(g.Cases, independents))) return true;

    // Once the work folder was refused, every later group ends the run here without asking again.
    if (program_.RBridge.WorkFolderRefused) return false;
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    std::vector<int> xPositions;
    std::vector<int> yPositions;
    std::vector<int> blockIndices;
    for (const LogitPredictor& x : g.X) {
        xPositions.push_back(x.Stats.Position);
        // blockIndices stays parallel to g.X, so BuildBlocks yields blocks of positions in g.X,
        // and those are the indices XColumn takes.
        blockIndices.push_back(x.Block);
    }
    for (const VarStats& y : g.Y) yPositions.push_back(y.Position);
    if (!folder || !WriteGroupDataFile(program_, *folder, g.Cases, xPositions, yPositions)) return false;
    g.Blocks = BuildBlocks(blockIndices);
    WriteBinLogRegBlocks(program_, g.X, g.Blocks);
    // The eigenvalue check runs first; if it fails, no model script is written for the group.
    return EigenvaluePreCheck(program_, *folder, g.X.size(), group.Index) && Models(*folder, g, group.Index);
}

bool BinLogRegRun::Models(const fs::path& folder, const LogitGroup& g, int groupIndex) {
    const std::optional<std::string> printing = SourceOwnRCode(program_, "linreg.R");
    const std::optional<std::string> logistic = SourceOwnRCode(program_, "logreg.R");
    if (!printing || !logistic) return false;
    const std::string sinkName = SinkName(groupIndex);
    std::vector<std::string> covs;
    std::vector<std::string> factors;
    // Categorical predictors go to factors and the others to covs, keeping their g.X index in the
    // column name.
    for (std::size_t i = 0; i < g.X.size(); ++i) (g.X[i].Categorical ? factors : covs).push_back(XColumn(i));
    std::string blocks;
    for (const std::vector<std::size_t>& block : g.Blocks) {
        std::vector<std::string> names;
        for (const std::size_t i : block) names.push_back(XColumn(i));
        // Blocks become the elements of an R list, e.g. list(c("x1", "x2"), c("x3")) for two
        // blocks.
        blocks += (blocks.empty() ? "" : ", ") + RNames(names);
    }
    // The sink opens after both sources are read, so it holds only the output of the model calls,
    // one tesmora_logreg call per dependent in g.Y order.
    std::vector<std::string> lines{"dat <- " + RDataWriter::ReadCall("tmpdat.txt"), *printing, *logistic,
                                   "sink(" + RString(sinkName).value() + ")"};
    for (std::size_t j = 0; j < g.Y.size(); ++j) {
        lines.push_back("tesmora_logreg(dat, dep = " + RString(YColumn(j)).value() + ", covs = " + RNames(covs) +
                        ", factors = " + RNames(factors) + ", blocks = list(" + blocks +
                        "), cutOff = " + RNumber(options_.ClassCutOff) + ")");
    }
    lines.emplace_back("sink()");
    const fs::path script = folder / "BinLogReg.r";
    if (!WrittenForR(program_, WriteRFile(script, lines))) return false;
    const RRun run = RunRScript(program_, {.Script = script, .GroupIndex = groupIndex, .Outputs = {sinkName}});
    // A failed run or a CheckRoutPackage result of 2 ends the run without reading the sink.
    if (run.Failed != RFailure::None || CheckRoutPackage(program_, run.Log) == 2) return false;
    if (!RRunComplete(program_, run)) return false;
    std::error_code sizeError;
    // The size test applies only when the size could be read; a size error skips it and leaves the
    // problem to SinkReader::Open.
    if (fs::file_size(run.Outputs.front(), sizeError) < kShortSink && !sizeError) {
        WriteRunFailure(true);
        return false;
    }
    std::optional<SinkReader> sink = SinkReader::Open(run.Outputs.front());
    if (!sink) return false;
    // The return value depends on where a dependent failed. If its header was missing, Dependent
    // has already written the failure and the run ends. If a later section was missing,
    // WriteRFailure names it and true is returned, so only this group stops and the next group is
    // still analysed.
    for (std::size_t j = 0; j < g.Y.size(); ++j) {
        bool groupGoesOn = true;
        if (Dependent(*sink, g, j, groupGoesOn)) continue;
        if (groupGoesOn) WriteRFailure(program_, run, sink->Missing());
        return groupGoesOn;
    }
    return true;
}

void BinLogRegRun::WriteRunFailure(bool shortSink) {
    Out().Line();
    if (shortSink) {
        // Reported when the sink is too short to hold a model, which points to problem variables
        // rather than to a missing package.
        Out().Line(program_.Text("The R script of the analysis did not run properly that may be due to one or more "
                                 "problematic variables. ",
                                 "Az elemzéshez tartozó R-szkript nem futott le normálisan, ami egy vagy több "
                                 "problémás változónak köszönhető."));
        Out().Line(program_.Text("Try to drop a suspicious independent variable and repeat the analysis.",
                                 "Próbálj meg elhagyni egy gyanús változót és futtasd újra BinLogReg-et."));
        Out().Line(program_.Text("Such a variable can also be identified by running a simple multiple regression",
                                 "Ilyen változó azonosítható egy sima többszörös lineáris regresszióval is (egyetlen "
                                 "blokkot meghagyva)."));
        // Only the English sentence runs over two lines; the Hungarian text above is already
        // complete.
        if (program_.Frame.UiEnglish) {
            Out().Line(" with the same variables (defining only one single block of the independent variables).");
        }
        return;
    }
    Out().Line(program_.Text("The R script of the analysis did not run properly.",
                             "Az elemzéshez tartozó R-szkript nem futott le normálisan,"));
    Out().Line(program_.Text("This may probably be due to a missing R package (jmv).",
                             "melynek valószínű oka, hogy nincs installálva a jmv R-csomag."));
}

bool BinLogRegRun::Dependent(SinkReader& sink, const LogitGroup& g, std::size_t j, bool& groupGoesOn) {
    const VarStats& y = g.Y[j];
    Out().Line();
    Out().Line(program_.Text("Dependent variable: ", "Függő változó: ") + NameWithSuffix(program_, y.Variable));
    // This is the only missing section that gets the package message and ends the whole run.
    if (!sink.AdvanceTo("BINOMIAL LOGISTIC REGRESSION")) {
        WriteRunFailure(false);
        groupGoesOn = false;
        return false;
    }
    const auto blockCount = static_cast<int>(g.Blocks.size());
    if (!sink.AdvanceTo("Model Fit Measures")) return false;
    // One row per cumulative model, each from one more block than the last.
    const std::optional<std::vector<std::vector<double>>> fit = sink.TableRows(blockCount, 0, 11);
    if (!fit) return false;
    std::vector<std::vector<double>> steps;
    // Comparisons exist only between successive models, so one block gives no steps and k blocks
    // give k - 1.
    if (blockCount > 1) {
        if (!sink.AdvanceTo("Model Comparisons")) return false;
        std::optional<std::vector<std::vector<double>>> rows = sink.TableRows(blockCount - 1, 23, 3);
        if (!rows) return false;
        steps = std::move(*rows);
    }
    std::vector<double> stepP;
    for (std::vector<double>& step : steps) {
        // A p below -0.5 becomes 2.0, above any probability, so the step cannot pass a
        // significance level between 0 and 1. The replaced value also reaches the fit table, since
        // the rows are changed in place.
        if (step[2] < -0.5) step[2] = 2.0;
        stepP.push_back(step[2]);
    }
    // fit->front()[5] is the first model's Nagelkerke value. Above 0.99 it fixes the final model
    // at block 1, whatever the steps show.
    const int finalBlocks = FinalBlocks(fit->front()[5], stepP, options_.BlockEntryAlpha);
    WriteBinLogRegFitTable(program_, *fit, steps);
    Out().Line();
    Out().Line(program_.Text("The final BinLogReg model includes blocks from 1 to ",
                             "A végső BinLogReg modell a következő blokkokat tartalmazza: 1 - ") +
               std::to_string(finalBlocks));

    // The final model keeps the first finalBlocks blocks, e.g. blocks 1 and 2 when finalBlocks is
    // 2 out of 4.
    const RegressionBlocks finalModel(g.Blocks.begin(), g.Blocks.begin() + finalBlocks);
    std::vector<LogitModel> models;
    // Models after the final one are never read; the next dependent's search for its header is
    // what moves past their output.
    for (int m = 1; m <= finalBlocks; ++m) {
        if (!ReadModel(sink, g, y, finalModel, m == finalBlocks, models)) return false;
    }
    return true;
}

bool BinLogRegRun::ReadModel(SinkReader& sink, const LogitGroup& g, const VarStats& y, const RegressionBlocks& finalModel,
                             bool final, std::vector<LogitModel>& models) {
    // The model number comes from the count already read, so models must be read one by one from 1
    // without skipping any.
    const std::string number = std::to_string(models.size() + 1);
    std::string line;
    if (!sink.AdvanceTo("MODEL " + number) || !sink.AdvanceTo("Model Coefficients")) return false;
    // The intercept is the fourth line after the section title and is parsed from 5 values.
    for (int k = 0; k < 4; ++k) {
        if (!sink.Next(line)) return false;
    }
    LogitModel model;
    model.Intercept = ParseRTableRow(line, 12, 5);
    do {
        if (!sink.Next(line)) return false;
        line.erase(line.find_last_not_of(' ') + 1);
        // A line holding ':' is skipped, but since this is a do-while its "Note." still ends the
        // loop.
        if (line.find(':') != std::string::npos) continue;
        const bool continuous = line.find("Xvar") != std::string::npos;
        // A non-continuous line needs a '.' or "NA" to count as a contrast row; other text lines
        // are skipped.
        if (!continuous && line.find('.') == std::string::npos && line.find("NA") == std::string::npos) continue;
        model.Coefficients.push_back(ParseRTableRow(line, 10, 5));
        // Continuous rows get an empty label, so ContrastLabels stays parallel to Coefficients. A
        // contrast row keeps its first 12 characters, trimmed at both ends.
        std::string label = continuous ? std::string() : table::Utf8Prefix(line, 12);
        const std::size_t first = label.find_first_not_of(' ');
        label = first == std::string::npos ? std::string() : label.substr(first, label.find_last_not_of(' ') - first + 1);
        model.ContrastLabels.push_back(label);
    } while (line.find("Note.") == std::string::npos);
    if (final) WriteBinLogRegCoefficients(program_, g.X, finalModel, y, model);

    std::size_t predictors = 0;
    for (const std::vector<std::size_t>& block : finalModel) predictors += block.size();
    // Collinearity is read only for the final model and only when its blocks hold more than one
    // predictor: one row per predictor after three header lines.
    if (final && predictors > 1) {
        if (!sink.AdvanceTo("Collinearity Statistics")) return false;
        for (int k = 0; k < 3; ++k) {
            if (!sink.Next(line)) return false;
        }
        for (std::size_t p = 0; p < predictors; ++p) {
            if (!sink.Next(line)) return false;
            const std::size_t first = line.find_first_not_of(' ');
            model.Collinearity.push_back(ParseRTableRow(first == std::string::npos ? "" : line.substr(first), 4, 3));
        }
        WriteBinLogRegCollinearity(program_, g.X, finalModel, model);
    }

    // Both searches run for every model to move the reader past the table, even though only the
    // final model's rows are read.
    if (!sink.AdvanceTo("Classification Table") || !sink.AdvanceTo("Observed")) return false;
    if (final) {
        if (!sink.Next(line)) return false;
        // A dichotomous dependent has two observed values, so exactly two rows follow the line
        // after "Observed".
        for (int i = 0; i < 2; ++i) {
            if (!sink.Next(line)) return false;
            model.Classification.push_back(ParseRTableRow(line, 0, 4));
        }
        WriteBinLogRegClassification(program_, y, model, options_.ClassCutOff);
    }

    if (!sink.AdvanceTo("Predictive Measures")) return false;
    for (int k = 0; k < 4; ++k) {
        if (!sink.Next(line)) return false;
    }
    // The fourth line after the title holds the three measures. They are kept for every model, so
    // the final call can report models 1 to final.
    model.Predictive = ParseRTableRow(line, 0, 3);
    models.push_back(std::move(model));
    if (final) WriteBinLogRegPredictive(program_, models, options_.ClassCutOff);
    return true;
}

void BinLogRegRun::Finish() {
    // Without Prepare no sink or log was made, so there is nothing to merge.
    if (!opened_) return;
    FinishRegressionRun(program_, groupCount_, "BinLogReg.r.Rout");
}

}  // namespace

BinLogRegOptions ReadBinLogRegOptions(const RAnalysisDialog& dialog) {
    BinLogRegOptions options;
    options.BlockEntryAlpha = CheckedLevel(dialog.logisticLevel10.Checked, dialog.logisticLevel5.Checked,
                                           dialog.logisticLevel1.Checked, options.BlockEntryAlpha);
    // The cut-off is rounded to two decimals, e.g. 0.347 becomes round(34.7) / 100 = 0.35.
    options.ClassCutOff = std::round(run::EditToFloat(dialog.cutOff.Text, 0.5, 0.05, 0.95) * 100.0) / 100.0;
    return options;
}

int FinalBlocks(double firstNagelkerke, std::span<const double> stepP, double entryAlpha) {
    return firstNagelkerke > 0.99 ? 1 : ModelAfterLastSignificantStep(stepP, entryAlpha);
}

void RunBinLogReg(run::Program& program) {
    // binLogReg outlives RunAnalysis, which the lambdas below rely on because they capture it by
    // reference.
    BinLogRegRun binLogReg(program, ReadBinLogRegOptions(program.Window<RAnalysisDialog>()));
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Binary Logistic Regression Analysis (BinLogReg)",
                                     "Bináris logisztikus regresszióelemzés (BinLogReg)"};
    // The Y-role variables are added to the selected columns, so the dependents are read along
    // with the analysed variables.
    steps.MoreColumns = [&program](const run::RunSelection&) { return run::VariablesWithRole(program.Table, 'Y'); };
    steps.ConditionalGroupTable = false;
    steps.Prepare = [&binLogReg](run::AnalysisRun& run) { return binLogReg.Prepare(run); };
    steps.AnalyseGroup = [&binLogReg](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return binLogReg.AnalyseGroup(run, group);
    };
    // The references are written once after all groups, before Finish merges the sinks.
    steps.AfterGroups = [&program](run::AnalysisRun&) { WriteBinLogRegReferences(program); };
    steps.Finish = [&binLogReg] { binLogReg.Finish(); };
    run::RunAnalysis(program, LogisticRegressionCode, steps);
}

}  // namespace tesmora::rbridge::regression
