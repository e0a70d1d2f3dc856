/*
 * Rotates a group's kept principal components by having R run a short script after the program's
 * factor.R, then reads back what R wrote and reports it. Rotation holds a single run. RunR writes
 * the unrotated loadings (not for Oblimin) and the script, then reads either R's rotation matrix
 * or psych's pattern, scores and component correlations. For Promax, psych's columns are aligned
 * to the program's own pattern through MatchColumns. ReflectColumns then fixes each pattern
 * column's sign, and the same signs are applied to the scores, correlations and structure so that
 * all tables agree. Run writes tables only after RunR succeeds.
 */
#include "rbridge/factor/PcaRotation.hpp"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRotateScript = "rotate.r";
constexpr std::string_view kUnrotatedLoadings = "fkload.txt";
constexpr std::string_view kVarimaxMatrix = "rotV.txt";
constexpr std::string_view kPromaxMatrix = "rotP.txt";
constexpr std::string_view kPattern = "rotPL.txt";
constexpr std::string_view kObliqueScores = "rotPsc.txt";
constexpr std::string_view kStructure = "Pstruc.txt";
constexpr std::string_view kComponentCorrelations = "facorr.txt";
// This file is not listed by RotationWorkFiles, so unlike the other files it stays in the work
// folder after the run.
constexpr std::string_view kSquareLoadings = "floadingbetolt.txt";

// The script lines of the rotation after factor.R's source line.
std::vector<std::string> RotationLines(PcaRotation rotation, int k) {
    // tmpdat.txt is the file PrincipalComponents writes for the same group. [-1] drops its first
    // column, the case row numbers.
    const std::string data = "d <- " + RDataWriter::ReadCall("tmpdat.txt") + "[-1]";
    const std::string count = std::to_string(k);
    const std::string loadings = "L <- as.matrix(" + RDataWriter::ReadCall(kUnrotatedLoadings) + ")";
    // Varimax needs only rotmat, since the program multiplies its own loadings and scores by it.
    // Promax always writes rotmat, but writes the psych results only when psych loads, so those
    // files may be absent.
    switch (rotation) {
        case PcaRotation::Varimax:
            return {loadings, "r <- varimax(L, normalize = TRUE, eps = 1e-5)",
                    "tesmora_write_matrix(r$rotmat, " + Quoted(kVarimaxMatrix) + ")"};
        case PcaRotation::Promax:
            return {loadings,
                    "r <- promax(L, m = 4)",
                    "tesmora_write_matrix(r$rotmat, " + Quoted(kPromaxMatrix) + ")",
                    "if (requireNamespace(\"psych\", quietly = TRUE)) {",
                    data,
                    "p <- psych::principal(d, rotate = \"promax\", nfactors = " + count + ", scores = TRUE)",
                    "tesmora_write_matrix(p$loadings, " + Quoted(kPattern) + ")",
                    "tesmora_write_matrix(p$scores, " + Quoted(kObliqueScores) + ")",
                    "tesmora_write_matrix(p$Phi, " + Quoted(kComponentCorrelations) + ")",
                    "}"};
        // This branch serves Oblimin; AnalyseGroup calls the rotation only when a rotation is set.
        // The whole script is guarded, so without psych and GPArotation nothing of the rotation is
        // written.
        default:
            return {"if (requireNamespace(\"psych\", quietly = TRUE) && requireNamespace(\"GPArotation\", quietly = "
                    "TRUE)) {",
                    data,
                    "p <- psych::principal(d, " + count + ", residuals = FALSE, rotate = \"oblimin\", covar = FALSE,",
                    "  normalize = TRUE, scores = TRUE, oblique.scores = TRUE, method = \"regression\")",
                    "tesmora_write_matrix(p$loadings, " + Quoted(kPattern) + ")",
                    "tesmora_write_matrix(p$scores, " + Quoted(kObliqueScores) + ")",
                    "tesmora_write_matrix(p$Structure, " + Quoted(kStructure) + ")",
                    "tesmora_write_matrix(p$Phi, " + Quoted(kComponentCorrelations) + ")",
                    "}"};
    }
}

// Computes the ordinary matrix product. The column count comes from b's first row and the inner
// length from b.size(), so each row of a needs at least b.size() entries. For example, 5x2
// loadings times a 2x2 rotation give 5x2 rotated loadings.
Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix c(a.size(), std::vector<double>(b.empty() ? 0 : b.front().size()));
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < c[i].size(); ++j) {
            for (std::size_t m = 0; m < b.size(); ++m) c[i][j] += a[i][m] * b[m][j];
        }
    }
    return c;
}

// Scales column j of every row by signs[j]; signs needs an entry for each column.
void MultiplyColumns(Matrix& m, const std::vector<double>& signs) {
    for (std::vector<double>& row : m) {
        for (std::size_t j = 0; j < row.size(); ++j) row[j] *= signs[j];
    }
}

// Where each column of one rotation's loadings stands in another's of the same rotation, whose
// columns may come in another order and sign: column j is `sign[j]` times column `from[j]`.
struct ColumnMatch {
    std::vector<std::size_t> from;
    std::vector<double> sign;
};

// Pairs the columns by their congruence (the cosine of two columns), the closest pair first.
ColumnMatch MatchColumns(const Matrix& target, const Matrix& other) {
    const std::size_t K = target.empty() ? 0 : target.front().size();
    Matrix congruence(K, std::vector<double>(K));
    for (std::size_t j = 0; j < K; ++j) {
        for (std::size_t m = 0; m < K; ++m) {
            double product = 0, targetSquares = 0, otherSquares = 0;
            for (std::size_t v = 0; v < target.size(); ++v) {
                product += target[v][j] * other[v][m];
                targetSquares += target[v][j] * target[v][j];
                otherSquares += other[v][m] * other[v][m];
            }
            congruence[j][m] = product / std::sqrt(targetSquares * otherSquares);
        }
    }
    ColumnMatch match{std::vector<std::size_t>(K), std::vector<double>(K, 1.0)};
    std::vector<bool> targetDone(K), otherDone(K);
    for (std::size_t paired = 0; paired < K; ++paired) {
        std::size_t bestJ = 0, bestM = 0;
        bool found = false;
        double best = 0;
        for (std::size_t j = 0; j < K; ++j) {
            for (std::size_t m = 0; m < K; ++m) {
                // The found flag lets the first free pair be taken even when its value is 0 or not
                // comparable, so every target column gets a partner. A later pair replaces it only
                // when strictly larger, so on a tie the earliest j and m win.
                if (targetDone[j] || otherDone[m] || (found && !(std::fabs(congruence[j][m]) > best))) continue;
                found = true;
                best = std::fabs(congruence[j][m]);
                bestJ = j;
                bestM = m;
            }
        }
        targetDone[bestJ] = otherDone[bestM] = true;
        match.from[bestJ] = bestM;
        // A negative congruence means the other column points the opposite way, so it is turned
        // back with -1.
        match.sign[bestJ] = congruence[bestJ][bestM] < 0 ? -1.0 : 1.0;
    }
    return match;
}

// Column j of the result is sign[j] times column from[j] of m, taken row by row. This puts psych's
// scores in the pattern's column order.
Matrix MatchedColumns(const Matrix& m, const ColumnMatch& match) {
    Matrix matched(m.size(), std::vector<double>(match.from.size()));
    for (std::size_t r = 0; r < m.size(); ++r) {
        for (std::size_t j = 0; j < match.from.size(); ++j) matched[r][j] = match.sign[j] * m[r][match.from[j]];
    }
    return matched;
}

// The correlations of matched columns.
Matrix MatchedCorrelations(const Matrix& phi, const ColumnMatch& match) {
    const std::size_t K = match.from.size();
    Matrix matched(K, std::vector<double>(K));
    for (std::size_t i = 0; i < K; ++i) {
        for (std::size_t j = 0; j < K; ++j) {
            // Negating a column negates its correlations with every other column, so each entry
            // takes both columns' signs. The diagonal stays positive.
            matched[i][j] = match.sign[i] * match.sign[j] * phi[match.from[i]][match.from[j]];
        }
    }
    return matched;
}

// Holds references to the program, settings, group and components, which must outlive it;
// RotateComponents only builds it as a temporary. k_ is the number of loading columns, and the
// constructor reads Loadings.front(), so at least one variable is required.
class Rotation {
public:
    Rotation(run::Program& program, const PcaSettings& settings, const FactorGroup& g, const Components& components)
        : program_(program), settings_(settings), g_(g), components_(components),
          k_(static_cast<int>(components.Loadings.front().size())) {}

    bool Run(int groupIndex);

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    std::string Comp() const { return program_.Text("Comp", "Komp"); }
    bool Oblique() const { return settings_.Rotation != PcaRotation::Varimax; }
    bool RunR(int groupIndex);
    void WriteHeader(bool longName);
    void WriteMatrix(const Matrix& m);
    void WriteRotatedTable();
    void WriteSquareLoadings();
    void SaveScores();
    void WriteSortedTable();
    void WriteObliqueTables();

    run::Program& program_;
    const PcaSettings& settings_;
    const FactorGroup& g_;
    const Components& components_;
    int k_;
    fs::path folder_;
    Matrix rotationMatrix_;          // Varimax, Promax
    std::optional<Matrix> pattern_;  // the rotated loadings, reflected
    // Comes from ReflectColumns on the pattern, or is all 1 when there is no pattern. Every later
    // table and score is multiplied by these signs.
    std::vector<double> signs_;
    // psych's, in the pattern's columns; the scores reflected as the pattern is.
    std::optional<Matrix> obliqueScores_;
    // psych's Phi, with columns matched for Promax but not yet reflected. The signs are applied
    // when the table is written.
    std::optional<Matrix> correlations_;
};

bool Rotation::RunR(int groupIndex) {
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    const std::optional<std::string> source = SourceOwnRCode(program_, "factor.R");
    if (!folder || !source) return false;
    folder_ = *folder;
    // What psych writes is optional: an earlier run's must not be read as this run's.
    std::error_code ignored;
    for (const std::string_view file : {kPattern, kObliqueScores, kStructure, kComponentCorrelations}) {
        fs::remove(folder_ / file, ignored);
    }
    std::vector<std::string> names;
    // The loadings file gets the columns PC1 to PCk.
    for (int j = 1; j <= k_; ++j) names.push_back("PC" + std::to_string(j));
    RDataWriter loadings(folder_ / kUnrotatedLoadings, names);
    for (const std::vector<double>& row : components_.Loadings) loadings.Row(row);
    std::vector<std::string> script{*source};
    const std::vector<std::string> rotation = RotationLines(settings_.Rotation, k_);
    script.insert(script.end(), rotation.begin(), rotation.end());
    // Oblimin rotates from the data; the loadings are not written.
    io::WriteResult written = settings_.Rotation == PcaRotation::Oblimin ? io::WriteResult{.Ok = true} : loadings.Commit();
    // The script is written only when the loadings were written. WrittenForR reports either
    // failure and ends the run.
    if (written) written = WriteRFile(folder_ / kRotateScript, script);
    if (!WrittenForR(program_, folder_, written)) return false;
    std::vector<std::string> outputs;
    // Only the base R rotation matrix is listed as a required output. psych's files stay optional,
    // and Oblimin lists nothing.
    if (settings_.Rotation == PcaRotation::Varimax) outputs.emplace_back(kVarimaxMatrix);
    if (settings_.Rotation == PcaRotation::Promax) outputs.emplace_back(kPromaxMatrix);
    const RRun run = RunRScript(program_, {.Script = folder_ / kRotateScript, .GroupIndex = groupIndex, .Outputs = outputs});
    if (run.Failed != RFailure::None || !RRunComplete(program_, run)) return false;
    const auto K = static_cast<std::size_t>(k_), V = static_cast<std::size_t>(g_.V());
    if (settings_.Rotation == PcaRotation::Oblimin) {
        // For Oblimin the pattern is psych's. If that file is missing, pattern_ stays empty and
        // the rotated and sorted tables print only their headers.
        pattern_ = ReadRMatrix(folder_ / kPattern, V, K);
    } else {
        // This branch serves only Varimax and Promax, and each of them put exactly one file in
        // outputs.
        const std::optional<Matrix> t = ReadRMatrix(folder_ / outputs.front(), K, K);
        if (!t) {
            Out().Line(program_.Text("R's rotation could not be read; see " + program_.RBridge.RReportPath,
                                     "Az R forgatását nem sikerült beolvasni; lásd: " + program_.RBridge.RReportPath));
            return false;
        }
        rotationMatrix_ = *t;
        pattern_ = Product(components_.Loadings, rotationMatrix_);
    }
    if (Oblique()) {
        // One row per complete case of the group and one column per kept component.
        obliqueScores_ = ReadRMatrix(folder_ / kObliqueScores, static_cast<std::size_t>(g_.N()), K);
        correlations_ = ReadRMatrix(folder_ / kComponentCorrelations, K, K);
    }
    // psych orders and signs the Promax components its own way: its columns are brought to the
    // pattern's before anything is shown or saved.
    if (settings_.Rotation == PcaRotation::Promax && obliqueScores_ && correlations_) {
        const std::optional<Matrix> psychPattern = ReadRMatrix(folder_ / kPattern, V, K);
        if (psychPattern) {
            // The match is made against the pattern before reflection. Reflection below then turns
            // the pattern and the matched scores alike.
            const ColumnMatch match = MatchColumns(*pattern_, *psychPattern);
            obliqueScores_ = MatchedColumns(*obliqueScores_, match);
            correlations_ = MatchedCorrelations(*correlations_, match);
        } else {
            // Without psych's pattern the scores cannot be aligned, so they are dropped.
            // WriteObliqueTables then shows only the warning, and SaveScores saves nothing.
            obliqueScores_.reset();
        }
    }
    // Reflection comes after matching, so the pattern and the scores receive the same column
    // signs.
    signs_ = pattern_ ? ReflectColumns(*pattern_) : std::vector<double>(K, 1.0);
    if (obliqueScores_) MultiplyColumns(*obliqueScores_, signs_);
    return true;
}

void Rotation::WriteHeader(bool longName) {
    Out().Write(program_.Text("Index\tVariable      ", "Index\tVáltozó      "));
    for (int j = 1; j <= k_; ++j) Out().Cell(Comp() + std::to_string(j));
    if (longName) Out().Cell(program_.Text("Long name", "Hosszú név"));
    Out().EndLine();
}

// Row v is labelled by g_.Inputs[v], so m must hold the inputs' rows in their order.
void Rotation::WriteMatrix(const Matrix& m) {
    for (std::size_t v = 0; v < m.size(); ++v) {
        Out().Write(run::RightAligned(g_.Inputs[v].Variable, 3));
        Out().Cell(run::PadName(g_.Inputs[v].Name));
        WriteLoadingCells(Out(), m[v], 0);
        Out().EndLine();
    }
}

void Rotation::WriteRotatedTable() {
    Out().Line();
    switch (settings_.Rotation) {
        case PcaRotation::Varimax:
            Out().Line(program_.Text("Rotated Matrix of Principal Component Loadings (Orthogonal Varimax method)",
                                     "Varimax ortogonális forgatás utáni komponenssúly-mátrix"));
            Out().Line(program_.Text("(Correlations between variables and rotated components)",
                                     "(korrelációk a változók és a forgatott komponensek között)"));
            break;
        case PcaRotation::Promax:
            Out().Line(program_.Text("Rotated Component Matrix / Pattern matrix (Oblique Promax method, kappa=4)",
                                     "Promax ferde forgatás utáni komponenssúly-mátrix / Mintázatmátrix (kappa=4)"));
            break;
        default:
            Out().Line(program_.Text("Rotated Component Matrix / Pattern matrix (Oblique Oblimin method)",
                                     "Oblimin ferde forgatás utáni komponenssúly-mátrix / Mintázatmátrix"));
    }
    WriteHeader(false);
    if (pattern_) WriteMatrix(*pattern_);
}

void Rotation::WriteSquareLoadings() {
    // The file holds the variable count, then each input's name from vnam, then each pattern row
    // with four decimals, separated by tabs. A write failure is only reported; the rotation goes
    // on.
    std::vector<std::string> lines{std::to_string(g_.V()) + " (Number of variables)"};
    for (const FactorInput& input : g_.Inputs) lines.push_back(program_.Table.vnam[static_cast<std::size_t>(input.Variable)]);
    for (const std::vector<double>& row : *pattern_) {
        std::string line;
        for (std::size_t j = 0; j < row.size(); ++j) line += (j ? "\t" : "") + stats::FixedText(row[j], 4, '.');
        lines.push_back(line);
    }
    const io::WriteResult written = io::WriteTextFile(folder_ / kSquareLoadings, lines);
    if (!written) {
        program_.Message(
            "The file " + (folder_ / kSquareLoadings).string() + " could not be written.\n" + written.Error(true),
            "A fájl nem írható: " + (folder_ / kSquareLoadings).string() + ".\n" + written.Error(false),
            ui::MessageKind::Error);
    }
}

void Rotation::SaveScores() {
    if (settings_.Rotation == PcaRotation::Varimax) {
        // Varimax scores are the unrotated scores times the rotation matrix, turned with the
        // pattern's column signs.
        Matrix scores = Product(components_.Scores, rotationMatrix_);
        MultiplyColumns(scores, signs_);
        SaveComponentScores(program_, g_, scores, {{"Comp", "Komp"}, {"Rotated component ", "Forgatott komponens_"}},
                            settings_.FixedCount);
        return;
    }
    // Oblique scores are missing when psych or GPArotation did not load, or when Promax could not
    // align psych's columns.
    if (!obliqueScores_) {
        if (settings_.Rotation == PcaRotation::Promax) {
            program_.Message("R package psych is not properly installed. Component scores with Promax rotation will "
                             "not be saved.",
                             "A psych R-csomag nincs rendesen installálva, ezért Promax forgatás esetén a "
                             "komponensértékek nem menthetők el.",
                             ui::MessageKind::Warning);
        } else {
            program_.Message("R package psych is not properly installed. Component scores with Oblimin rotation will "
                             "not be saved.",
                             "A psych R-csomag nincs rendesen installálva, ezért Oblimin forgatás esetén a "
                             "komponensértékek nem menthetők el.",
                             ui::MessageKind::Warning);
        }
        return;
    }
    // The oblique scores were already matched and reflected in RunR.
    SaveComponentScores(program_, g_, *obliqueScores_, {{"Comp", "Komp"}, {"Comp", "Komp"}, false}, settings_.FixedCount);
}

void Rotation::WriteSortedTable() {
    Out().Line();
    switch (settings_.Rotation) {
        case PcaRotation::Varimax:
            Out().Line(program_.Text("Sorted Rotated Component Matrix (Varimax rotation)",
                                     "Varimax ortogonális forgatás utáni rendezett komponenssúly-mátrix"));
            break;
        case PcaRotation::Promax:
            Out().Line(program_.Text("Sorted Rotated Component Matrix (Promax rotation)",
                                     "Promax ferde forgatás utáni rendezett komponenssúly-mátrix / Mintázatmátrix"));
            break;
        default:
            Out().Line(program_.Text("Sorted Rotated Component Matrix (Oblimin rotation)",
                                     "Oblimin ferde forgatás utáni rendezett komponenssúly-mátrix / Mintázatmátrix"));
    }
    Out().Line(program_.Text("(Rows are sorted according to component loadings; loadings under 0.2 are not presented.)",
                             "(A változók a komponenssúlyok szerint rendezve vannak; a 0,2-nél kisebb súlyok helyét "
                             "üresen hagytuk.)"));
    WriteHeader(true);
    if (!pattern_) return;
    const table::TableState& table = program_.Table;
    for (const std::size_t v : SortedLoadingOrder(*pattern_)) {
        const auto col = static_cast<std::size_t>(g_.Inputs[v].Variable);
        Out().Write(run::RightAligned(g_.Inputs[v].Variable, 3));
        Out().Cell(run::PadName(g_.Inputs[v].Name));
        WriteLoadingCells(Out(), (*pattern_)[v], kLoadingDisplayThreshold);
        // The long name is left blank when the column lies beyond vnamlong.
        Out().Cell(col < table.vnamlong.size() ? table.vnamlong[col] : std::string());
        Out().EndLine();
    }
}

void Rotation::WriteObliqueTables() {
    const auto K = static_cast<std::size_t>(k_), V = static_cast<std::size_t>(g_.V());
    // Both are needed: the correlations for the first table and the scores for the Promax
    // structure.
    if (!correlations_ || !obliqueScores_) {
        Out().Line();
        Out().Line(program_.Text("WARNING: R package psych is not properly installed. The output is not complete.",
                                 "FIGYELEM: A psych R-csomag nincs rendesen installálva, ezért az eredménylista nem "
                                 "teljes."));
        Out().Line();
        return;
    }
    Out().Line();
    Out().Line(program_.Text("Correlation Matrix of Rotated Components", "A forgatott komponensek korrelációs mátrixa"));
    std::string header;
    for (std::size_t j = 1; j <= K; ++j) header += "\t" + Comp() + std::to_string(j);
    Out().Line(header);
    for (std::size_t i = 0; i < K; ++i) {
        std::string line = Comp() + std::to_string(i + 1);
        for (std::size_t j = 0; j < K; ++j) {
            // The correlations are stored unreflected, so each entry takes the signs of both of
            // its components.
            line += "\t" + stats::FixedText((*correlations_)[i][j] * signs_[i] * signs_[j], 3, '.');
        }
        Out().Line(line);
    }
    // The structure: correlations of the inputs with the rotated scores; psych's own for Oblimin.
    std::optional<Matrix> structure;
    // Oblimin takes psych's structure, reflected like the pattern. Promax builds it here: the sum
    // over cases of g_.Z(n, v) times the reflected oblique score, divided by N - 1 (for example
    // 100 when N = 101).
    if (settings_.Rotation == PcaRotation::Oblimin) {
        structure = ReadRMatrix(folder_ / kStructure, V, K);
        if (structure) MultiplyColumns(*structure, signs_);
    } else {
        structure = Matrix(V, std::vector<double>(K));
        for (std::size_t n = 0; n < obliqueScores_->size(); ++n) {
            for (std::size_t v = 0; v < V; ++v) {
                for (std::size_t j = 0; j < K; ++j) (*structure)[v][j] += g_.Z(n, v) * (*obliqueScores_)[n][j];
            }
        }
        for (std::vector<double>& row : *structure) {
            for (double& x : row) x /= g_.N() - 1;
        }
    }
    // When psych wrote no structure for Oblimin, the structure table and its explained variance
    // are left out.
    if (!structure) return;
    Out().Line();
    Out().Line(program_.Text("Structure matrix (correlations between variables and rotated components)",
                             "Struktúramátrix (korrelációk a változók és a forgatott komponensek között)"));
    WriteHeader(false);
    WriteMatrix(*structure);
    WriteExplainedVariance(program_, ColumnSquares(*structure), g_.V(), false);
}

// The order matters: nothing is written unless RunR succeeded, and the saved scores come before
// the sorted table. The square loadings file needs V == k, which SquareVarimax alone does not
// ensure, because inputs without spread are dropped and the retained count can fall.
bool Rotation::Run(int groupIndex) {
    if (!RunR(groupIndex)) return false;
    WriteRotatedTable();
    if (settings_.Rotation == PcaRotation::Varimax) {
        if (settings_.SquareVarimax && g_.V() == k_) WriteSquareLoadings();
        WriteExplainedVariance(program_, ColumnSquares(*pattern_), g_.V(), true);
    }
    if (settings_.SaveScores) SaveScores();
    WriteSortedTable();
    if (Oblique()) WriteObliqueTables();
    return true;
}

}  // namespace

// Lists the rotation's intermediate files and R's .Rout log. rotate.r and floadingbetolt.txt are
// not listed.
const std::vector<std::string_view>& RotationWorkFiles() {
    static const std::vector<std::string_view> files{kUnrotatedLoadings, kVarimaxMatrix, kPromaxMatrix, kPattern,
                                                     kObliqueScores,     kStructure,     kComponentCorrelations,
                                                     "rotate.r.Rout"};
    return files;
}

// Zeros count on the positive side, and a tie keeps the column as it is. For example, the column
// (-0.7, 0.2) has 0.49 negative against 0.04 positive, so it becomes (0.7, -0.2) with sign -1. The
// column (0.8, -0.3, -0.6) has 0.45 against 0.64 and is kept.
std::vector<double> ReflectColumns(Matrix& loadings) {
    std::vector<double> signs(loadings.empty() ? 0 : loadings.front().size(), 1.0);
    for (std::size_t j = 0; j < signs.size(); ++j) {
        double negative = 0, positive = 0;
        for (const std::vector<double>& row : loadings) (row[j] < 0 ? negative : positive) += row[j] * row[j];
        if (negative > positive) signs[j] = -1.0;
    }
    MultiplyColumns(loadings, signs);
    return signs;
}

bool RotateComponents(run::Program& program, const PcaSettings& settings, const FactorGroup& g,
                      const Components& components, int groupIndex) {
    return Rotation(program, settings, g, components).Run(groupIndex);
}

}  // namespace tesmora::rbridge::factor
