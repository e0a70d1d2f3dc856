/*
 * Runs a confirmatory factor analysis in R, conditional group by conditional group. `RunCFA` gives
 * the analysis runner four steps: `CfaRun`'s `Prepare` once, `AnalyseGroup` for each group,
 * `AfterGroups`, and a finishing step. In each group, items without spread are dropped and the
 * factor names are settled once, with the user asked for them. The group's cases are then written
 * for R, checked for linear dependence by an eigenvalue script, and fitted by CFA.r, whose lavaan
 * figures are read back. Group 1's modification indices can fix paths that every group's improved
 * model (CFA2.r or CFA3.r) adds. With a second-order model, each group's part is appended to
 * bifactor scripts that run only after the last group.
 */
#include "rbridge/factor/ConfirmatoryFactor.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "rbridge/PathDiagram.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RNames.hpp"
#include "rbridge/RProbe.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/factor/CfaFitReport.hpp"
#include "rbridge/factor/CfaModIndices.hpp"
#include "rbridge/factor/CfaModel.hpp"
#include "rbridge/factor/CfaResults.hpp"
#include "rbridge/factor/FactorInputs.hpp"
#include "rbridge/factor/LoadingTables.hpp"
#include "rbridge/factor/RMatrices.hpp"
#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/Negligible.hpp"
#include "stats/RandomDraws.hpp"
#include "table/DataTable.hpp"
#include "table/ResultVariable.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

// The scripts written into the R work folder. The two bifactor scripts gather the parts of every
// group and are rewritten in full whenever a part is added.
constexpr std::string_view kCfaScript = "CFA.r";
constexpr std::string_view kBifactorScript = "CFAbif.r";
constexpr std::string_view kImprovedBifactorScript = "CFAbifR.r";
// The summary of the improved models' printouts.
constexpr std::string_view kImprovedSummary = "ooR.txt";
// A one-off script and its result for the dependence check. Both are deleted once the check has
// read them.
constexpr std::string_view kEigenScript = "eigen.r";
constexpr std::string_view kEigenvalueFile = "eigen.txt";
// A sink shorter than this holds no lavaan printout.
constexpr std::uintmax_t kShortestSink = 128;
// A scale is saved only when every standardized loading of the initial model reaches this.
constexpr double kMinScaleLoading = 0.15;

// The references written once at the end of the run by `WriteFactorReferences`, together with the
// program's own bilingual reference.
const std::vector<std::string_view> kCfaReferences = {
    "R Core Team (2023). R: A language and environment for statistical computing. R Foundation for Statistical "
    "Computing, Vienna, Austria. https://www.R-project.org/",
    "Rosseel, Y. (2012). lavaan: An R package for structural equation modeling. Journal of Statistical Software, "
    "48(2), 1-36.",
    "Gansner, E. R., & North, S. C. (2000). An open graph visualization system and its applications to software "
    "engineering. Software: Practice and Experience, 30(11), 1203-1233. (graphviz)",
    "Brown, T. A. (2015). Confirmatory factor analysis for applied research (2nd ed.). New York: Guilford Press.",
    "Hu, L., & Bentler, P. M. (1999). Cutoff criteria for fit indexes in covariance structure analysis: Conventional "
    "criteria versus new alternatives. Structural Equation Modeling, 6(1), 1-55.",
    "Tabachnick, B. G., & Fidell, L. S. (2013). Using multivariate statistics (6th ed.). Boston: Pearson.",
};
constexpr run::BilingualWord kCfaProgramReference{
    "Tesmora: a desktop statistics program whose confirmatory factor analysis is fitted by R's lavaan through the "
    "program's own R code.",
    "Tesmora: asztali statisztikai program, amelynek konfirmatív faktorelemzését az R lavaan csomagja illeszti a "
    "program saját R-kódjával."};

// Gives false when the file is missing, when `file_size` reports an error, or when the file is
// smaller than `kShortestSink`. For example, a 100-byte sink counts as no printout.
bool HoldsPrintout(const fs::path& sink) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(sink, error);
    return !error && size >= kShortestSink;
}

// For example, group 3 gives "tmpdat3.txt". `WriteData` writes it and the eigenvalue script reads
// it back under the same name.
std::string DataFileName(int group) { return "tmpdat" + std::to_string(group) + ".txt"; }
// The script of the improved model: CFA2.r in group 1, CFA3.r, its copy, in later groups.
std::string ImprovedScript(int group) { return group == 1 ? "CFA2.r" : "CFA3.r"; }

// A name typed for a factor that the run uses in another form, so that R takes it.
struct RenamedFactor {
    // The index counts from 1 for first-order factors, so 0 can mark the second-order factor.
    // `WriteRenamedFactors` prints 0 as the second-order label.
    int Factor = 0;  // its index; 0 for the second-order factor
    std::string Typed;
    std::string Used;
};

// The descriptives of a group's items over its complete cases. The cases themselves are read
// again where they are needed, rather than kept.
struct CfaGroupCases {
    // The items are in `items_` order, so `Inputs[j]` describes `items_[j]`. `Complete` counts the
    // cases with no item missing.
    std::vector<FactorInput> Inputs;  // the items
    int Complete = 0;
};

// Holds the state that the groups share. Names, added paths, bifactor script lines and the
// improved summary build up from group to group, so groups must come in order, after `Prepare` and
// before `AfterGroups`.
class CfaRun {
public:
    // Only a reference to the program is kept, so the run must not outlive it.
    explicit CfaRun(run::Program& program) : program_(program) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    void AfterGroups();
    int LastGroup() const { return lastGroup_; }

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    bool English() const { return program_.Frame.UiEnglish; }
    void Lines(std::initializer_list<run::BilingualWord> lines);
    bool RRefusesAccents();
    CfaGroupCases ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) const;
    void SettleNames(const std::vector<CfaItem>& items, const FactorStructure& structure,
                     const std::optional<FactorNames>& stored);
    std::string AskFactorName(const std::vector<CfaItem>& items, const std::vector<std::size_t>& members, int f,
                              const std::string& offered);
    void SettleSecondOrder(int NF, const std::optional<FactorNames>& stored);
    // The factors whose typed names the run uses in another form, and the names it uses.
    void WriteRenamedFactors();
    void WriteInputVariables(const std::vector<CfaItem>& items, const FactorStructure& structure);
    bool NamesAcceptable(const std::vector<CfaItem>& items);
    bool RNamesDistinct(const std::vector<CfaItem>& items);
    bool NamesClash(const std::vector<CfaItem>& items, const FactorStructure& structure);
    bool WriteData(run::AnalysisRun& run, const run::ConditionalGroup& group, const fs::path& folder,
                   const std::vector<std::size_t>& kept, const std::vector<CfaItem>& items);
    bool LinearlyIndependent(const fs::path& folder, int V, int group);
    CfaReading FitModel(const fs::path& folder, const CfaModel& model, int group, CfaFigures& figures);
    void SaveScales(run::AnalysisRun& run, const run::ConditionalGroup& group, const std::vector<std::size_t>& kept,
                    const FactorStructure& structure, const CfaFigures& figures);
    std::optional<JudgedModIndices> ReportModIndices(const CfaFigures& figures, const CfaModel& model,
                                                     const std::vector<CfaItem>& items,
                                                     const FactorStructure& structure, int group);
    bool FitImprovedModel(const fs::path& folder, const CfaModel& model, const CfaFigures& initial,
                          const JudgedModIndices& judged, int group);
    bool WriteImprovedScripts(const fs::path& folder, const CfaModel& model, int group);
    void ImprovedRunFailed(const CfaModel& model, const CfaFigures& initial);
    // Under an improved model that failed: the group's scales came from the initial model.
    void WriteScalesOfInitialModel();
    void AddToImprovedSummary(const fs::path& folder, const std::vector<std::string>& lines);
    // Runs a bifactor script after the last group and draws its diagrams; a failing run is told.
    void RunBifactorScript(const fs::path& folder, std::string_view script, const std::vector<int>& groups,
                           const run::BilingualWord& problem);
    // The notices on the group's saved files, once per group.
    void WriteNotices(const fs::path& folder, int group);
    void EndOfGroup(const fs::path& folder, int group);

    run::Program& program_;
    CfaSettings settings_;
    std::vector<CfaItem> items_;  // every selected item
    // True only under the Hungarian interface, and only when the probe found that R refuses
    // accented names. Every naming helper receives it.
    bool accentFlag_ = false;
    // Set when a conditional grouping variable is chosen. It blocks the saving of scales and is
    // passed to the bifactor script lines.
    bool moreGroups_ = false;
    // Settled in the first group that comes to its factors; the later groups keep them.
    bool namesSettled_ = false;
    // One name per factor, in factor order. It is padded or cut to each group's factor count
    // before use.
    std::vector<std::string> factorNames_;
    bool secondOrder_ = false;  // a second-order model is fitted
    std::string secondOrderName_;
    std::string generalName_;
    std::vector<RenamedFactor> renamed_;
    // The lines of CFAbif.r gathered over the groups. `FitModel` appends the group's part and
    // rewrites the whole file.
    std::vector<std::string> bifactorScript_;
    std::vector<int> bifactorGroups_;  // whose models CFAbif.r fits
    // The paths group 1's modification indices add to every group's improved model; none: no
    // improved models are fitted.
    std::vector<CfaAddedPath> addedPaths_;
    bool improvedFitted_ = false;  // in the group under way
    std::vector<std::string> improvedBifactorScript_;
    std::vector<int> improvedBifactorGroups_;  // whose improved models CFAbifR.r fits
    std::vector<std::string> savedScales_;      // the names of the scales the group saved
    std::vector<std::string> improvedSummary_;  // ooR.txt
    // The bifactor scripts are run by the program: asked for, and then each model that comes to
    // its end, while the second-order model stands.
    bool bifactorRun_ = false;
    // Compared with `lastGroup_` after the groups. The bifactor scripts run only when the last
    // analysed group's model came to its end.
    int modelEndedInGroup_ = 0;  // the last group whose model came to its end
    // The group whose file notices were written last. `WriteCfaFileNotices` uses it to write them
    // at most once per group.
    int noticesWritten_ = 0;
    // Stays 0 until a group is analysed. The finishing step then skips collecting R outputs.
    int lastGroup_ = 0;
};

// Each line goes out in the interface's language: the English text when the interface is English,
// the Hungarian one otherwise.
void CfaRun::Lines(std::initializer_list<run::BilingualWord> lines) {
    for (const run::BilingualWord& line : lines) Out().Line(English() ? line.English : line.Hungarian);
}

// The accent probe of the Hungarian interface: true when R refuses accented names in a model.
bool CfaRun::RRefusesAccents() {
    // The probe script reads the probe's data and plots it with an accented title. It then fits a
    // small lavaan model whose columns and variables have accented names, and `RRefusedAccents`
    // judges R's log. If the probe script cannot be written, the result is false, so accents are
    // taken as accepted.
    RProbe probe(program_);
    const std::vector<std::string> script{
        "dat <- read.delim(" + RString(probe.DataPath()).value() + ", header = TRUE)",
        "plot(dat, col=dat[1], main=" + RString("k-medián elemzés").value() + ")",
        "library(lavaan)",
        "colnames(dat) <- c(\"Érz\", \"Pár.Sz\", \"átl\")",
        "model <- \"átl~ c*Érz",
        "Pár.Sz~ a*Érz",
        "átl~ b*Pár.Sz\"",
        "fit <- sem(model, data = dat)",
    };
    return probe.Write(script, RProbe::Data::Table) && RRefusedAccents(probe.Run());
}

// Runs once before any group. False stops the whole run before any group is analysed.
bool CfaRun::Prepare(run::AnalysisRun& run) {
    Lines({{"CFA can be used for testing a factor model.", "CFA segítségével faktormodellek tesztelhetők."}});
    Out().Line();
    program_.Message("Program starts", "Program indul", ui::MessageKind::Information);
    program_.RBridge.RRunMode = 0;
    // The probe runs only under the Hungarian interface. Under English, `accentFlag_` stays false.
    accentFlag_ = !English() && RRefusesAccents();

    settings_ = ReadCfaSettings(program_.Window<RAnalysisDialog>());
    bifactorRun_ = settings_.Bifactor;
    const CfaEstimatorNames& estimator = EstimatorNames(settings_.Estimator);
    Lines({{"The chosen factor model estimation method:", "A faktormodell becslésének választott módszere:"},
           {estimator.English, estimator.Hungarian}});
    Out().Line();
    // Each analysed variable becomes an item with its R name and a block number. A variable beyond
    // the end of `VarBlockIndex` gets block 0, and other values are rounded with `lround`, so
    // 1.9999 gives 2.
    const std::vector<double>& blockIndex = program_.RBridge.VarBlockIndex;
    for (const int variable : run.Selection.Analysed) {
        const auto slot = static_cast<std::size_t>(variable);
        const double index = slot < blockIndex.size() ? blockIndex[slot] : 0.0;
        items_.push_back({variable, ItemRName(program_.Table.vnam[slot], English(), accentFlag_),
                          static_cast<int>(std::lround(index))});
    }
    const int V = static_cast<int>(items_.size());
    // Too many selected items end the run before any group, with the count and the limit in the
    // report.
    if (V > kMaxCfaItems) {
        const std::string v = std::to_string(V), limit = std::to_string(kMaxCfaItems);
        Out().Line(program_.Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") + v);
        Out().Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                 "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."));
        return false;
    }
    // Gives true when a conditional grouping variable is set, so there may be more than one group.
    moreGroups_ = run.Selection.CondVar != 0;
    return true;
}

// Gathers each item's running descriptives over the group's complete cases only. `row.Values`
// holds the items from slot 1 onward, in `items_` order, which is why item j is read at j + 1.
CfaGroupCases CfaRun::ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) const {
    const int V = static_cast<int>(items_.size());
    CfaGroupCases cases;
    for (const CfaItem& item : items_) cases.Inputs.push_back({item.Variable, program_.Table.vnam[static_cast<std::size_t>(item.Variable)], {}});
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        if (!IsCompleteCase(row.Missing, V)) return;
        ++cases.Complete;
        for (int j = 0; j < V; ++j) cases.Inputs[static_cast<std::size_t>(j)].Stats.Add(row.Values[static_cast<std::size_t>(j + 1)]);
    });
    return cases;
}

// True lets the next group be analysed. False ends the run after this group.
bool CfaRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const int k = group.Index;
    lastGroup_ = k;
    const CfaGroupCases cases = ReadGroup(run, group);
    ClusterGroupHeader(program_, group);
    ConfirmatoryInputDescriptives(program_, cases.Inputs, RNamesOf(items_));
    Out().Line();

    std::vector<std::size_t> kept;
    std::vector<CfaItem> items;
    // An item is kept when it has more than one complete case and `WithoutSpread` does not judge
    // its variance negligible. `kept[i]` is the item's position in `items_`, so `items[i]` is
    // `items_[kept[i]]`.
    for (std::size_t j = 0; j < items_.size(); ++j) {
        const RunningDescriptives& s = cases.Inputs[j].Stats;
        if (s.N > 1 && !stats::WithoutSpread(s.Variance(), s.Mean)) {
            kept.push_back(j);
            items.push_back(items_[j]);
        }
    }
    const int V = static_cast<int>(items.size());
    // The kept items must be fewer than the complete cases. For example, 5 items over 5 complete
    // cases skip this group with a note, and the run goes on.
    if (V >= cases.Complete) {
        const std::string n = std::to_string(cases.Complete);
        Out().Line(program_.Text("Number of cases without missing values: N = ", "Az érvényes komplett esetek száma: N = ") + n);
        Lines({{"Since N is not greater than the number of selected variables, CFA will not be performed.",
                "Mivel N kisebb, mint az input változók száma, nincs értelme CFA elemzést végezni."}});
        return true;
    }
    // With fewer than two items that vary there is nothing to fit. Only this group is skipped.
    if (V < 2) {
        const std::string v = std::to_string(V);
        Out().Line();
        Out().Line(program_.Text("Since the number of selected variables having nonzero variance is " + v +
                                     ", CFA cannot be performed.",
                                 "Mivel a nem nulla szórású független változók száma " + v + ", CFA elemzés nem végezhető."));
        return true;
    }

    const FactorStructure structure = BuildFactorStructure(items);
    const fs::path namesFile = program_.Frame.BaseDir / kFactorNamesFile;
    // The names are settled only in the first group that reaches this point, and this includes
    // asking the user. Later groups reuse `factorNames_` and the second-order name, even when
    // their own structure differs.
    if (!namesSettled_) {
        const std::optional<FactorNames> stored = ReadFactorNamesFile(namesFile, structure.NF(), accentFlag_);
        SettleNames(items, structure, stored);
        SettleSecondOrder(structure.NF(), stored);
        WriteRenamedFactors();
        WriteInputVariables(items, structure);
        namesSettled_ = true;
    }
    // Fits the settled names to this group's factor count. For example, with 3 names and NF = 4,
    // factor 4 gets its default name; with NF = 2, the third name is dropped.
    for (int f = static_cast<int>(factorNames_.size()) + 1; f <= structure.NF(); ++f) {
        factorNames_.push_back(DefaultFactorName(f, English()));
    }
    factorNames_.resize(static_cast<std::size_t>(structure.NF()));
    // Names that R rejects, or that coincide, skip only this group. A clash between an item name
    // and a factor name ends the run.
    if (!NamesAcceptable(items) || !RNamesDistinct(items)) return true;
    if (NamesClash(items, structure)) return false;
    FactorNames names{factorNames_, {}};
    if (secondOrder_) names.SecondOrder = secondOrderName_;
    (void)WriteFactorNamesFile(namesFile, names);

    // Without an R work folder, nothing can be run, so the run ends.
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    if (!folder) return false;
    // The title line of ooR.txt is added once, by the first group that gets this far.
    if (improvedSummary_.empty()) {
        AddToImprovedSummary(*folder, {program_.Text("Summarized output of the results belonging to the improved CFA models",
                                                     "A kovarianciákkal javított CFA modellekre vonatkozó eredmények "
                                                     "összegzése")});
    }
    // The data file must exist before the eigenvalue script, which reads it. Either failing ends
    // the run.
    if (!WriteData(run, group, *folder, kept, items) || !LinearlyIndependent(*folder, V, k)) return false;

    const CfaModel model{RNamesOf(items), structure.Items, factorNames_, secondOrder_ ? secondOrderName_ : "",
                         generalName_};
    CfaFigures figures;
    // Converts the reading's outcome into the group's return: `EndRun` and `NoImprovedTest` end
    // the run, `NextGroup` moves on, and `Read` carries on with scales and modification indices.
    switch (FitModel(*folder, model, k, figures)) {
        case CfaReading::EndRun:
        case CfaReading::NoImprovedTest:
            return false;
        case CfaReading::NextGroup:
            return true;
        case CfaReading::Read:
            break;
    }
    // Scales are saved from the initial model's loadings before any improved model is fitted.
    SaveScales(run, group, kept, structure, figures);
    const std::optional<JudgedModIndices> judged = ReportModIndices(figures, model, items, structure, k);
    improvedFitted_ = false;
    // Only group 1 sets the added paths. When group 1 has no judged indices, `addedPaths_` stays
    // empty, and no group fits an improved model.
    if (k == 1 && judged) addedPaths_ = AddedPaths(*judged, model);
    // Without modification indices, or with a second-order model of two factors, the group ends
    // after the initial model's report.
    if (!judged || addedPaths_.empty()) {
        WriteCfaFitReport(program_, {.Model = model, .Settings = settings_, .Initial = figures});
        DrawPathDiagrams(program_, *folder, {CfaDiagramFile(k)});
        // With judged indices the group counts as ended, which lets the bifactor scripts run
        // later. Without them only the notices are written, so `modelEndedInGroup_` stays as it
        // was.
        if (judged) {
            EndOfGroup(*folder, k);
        } else {
            WriteNotices(*folder, k);
        }
        return true;
    }
    return FitImprovedModel(*folder, model, figures, *judged, k);
}

// Passes the notices what they depend on: the estimator's robust name, whether a second-order
// model, a bifactor run or an improved model applies, and the tracker that keeps them to one write
// per group.
void CfaRun::WriteNotices(const fs::path& folder, int group) {
    WriteCfaFileNotices(program_, folder,
                        {std::string(EstimatorNames(settings_.Estimator).Robust), secondOrder_, bifactorRun_,
                         improvedFitted_},
                        group, noticesWritten_);
}

// The notices on the group's files; a model that came to its end lets the bifactor scripts run
// after the last group.
void CfaRun::EndOfGroup(const fs::path& folder, int group) {
    WriteNotices(folder, group);
    // `bifactorRun_` is switched on only under a second-order model. This makes the notices name
    // the output files of the bifactor runs.
    if (secondOrder_) bifactorRun_ = true;
    modelEndedInGroup_ = group;
}

// The bifactor models of every group, once the last group's model came to its end, and those of
// the improved models; then the references.
void CfaRun::AfterGroups() {
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    // The bifactor scripts run only when the last analysed group's model reached its end. For
    // example, if groups 1 and 2 ended but group 3 stopped early, their parts stay unrun. The
    // improved script runs only within the same condition.
    if (folder && secondOrder_ && bifactorRun_ && !bifactorGroups_.empty() && modelEndedInGroup_ == lastGroup_) {
        RunBifactorScript(*folder, kBifactorScript, bifactorGroups_,
                          {"Problem with Bifactor CFA", "Hiba a bifaktoros CFA futtatásában"});
        if (!improvedBifactorGroups_.empty()) {
            RunBifactorScript(*folder, kImprovedBifactorScript, improvedBifactorGroups_,
                              {"Problem with Bifactor CFA of the improved model",
                               "Hiba a javított modell bifaktoros CFA futtatásában"});
        }
    }
    WriteFactorReferences(program_, kCfaReferences, kCfaProgramReference);
}

// `improved` is chosen by comparing the script name, and it picks which file names are expected.
// Each group contributes its sink and its diagram's dot file to the run's outputs.
void CfaRun::RunBifactorScript(const fs::path& folder, std::string_view script, const std::vector<int>& groups,
                               const run::BilingualWord& problem) {
    const bool improved = script == kImprovedBifactorScript;
    std::vector<std::string> outputs;
    std::vector<PathDiagramFile> diagrams;
    for (const int group : groups) {
        diagrams.push_back(improved ? ImprovedBifactorDiagramFile(group) : BifactorDiagramFile(group));
        outputs.push_back(improved ? ImprovedBifactorSinkFile(group) : BifactorSinkFile(group));
        outputs.push_back(diagrams.back().Dot);
    }
    // The result flag is cleared before the run, so an earlier group's value cannot carry over.
    program_.RBridge.RResult = 0;
    const RRun run = RunRScript(program_, {.Script = folder / script, .GroupIndex = lastGroup_, .Outputs = outputs});
    // A run that failed at the runner's level ends here without a line of its own.
    if (run.Failed != RFailure::None) return;
    // A package missing, or R stopping on an error of the model, leaves the bifactor models unfitted.
    if (CheckRoutPackage(program_, run.Log) > 0 || run.ExitStatus != 0) {
        Out().Line(program_.Text(problem.English, problem.Hungarian));
        return;
    }
    DrawPathDiagrams(program_, folder, diagrams);
}

// The caption lists up to four of the factor's items, with ", ..." when there are more. The first
// name is cut so that label and name fit 22 characters (23 in Hungarian). For example, the
// 7-character label "Items: " leaves 15 characters for the first name.
std::string CfaRun::AskFactorName(const std::vector<CfaItem>& items, const std::vector<std::size_t>& members, int f,
                                  const std::string& offered) {
    const std::string label = program_.Text("Items: ", "Itemek: ");
    std::string caption = label;
    for (std::size_t i = 0; i < members.size() && i < 4; ++i) {
        const std::string& name = items[members[i]].RName;
        caption += i == 0 ? table::Utf8Prefix(name, (English() ? 22 : 23) - table::Utf8Length(label)) : ", " + name;
    }
    if (members.size() > 4) caption += ", ...";
    const std::string number = std::to_string(f);
    const std::string prompt = program_.Text("Name of factor " + number + " (max. 8 chars starting with a letter)",
                                             number + ". faktor neve (betűvel kezdődő, max. 8 karakter)");
    std::string answer;
    while (answer.empty()) answer = program_.Host().InputBox(caption, prompt, offered).value_or(offered);
    return answer;
}

// Offers one name per factor: the stored name where there is one, otherwise a name proposed from
// the factor's items. The offers are made to pass the checks and shown to the user. Each answer is
// then turned into a name R takes.
void CfaRun::SettleNames(const std::vector<CfaItem>& items, const FactorStructure& structure,
                         const std::optional<FactorNames>& stored) {
    const int NF = structure.NF();
    std::vector<std::string> proposals;
    for (int f = 1; f <= NF; ++f) {
        std::vector<std::string> itemNames;
        for (const std::size_t j : structure.Items[static_cast<std::size_t>(f - 1)]) itemNames.push_back(items[j].RName);
        proposals.push_back(ProposedFactorName(itemNames, DefaultFactorName(f, English())));
    }
    // Duplicate proposals are resolved before the stored names are merged in. Slot f − 1 still
    // belongs to factor f.
    RemoveDuplicateNames(proposals);
    std::vector<std::string> offers;
    for (std::size_t slot = 0; slot < proposals.size(); ++slot) {
        offers.push_back(stored && !stored->Factors[slot].empty() ? stored->Factors[slot] : proposals[slot]);
    }
    // The names offered pass the checks of every group: no item of the run is named as one.
    std::vector<std::string> reserved;
    // Under a second-order model, the bifactor general factor's name is reserved, so no factor is
    // offered that name.
    if (settings_.SecondOrder) reserved.push_back(GeneralFactorName(English(), accentFlag_));
    offers = PassingFactorOffers(offers, RNamesOf(items_), reserved, English(), accentFlag_);
    factorNames_.clear();
    std::vector<std::string> answers;
    for (int f = 1; f <= NF; ++f) {
        const auto slot = static_cast<std::size_t>(f - 1);
        answers.push_back(table::TrimSpaces(AskFactorName(items, structure.Items[slot], f, offers[slot])));
        // An answer that gives no usable name falls back to the factor's default name.
        const std::string typed = TypedFactorName(answers.back(), accentFlag_, kFactorNameLength);
        factorNames_.push_back(typed.empty() ? DefaultFactorName(f, English()) : typed);
    }
    // Duplicates are removed after typing too, because two different answers can give the same R
    // name.
    RemoveDuplicateNames(factorNames_);
    for (std::size_t slot = 0; slot < answers.size(); ++slot) {
        // Every answer that differs from the name used is listed by `WriteRenamedFactors`. Factors
        // are numbered from 1 here.
        if (answers[slot] != factorNames_[slot]) renamed_.push_back({static_cast<int>(slot + 1), answers[slot], factorNames_[slot]});
    }
}

void CfaRun::SettleSecondOrder(int NF, const std::optional<FactorNames>& stored) {
    // `generalName_` is set even without a second-order model. The clash checks and the model read
    // it.
    generalName_ = GeneralFactorName(English(), accentFlag_);
    secondOrder_ = settings_.SecondOrder;
    // With a single factor, both the second-order model and the bifactor run are dropped, after a
    // warning.
    if (secondOrder_ && NF < 2) {
        Lines({{"WARNING: Since the number of defined factors is only one, 2nd order CFA cannot be performed.",
                "FIGYELEM: Mivel a definiált faktorok száma kisebb mint 2, másodrendű CFA nem végezhető."}});
        Out().Line();
        secondOrder_ = false;
        bifactorRun_ = false;
    }
    if (!secondOrder_) return;
    Lines({{"Type of CFA: Second order (Hierarchical) CFA", "CFA típusa: Másodrendű (hierarchikus) CFA"}});
    if (NF == 2) {
        Lines({{"Since the number of defined factors is 2, the variances of the first order factors are set to 1 to "
                "enable CFA to run.",
                "Mivel a definiált faktorok száma 2, az elsőrendű faktorok varianciáját 1-re állítottuk be, hogy a CFA "
                "lefuthasson."}});
    }
    Out().Line();

    // The proposal is the factor names' shared beginning, cut to `kFactorNameLength`. When that is
    // empty or has no character R takes, the default name is used instead.
    std::string proposal = CommonBeginning(factorNames_, kFactorNameLength);
    if (proposal.empty() || RNameDiagnosis(proposal) == RNameVerdict::NoAcceptableCharacter) {
        proposal = DefaultSecondOrderName(English());
    }
    program_.Message("Now you have to give a name to the 2nd order factor",
                     "Most nevet kell adnod a másodrendű faktornak", ui::MessageKind::Information);
    // A proposal equal to a factor name gets "F" in front. A stored second-order name then
    // overrides the proposal, and `PassingSecondOrderOffer` checks it against the items and the
    // factors.
    if (std::find(factorNames_.begin(), factorNames_.end(), proposal) != factorNames_.end()) proposal = "F" + proposal;
    if (stored && stored->SecondOrder && !stored->SecondOrder->empty()) proposal = *stored->SecondOrder;
    proposal = PassingSecondOrderOffer(proposal, RNamesOf(items_), factorNames_, English(), accentFlag_);
    std::string answer;
    while (answer.empty()) {
        answer = program_.Host()
                     .InputBox(program_.Text("Give a name to the 2nd order factor", "Adj nevet a másodrendű faktornak"),
                               program_.Text("Factor name (max. 8 chars starting with a letter)",
                                             "Faktornév (betűvel kezdődő, max. 8 karakter)"),
                               proposal)
                     .value_or(proposal);
    }
    // An answer that types to nothing falls back to the proposal. The comparison uses the trimmed
    // answer, so spaces alone do not count as a rename.
    const std::string typed = TypedFactorName(answer, accentFlag_, kSecondOrderNameLength);
    secondOrderName_ = typed.empty() ? proposal : typed;
    answer = table::TrimSpaces(answer);
    if (answer != secondOrderName_) renamed_.push_back({0, answer, secondOrderName_});
}

void CfaRun::WriteRenamedFactors() {
    if (renamed_.empty()) return;
    Lines({{"R cannot take these factor names as they were typed, so the factors run under the names below.",
            "Ezeket a faktorneveket az R nem fogadja el úgy, ahogy beírták, ezért a faktorok az alábbi neveken futnak."},
           {"Factor\tName typed\tName used", "Faktor\tBeírt név\tHasznált név"}});
    for (const RenamedFactor& renamed : renamed_) {
        // The typed text as it stands, without what would break the table's line.
        std::string typed = renamed.Typed;
        // Control characters, including tabs and line breaks, become spaces so that the typed text
        // stays in its own cell of the tab-separated row.
        std::replace_if(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
        const std::string factor =
            renamed.Factor == 0 ? program_.Text("2nd order", "másodrendű") : std::to_string(renamed.Factor);
        Out().Line(factor + "\t\"" + typed + "\"\t" + renamed.Used);
    }
    Lines({{"A factor name R takes holds letters (accented ones only where the R in use takes them) and digits, begins "
            "with a letter, has at most 8 characters (the 2nd order factor's at most 10), is none of R's own words "
            "(such as function, in, NA or TRUE) and no other factor's name.",
            "Az R által elfogadott faktornév betűkből (ékezetesekből csak akkor, ha a használt R elfogadja őket) és "
            "számjegyekből áll, betűvel kezdődik, legfeljebb 8 karakteres (a másodrendű faktoré legfeljebb 10), nem "
            "az R saját szava (mint a function, in, NA vagy TRUE), és nem egy másik faktor neve."}});
    Out().Line();
}

// Lists each factor with its index, name and item count, then its items by R name. Items whose
// long table name has 9 or more characters get the long-name suffix.
void CfaRun::WriteInputVariables(const std::vector<CfaItem>& items, const FactorStructure& structure) {
    Lines({{"Input variables", "Input változók"}});
    for (int f = 1; f <= structure.NF(); ++f) {
        const std::vector<std::size_t>& members = structure.Items[static_cast<std::size_t>(f - 1)];
        const std::string index = std::to_string(f), count = std::to_string(members.size());
        const std::string& name = factorNames_[static_cast<std::size_t>(f - 1)];
        Out().Line();
        Out().Line(program_.Text("Factor index: " + index + ", Factor name: " + name +
                                     ", Number of variables (items) in this factor = " + count,
                                 "Faktorindex: " + index + ", faktornév: " + name +
                                     ", a faktorba tartozó változók (tételek) száma = " + count));
        for (std::size_t i = 0; i < members.size(); ++i) {
            const CfaItem& item = items[members[i]];
            const auto slot = static_cast<std::size_t>(item.Variable);
            // A variable beyond the end of `vnamlong` is treated as having no long name.
            const bool longName = slot < program_.Table.vnamlong.size() && table::Utf8Length(program_.Table.vnamlong[slot]) >= 9;
            Out().Line(run::RightAligned(static_cast<long long>(i + 1), 3) + "\t" + item.RName +
                       (longName ? run::LongNameSuffix(program_.Table, item.Variable) : ""));
        }
    }
    Out().Line();
}

// The items whose short names R could not take; false, after their table, when there are some.
bool CfaRun::NamesAcceptable(const std::vector<CfaItem>& items) {
    std::vector<std::pair<const CfaItem*, RNameVerdict>> rejected;
    for (const CfaItem& item : items) {
        // The verdict is made on the table's short name, not on the R name derived from it.
        const RNameVerdict verdict = RNameDiagnosis(program_.Table.vnam[static_cast<std::size_t>(item.Variable)]);
        if (verdict != RNameVerdict::Acceptable) rejected.emplace_back(&item, verdict);
    }
    if (rejected.empty()) return true;
    Out().Line();
    if (English()) {
        Out().Line(rejected.size() == 1
                       ? "CFA will not be performed because the following variable name is not acceptable by R."
                       : "CFA will not be performed because the following variable names are not acceptable by R.");
    } else {
        // The Hungarian line gives the count, while the English one only switches between singular
        // and plural.
        Out().Line("CFA elemzés nem végezhető, mert " + std::to_string(rejected.size()) +
                   " változó nevét az R szoftver nem fogadja el.");
    }
    Lines({{"Varind\tVarname\tProblem", "V_index\tV_név\tProbléma"}});
    for (const auto& [item, verdict] : rejected) {
        const run::BilingualWord problem =
            verdict == RNameVerdict::NoAcceptableCharacter
                ? run::BilingualWord{"No acceptable character in this variable name",
                                       "Nincs elfogadható karakter ebben a változónévben"}
                : run::BilingualWord{"Missing letter before the first digit in this variable name",
                                       "Nincs betű az első számjegy előtt ebben a változónévben"};
        Out().Line(std::to_string(item->Variable) + "\t" + program_.Table.vnam[static_cast<std::size_t>(item->Variable)] +
                   "\t" + std::string(English() ? problem.English : problem.Hungarian));
    }
    Lines({{"Note. Acceptable variable names begin with a letter followed by letters and/or digits.",
            "Mj. Az elfogadható változónevek betűvel kezdődnek, utána írhatók tetszőleges betűk vagy számok."}});
    Out().Line();
    return false;
}

// Two items whose names give the same R name would be one column to R; false, after their table,
// when some do.
bool CfaRun::RNamesDistinct(const std::vector<CfaItem>& items) {
    std::vector<const CfaItem*> same;
    for (const CfaItem& item : items) {
        // Each item sharing its R name with another is listed. For example, three items that all
        // give one R name give three rows.
        if (std::count_if(items.begin(), items.end(), [&](const CfaItem& i) { return i.RName == item.RName; }) > 1) {
            same.push_back(&item);
        }
    }
    if (same.empty()) return true;
    Out().Line();
    Lines({{"CFA will not be performed because the following variable names give the same name for R.",
            "CFA elemzés nem végezhető, mert az alábbi változók nevéből ugyanaz az R-beli név keletkezik."},
           {"Varind\tVarname\tName for R", "V_index\tV_név\tR-beli név"}});
    for (const CfaItem* item : same) {
        Out().Line(std::to_string(item->Variable) + "\t" + program_.Table.vnam[static_cast<std::size_t>(item->Variable)] +
                   "\t" + item->RName);
    }
    Lines({{"Note. Rename these variables so that their letters and digits differ.",
            "Mj. Nevezd át ezeket a változókat úgy, hogy betűik vagy számjegyeik különbözzenek."}});
    Out().Line();
    return false;
}

// An item named as a factor would make the model ambiguous; true, after the errors, when one is.
bool CfaRun::NamesClash(const std::vector<CfaItem>& items, const FactorStructure& structure) {
    bool clash = false;
    const auto error = [&](const std::string& english, const std::string& hungarian) {
        Out().Line(program_.Text(english, hungarian));
        clash = true;
    };
    for (int f = 1; f <= structure.NF(); ++f) {
        const std::vector<std::size_t>& members = structure.Items[static_cast<std::size_t>(f - 1)];
        const std::string& factor = factorNames_[static_cast<std::size_t>(f - 1)];
        for (const std::size_t j : members) {
            const std::string& n = items[j].RName;
            // The factor-name checks against the second-order and general names run once per
            // factor, at its first member. The item-name checks run for every member.
            const bool first = j == members.front();
            for (std::size_t m = 0; m < factorNames_.size(); ++m) {
                if (n != factorNames_[m]) continue;
                const std::string index = std::to_string(m + 1);
                error("*** ERROR with factor name " + index + " (" + factorNames_[m] + "), is the same as item name, " + n,
                      "*** HIBA!!! a(z) " + index + ". faktor neve (" + factorNames_[m] +
                          "), megegyezik az egyik item nevével: " + n);
            }
            // The checks below apply only under a second-order model.
            if (!secondOrder_) continue;
            if (n == secondOrderName_) {
                error("*** ERROR: the name of the 2nd order factor (" + secondOrderName_ + "), is the same as item name, " + n,
                      "*** HIBA!!! a másodrendű faktor neve (" + secondOrderName_ + "), megegyezik az egyik item nevével: " + n);
            }
            if (first && factor == secondOrderName_) {
                error("*** ERROR: the name of the 2nd order factor (" + secondOrderName_ + "), is the same as factor name, " +
                          factor,
                      "*** HIBA!!! a másodrendű faktor neve (" + secondOrderName_ +
                          "), megegyezik az egyik faktor nevével: " + factor);
            }
            // An item with the general factor's name renames the general factor instead of being
            // an error. "_1" is appended and the result cut to `kSecondOrderNameLength`, so "G"
            // becomes "G_1". The new name lasts for later groups.
            if (n == generalName_) generalName_ = table::Utf8Prefix(generalName_ + "_1", kSecondOrderNameLength);
            if (first && factor == generalName_) {
                error("*** ERROR: in bifactor CFA the name of the general factor (" + generalName_ +
                          "), is the same as factor name, " + factor,
                      "*** HIBA!!! a bifaktoros CFA általános faktorának neve (" + generalName_ +
                          "), megegyezik az egyik faktor nevével: " + factor);
            }
        }
    }
    // Only the first clash-free run gets no closing advice. Any clash adds the rerun request once.
    if (clash) {
        Lines({{"Rerun CFA with appropriate factor names", "Futtasd újra a CFA-t érvényes faktornevekkel!"}});
        Out().Line();
    }
    return clash;
}

// tmpdat<k>.txt: the case numbers and the kept items of every case of the group.
bool CfaRun::WriteData(run::AnalysisRun& run, const run::ConditionalGroup& group, const fs::path& folder,
                       const std::vector<std::size_t>& kept, const std::vector<CfaItem>& items) {
    // The header is "Index" followed by the kept items' R names, in the same order as the values
    // of each row.
    std::vector<std::string> names{"Index"};
    for (const CfaItem& item : items) names.push_back(item.RName);
    RDataWriter data(folder / DataFileName(group.Index), names);
    std::vector<double> values(kept.size() + 1);
    std::vector<std::uint8_t> missing(kept.size() + 1);
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // The first column holds the case's table row. `missing[0]` is never set, so the index is
        // never marked missing.
        values[0] = row.Row;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // `kept[i] + 1` maps the kept item to its slot in the case row, since slot 0 of the
            // row holds no item.
            values[i + 1] = row.Values[kept[i] + 1];
            missing[i + 1] = row.Missing[kept[i] + 1];
        }
        data.Row(values, missing);
    });
    // The write is committed only after every row, and `WrittenForR` reports a failed commit.
    return WrittenForR(program_, folder, data.Commit());
}

// The pre-check of R: the eigenvalues of the items' correlations over the complete cases. False
// when R failed, or, after the warning, when an item is a linear function of the others.
bool CfaRun::LinearlyIndependent(const fs::path& folder, int V, int group) {
    // Loads the program's own R code, which defines the matrix writer that the script's last line
    // calls.
    const std::optional<std::string> source = SourceOwnRCode(program_, "factor.R");
    if (!source) return false;
    const std::vector<std::string> script{
        "dat <- " + RDataWriter::ReadCall(DataFileName(group)),
        "d <- na.omit(dat)[-1]   # uses only complete cases",
        *source,
        "tesmora_write_matrix(eigen(cor(d))$values, " + RString(kEigenvalueFile).value() + ")",
    };
    if (!WrittenForR(program_, folder, WriteRFile(folder / kEigenScript, script))) return false;
    const RRun run = RunRScript(program_, {.Script = folder / kEigenScript,
                                           .GroupIndex = group,
                                           .Outputs = {std::string(kEigenvalueFile)}});
    if (run.Failed != RFailure::None || !RRunComplete(program_, run)) return false;
    // Expects V eigenvalues in one column. A missing or ill-shaped file is reported as an R
    // failure.
    const std::optional<Matrix> eigenvalues = ReadRMatrix(folder / kEigenvalueFile, static_cast<std::size_t>(V), 1);
    if (!eigenvalues) WriteRFailure(program_, run, kEigenvalueFile);
    std::error_code ignored;
    // The script, its result and R's log are removed once the run completed, whether or not the
    // result could be read.
    for (const std::string_view file : {kEigenScript, kEigenvalueFile, std::string_view("eigen.r.Rout")}) {
        fs::remove(folder / file, ignored);
    }
    if (!eigenvalues) return false;
    // An eigenvalue R could not compute counts as 0.
    const bool dependent = std::any_of(eigenvalues->begin(), eigenvalues->end(), [](const std::vector<double>& e) {
        // The comparison is written negated, so NaN fails it and counts as dependent. An
        // eigenvalue of 3e-7, below 1e-6, counts as dependent too.
        return !(e[0] >= 1e-6);
    });
    if (!dependent) return true;
    Lines({{"*** WARNING", "*** FIGYELEM"},
           {"  - Among the input variables there is at least one that is a linear function of the others.",
            "  - Az input változók közül legalább egy a többi változó lineáris függvénye."},
           {"  - Omit these variables and repeat the analysis.", "  - Hagyj el minden ilyen változót és ismételd meg az elemzést."}});
    return false;
}

// Writes the group's scripts, fits the model in R and reads its figures.
CfaReading CfaRun::FitModel(const fs::path& folder, const CfaModel& model, int group, CfaFigures& figures) {
    const std::optional<std::string> source = SourceOwnRCode(program_, "cfa.R");
    const std::optional<std::string> pathSource = SourceOwnRCode(program_, "pathdot.R");
    if (!source || !pathSource) return CfaReading::EndRun;
    // CFA.r is rewritten for each group. Under a second-order model, this group's bifactor part is
    // appended, and the first part gets the script's opening lines.
    io::WriteResult written = WriteRFile(folder / kCfaScript, CfaScriptLines(model, settings_, group, {*source, *pathSource}));
    if (written && secondOrder_) {
        const std::vector<std::string> part =
            BifactorScriptLines(model, settings_, group, bifactorScript_.empty(), moreGroups_, {*pathSource});
        bifactorScript_.insert(bifactorScript_.end(), part.begin(), part.end());
        bifactorGroups_.push_back(group);
        written = WriteRFile(folder / kBifactorScript, bifactorScript_);
    }
    if (!WrittenForR(program_, folder, written)) return CfaReading::EndRun;

    // The result flag is cleared before the run. A missing printout sets it to 1 below.
    program_.RBridge.RResult = 0;
    const std::string sink = CfaSinkFile(group);
    const RRun run = RunRScript(program_, {.Script = folder / kCfaScript,
                                           .GroupIndex = group,
                                           .Outputs = {sink, CfaResultFile(group), CfaModIndexFile(group),
                                                       CfaDiagramFile(group).Dot}});
    // A `CheckRoutPackage` result of 2 ends the run. Other results carry on to the printout check.
    if (run.Failed != RFailure::None || CheckRoutPackage(program_, run.Log) == 2) return CfaReading::EndRun;
    // A sink below `kShortestSink` bytes means the script did not come to its printout. The report
    // points to R's report file, and the run ends.
    if (!HoldsPrintout(folder / sink)) {
        program_.RBridge.RResult = 1;
        const std::string& report = program_.RBridge.RReportPath;
        Out().Line();
        if (English()) {
            Out().Line("The R script of the analysis did not run properly.");
            Out().Line("This may be due to a missing R package or to one or more problematic variables. ");
            Out().Line("Try to drop suspicious variables and repeat the analysis.");
            Out().Line("Details about the found errors can be found in the following file: " + report);
        } else {
            Out().Line("Az elemzéshez tartozó R-szkript nem futott le normálisan,");
            Out().Line("melynek oka egy hiányzó R-csomag, esetleg egy vagy több problémás változó.");
            Out().Line("A probléma részletei kiolvashatók a következő fájlból: " + report);
        }
        return CfaReading::EndRun;
    }
    // Missing results files give `nullopt`, which `ReadCfaFigures` judges and reports itself.
    return ReadCfaFigures(program_, ReadLavaanResults(folder / CfaResultFile(group), folder / CfaModIndexFile(group)),
                          model, settings_, folder, figures);
}

// One scale per factor, the mean of its items for each case of the group with every item present,
// when asked for, the loadings allow and the table has room; else the report says why not.
void CfaRun::SaveScales(run::AnalysisRun& run, const run::ConditionalGroup& group,
                        const std::vector<std::size_t>& kept, const FactorStructure& structure,
                        const CfaFigures& figures) {
    // The list is cleared first, so a group that saves nothing never reports an earlier group's
    // scales.
    savedScales_.clear();
    if (!settings_.SaveScales) return;
    // `SmallestLoading` starts at 10, so figures without loadings never count as too small.
    const bool tooSmall = figures.SmallestLoading < kMinScaleLoading;
    const bool signsDiffer = figures.LoadingSignsDiffer;
    const bool tableFull = program_.Table.NI >= table::MaxVariables;
    const bool saving = !tooSmall && !signsDiffer;
    // The table-full note appears only when the loadings would allow saving. A loading problem is
    // reported in its own place.
    if (saving && tableFull) {
        const std::string limit = std::to_string(table::MaxVariables);
        Out().Line(program_.Text("The new scales cannot be saved since the total number of variables would be over " +
                                     limit + ".",
                                 "Az új skálák nem menthetők el, mert az összes változók száma így meghaladná a "
                                 "megengedett felső limitet (" + limit + ")."));
    }
    if (tooSmall) {
        Out().Line(program_.Text("The defined scales have not been saved because at least one factor loading in the "
                                 "initial model is too small (abs < 0.15).",
                                 "A skálákat nem mentettük el, mert legalább egy faktorsúly abszolút értéke az első "
                                 "modellben túl kicsi (< 0.15)."));
    } else if (signsDiffer) {
        Out().Line(program_.Text("The defined scales have not been saved because in at least one factor the loading "
                                 "values do not have identical signs.",
                                 "A skálákat nem mentettük el, mert legalább egy faktorban a faktorsúlyok nem azonos "
                                 "előjelűek."));
    }
    // The grouping note is written whenever groups are used, even beside another reason.
    if (moreGroups_) {
        Out().Line(program_.Text("The defined scales have not been saved because conditional grouping variable is "
                                 "specified.",
                                 "A skálákat nem mentettük el, mert feltételes csoportosító változó meg van adva."));
    }
    if (!saving || tableFull || moreGroups_) return;
    for (int f = 0; f < structure.NF(); ++f) {
        std::vector<std::string> values(static_cast<std::size_t>(program_.Table.Mx));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            // A case missing any kept item, not only the factor's own items, gets no scale value
            // and keeps an empty text.
            if (std::any_of(kept.begin(), kept.end(), [&](std::size_t j) { return row.Missing[j + 1] != 0; })) return;
            double sum = 0;
            // `i` indexes the kept items, and `kept[i] + 1` finds its slot in the case row. For
            // example, factor items {0, 2} with kept {1, 3, 4} sum slots 2 and 5.
            for (const std::size_t i : structure.Items[static_cast<std::size_t>(f)]) sum += row.Values[kept[i] + 1];
            const double mean = sum / static_cast<double>(structure.Items[static_cast<std::size_t>(f)].size());
            values[static_cast<std::size_t>(row.Row - 1)] = stats::RandomValueText(mean, program_.Frame.DecimalSep);
        });
        const std::string& name = factorNames_[static_cast<std::size_t>(f)];
        // The factor name serves as both the short and the long name. The first variable that
        // cannot be added stops the saving, and scales saved before it stay listed.
        const std::optional<int> added = run::AddRunResultVariable(program_, table::ResultVariable{name, name}, values);
        if (!added) return;
        // Records the short name the table actually gave the variable, which
        // `WriteScalesOfInitialModel` lists later.
        savedScales_.push_back(program_.Table.vnam[static_cast<std::size_t>(*added)]);
    }
}

// Joins the saved names with ", ", so the scales "A" and "B" give "A, B".
void CfaRun::WriteScalesOfInitialModel() {
    if (savedScales_.empty()) return;
    std::string names;
    for (const std::string& name : savedScales_) names += (names.empty() ? "" : ", ") + name;
    Out().Line();
    Out().Line(program_.Text("The scales defined by the factor indices were saved on the grounds of the initial "
                             "model: " + names,
                             "A faktorindexekkel definiált skálákat a kiinduló modell alapján mentettük el: " + names));
}

// The modification indices judged against the thresholds; a second-order model of two factors,
// whose first-order variances are fixed, has none to trust.
std::optional<JudgedModIndices> CfaRun::ReportModIndices(const CfaFigures& figures, const CfaModel& model,
                                                         const std::vector<CfaItem>& items,
                                                         const FactorStructure& structure, int group) {
    // A second-order model of two factors gets the note that its indices are unreliable. Without
    // that case, missing indices write nothing. Either way no indices are returned.
    const bool variancesFixed = secondOrder_ && structure.NF() == 2;
    if (!variancesFixed && !figures.ModIndices) return std::nullopt;
    Out().Line();
    if (variancesFixed) {
        WriteModIndicesUnreliable(program_);
        return std::nullopt;
    }
    // The indices are judged against the thresholds and reported. The judged result lets group 1
    // fix the added paths.
    const JudgedModIndices judged = JudgeModIndices(*figures.ModIndices, items, structure, model, settings_);
    WriteModIndexReport(program_, judged, model, settings_, group);
    return judged;
}

// ooR.txt is rewritten with every line gathered so far, so it always holds the whole summary. A
// failed write is ignored.
void CfaRun::AddToImprovedSummary(const fs::path& folder, const std::vector<std::string>& lines) {
    improvedSummary_.insert(improvedSummary_.end(), lines.begin(), lines.end());
    (void)io::WriteTextFile(folder / kImprovedSummary, improvedSummary_);
}

// CFA2.r for group 1, CFA3.r for a later group, and with a second-order model the group's part
// of CFAbifR.r.
bool CfaRun::WriteImprovedScripts(const fs::path& folder, const CfaModel& model, int group) {
    const std::optional<std::string> source = SourceOwnRCode(program_, "cfa.R");
    const std::optional<std::string> pathSource = SourceOwnRCode(program_, "pathdot.R");
    if (!source || !pathSource) return false;
    io::WriteResult written = WriteRFile(folder / ImprovedScript(group),
                                         ImprovedCfaScriptLines(model, addedPaths_, settings_, group, {*source, *pathSource}));
    if (written && secondOrder_) {
        const std::vector<std::string> part = BifactorScriptLines(model, settings_, group, improvedBifactorScript_.empty(),
                                                                  moreGroups_, {*pathSource}, &addedPaths_);
        improvedBifactorScript_.insert(improvedBifactorScript_.end(), part.begin(), part.end());
        improvedBifactorGroups_.push_back(group);
        written = WriteRFile(folder / kImprovedBifactorScript, improvedBifactorScript_);
    }
    return WrittenForR(program_, folder, written);
}

// The improved model's run that came to no printout: the report says so under the initial model's
// fit report.
void CfaRun::ImprovedRunFailed(const CfaModel& model, const CfaFigures& initial) {
    // Sets the result flag to 1 before the message, as the initial model's failure path does.
    program_.RBridge.RResult = 1;
    const std::string& report = program_.RBridge.RReportPath;
    Out().Line();
    if (English()) {
        Out().Line("The R script of the analysis of improved CFA model did not run properly. ");
        Out().Line("This may be due to one or more problematic variables. ");
        Out().Line("For details see file " + report);
    } else {
        Out().Line("A kovarianciákkal javított CFA modellhez tartozó R-szkript nem futott le normálisan,");
        Out().Line("ami egy vagy több problémás változónak köszönhető.");
        Out().Line("Részletekért lásd a " + report + " fájlt.");
    }
    WriteCfaFitReport(program_, {.Model = model, .Settings = settings_, .Initial = initial});
}

// Fits the model with the paths of group 1's modification indices added and reports both models.
// False when the run is to end.
bool CfaRun::FitImprovedModel(const fs::path& folder, const CfaModel& model, const CfaFigures& initial,
                              const JudgedModIndices& judged, int group) {
    if (!WriteImprovedScripts(folder, model, group)) return false;
    program_.RBridge.RResult = 0;
    // The sink's name is the same in every group. Its printout is copied into ooR.txt under the
    // group's number before the next group overwrites it.
    const RRun run = RunRScript(program_, {.Script = folder / ImprovedScript(group),
                                           .GroupIndex = group,
                                           .Outputs = {std::string(kImprovedSinkFile), ImprovedResultFile(group),
                                                       ImprovedModIndexFile(group), ImprovedDiagramFile(group).Dot}});
    const std::string number = program_.Text("Conditional group number: ", "Feltételes csoport sorszáma: ") +
                               std::to_string(group);
    // A printout is read only when the runner reports no failure and the sink is long enough.
    const std::optional<std::vector<std::string>> printout =
        run.Failed == RFailure::None && HoldsPrintout(folder / kImprovedSinkFile)
            ? io::ReadTextFile(folder / kImprovedSinkFile)
            : std::nullopt;
    if (!printout) {
        AddToImprovedSummary(folder, {"", number, program_.Text("Unsuccessful run", "Sikertelen futás")});
        // A Cancel is the runner's to tell.
        if (run.Failed == RFailure::Cancelled) {
            WriteCfaFitReport(program_, {.Model = model, .Settings = settings_, .Initial = initial});
        } else {
            ImprovedRunFailed(model, initial);
        }
        WriteScalesOfInitialModel();
        return false;
    }
    std::vector<std::string> summary{"", number};
    summary.insert(summary.end(), printout->begin(), printout->end());
    AddToImprovedSummary(folder, summary);

    const std::optional<LavaanResults> results =
        ReadLavaanResults(folder / ImprovedResultFile(group), folder / ImprovedModIndexFile(group));
    // A model lavaan could not fit: the initial model's report, then the failure under it.
    if (LavaanConverged(results)) {
        Out().Line();
    } else {
        WriteCfaFitReport(program_, {.Model = model, .Settings = settings_, .Initial = initial});
        DrawPathDiagrams(program_, folder, {CfaDiagramFile(group)});
    }
    CfaFigures improved;
    // Each outcome other than `Read` still tells which scales came from the initial model.
    // `NoImprovedTest` writes the initial fit report first.
    switch (ReadCfaFigures(program_, results, model, settings_, folder, improved, CfaFit::Improved)) {
        case CfaReading::EndRun:
            WriteScalesOfInitialModel();
            return false;
        case CfaReading::NextGroup:
            WriteScalesOfInitialModel();
            return true;
        case CfaReading::NoImprovedTest:
            WriteCfaFitReport(program_, {.Model = model, .Settings = settings_, .Initial = initial});
            WriteScalesOfInitialModel();
            return false;
        case CfaReading::Read:
            break;
    }
    // Set before `EndOfGroup`, so the notices list the improved model's diagram and bifactor
    // script.
    improvedFitted_ = true;
    // Without its modification indices the improved model is left out of the fit report.
    WriteCfaFitReport(program_, {.Model = model,
                                 .Settings = settings_,
                                 .Initial = initial,
                                 .Improved = improved.ModIndices ? &improved : nullptr});
    // The table writer is told whether the judged indices held foreign ones, and whether they held
    // within or between ones.
    WriteImprovedModelTables(program_, settings_, improved, judged.Foreign > 0, judged.Within + judged.Between > 0);
    DrawPathDiagrams(program_, folder, {CfaDiagramFile(group), ImprovedDiagramFile(group)});
    EndOfGroup(folder, group);
    return true;
}

}  // namespace

// Writes nothing when `writtenInGroup` already holds k. Otherwise it records k first, so a second
// call for the same group is silent.
void WriteCfaFileNotices(run::Program& program, const fs::path& folder, const CfaFileNotices& notices, int k,
                         int& writtenInGroup) {
    if (writtenInGroup == k) return;
    writtenInGroup = k;
    run::ReportWriter& out = program.Frame.OutText;
    const std::string group = std::to_string(k);
    const auto file = [&](const std::string& name) { return (folder / name).string(); };
    out.Line();
    bool diagram = false;
    const auto diagramLine = [&](const std::string& pdf, const std::string& model, std::string_view hungarian) {
        // A diagram is named only when its PDF exists. The warning about open PDFs follows only
        // when one was named.
        if (!fs::exists(folder / pdf)) return;
        out.Line(program.Text("The path diagram for model " + model + " has been saved to file " + file(pdf),
                              std::string(hungarian) + file(pdf)));
        diagram = true;
    };
    diagramLine("pathplot" + group + ".pdf", notices.RobustName,
                "A kijelölt modell faktordiagramját a következő fájlba mentettük el: ");
    if (notices.ImprovedModel) {
        diagramLine("pathplotR" + group + ".pdf", notices.RobustName + "+",
                    "A kovarianciákkal javított modell faktordiagramját a következő fájlba mentettük el: ");
    }
    if (diagram) {
        out.Line(program.Text("Do not start a new CFA analysis while a pdf plot file is open.",
                              "Ne indíts el új CFA elemzést, amíg egy QEV-R által készített pdf fájl nyitva van!"));
    }
    // The bifactor notices apply only to a second-order model.
    if (!notices.SecondOrder) return;
    // The bifactor scripts: their output, once the program has run them; else where running them
    // in R puts it.
    const auto scriptLines = [&](const std::string& script, const std::string& output, run::BilingualWord saved,
                                 run::BilingualWord seen) {
        out.Line(program.Text(saved.English, saved.Hungarian) + file(script));
        // Once the program runs the bifactor scripts, the notice names the output and R's log for
        // errors. Otherwise it tells where running the script in R will put the output.
        if (notices.BifactorRun) {
            out.Line(program.Text(seen.English, seen.Hungarian) + file(output));
            out.Line(program.Text("If this file has not been created, the cause of the error can be read out from file ",
                                  "Ha ez a fájl nem jött létre, a hiba oka ebből a fájlból olvasható ki: ") +
                     file(script + ".Rout"));
        } else {
            out.Line(program.Text("After running this script in R the output will be seen in file: ",
                                  "R-beli futtatás után az output ebben a fájlban tekinthető meg: ") +
                     file(output));
        }
    };
    scriptLines("CFAbif.r", BifactorSinkFile(k),
                {"The R-script of bifactor CFA has been saved to file ", "A bifaktoros CFA R-szkriptjét ebbe a fájlba mentettük: "},
                {"The output can be seen in file: ", "A bifaktoros CFA outputja ebben a fájlban tekinthető meg: "});
    if (notices.ImprovedModel) {
        // The improved bifactor output file is named "CFAbifR" followed by the group number, e.g.
        // "CFAbifR2.txt" for group 2.
        scriptLines("CFAbifR.r", "CFAbifR" + group + ".txt",
                    {"The R-script of bifactor CFA with improved model has been saved to file ",
                     "A kovarianciákkal javított bifaktoros CFA R-szkriptjét ide mentettük: "},
                    {"The output of this 2nd run can be seen in file: ",
                     "A javított modell bifaktoros CFA outputja ebben a fájlban tekinthető meg: "});
    }
}

// The steps capture `cfa` by reference, so `RunAnalysis` must finish before `cfa` goes out of
// scope, which holds because it is called here.
void RunCFA(run::Program& program) {
    CfaRun cfa(program);
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Confirmatory Factor Analysis (CFA)", "Konfirmatív faktorelemzés (CFA)"};
    steps.GroupLabelWidth = table::ShortLabelWidth;
    steps.Prepare = [&](run::AnalysisRun& run) { return cfa.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return cfa.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { cfa.AfterGroups(); };
    steps.Finish = [&] {
        // With no group analysed there are no group outputs to collect.
        if (cfa.LastGroup() == 0) return;
        CollectGroupROutputs(program, cfa.LastGroup());
        // Each group's outputs are collected up to the last group, then R's logs of CFA.r and
        // CFA2.r are removed.
        RemoveRWorkFiles(program, {"CFA.r.Rout", "CFA2.r.Rout"});
    };
    run::RunAnalysis(program, ConfirmatoryFactorCode, steps);
}

}  // namespace tesmora::rbridge::factor
