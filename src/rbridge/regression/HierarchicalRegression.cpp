#include "rbridge/regression/HierarchicalRegression.hpp"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "rbridge/CooksOutliers.hpp"
#include "rbridge/ModuleInputs.hpp"
#include "rbridge/PathDiagram.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/HierRegReport.hpp"
#include "rbridge/regression/Mediation.hpp"
#include "rbridge/regression/MediationReport.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/ResultVariable.hpp"
#include "table/ShortNames.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

namespace {

namespace fs = std::filesystem;

constexpr int kHierRegVariableLimit = 200;
// Cook's distances are reported for tables of at most so many cases.
constexpr int kCookCaseLimit = 30000;
// A sink shorter than this holds no results.
constexpr std::uintmax_t kShortestSink = 128;

std::string Quoted(const std::string& column) { return RString(column).value(); }
std::string OutlierFile(std::size_t j) { return "outlier" + std::to_string(j + 1) + ".txt"; }

// The usable variables of a group and their blocks.
struct HierRegGroup {
    std::vector<VarStats> X;
    std::vector<VarStats> Y;
    RegressionBlocks Blocks;
    GroupCases Cases;
};

void WriteScriptProblem(run::Program& program, bool withPackage) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("The R script of the analysis did not run properly.",
                          "Az elemzéshez tartozó R-szkript nem futott le normálisan,"));
    if (withPackage) {
        out.Line(program.Text("This may be due to a missing R package or one or more problematic variables.",
                              "melynek oka egy hiányzó R-csomag, esetleg egy vagy több problémás változó."));
        if (program.Frame.UiEnglish) out.Line("Try to drop a suspicious variable and repeat the analysis.");
        out.Line(program.Text("Such a variable may also be identified if you put all independent vaariable into one "
                              "single block.",
                              "Ilyen változó néha azonosítható úgy is, hogy minden független változót egyetlen "
                              "blokkba teszel."));
        out.Line(program.Text("Some details about the found error can also be seen in file ",
                              "A probléma részleteiről informál a következő fájl is: ") +
                 program.RBridge.RReportPath);
        return;
    }
    out.Line(program.Text("This may be due to one or more problematic variables.",
                          "Ennek oka egy vagy több problémás változó lehet."));
    out.Line(program.Text("Some details about the found error can also be seen in file ",
                          "A probléma részleteiről informál a következő fájl: ") +
             program.RBridge.RReportPath);
}

class HierRegRun {
public:
    HierRegRun(run::Program& program, HierRegOptions options) : program_(program), options_(options) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // The groups' sink files merged and the work files deleted, once the report opened.
    void Finish();

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    // The models by R, with the mediation models when `mediation`, read back and reported; false
    // when the run ends.
    bool Models(const fs::path& folder, const HierRegGroup& g, int groupIndex, bool mediation);
    // The mediation section and the path diagrams of the group; false when the run ends.
    bool MediationResults(const fs::path& folder, const RRun& run, const HierRegGroup& g, int groupIndex,
                          const std::vector<MediationModel>& models, const MediationNames& names,
                          const std::vector<Model1Coefficients>& model1Coef);
    // The influential cases of dependent variable j (from 0) and, for the first one, the saved
    // relative distances.
    void CookSteps(const fs::path& folder, std::size_t j, bool severalDependents);
    void SaveCookVariable(const std::vector<std::string>& texts, bool severalDependents);

    run::Program& program_;
    HierRegOptions options_;
    bool noAccents_ = false;  // R refused accented names in the probe
    int xCount_ = 0;
    int yCount_ = 0;
    std::size_t lastYCount_ = 0;
    bool opened_ = false;
    int groupCount_ = 0;
};

bool HierRegRun::Prepare(run::AnalysisRun& run) {
    opened_ = true;
    WriteHierRegIntroduction(program_);
    program_.RBridge.RRunMode = 0;
    program_.Message("Program starts", "Program indul");
    if (!program_.Frame.UiEnglish) {
        const std::optional<bool> refused = RRefusesAccentedNames(program_);
        if (!refused) return false;
        noAccents_ = *refused;
    }
    LowerShortNames(program_.Table);
    xCount_ = static_cast<int>(run.Selection.Analysed.size());
    yCount_ = program_.Table.Nv - xCount_ - (run.Selection.CondVar > 0 ? 1 : 0);
    if (xCount_ > kHierRegVariableLimit) {
        const std::string limit = std::to_string(kHierRegVariableLimit);
        Out().Line(program_.Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") +
                   std::to_string(xCount_));
        Out().Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                 "Mivel V nagyobb, mint " + limit + ", elemzést most nem végzünk."));
        return false;
    }
    if (yCount_ < 1) {
        Out().Line(program_.Text("No dependent variable has been specified, regression analysis cannot be performed.",
                                 "Nincs függő változó kiválasztva, ezért regressziós elemzés nem végezhető."));
        return false;
    }
    return true;
}

bool HierRegRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    if (groupCount_ == 0) groupCount_ = group.Conditional() ? group.Coding->GroupCount() : 1;
    GroupPass pass = ReadRegressionGroup(run, group, xCount_, yCount_, 0);
    ClusterGroupHeader(program_, group);
    WriteHierRegDescriptives(program_, pass.Independents, pass.Dependents);
    RemoveExcluded(pass.Independents);
    RemoveExcluded(pass.Dependents);
    HierRegGroup g{std::move(pass.Independents), std::move(pass.Dependents), {}, std::move(pass.Cases)};
    lastYCount_ = g.Y.size();
    if (!RegressionGroupUsable(program_, static_cast<int>(g.X.size()), static_cast<int>(g.Y.size()),
                               CompleteCount(g.Cases, g.X), "Az érvényes komplett esetek száma: N = "))
        return true;

    if (program_.RBridge.WorkFolderRefused) return false;
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    std::vector<int> xPositions;
    std::vector<int> yPositions;
    for (const VarStats& x : g.X) xPositions.push_back(x.Position);
    for (const VarStats& y : g.Y) yPositions.push_back(y.Position);
    if (!folder || !WriteGroupDataFile(program_, *folder, g.Cases, xPositions, yPositions)) return false;
    std::vector<int> blockOfX;
    const std::vector<double>& blockIndex = program_.RBridge.VarBlockIndex;
    for (const VarStats& x : g.X) {
        const auto slot = static_cast<std::size_t>(x.Variable);
        blockOfX.push_back(slot < blockIndex.size() ? static_cast<int>(std::lround(blockIndex[slot])) : 1);
    }
    g.Blocks = CompactBlocks(blockOfX);
    WriteBlockList(program_, g.X, g.Blocks);
    const bool mediation = MediationDesign(g.Blocks, g.Y.size()) &&
                           AskMediationQuestion(program_, g.Blocks[1].size()) &&
                           MediationNamesAcceptable(program_, g.X, g.Y);
    return EigenvaluePreCheck(program_, *folder, g.X.size(), group.Index) && Models(*folder, g, group.Index, mediation);
}

bool HierRegRun::Models(const fs::path& folder, const HierRegGroup& g, int groupIndex, bool mediation) {
    const std::optional<std::string> source = SourceOwnRCode(program_, "linreg.R");
    const std::optional<std::string> pathSource = SourceOwnRCode(program_, "pathdot.R");
    if (!source || !pathSource) return false;
    const std::string sinkName = SinkName(groupIndex);
    std::vector<std::string> lines{"dat <- " + RDataWriter::ReadCall("tmpdat.txt")};
    std::vector<std::string> outputs;
    if (options_.IdentifyInfluential) {
        const std::vector<std::string> cook = CookDistanceLines(g.X.size(), g.Y.size());
        lines.insert(lines.end(), cook.begin(), cook.end());
        for (std::size_t j = 0; j < g.Y.size(); ++j) outputs.push_back(OutlierFile(j));
    }
    lines.push_back(*source);
    const std::vector<MediationModel> models =
        mediation ? MediationModels(g.Blocks, g.Y.size()) : std::vector<MediationModel>{};
    const MediationNames names = mediation ? MediationRNames(program_, g.X, g.Y, noAccents_) : MediationNames{};
    if (mediation) lines.insert(lines.end(), {"library(lavaan)", *pathSource});
    lines.push_back("sink(" + Quoted(sinkName) + ")");
    for (std::size_t j = 0; j < g.Y.size(); ++j) {
        const std::vector<std::string> regression = BlockRegressionLines(g.X.size(), j, g.Blocks);
        lines.insert(lines.end(), regression.begin(), regression.end());
    }
    if (mediation) {
        const std::vector<std::string> mediationLines = MediationScriptLines(models, names, groupIndex);
        lines.insert(lines.end(), mediationLines.begin(), mediationLines.end());
        for (const MediationModel& model : models) {
            outputs.push_back(model.EstimatesFile(groupIndex));
            outputs.push_back(model.DotFile(groupIndex));
        }
    }
    lines.emplace_back("sink()");
    outputs.push_back(sinkName);
    const fs::path script = folder / "HierReg.r";
    if (!WrittenForR(program_, WriteRFile(script, lines))) return false;
    const RRun run = RunRScript(program_, {.Script = script, .GroupIndex = groupIndex, .Outputs = outputs});
    if (run.Failed != RFailure::None || CheckRoutPackage(program_, run.Log) == 2) return false;
    if (FileContains(run.Log, "Error in Anova")) {
        WriteScriptProblem(program_, false);
        return false;
    }
    if (!RRunComplete(program_, run)) return false;
    const fs::path& sinkPath = run.Outputs.back();
    std::error_code sizeError;
    const std::uintmax_t sinkSize = fs::file_size(sinkPath, sizeError);
    std::optional<SinkReader> sink;
    if (!sizeError && sinkSize >= kShortestSink) sink = SinkReader::Open(sinkPath);
    if (!sink) {
        WriteScriptProblem(program_, true);
        return false;
    }
    std::vector<Model1Coefficients> model1Coef(g.Y.size(), Model1Coefficients{0.0, 0.0});
    for (std::size_t j = 0; j < g.Y.size(); ++j) {
        WriteDependentHeading(program_, g.Y[j].Variable);
        CookSteps(folder, j, g.Y.size() > 1);
        const HierSinkVerdict verdict = ReportHierRegDependent(
            program_, *sink,
            {.X = g.X, .Blocks = g.Blocks, .EntryAlpha = options_.EntryAlpha, .FirstDependent = j == 0},
            model1Coef[j]);
        if (verdict == HierSinkVerdict::EndRun) return false;
        if (verdict == HierSinkVerdict::NextGroup) {
            WriteRFailure(program_, run, sink->Missing());
            return true;
        }
    }
    return models.empty() || MediationResults(folder, run, g, groupIndex, models, names, model1Coef);
}

bool HierRegRun::MediationResults(const fs::path& folder, const RRun& run, const HierRegGroup& g, int groupIndex,
                                  const std::vector<MediationModel>& models, const MediationNames& names,
                                  const std::vector<Model1Coefficients>& model1Coef) {
    const MediationGroup group{
        .Group = groupIndex, .X = g.X, .Y = g.Y, .Names = names, .Models = models, .Model1Coef = model1Coef};
    if (!ReportMediation(program_, folder, group, run)) return false;
    std::vector<PathDiagramFile> diagrams;
    for (const MediationModel& model : models)
        diagrams.push_back({model.DotFile(groupIndex), model.PdfFile(groupIndex, names, g.X, g.Y)});
    DrawPathDiagrams(program_, folder, diagrams);
    std::vector<std::string> drawn;
    for (const PathDiagramFile& diagram : diagrams) {
        std::error_code error;
        if (fs::is_regular_file(folder / diagram.Pdf, error)) drawn.push_back(diagram.Pdf);
    }
    if (!drawn.empty()) WriteDiagramNotes(program_, folder, drawn);
    return true;
}

void HierRegRun::CookSteps(const fs::path& folder, std::size_t j, bool severalDependents) {
    const int cases = program_.Table.Mx;
    std::vector<std::string> texts(static_cast<std::size_t>(cases));
    if (cases <= kCookCaseLimit && options_.IdentifyInfluential) {
        const fs::path path = folder / OutlierFile(j);
        if (FileReadable(path) == 0) texts = CooksOutlierReport(program_, path, options_.CookMultiplier, cases);
    } else if (options_.SaveInfluential && j == 0) {
        Out().Line(program_.Text("Since the total number of cases is too large (N=" + std::to_string(cases) +
                                     "), the influential variable cannot be created and saved.",
                                 "Mivel az esetek száma (N=" + std::to_string(cases) +
                                     ") túl nagy, a Cook-féle relatív távolság nem képezhető és nem menthető el."));
    }
    if (j == 0 && cases <= kCookCaseLimit && options_.SaveInfluential) SaveCookVariable(texts, severalDependents);
}

void HierRegRun::SaveCookVariable(const std::vector<std::string>& texts, bool severalDependents) {
    if (program_.Table.NI >= table::MaxVariables) {
        const std::string limit = std::to_string(table::MaxVariables);
        Out().Line(program_.Text("No more new variable can be created since the total number of variables would be "
                                 "over " + limit + ".",
                                 "Új változó már nem hozható létre, mert a változók száma meghaladná a megengedett "
                                 "felső limitet (" + limit + ")."));
        Out().Line();
        return;
    }
    table::ResultVariable variable;
    variable.ShortName = table::FirstFreeNumberedName(program_, "CookRD");
    variable.LongName = program_.Text("Cooks Relative Distance influence measure (D/Dmin)",
                                      "Influenszer hatást mérő Cook-féle relatíve távolság (D/Dmin)");
    variable.Minimum = 0;
    variable.Maximum = 1;
    variable.Kind = table::GroupKind::Intervals;
    variable.Codes = {table::LabelEntry{0.0, options_.CookMultiplier, "Normal"}};
    const std::optional<int> added = run::AddRunResultVariable(program_, variable, texts);
    if (!added) return;
    const std::string& name = program_.Table.vnam[static_cast<std::size_t>(*added)];
    Out().Line();
    Out().Line(program_.Text("Cook's distance, D is saved as a new variable with name: ",
                             "A Cook-féle D távolságot elmentettük ezzel a névvel: ") +
               name);
    Out().Line(program_.Text("A region of nonoutliers was also defined to it as a group called \"Normal\"",
                             "Övezetes csoportosítást is rendeltünk hozzá, ahol a küszöb alatti csoport neve: "
                             "\"Normal\""));
    Out().Line(program_.Text("Use " + name + " as a conditional grouping variable in subsequent analyses if you want "
                             "omit outliers.",
                             "Használd " + name + "-t feltételes csoportosító változóként, ha el akarod hagyni az "
                             "outliereket."));
    if (severalDependents) {
        Out().Line(program_.Text("Warning: saving of influential measure is taken place only for the first dependent "
                                 "variable.",
                                 "Figyelem: csak az első függő változó esetén történik influenszer változó mentés."));
    }
}

void HierRegRun::Finish() {
    if (!opened_) return;
    FinishRegressionRun(program_, groupCount_, "HierReg.r.Rout");
    RemoveRWorkFiles(program_, {"$$$_$$$_tmp.por", "outlier.txt"});
    for (std::size_t j = 0; j < lastYCount_; ++j) RemoveRWorkFiles(program_, {OutlierFile(j)});
}

}  // namespace

HierRegOptions ReadHierRegOptions(const RAnalysisDialog& dialog) {
    HierRegOptions options;
    options.EntryAlpha = CheckedLevel(dialog.hierarchicalLevel10.Checked, dialog.hierarchicalLevel5.Checked,
                                      dialog.hierarchicalLevel1.Checked, options.EntryAlpha);
    options.IdentifyInfluential = dialog.influentialCases.Checked;
    options.SaveInfluential = options.IdentifyInfluential && dialog.saveInfluence.Checked;
    options.CookMultiplier = run::EditToFloat(dialog.cookMultiplier.Text, 1.0, 0.5, 2.0);
    return options;
}

RegressionBlocks CompactBlocks(std::span<const int> blockOfX) {
    std::vector<int> indices;
    for (const int b : blockOfX) indices.push_back(b >= 1 && b <= kMaxBlockIndex ? b : 1);
    return BuildBlocks(indices);
}

std::vector<std::string> BlockRegressionLines(std::size_t xCount, std::size_t j, const RegressionBlocks& blocks) {
    std::vector<std::string> lines{"tesmora_linreg(data = dat, dep = " + Quoted(YColumn(j))};
    if (xCount == 1) {
        lines.push_back(", covs = c(" + Quoted(XColumn(0)) + "),");
    } else {
        lines.push_back(", covs = c(" + Quoted(XColumn(0)));
        for (std::size_t i = 1; i + 1 < xCount; ++i) lines.push_back(", " + Quoted(XColumn(i)));
        lines.push_back(", " + Quoted(XColumn(xCount - 1)) + "),");
    }
    lines.emplace_back("blocks = list(");
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        lines.emplace_back("list(");
        for (std::size_t k = 0; k < blocks[b].size(); ++k)
            lines.push_back(Quoted(XColumn(blocks[b][k])) + (k + 1 < blocks[b].size() ? "," : ""));
        lines.emplace_back(b + 1 < blocks.size() ? ")," : ")),");
    }
    lines.emplace_back("collinearity = TRUE)");
    return lines;
}

std::vector<std::string> CookDistanceLines(std::size_t xCount, std::size_t yCount) {
    std::vector<std::string> lines{"d0 <- dat[2:" + std::to_string(xCount + 1) + "]"};
    for (std::size_t j = 0; j < yCount; ++j) {
        const std::string column = std::to_string(xCount + j + 2);
        lines.push_back("d1 <- dat[" + column + ":" + column + "]");
        lines.emplace_back("d <- cbind(d0, d1)");
        lines.push_back("md <- lm(" + YColumn(j) + " ~ ., data = d)");
        lines.emplace_back("q <- cooks.distance(md)");
        lines.push_back("write.table(data.frame(Index = dat$Index[as.integer(names(q))], D = q), file = " +
                        Quoted(OutlierFile(j)) + ", row.names = FALSE)");
    }
    return lines;
}

void RunHierReg(run::Program& program) {
    HierRegRun hierReg(program, ReadHierRegOptions(program.Window<RAnalysisDialog>()));
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Hierarchical Regression Analysis (HierReg)",
                                     "Hierarchikus regresszióelemzés (HierReg)"};
    steps.MoreColumns = [&program](const run::RunSelection&) { return run::VariablesWithRole(program.Table, 'Y'); };
    steps.ConditionalGroupTable = false;
    steps.Prepare = [&hierReg](run::AnalysisRun& run) { return hierReg.Prepare(run); };
    steps.AnalyseGroup = [&hierReg](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return hierReg.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&program](run::AnalysisRun&) { WriteHierRegReferences(program); };
    steps.Finish = [&hierReg] { hierReg.Finish(); };
    run::RunAnalysis(program, HierarchicalRegressionCode, steps);
}

}  // namespace tesmora::rbridge::regression
