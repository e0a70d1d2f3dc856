/*
 * Fits the group's factor model with psych::fa and reports it. Script builds the R commands: an
 * unrotated fit, then a rotated refit with the same settings, each followed by writes to files.
 * Run reads these back with fixed shapes. It then writes the unrotated loadings with explained
 * variance and stops the group on a negative uniqueness. After that come the fit figures, the
 * rotated and sorted loadings, and, for oblique rotations, the factor correlations and structure
 * matrix. It relies on settings_.FactorCount having been set by the diagnostics stage.
 */
#include "rbridge/factor/EfaModel.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kModelScript = "EFA.r";
constexpr std::string_view kLoadingsUnrotated = "load.txt";
constexpr std::string_view kUniquenesses = "uniq.txt";
constexpr std::string_view kRotatedLoadings = "load2.txt";
constexpr std::string_view kScores = "scores.txt";
constexpr std::string_view kFit = "m3.txt";
constexpr std::string_view kRmsea = "RMSEA.txt";
constexpr std::string_view kFactorCorrelations = "facorr.txt";
constexpr std::string_view kStructureMatrix = "strucm.txt";

// The fit figures of the last fitted model, NaN where psych gave none.
struct ModelFit {
    double C = 0, C0 = 0, df = 0, df0 = 0, RMSR = 0, p = 0, TLI = 0;
    double RMSEA = 0, Lower = 0, Upper = 0;
};

class Model {
public:
    Model(run::Program& program, const fs::path& folder, const FactorGroup& g, EfaSettings& settings)
        : program_(program), folder_(folder), g_(g), settings_(settings) {}

    EfaStage Run(int groupIndex);

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    void Line(std::string_view english, std::string_view hungarian) { Out().Line(program_.Text(english, hungarian)); }
    // Only these two rotations give pa$Phi, so only they produce factor correlations and a
    // structure matrix.
    bool Oblique() const { return settings_.Rotation == EfaRotation::Promax || settings_.Rotation == EfaRotation::Oblimin; }
    std::vector<std::string> Script() const;
    std::string Factor() const { return program_.Text("Factor", "Faktor"); }
    void WriteHeader(bool uniqueness, bool longName);
    // The rows of a loading matrix, with the uniqueness and communality columns when given.
    void WriteRows(const Matrix& loadings, const std::vector<double>* uniquenesses);
    void WriteFit(const ModelFit& fit);
    void WriteSorted(const Matrix& loadings);
    void WriteFactorCorrelations(const Matrix& phi);

    run::Program& program_;
    const fs::path& folder_;
    const FactorGroup& g_;
    EfaSettings& settings_;
};

// pa is reassigned by the rotated refit, so scores, fit figures and Phi come from the rotated
// model when there is one. The uniquenesses are written after the unrotated fit. With 3 factors
// the first command reads pa <- psych::fa(d, 3, SMC = TRUE, fm = ..., max.iter = 100, rotate =
// "none").
std::vector<std::string> Model::Script() const {
    const std::string fit = "pa <- psych::fa(d, " + std::to_string(settings_.FactorCount) + ", SMC = TRUE, fm = " +
                            Quoted(PsychExtraction(settings_.Extraction)) + ", max.iter = 100, rotate = ";
    std::vector<std::string> script{fit + "\"none\")",
                                    "tesmora_write_matrix(pa$loadings, " + Quoted(kLoadingsUnrotated) + ")",
                                    "tesmora_write_matrix(pa$uniquenesses, " + Quoted(kUniquenesses) + ")"};
    if (settings_.Rotation != EfaRotation::None) {
        const std::string_view rotation = settings_.Rotation == EfaRotation::Varimax  ? "varimax"
                                          : settings_.Rotation == EfaRotation::Promax ? "promax"
                                                                                      : "oblimin";
        script.push_back(fit + Quoted(rotation) + ")");
        script.push_back("tesmora_write_matrix(pa$loadings, " + Quoted(kRotatedLoadings) + ")");
    }
    script.push_back("tesmora_write_matrix(pa$scores, " + Quoted(kScores) + ")");
    script.emplace_back("tesmora_efa_fit(pa)");
    if (Oblique()) {
        script.push_back("tesmora_write_matrix(pa$Phi, " + Quoted(kFactorCorrelations) + ")");
        // The structure matrix is the pattern loadings times the factor correlations.
        script.push_back("tesmora_write_matrix(pa$loadings %*% pa$Phi, " + Quoted(kStructureMatrix) + ")");
    }
    return script;
}

// One column per factor. Uniqueness and communality are optional, and the long-name column is used
// only by the sorted table.
void Model::WriteHeader(bool uniqueness, bool longName) {
    Out().Write(program_.Text("Index\tVariable      ", "Index\tVáltozó      "));
    for (int j = 1; j <= settings_.FactorCount; ++j) Out().Cell(Factor() + std::to_string(j));
    if (uniqueness) {
        Out().Cell(program_.Text("Uniqueness", "Unicitás"));
        Out().Cell(program_.Text("Communality", "Kommunalitás"));
    }
    if (longName) Out().Cell(program_.Text("Long name", "Hosszú név"));
    Out().EndLine();
}

// Rows match g_.Inputs by index. The cut passed is 0 here, where WriteSorted passes
// kEfaLoadingCut. Communality is derived as 1 - uniqueness, for example 0.35 gives 0.650.
void Model::WriteRows(const Matrix& loadings, const std::vector<double>* uniquenesses) {
    for (std::size_t i = 0; i < loadings.size(); ++i) {
        Out().Write(run::RightAligned(g_.Inputs[i].Variable, 3));
        Out().Cell(run::PadName(g_.Inputs[i].Name));
        WriteLoadingCells(Out(), loadings[i], 0);
        if (uniquenesses) {
            Out().Cell(Fixed((*uniquenesses)[i], 3));
            Out().Cell(Fixed(1 - (*uniquenesses)[i], 3));
        }
        Out().EndLine();
    }
}

// The chi-square test appears only with positive df, and df is rounded to a whole number. The
// RMSEA line needs all three of its figures finite. CFI and TLI are skipped when NaN, and RMSR is
// always printed.
void Model::WriteFit(const ModelFit& fit) {
    Out().Line();
    if (fit.df > 0) {
        const std::string c = Fixed(fit.C, 3), df = std::to_string(std::lround(fit.df)), p = Fixed(fit.p, 4);
        Line("Test of model fit via chi-square statistic C", "Modellilleszkedés tesztelése khi-négyzet-próbával");
        Line("C = " + c + ", df = " + df + ", p = " + p, "Khi^2 = " + c + ", f = " + df + ", p = " + p);
    } else {
        Line("The factor model cannot be tested because the df of the chi-square statistic is zero.",
             "A faktormodell nem tesztelhető, mert a khi-négyzet statisztika f szabadságfoka nulla.");
    }
    Out().Line();
    Line("Some adequacy measures of the explored model", "A feltárt modell néhány kiszámítható adekvációs mutatója");
    if (std::isfinite(fit.RMSEA) && std::isfinite(fit.Lower) && std::isfinite(fit.Upper)) {
        Out().Line("RMSEA =\t" + Fixed(fit.RMSEA, 3) + "\t\t" + program_.Text("CI_90 for RMSEA: (", "CI_90 RMSEA elméleti értékére: (") +
                   Fixed(fit.Lower, 3) + "; " + Fixed(fit.Upper, 3) + ")");
    }
    Out().Line("RMSR =\t" + Fixed(fit.RMSR, 3) + "\t\t" +
               program_.Text("Root Mean Square of Residuals", "A reziduumok négyzetes átlagának gyöke"));
    const double cfi = ComparativeFitIndex(fit.C, fit.df, fit.C0, fit.df0);
    if (std::isfinite(cfi)) {
        Out().Line("CFI =\t" + Fixed(cfi, 3) + "\t\t" +
                   program_.Text("Comparative Fit Index", "Összehasonlító illeszkedési mutató"));
    }
    if (std::isfinite(fit.TLI)) {
        Out().Line("TLI =\t" + Fixed(fit.TLI, 3) + "\t\t" +
                   program_.Text("Tucker-Lewis Index", "Tucker-Lewis-féle mutató"));
    }
}

// Called only for rotated models, so the default branch covers Oblimin alone. Rows come in
// SortedLoadingOrder. The long name is looked up by the variable's column index and left blank
// when that index is past vnamlong.
void Model::WriteSorted(const Matrix& loadings) {
    Out().Line();
    switch (settings_.Rotation) {
        case EfaRotation::Varimax:
            Line("Sorted Rotated Factor Matrix (Varimax rotation)",
                 "Varimax ortogonális forgatás utáni rendezett faktorsúly-mátrix");
            break;
        case EfaRotation::Promax:
            Line("Sorted Rotated Factor Matrix (Promax rotation)",
                 "Promax ferde forgatás utáni rendezett faktorsúly-mátrix / Mintázatmátrix");
            break;
        default:
            Line("Sorted Rotated Factor Matrix (Oblimin rotation)",
                 "Oblimin ferde forgatás utáni rendezett faktorsúly-mátrix / Mintázatmátrix");
    }
    Line("(Rows are sorted according to factor loadings; loadings under 0.2 are not presented.)",
         "(A változók a faktorsúlyok szerint rendezve vannak; a 0,2-nél kisebb súlyok helyét üresen hagytuk.)");
    WriteHeader(false, true);
    const table::TableState& table = program_.Table;
    for (const std::size_t i : SortedLoadingOrder(loadings)) {
        const auto col = static_cast<std::size_t>(g_.Inputs[i].Variable);
        Out().Write(run::RightAligned(g_.Inputs[i].Variable, 3));
        Out().Cell(run::PadName(g_.Inputs[i].Name));
        WriteLoadingCells(Out(), loadings[i], kEfaLoadingCut);
        Out().Cell(col < table.vnamlong.size() ? table.vnamlong[col] : std::string());
        Out().EndLine();
    }
}

// phi is k×k. The header starts with a tab so that factor names line up above the value columns.
void Model::WriteFactorCorrelations(const Matrix& phi) {
    Out().Line();
    Line("Correlation Matrix of Rotated Latent Factors", "A forgatott látens faktorok korrelációs mátrixa");
    std::string header;
    for (std::size_t j = 1; j <= phi.size(); ++j) header += "\t" + Factor() + std::to_string(j);
    Out().Line(header);
    for (std::size_t i = 0; i < phi.size(); ++i) {
        std::string line = Factor() + std::to_string(i + 1);
        for (const double r : phi[i]) line += "\t" + Fixed(r, 3);
        Out().Line(line);
    }
}

EfaStage Model::Run(int groupIndex) {
    // A single factor is never rotated.
    if (settings_.FactorCount <= 1) settings_.Rotation = EfaRotation::None;
    const bool rotated = settings_.Rotation != EfaRotation::None;
    // Every file the script is expected to leave; the rotated and oblique ones are added only when
    // that script writes them.
    std::vector<std::string> outputs{std::string(kLoadingsUnrotated), std::string(kUniquenesses), std::string(kScores),
                                     std::string(kFit), std::string(kRmsea)};
    if (rotated) outputs.emplace_back(kRotatedLoadings);
    if (Oblique()) {
        outputs.emplace_back(kFactorCorrelations);
        outputs.emplace_back(kStructureMatrix);
    }
    const std::optional<RRun> run = RunEfaScript(program_, folder_, kModelScript, Script(), groupIndex, outputs);
    std::vector<fs::path> loadingFiles{folder_ / kLoadingsUnrotated};
    if (rotated) loadingFiles.push_back(folder_ / kRotatedLoadings);
    // Only the loading files are checked here; any other missing output is caught by the read
    // checks below.
    if (!run || !PsychResultWritten(program_, *run, loadingFiles)) return EfaStage::RunEnds;

    // Expected shapes: loadings and structure V×k, uniquenesses V×1, scores N×k, fit 1×7, RMSEA
    // 3×1, Phi k×k.
    const auto V = static_cast<std::size_t>(g_.V()), k = static_cast<std::size_t>(settings_.FactorCount);
    const std::optional<Matrix> unrotated = ReadRMatrix(folder_ / kLoadingsUnrotated, V, k);
    const std::optional<Matrix> uniq = ReadRMatrix(folder_ / kUniquenesses, V, 1);
    // Files the script does not write get an empty matrix, so they pass the read check below.
    const std::optional<Matrix> rotatedLoadings =
        rotated ? ReadRMatrix(folder_ / kRotatedLoadings, V, k) : std::optional<Matrix>(Matrix{});
    const std::optional<Matrix> scores = ReadRMatrix(folder_ / kScores, static_cast<std::size_t>(g_.N()), k);
    const std::optional<Matrix> fitRow = ReadRMatrix(folder_ / kFit, 1, 7);
    const std::optional<Matrix> rmsea = ReadRMatrix(folder_ / kRmsea, 3, 1);
    const std::optional<Matrix> phi = Oblique() ? ReadRMatrix(folder_ / kFactorCorrelations, k, k) : Matrix{};
    const std::optional<Matrix> structure = Oblique() ? ReadRMatrix(folder_ / kStructureMatrix, V, k) : Matrix{};
    const std::pair<bool, std::string_view> read[] = {
        {unrotated.has_value(), kLoadingsUnrotated}, {uniq.has_value(), kUniquenesses},
        {rotatedLoadings.has_value(), kRotatedLoadings}, {scores.has_value(), kScores},
        {fitRow.has_value(), kFit}, {rmsea.has_value(), kRmsea},
        {phi.has_value(), kFactorCorrelations}, {structure.has_value(), kStructureMatrix}};
    // The first unread file in the order of read is the one reported, and the run ends.
    if (const auto* unread = std::find_if(std::begin(read), std::end(read), [](const auto& r) { return !r.first; });
        unread != std::end(read)) {
        WriteRFailure(program_, *run, unread->second);
        return EfaStage::RunEnds;
    }
    std::vector<double> u;
    for (const std::vector<double>& row : *uniq) u.push_back(row[0]);

    Out().Line();
    Line("Matrix of Unrotated Factor Loadings", "Rotálatlan faktorsúlyok mátrixa");
    WriteHeader(true, false);
    WriteRows(*unrotated, &u);
    WriteExplainedVariance(program_, ColumnSquares(*unrotated), g_.V(), true);
    // Uniquenesses below -1e-8 end the group after the unrotated table, so no fit figures, scores
    // or rotated tables are written.
    if (std::any_of(u.begin(), u.end(), [](double x) { return x < -1e-8; })) {
        Out().Line();
        Line("*** WARNING: There is at least one negative uniquness value.",
             "*** FIGYELEM: Legalább 1 unicitás érték negatív.");
        Line("*** The factor model is bad, choose another type of EFA.",
             "*** A faktormodell rossz. Válassz más EFA típust!");
        return EfaStage::GroupEnds;
    }

    const std::vector<double>& f = (*fitRow)[0];
    // Maps the fit row in the column order written by tesmora_efa_fit.
    WriteFit({.C = f[0], .C0 = f[1], .df = f[2], .df0 = f[3], .RMSR = f[4], .p = f[5], .TLI = f[6],
              .RMSEA = (*rmsea)[0][0], .Lower = (*rmsea)[1][0], .Upper = (*rmsea)[2][0]});

    if (rotated) {
        Out().Line();
        switch (settings_.Rotation) {
            case EfaRotation::Varimax:
                Line("Matrix of Rotated Factor Loadings (Varimax rotation, correlations between variables and the "
                     "latent factors of the model)",
                     "Rotált faktorsúlymátrix (Varimax módszer: korrelációk a változók és a modell látens faktorai "
                     "között)");
                break;
            case EfaRotation::Promax:
                Line("Matrix of Rotated Factor Loadings (Promax rotation, pattern matrix)",
                     "Rotált faktorsúlymátrix (Promax módszer, mintázatmátrix)");
                break;
            default:
                Line("Matrix of Rotated Factor Loadings (Oblimin rotation, pattern matrix)",
                     "Rotált faktorsúlymátrix (Oblimin módszer, mintázatmátrix)");
        }
        WriteHeader(true, false);
        WriteRows(*rotatedLoadings, &u);
        // Explained variance by column sums of squares is shown for the orthogonal Varimax
        // rotation but not for the oblique pattern matrices.
        if (settings_.Rotation == EfaRotation::Varimax) {
            WriteExplainedVariance(program_, ColumnSquares(*rotatedLoadings), g_.V(), true);
        }
    }
    // Scores are saved before the sorted tables, and also for unrotated models.
    if (settings_.SaveScores) {
        SaveComponentScores(program_, g_, *scores, {{"Fac", "Fak"}, {"Factor ", "Faktor "}}, 0);
    }
    // Unrotated models end here without the sorted table or the scree plot notice.
    if (!rotated) return EfaStage::GoesOn;

    WriteSorted(*rotatedLoadings);
    if (Oblique()) {
        WriteFactorCorrelations(*phi);
        Out().Line();
        Line("Structure matrix (Correlation estimates of variables and rotated latent factors)",
             "Struktúramátrix (A változók és a forgatott látens faktorok közti korrelációk becslései)");
        WriteHeader(false, false);
        WriteRows(*structure, nullptr);
        WriteExplainedVariance(program_, ColumnSquares(*structure), g_.V(), false);
    }
    // The notice only names the per-group file in the folder; this code does not write it.
    const std::string plot = (folder_ / ("screeplot" + std::to_string(groupIndex) + ".jpg")).string();
    Out().Line();
    Line("A scree plot of the initial eigenvalues has been saved to file " + plot,
         "Az elsődleges faktorstruktúra sajátértékeinek lejtődiagramját ebbe a fájlba mentettük: " + plot);
    return EfaStage::GoesOn;
}

}  // namespace

// The result is NaN if any input is NaN. Otherwise it is 1 - max(C - df, 0) / max(C0 - df0, C -
// df, 0), which lies in [0, 1]. Example: C 50, df 20, C0 500, df0 28 give 1 - 30 / 472 ≈ 0.936. If
// the denominator is 0, the result is 1.
double ComparativeFitIndex(double C, double df, double C0, double df0) {
    if (std::isnan(C + df + C0 + df0)) return std::nan("");
    const double model = std::max(C - df, 0.0);
    const double worst = std::max({C0 - df0, C - df, 0.0});
    return worst <= 0 ? 1.0 : 1 - model / worst;
}

// Builds a one-use Model for the group and returns its stage.
EfaStage RunEfaModel(run::Program& program, const fs::path& folder, const FactorGroup& g, int groupIndex,
                     EfaSettings& settings) {
    return Model(program, folder, g, settings).Run(groupIndex);
}

}  // namespace tesmora::rbridge::factor
