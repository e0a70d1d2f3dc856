/*
 * Runs exploratory factor analysis group by group. RunEFA hands one EfaRun to the analysis steps.
 * Its Prepare reads the page's settings and refuses more than kMaxEfaVariables variables. Its
 * AnalyseGroup finds each group's complete cases, drops variables without spread and writes the
 * cases to R's data file, then passes the group through the dependence check, the diagnostics and
 * the model in turn. The EfaRun keeps the positions still analysed from one group to the next, so
 * a drop in one group narrows every later group. The free functions read the settings, name the
 * extraction, and write and run each R script with the shared code and data in front.
 */
#include "rbridge/factor/ExploratoryFactors.hpp"

#include <algorithm>
#include <system_error>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/factor/EfaDiagnostics.hpp"
#include "rbridge/factor/EfaModel.hpp"
#include "rbridge/factor/FactorInputs.hpp"
#include "rbridge/factor/LoadingTables.hpp"
#include "rbridge/factor/RMatrices.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/Negligible.hpp"
#include "table/Coding.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

// The script and output of the dependence check; CheckLinearDependence deletes both itself, and
// the eigenvalue file is also among the work files removed at the end.
constexpr std::string_view kDependenceScript = "eigen.r";
constexpr std::string_view kDependenceEigenvalues = "eigen.txt";

// The work files deleted at the end of a run; the data, the scripts, the printed output of
// parallel analysis and the scree plots stay.
constexpr std::string_view kEfaWorkFiles[] = {"facorr.txt", "eigen.txt", "load.txt",   "uniq.txt",
                                              "strucm.txt", "tol.txt",   "kmo1.txt",   "m3.txt",
                                              "RMSEA.txt",  "scores.txt", "load2.txt", "EFA.r.Rout",
                                              "Rbegin.r.Rout"};

// The reference lines, written once after all groups by the AfterGroups step.
const std::vector<std::string_view> kEfaReferences = {
    "R Core Team (2023). R: A language and environment for statistical computing. R Foundation for Statistical "
    "Computing, Vienna, Austria. https://www.R-project.org/",
    "Revelle, W. (2022). psych: Procedures for psychological, psychometric, and personality research. Northwestern "
    "University, Evanston, Illinois. (R package psych)",
    "Bernaards, C. A., & Jennrich, R. I. (2005). Gradient projection algorithms and software for arbitrary rotation "
    "criteria in factor analysis. Educational and Psychological Measurement, 65(5), 676-696. (R package GPArotation)",
    "Horn, J. L. (1965). A rationale and test for the number of factors in factor analysis. Psychometrika, 30(2), "
    "179-185.",
    "Kaiser, H. F. (1974). An index of factorial simplicity. Psychometrika, 39(1), 31-36.",
    "Fabrigar, L. R., Wegener, D. T., MacCallum, R. C., & Strahan, E. J. (1999). Evaluating the use of exploratory "
    "factor analysis in psychological research. Psychological Methods, 4(3), 272-299.",
};

// A selected variable with the statistics of the complete cases of a group's first pass.
struct Candidate {
    std::size_t Position = 0;  // in the run's selection
    // Accumulated only over cases complete on every candidate, so all candidates of one pass share
    // the same N.
    RunningDescriptives Stats;
};

// Holds the state that one run shares between its Prepare and AnalyseGroup steps; RunEFA keeps it
// alive for the whole run.
class EfaRun {
public:
    explicit EfaRun(run::Program& program) : program_(program) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    void Line(std::string_view english, std::string_view hungarian) { Out().Line(program_.Text(english, hungarian)); }
    // Pairs each kept position with its variable number through the selection, and with the
    // table's short name, in the order of `kept`.
    std::vector<FactorInput> Inputs(const run::AnalysisRun& run, const std::vector<Candidate>& kept) const;
    // Drops the variables without spread in the group's complete cases, each with its notice, and
    // gives the statistics of those left.
    std::vector<Candidate> DropConstants(run::AnalysisRun& run, const run::ConditionalGroup& group, int& N);
    FactorGroup ReadCompleteCases(run::AnalysisRun& run, const run::ConditionalGroup& group);
    EfaStage CheckLinearDependence(const fs::path& folder, const FactorGroup& g, int groupIndex);

    run::Program& program_;
    // Read once in Prepare; each group works on a copy.
    EfaSettings settings_;
    std::vector<std::size_t> analysed_;  // positions in the selection still analysed
};

// The settings are read, and the method line is written, before the limit test. More than
// kMaxEfaVariables ends the run (false): with V = 401 only the two count lines follow. Otherwise
// every selected position starts out analysed.
bool EfaRun::Prepare(run::AnalysisRun& run) {
    program_.RBridge.RRunMode = 0;
    const int V = static_cast<int>(run.Selection.Analysed.size());
    settings_ = ReadEfaSettings(program_, V);
    Out().Line(program_.Text("Method of EFA: ", "EFA módszere: ") + EfaMethodName(program_, settings_.Extraction));
    Out().Line();
    if (V > kMaxEfaVariables) {
        const std::string v = std::to_string(V), limit = std::to_string(kMaxEfaVariables);
        Line("Number of selected variables: V = " + v, "A kiválasztott változók száma: V = " + v);
        Line("Since V is greater than " + limit + ", no analysis is performed.",
             "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk.");
        return false;
    }
    for (std::size_t j = 0; j < run.Selection.Analysed.size(); ++j) analysed_.push_back(j);
    program_.Message("Program starts", "Program indul", ui::MessageKind::Information);
    return true;
}

std::vector<FactorInput> EfaRun::Inputs(const run::AnalysisRun& run, const std::vector<Candidate>& kept) const {
    std::vector<FactorInput> inputs;
    for (const Candidate& c : kept) {
        const int variable = run.Selection.Analysed[c.Position];
        inputs.push_back({variable, FactorTableName(program_.Table.vnam[static_cast<std::size_t>(variable)]), c.Stats});
    }
    return inputs;
}

std::vector<Candidate> EfaRun::DropConstants(run::AnalysisRun& run, const run::ConditionalGroup& group, int& N) {
    std::vector<Candidate> candidates;
    // Every still analysed position starts with empty statistics.
    for (const std::size_t p : analysed_) candidates.push_back({p, {}});
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        for (const Candidate& c : candidates) {
            // Missing and Values are indexed one past the selection position; a case missing on
            // any candidate is skipped whole, so every candidate counts the same cases.
            if (row.Missing[c.Position + 1] != 0) return;
        }
        for (Candidate& c : candidates) c.Stats.Add(row.Values[c.Position + 1]);
    });
    // With no candidates there are no statistics to take N from, so N is 0.
    N = candidates.empty() ? 0 : candidates.front().Stats.N;
    // At most one complete case leaves no variance to judge, so nothing is dropped and analysed_
    // stays as it was; since then N <= 1 <= V or V = N = 0, AnalyseGroup stops at its N <= V test.
    if (N <= 1) return candidates;
    std::vector<Candidate> kept;
    for (const Candidate& c : candidates) {
        if (!stats::WithoutSpread(c.Stats.Variance(), c.Stats.Mean)) {
            kept.push_back(c);
            continue;
        }
        const std::string name = program_.Table.vnam[static_cast<std::size_t>(run.Selection.Analysed[c.Position])];
        Out().Line();
        Line("Variable '" + name + "' has zero variance. It will be dropped from the analysis.",
             "'" + name + "' nulla szórású változó, ezért kimarad az elemzésből.");
    }
    // analysed_ is replaced by the kept positions, so a dropped variable stays out of every later
    // group of the run.
    analysed_.clear();
    for (const Candidate& c : kept) analysed_.push_back(c.Position);
    return kept;
}

// A second pass with only the kept variables: a case is complete when none of these is missing.
// Cases lost in the first pass only to a dropped variable's missing value come back, so g.N() is
// at least the first pass's N.
FactorGroup EfaRun::ReadCompleteCases(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    std::vector<Candidate> candidates;
    for (const std::size_t p : analysed_) candidates.push_back({p, {}});
    FactorGroup g;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        for (const Candidate& c : candidates) {
            if (row.Missing[c.Position + 1] != 0) return;
        }
        // Row numbers and value rows are appended together, keeping Rows and Cases aligned by
        // case.
        g.Rows.push_back(row.Row);
        std::vector<double>& values = g.Cases.emplace_back();
        for (Candidate& c : candidates) {
            values.push_back(row.Values[c.Position + 1]);
            c.Stats.Add(values.back());
        }
    });
    // The statistics come from this pass, so they match g.Cases.
    g.Inputs = Inputs(run, candidates);
    return g;
}

// R's eigenvalues of the correlation matrix: one near 0 means that a variable is a linear
// function of the others, and the run ends.
EfaStage EfaRun::CheckLinearDependence(const fs::path& folder, const FactorGroup& g, int groupIndex) {
    // The body uses d, which RunEfaScript's preamble reads from the group's data file; the
    // eigenvalue file is the run's declared output.
    const std::optional<RRun> run = RunEfaScript(
        program_, folder, kDependenceScript,
        {"tesmora_write_matrix(eigen(cor(d), symmetric = TRUE, only.values = TRUE)$values, " +
         RString(kDependenceEigenvalues).value() + ")"},
        groupIndex, {std::string(kDependenceEigenvalues)});
    // A failed or incomplete R run ends the whole run, not only the group.
    if (!run || !RRunComplete(program_, *run)) return EfaStage::RunEnds;
    const std::optional<Matrix> eigenvalues =
        ReadRMatrix(folder / kDependenceEigenvalues, static_cast<std::size_t>(g.V()), 1);
    std::error_code ignored;
    // The script, its output and the R log are deleted whether or not the read succeeded.
    for (const fs::path& file : {folder / kDependenceScript, folder / kDependenceEigenvalues, run->Log}) {
        fs::remove(file, ignored);
    }
    if (!eigenvalues) {
        WriteRFailure(program_, *run);
        return EfaStage::RunEnds;
    }
    // What R could not compute counts as 0.
    const bool dependent = std::any_of(eigenvalues->begin(), eigenvalues->end(),
                                       [](const std::vector<double>& row) { return !(row[0] >= 1e-6); });
    // Only when every eigenvalue is at least 1e-6 does the group go on to the diagnostics.
    if (!dependent) return EfaStage::GoesOn;
    Out().Line();
    Line("*** WARNING", "*** FIGYELEM");
    Line("  - Among the input variables there is at least one that is a linear function of the others.",
         "  - Az input változók közül legalább egy a többi változó lineáris függvénye.");
    Line("  - Omit these variables and repeat the analysis.",
         "  - Hagyj el minden ilyen változót és ismételd meg az elemzést.");
    return EfaStage::RunEnds;
}

bool EfaRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // A copy, because the diagnostics and the model take the settings by reference and may set
    // FactorCount for this group; the next group starts again from the page's settings.
    EfaSettings settings = settings_;
    int N = 0;
    const std::vector<Candidate> firstPass = DropConstants(run, group, N);
    const int V = static_cast<int>(firstPass.size());
    // Example: V = 4 kept variables with N = 4 complete cases stops here, since N must exceed V. V
    // = 1 with N = 10 stops for too few varying variables. V = 0 gives N = 0 and takes the first
    // message.
    if (N <= V || V < 2) {
        ClusterGroupHeader(program_, group);
        FactorInputDescriptives(program_, Inputs(run, firstPass), N);
        if (N <= V) {
            const std::string n = std::to_string(N);
            Line("Number of cases without missing values: N = " + n, "Az érvényes esetek száma: N = " + n);
            Line("Since N is not greater than the number of variables, no analysis is performed.",
                 "Mivel N kisebb, mint " + std::to_string(V + 1) + ", nem végezhető elemzés.");
        } else {
            Line("Since less than two variables have nonzero variances no analysis is performed.",
                 "Mivel nincs két nullánál nagyobb szórású változó, elemzést nem végzünk.");
        }
        // true lets the run go on to the next group.
        return true;
    }
    const FactorGroup g = ReadCompleteCases(run, group);
    ClusterGroupHeader(program_, group);
    // g.N() is at least the first pass's N, which exceeds V >= 2, so the "too small" branch of the
    // descriptives cannot be taken here.
    FactorInputDescriptives(program_, g.Inputs, g.N());

    // Without a work folder, or when the data file cannot be written, the run ends (false).
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    if (!folder) return false;
    std::vector<std::string> names;
    // R sees the columns as V1..V<V> in the order of g.Inputs, so its results map back by
    // position.
    for (int v = 1; v <= g.V(); ++v) names.push_back("V" + std::to_string(v));
    RDataWriter data(*folder / kEfaData, names);
    for (const std::vector<double>& values : g.Cases) data.Row(values);
    if (!WrittenForR(program_, *folder, data.Commit())) return false;

    // Each stage runs only while the one before returned GoesOn; GroupEnds moves on to the next
    // group and only RunEnds stops the run.
    EfaStage stage = CheckLinearDependence(*folder, g, group.Index);
    if (stage == EfaStage::GoesOn) stage = RunEfaDiagnostics(program_, *folder, g, group.Index, settings);
    if (stage == EfaStage::GoesOn) stage = RunEfaModel(program_, *folder, g, group.Index, settings);
    return stage != EfaStage::RunEnds;
}

}  // namespace

// The count rule follows the first checked option in the order parallel, PCA eigenvalue, EFA
// eigenvalue; with none of these checked the fixed count is used.
EfaSettings ReadEfaSettings(run::Program& program, int V) {
    const RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    // The upper bound of both thresholds, at least 1 even for V = 0.
    const double largest = std::max(V, 1);
    EfaSettings settings;
    if (page.factorsByParallel.Checked) {
        settings.CountRule = EfaCountRule::Parallel;
        settings.ParallelChosen = true;
    } else if (page.factorsByComponentEigenvalue.Checked) {
        settings.CountRule = EfaCountRule::ComponentEigenvalues;
        settings.EigenThreshold = run::EditToFloat(page.componentEigenvalueLimit.Text, 0.05, 0.05, largest);
    } else if (page.factorsByFactorEigenvalue.Checked) {
        settings.CountRule = EfaCountRule::FactorEigenvalues;
        settings.EigenThreshold = run::EditToFloat(page.factorEigenvalueLimit.Text, 1.0, 0.1, largest);
    } else {
        settings.CountRule = EfaCountRule::Fixed;
        // The cap to V comes before the test below, so a count above 49 has its effect only when V
        // is at least 50.
        settings.FactorCount = std::min(run::EditToInt(page.factorNumber.Text, 3, 1, 99), std::max(V, 1));
    }
    // With no rotation option checked the rotation is None; with no extraction option checked it
    // is MinRes.
    settings.Rotation = page.factorVarimax.Checked  ? EfaRotation::Varimax
                        : page.factorPromax.Checked ? EfaRotation::Promax
                        : page.factorOblimin.Checked ? EfaRotation::Oblimin
                                                     : EfaRotation::None;
    settings.Extraction = page.maximumLikelihood.Checked ? EfaExtraction::MaximumLikelihood
                          : page.principalAxis.Checked   ? EfaExtraction::PrincipalAxis
                                                         : EfaExtraction::MinimumResidual;
    // Example: 52 with V = 60 gives 3 factors and no rotation. 52 with V = 40 was already lowered
    // to 40 and keeps the chosen rotation. Under the other rules FactorCount is still 0 here.
    if (settings.FactorCount >= 50) {
        settings.FactorCount -= 49;
        settings.Rotation = EfaRotation::None;
    }
    settings.SaveScores = page.saveFactors.Checked;
    return settings;
}

std::string EfaMethodName(const run::Program& program, EfaExtraction extraction) {
    switch (extraction) {
        case EfaExtraction::MaximumLikelihood:
            return program.Text("Maximum Likelihood (ML)", "Maximum likelihood (ML)");
        case EfaExtraction::PrincipalAxis:
            return program.Text("Principal Axis Factoring (PAF)", "Főfaktor-elemzés (PAF)");
        default:
            return program.Text("Minimum Residual (MinRes)", "Minimum reziduális (MinRes)");
    }
}

std::string_view PsychExtraction(EfaExtraction extraction) {
    switch (extraction) {
        case EfaExtraction::MaximumLikelihood:
            return "ml";
        case EfaExtraction::PrincipalAxis:
            return "pa";
        default:
            return "minres";
    }
}

// The preamble is the program's factor.R and efa.R, then d read from kEfaData, so every body may
// use d.
std::optional<RRun> RunEfaScript(run::Program& program, const fs::path& folder, std::string_view name,
                                 const std::vector<std::string>& body, int groupIndex,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<std::string_view>& optional) {
    const std::optional<std::string> factorCode = SourceOwnRCode(program, "factor.R");
    const std::optional<std::string> efaCode = SourceOwnRCode(program, "efa.R");
    // Either source missing ends with nothing before any file is written.
    if (!factorCode || !efaCode) return std::nullopt;
    std::vector<std::string> script{*factorCode, *efaCode, "d <- " + RDataWriter::ReadCall(kEfaData)};
    script.insert(script.end(), body.begin(), body.end());
    if (!WrittenForR(program, folder, WriteRFile(folder / name, script))) return std::nullopt;
    std::error_code ignored;
    // Optional outputs are deleted before the run, so a file left from an earlier group is not
    // taken for this run's result.
    for (const std::string_view file : optional) fs::remove(folder / file, ignored);
    RRun run = RunRScript(program, {.Script = folder / name, .GroupIndex = groupIndex, .Outputs = outputs});
    // Any runner failure gives nothing; a run that ended is returned for the caller to check with
    // RRunComplete.
    if (run.Failed != RFailure::None) return std::nullopt;
    return run;
}

bool PsychResultWritten(run::Program& program, const RRun& run, const std::vector<fs::path>& files) {
    // A file counts as missing when its size is 0 or cannot be read; on an error file_size returns
    // a nonzero value, so the error flag is tested too.
    const bool missing = std::any_of(files.begin(), files.end(), [](const fs::path& file) {
        std::error_code error;
        return fs::file_size(file, error) == 0 || error;
    });
    if (missing) {
        program.Frame.OutText.Line();
        program.Frame.OutText.Line(
            program.Text("R package psych is not properly installed. Explorative factor analysis (EFA) cannot be "
                         "performed.",
                         "A psych nevű R-csomag nincs rendesen installálva, ezért feltáró faktorelemzés (EFA) nem "
                         "végezhető."));
    }
    // The result is RRunComplete's alone; a missing file only adds the psych line before it.
    return RRunComplete(program, run);
}

void RunEFA(run::Program& program) {
    // The steps capture efa and program by reference; both outlive RunAnalysis, which is called
    // within this scope.
    EfaRun efa(program);
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Exploratory Factor Analysis (EFA)", "Feltáró faktoranalízis (EFA)"};
    steps.GroupLabelWidth = table::ShortLabelWidth;
    steps.Prepare = [&](run::AnalysisRun& run) { return efa.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return efa.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { WriteFactorReferences(program, kEfaReferences); };
    steps.Finish = [&program] { RemoveRWorkFiles(program, {std::begin(kEfaWorkFiles), std::end(kEfaWorkFiles)}); };
    run::RunAnalysis(program, ExploratoryFactorCode, steps);
}

}  // namespace tesmora::rbridge::factor
