/*
 * Runs the principal component analysis for each conditional group. RunPCA wires a PcaRun's
 * Prepare, AnalyseGroup and AfterGroups into the run steps and removes R's work files when the run
 * finishes. For each group, the complete cases are read and inputs without spread are dropped. R
 * then computes the eigenvalues and eigenvectors of the inputs' correlation matrix, together with
 * reliability and extreme-case distances when asked, all in one script. The program turns the kept
 * eigenvectors into scores and loadings. With two or more kept components and a rotation chosen,
 * RotateComponents finishes the group; otherwise the unrotated sorted table and scores are written
 * here.
 */
#include "rbridge/factor/PcaExtremeCases.hpp"
#include "rbridge/factor/PcaReliability.hpp"
#include "rbridge/factor/PcaRotation.hpp"
#include "rbridge/factor/PrincipalComponents.hpp"
#include "run/DialogValues.hpp"
#include "run/ReportTexts.hpp"

#include <cmath>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/RandomDraws.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

// The rotation script reads this same file name, so it must keep the current group's data.
constexpr std::string_view kPcaData = "tmpdat.txt";
constexpr std::string_view kPcaScript = "PCA.r";
constexpr std::string_view kEigenvalues = "eigen.txt";
constexpr std::string_view kEigenvectors = "vector.txt";

const std::vector<std::string_view> kPcaReferences = {
    "R Core Team (2023). R: A language and environment for statistical computing. R Foundation for Statistical "
    "Computing, Vienna, Austria. https://www.R-project.org/",
    "Fox, J., & Weisberg, S. (2019). An R companion to applied regression (3rd ed.). Thousand Oaks, CA: Sage. (R "
    "package car)",
    "Kelley, K. (2007). Methods for the behavioral, educational, and social sciences: An R package. Behavior Research "
    "Methods, 39(4), 979-984. (R package MBESS)",
    "Revelle, W. (2022). psych: Procedures for psychological, psychometric, and personality research. Northwestern "
    "University, Evanston, Illinois. (R package psych)",
    "Rosseel, Y. (2012). lavaan: An R package for structural equation modeling. Journal of Statistical Software, "
    "48(2), 1-36.",
    "Tabachnick, B. G., & Fidell, L. S. (2013). Using multivariate statistics (6th ed.). Boston: Pearson.",
};
constexpr run::BilingualWord kPcaProgramReference{
    "Tesmora: a desktop statistics program whose principal component analysis is computed by R through the "
    "program's own R code.",
    "Tesmora: asztali statisztikai program, amelynek főkomponens-elemzését az R számolja a program saját R-kódjával."};

// The group's complete cases and the inputs that spread in them.
FactorGroup ReadFactorGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const table::TableState& table = run.Program().Table;
    const std::vector<int>& selected = run.Selection.Analysed;
    const int all = static_cast<int>(selected.size());
    std::vector<FactorInput> inputs;
    for (const int col : selected) inputs.push_back({col, FactorTableName(table.vnam[static_cast<std::size_t>(col)]), {}});
    FactorGroup g;
    Matrix values;  // the complete cases' values of all inputs
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        if (!IsCompleteCase(row.Missing, all)) return;
        g.Rows.push_back(row.Row);
        values.emplace_back(row.Values.begin() + 1, row.Values.begin() + 1 + all);
        for (int j = 0; j < all; ++j) inputs[static_cast<std::size_t>(j)].Stats.Add(row.Values[static_cast<std::size_t>(j + 1)]);
    });
    std::vector<std::size_t> kept;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        const RunningDescriptives& s = inputs[j].Stats;
        // An input is kept only with at least two cases and a spread that WithoutSpread does not
        // reject.
        if (s.N > 1 && !stats::WithoutSpread(s.Variance(), s.Mean)) kept.push_back(j);
    }
    for (const std::size_t j : kept) g.Inputs.push_back(inputs[j]);
    // The kept columns move forward in each case's own values (kept[i] >= i).
    for (std::vector<double>& x : values) {
        // For example, kept {0, 2, 3} gives x[1] = x[2] and then x[2] = x[3]. Each source is read
        // before it is overwritten.
        for (std::size_t i = 0; i < kept.size(); ++i) x[i] = x[kept[i]];
        x.resize(kept.size());
    }
    g.Cases = std::move(values);
    return g;
}

// Each weight is an eigenvector entry divided by the square root of its eigenvalue; for example,
// entry 0.5 with eigenvalue 4 gives 0.25. An eigenvalue at or below 1e-8 leaves the entry as it
// is, to avoid dividing by almost zero. Scores are the sums of g.Z times the weights. Loadings are
// the sums of g.Z times the scores over the cases, divided by N - 1.
Components ComputeComponents(const FactorGroup& g, const std::vector<double>& eigenvalues, const Matrix& vectors,
                             int k) {
    const auto V = static_cast<std::size_t>(g.V());
    const auto K = static_cast<std::size_t>(k);
    Matrix W(V, std::vector<double>(K));
    for (std::size_t v = 0; v < V; ++v) {
        for (std::size_t j = 0; j < K; ++j) {
            W[v][j] = eigenvalues[j] > 1e-8 ? vectors[v][j] / std::sqrt(eigenvalues[j]) : vectors[v][j];
        }
    }
    Components c;
    c.Loadings.assign(V, std::vector<double>(K));
    std::vector<double> z(V);
    for (std::size_t n = 0; n < g.Cases.size(); ++n) {
        for (std::size_t v = 0; v < V; ++v) z[v] = g.Z(n, v);
        std::vector<double>& score = c.Scores.emplace_back(K);
        for (std::size_t j = 0; j < K; ++j) {
            for (std::size_t v = 0; v < V; ++v) score[j] += z[v] * W[v][j];
        }
        for (std::size_t v = 0; v < V; ++v) {
            for (std::size_t j = 0; j < K; ++j) c.Loadings[v][j] += z[v] * score[j];
        }
    }
    for (std::vector<double>& row : c.Loadings) {
        for (double& l : row) l /= g.N() - 1;
    }
    return c;
}

// Keeps the settings Prepare reads once and uses them for every group.
class PcaRun {
public:
    explicit PcaRun(run::Program& program) : program_(program) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    void AfterGroups();
    // The last group analysed; 0 before the first.
    int LastGroup() const { return lastGroup_; }

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    void Lines(std::initializer_list<std::pair<std::string, std::string>> lines);
    bool RunR(const FactorGroup& g, const run::ConditionalGroup& group, std::vector<double>& eigenvalues,
              Matrix& vectors);
    bool RanDeveloperScript();
    // Says that the file of R's results could not be read; false.
    bool ResultsUnreadable(const RRun& run, std::string_view file);
    void WriteLoadingHeader(int k);
    void WriteLoadingTable(const FactorGroup& g, const Matrix& loadings);
    void WriteSortedLoadingTable(const FactorGroup& g, const Matrix& loadings);

    run::Program& program_;
    PcaSettings settings_;
    int lastGroup_ = 0;
};

void PcaRun::Lines(std::initializer_list<std::pair<std::string, std::string>> lines) {
    for (const auto& [english, hungarian] : lines) Out().Line(program_.Text(english, hungarian));
}

bool PcaRun::ResultsUnreadable(const RRun& run, std::string_view file) {
    WriteRFailure(program_, run, file);
    return false;
}

// The developer switch: a file Rfuttat.txt beginning with "1" in the program's private work
// folder runs the script Rscript.r there in place of the analysis. True when it did.
bool PcaRun::RanDeveloperScript() {
    const fs::path base = program_.Frame.BaseDir;
    const std::optional<std::string> flag = io::ReadFileBytes(base / "Rfuttat.txt");
    if (!flag || !flag->starts_with("1")) return false;
    const fs::path script = base / "Rscript.r";
    // The run mode is set only for the developer script and reset afterwards. The result is true
    // even when R failed, so the analysis does not run.
    program_.RBridge.RRunMode = kProbeRunMode;
    const RRun run = RunRScript(program_, {.Script = script});
    program_.RBridge.RRunMode = 0;
    if (run.Failed != RFailure::None) return true;
    Out().Line();
    Out().Line("*** R script in file " + script.string() + " has been successfully run.");
    Out().Line("*** Results can be seen in file " + script.string() + ".Rout");
    return true;
}

bool PcaRun::Prepare(run::AnalysisRun& run) {
    program_.RBridge.RRunMode = 0;
    // A developer script run ends the whole run, as does a selection above the variable limit.
    if (RanDeveloperScript()) return false;
    const int V = static_cast<int>(run.Selection.Analysed.size());
    if (V > kMaxPcaVariables) {
        const std::string v = std::to_string(V), limit = std::to_string(kMaxPcaVariables);
        Lines({{"Number of selected variables: V = " + v, "A kiválasztott változók száma: V = " + v},
               {"Since V is greater than " + limit + ", no analysis is performed.",
                "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."}});
        return false;
    }
    settings_ = ReadPcaSettings(program_, V);
    program_.Message("Program starts", "Program indul", ui::MessageKind::Information);
    return true;
}

bool PcaRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // This is set before any early return, so Finish collects outputs up to this group even when
    // the group was skipped.
    lastGroup_ = group.Index;
    const FactorGroup g = ReadFactorGroup(run, group);
    ClusterGroupHeader(program_, group);
    // Needs N > V and at least two inputs with spread; for example, 5 inputs and 5 complete cases
    // give no analysis. Returning true lets the other groups go on.
    if (g.N() <= g.V() || g.V() < 2) {
        FactorInputDescriptives(program_, g.Inputs, g.N());
        if (g.N() <= g.V()) {
            const std::string n = std::to_string(g.N());
            Lines({{"Number of cases without missing values: N = " + n, "Az érvényes esetek száma: N = " + n},
                   {"Since N is not greater than the number of variables, no analysis is performed.",
                    "Mivel N kisebb, mint " + std::to_string(g.V() + 1) + ", nem végezhető elemzés."}});
        } else {
            Lines({{"Since less than two variables have nonzero variances no analysis is performed.",
                    "Mivel nincs 2 nem nulla szórású változó, elemzést nem végzünk."}});
        }
        return true;
    }
    FactorInputDescriptives(program_, g.Inputs, g.N());

    std::vector<double> eigenvalues;
    Matrix vectors;
    if (!RunR(g, group, eigenvalues, vectors)) return false;
    WriteComponentEigenvalues(program_, eigenvalues);
    const int k = RetainedCount(eigenvalues, settings_);
    // This happens when no eigenvalue exceeds the threshold.
    if (k == 0) {
        Out().Line();
        Lines({{"No eigenvalue exceeds the threshold, so there is no component to keep.",
                "Egyetlen sajátérték sem nagyobb a küszöbnél, így nincs megtartható komponens."}});
        return true;
    }
    // R's eigen returns eigenvalues in decreasing order, so the first k columns belong to the
    // largest k eigenvalues.
    for (std::vector<double>& row : vectors) row.resize(static_cast<std::size_t>(k));
    // Signs are fixed before the scores and loadings are built, so both inherit them.
    FixComponentSigns(vectors);
    const Components components = ComputeComponents(g, eigenvalues, vectors, k);
    WriteLoadingTable(g, components.Loadings);
    // The rotation's result ends the group, and the unrotated sorted table and scores below are
    // skipped.
    if (k >= 2 && settings_.Rotation != PcaRotation::None) return RotateComponents(program_, settings_, g, components, group.Index);
    WriteSortedLoadingTable(g, components.Loadings);
    if (settings_.SaveScores) {
        SaveComponentScores(program_, g, components.Scores, {{"PComp", "Fkomp"}, {"Principal component ", "Főkomponens_"}},
                            settings_.FixedCount);
    }
    return true;
}

// Writes the group's data and script, runs R and reads the eigenvalues and eigenvectors; false
// when the run ends here (R's failure told).
bool PcaRun::RunR(const FactorGroup& g, const run::ConditionalGroup& group, std::vector<double>& eigenvalues,
                  Matrix& vectors) {
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    if (!folder) return false;
    const std::optional<std::string> source = SourceOwnRCode(program_, "factor.R");
    if (!source) return false;
    // The first column holds the case row numbers and is followed by V1 to Vn; the script drops it
    // again through dat[-1].
    std::vector<std::string> names{"Row"};
    for (int v = 1; v <= g.V(); ++v) names.push_back("V" + std::to_string(v));
    RDataWriter data(*folder / kPcaData, names);
    std::vector<double> line(static_cast<std::size_t>(g.V()) + 1);
    for (std::size_t c = 0; c < g.Cases.size(); ++c) {
        line[0] = g.Rows[c];
        std::copy(g.Cases[c].begin(), g.Cases[c].end(), line.begin() + 1);
        data.Row(line);
    }
    // The data are read and d is built before factor.R is sourced. The reliability and
    // extreme-case lines appended below use the same d.
    std::vector<std::string> script{
        "dat <- " + RDataWriter::ReadCall(kPcaData),
        "d <- dat[-1]",
        *source,
        "e <- eigen(cor(d), symmetric = TRUE)",
        "tesmora_write_matrix(e$values, " + RString(kEigenvalues).value() + ")",
        "tesmora_write_matrix(e$vectors, " + RString(kEigenvectors).value() + ")",
    };
    std::vector<std::string> outputs{std::string(kEigenvalues), std::string(kEigenvectors)};
    if (settings_.Reliability) {
        const std::vector<std::string> reliability = ReliabilityLines(group.Index);
        script.insert(script.end(), reliability.begin(), reliability.end());
        outputs.push_back(ReliabilitySink(group.Index));
    }
    if (settings_.ExtremeCases) {
        const std::vector<std::string> extremes = ExtremeCaseLines();
        script.insert(script.end(), extremes.begin(), extremes.end());
        outputs.emplace_back(kDistancesFile);
    }
    io::WriteResult written = data.Commit();
    if (written) written = WriteRFile(*folder / kPcaScript, script);
    if (!WrittenForR(program_, *folder, written)) return false;
    const RRun run = RunRScript(program_, {.Script = *folder / kPcaScript,
                                           .GroupIndex = group.Index,
                                           .Outputs = outputs});
    if (run.Failed != RFailure::None) return false;
    // An error of MASS stops R after the eigenvalues and the reliability are written: the group
    // goes on without the extreme cases.
    const int packageCode = CheckRoutPackage(program_, run.Log);
    // A package code of 2 ends the run. A code of 22 or more counts as a MASS failure only when
    // extreme cases were asked for.
    if (packageCode == 2) return false;
    const bool massFailed = settings_.ExtremeCases && packageCode >= 22;
    // The completeness check is skipped after a MASS failure, because R stopped before writing the
    // distances.
    if (!massFailed && !RRunComplete(program_, run)) return false;
    const auto V = static_cast<std::size_t>(g.V());
    const std::optional<Matrix> values = ReadRMatrix(*folder / kEigenvalues, V, 1);
    const std::optional<Matrix> read = ReadRMatrix(*folder / kEigenvectors, V, V);
    if (!values || !read) return ResultsUnreadable(run, !values ? kEigenvalues : kEigenvectors);
    for (const std::vector<double>& row : *values) eigenvalues.push_back(row[0]);
    vectors = *read;
    // When the sink does not hold the measures, WriteReliability has already said so and the run
    // ends.
    if (settings_.Reliability && !WriteReliability(program_, *folder / ReliabilitySink(group.Index))) return false;
    if (!settings_.ExtremeCases) return true;
    // The last eigenvalue below about 0.0001: the inputs are nearly collinear.
    const bool nearSingular =
        std::accumulate(eigenvalues.begin(), eigenvalues.end() - 1, 0.0) > static_cast<double>(V) - 0.0001;
    if (massFailed) {
        WriteMassFailure(program_, packageCode, nearSingular);
        return true;
    }
    // One distance per complete case of the group.
    const std::optional<Matrix> distances = ReadRMatrix(*folder / kDistancesFile, static_cast<std::size_t>(g.N()), 1);
    if (!distances) return ResultsUnreadable(run, kDistancesFile);
    std::vector<double> d;
    for (const std::vector<double>& row : *distances) d.push_back(row[0]);
    WriteExtremeCases(program_, g, d, settings_.ThresholdMultiplier, settings_.SaveExtremity);
    return true;

}

void PcaRun::WriteLoadingHeader(int k) {
    Out().Write(program_.Text("Index\tVariable      ", "Index\tVáltozó      "));
    for (int j = 1; j <= k; ++j) Out().Cell(program_.Text("PComp", "Fkomp") + std::to_string(j));
    Out().EndLine();
}

void PcaRun::WriteLoadingTable(const FactorGroup& g, const Matrix& loadings) {
    const int k = loadings.empty() ? 0 : static_cast<int>(loadings.front().size());
    Out().Line();
    Out().Line(program_.Text("Matrix of Principal Component Loadings (correlations between variables and components)",
                             "Főkomponenssúlyok mátrixa (korrelációk a változók és a főkomponensek között)"));
    WriteLoadingHeader(k);
    for (std::size_t v = 0; v < loadings.size(); ++v) {
        Out().Write(run::RightAligned(g.Inputs[v].Variable, 3));
        Out().Cell(run::PadName(g.Inputs[v].Name));
        WriteLoadingCells(Out(), loadings[v], 0);
        Out().EndLine();
    }
}

void PcaRun::WriteSortedLoadingTable(const FactorGroup& g, const Matrix& loadings) {
    const int k = loadings.empty() ? 0 : static_cast<int>(loadings.front().size());
    Out().Line();
    Lines({{"Matrix of Principal Component Loadings", "Főkomponenssúlyok mátrixa"},
           {"(rows are sorted according to component loadings, and loadings under 0.2 are not presented)",
            "(a változók a főkomponenssúlyok szerint rendezve vannak, a 0,2-nél kisebb súlyok helyét üresen hagytuk)"}});
    WriteLoadingHeader(k);
    for (const std::size_t v : SortedLoadingOrder(loadings)) {
        Out().Write(run::RightAligned(g.Inputs[v].Variable, 3));
        Out().Cell(run::PadName(g.Inputs[v].Name));
        WriteLoadingCells(Out(), loadings[v], kLoadingDisplayThreshold);
        Out().EndLine();
    }
}

void PcaRun::AfterGroups() { WriteFactorReferences(program_, kPcaReferences, kPcaProgramReference); }

}  // namespace

// A fixed count is taken from 1 to 99 (default 3) and capped at V. Otherwise the eigenvalue
// threshold is taken from 0.1 to V (default 1). When several rotation boxes are checked, the later
// checks win.
PcaSettings ReadPcaSettings(run::Program& program, int V) {
    const RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    PcaSettings settings;
    if (page.componentsByNumber.Checked) {
        settings.FixedCount = std::min(run::EditToInt(page.componentNumber.Text, 3, 1, 99), std::max(V, 1));
    } else {
        settings.EigenThreshold = run::EditToFloat(page.componentEigenvalue.Text, 1.0, 0.1, std::max(V, 1));
    }
    if (page.componentVarimax.Checked) settings.Rotation = PcaRotation::Varimax;
    if (page.componentPromax.Checked) settings.Rotation = PcaRotation::Promax;
    if (page.componentOblimin.Checked) settings.Rotation = PcaRotation::Oblimin;
    // A count above 49 selects count - 49 components without rotation; for example, 52 gives 3.
    // This can happen only when V is 50 or more, because of the cap above.
    if (settings.FixedCount > 49) {
        settings.FixedCount -= 49;
        settings.Rotation = PcaRotation::None;
    }
    settings.SquareVarimax = settings.Rotation == PcaRotation::Varimax && V >= 3 && V <= 10 && settings.FixedCount == V;
    settings.SaveScores = page.saveComponents.Checked;
    settings.Reliability = page.reliability.Checked;
    settings.ExtremeCases = page.extremeCases.Checked;
    settings.SaveExtremity = settings.ExtremeCases && page.saveExtremity.Checked;
    // The multiplier is taken from 0.5 to 2.0, with a default of 1.
    settings.ThresholdMultiplier = run::EditToFloat(page.extremityMultiplier.Text, 1.0, 0.5, 2.0);
    return settings;
}

// A fixed count is capped by the number of eigenvalues whose share of V is above 1e-8 percent.
// Without a fixed count, the eigenvalues above the threshold are counted. For example, eigenvalues
// 2.1, 1.3, 0.4 and 0.2 with threshold 1 give 2.
int RetainedCount(const std::vector<double>& eigenvalues, const PcaSettings& settings) {
    int nonzero = 0, above = 0;
    const auto V = static_cast<double>(eigenvalues.size());
    for (const double ev : eigenvalues) {
        if (100 * ev / V > 1e-8) ++nonzero;
        if (ev > settings.EigenThreshold) ++above;
    }
    if (nonzero < settings.FixedCount) return nonzero;
    return settings.FixedCount > 0 ? settings.FixedCount : above;
}

// Entries below 1e-8 count as negative, zeros included. A column is turned when such entries make
// up more than half of it; for example, (-0.6, -0.5, 0.6) has 2 of 3 and is turned.
void FixComponentSigns(Matrix& vectors) {
    if (vectors.empty()) return;
    for (std::size_t j = 0; j < vectors.front().size(); ++j) {
        std::size_t negative = 0;
        for (const std::vector<double>& row : vectors) negative += row[j] < 1e-8 ? 1 : 0;
        if (2 * negative <= vectors.size()) continue;
        for (std::vector<double>& row : vectors) row[j] = -row[j];
    }
}

void RunPCA(run::Program& program) {
    const RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    PcaRun pca(program);
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Principal Component Analysis (PCA)", "Főkomponens-analízis (FKA)"};
    steps.GroupLabelWidth = table::ShortLabelWidth;
    steps.Prepare = [&](run::AnalysisRun& run) { return pca.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return pca.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { pca.AfterGroups(); };
    steps.Finish = [&] {
        // R's per-group outputs are collected only when reliability was asked for and at least one
        // group was reached.
        if (page.reliability.Checked && pca.LastGroup() > 0) CollectGroupROutputs(program, pca.LastGroup());
        // tmpdat.txt and PCA.r are not listed, so they stay in the work folder.
        std::vector<fs::path> files{kEigenvalues, kEigenvectors, kDistancesFile, "PCA.r.Rout"};
        files.insert(files.end(), RotationWorkFiles().begin(), RotationWorkFiles().end());
        RemoveRWorkFiles(program, files);
    };
    run::RunAnalysis(program, PrincipalComponentsCode, steps);
}

}  // namespace tesmora::rbridge::factor
