/*
 * Runs the checks that come before a group's exploratory factor model and picks the group's number
 * of factors. A Diagnostics object is built per call and only holds references. Run starts one R
 * script that writes the component eigenvalues, the KMO figure, the tolerances and the printed
 * parallel analysis into the group folder, then reads these files back. It reports the KMO and the
 * eigenvalues and passes its eigenvalue counts to ChooseFactorCount. That method writes
 * settings_.FactorCount, and can rewrite CountRule, for the model stage to use. The returned
 * EfaStage tells the caller whether to go on, end the group or end the run.
 */
#include "rbridge/factor/EfaDiagnostics.hpp"

#include <cmath>
#include <string_view>

#include "io/FileIo.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

namespace {

namespace fs = std::filesystem;

// Names of the script and of the files it leaves in the group folder. Tolerances and parallel
// output are passed in a separate list, and the code below reports their absence itself instead of
// ending the run.
constexpr std::string_view kDiagnosticsScript = "Rbegin.r";
constexpr std::string_view kComponentEigenvalues = "eigen.txt";
constexpr std::string_view kKmo = "kmo1.txt";
constexpr std::string_view kTolerances = "tol.txt";
constexpr std::string_view kParallelOutput = "o.jmv.txt";

// Holds references only, so it must not outlive the program, folder, group or settings it was
// built with; settings_ is the one it changes.
class Diagnostics {
public:
    Diagnostics(run::Program& program, const fs::path& folder, const FactorGroup& g, EfaSettings& settings)
        : program_(program), folder_(folder), g_(g), settings_(settings) {}

    EfaStage Run(int groupIndex);

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    void Line(std::string_view english, std::string_view hungarian) { Out().Line(program_.Text(english, hungarian)); }
    void WriteNearZeroEigenvalues(int Z);
    // Sets the number of factors from parallel analysis or the eigenvalue rules and writes the
    // eigenvalues of the extracted structure.
    void ChooseFactorCount(int above, int aboveOne);
    void WriteFactorCount(int offered, bool reduced);
    void WriteCollinearity();

    run::Program& program_;
    const fs::path& folder_;
    const FactorGroup& g_;
    EfaSettings& settings_;
};

// Missing eigenvalue or KMO files end the whole run, not just this group, and so does any
// near-zero eigenvalue, after the full report has been written.
EfaStage Diagnostics::Run(int groupIndex) {
    // The R call gets the data frame d, the extraction name as an R string literal and the group
    // index.
    const std::string script = "tesmora_efa_begin(d, " + RString(PsychExtraction(settings_.Extraction)).value() +
                               ", " + std::to_string(groupIndex) + ")";
    const std::optional<RRun> run =
        RunEfaScript(program_, folder_, kDiagnosticsScript, {script}, groupIndex,
                     {std::string(kComponentEigenvalues), std::string(kKmo)}, {kTolerances, kParallelOutput});
    if (!run || !PsychResultWritten(program_, *run, {folder_ / kKmo})) return EfaStage::RunEnds;
    const auto V = static_cast<std::size_t>(g_.V());
    // KMO is read as a 1×1 matrix and the eigenvalues as V×1, one per variable of the group.
    const std::optional<Matrix> kmo = ReadRMatrix(folder_ / kKmo, 1, 1);
    const std::optional<Matrix> eigen = ReadRMatrix(folder_ / kComponentEigenvalues, V, 1);
    if (!kmo || !eigen) {
        WriteRFailure(program_, *run, !kmo ? kKmo : kComponentEigenvalues);
        return EfaStage::RunEnds;
    }
    const double msa = (*kmo)[0][0];
    Out().Line();
    Out().Line(program_.Text("Kaiser-Meyer-Olkin adequacy measure: KMO = ",
                             "Kaiser-Meyer-Olkin adekvációs mutató: KMO = ") +
               Fixed(msa, 3) + KmoVerdict(program_, msa));

    std::vector<double> eigenvalues;
    int Z = 0, above = 0, aboveOne = 0;
    // Example with threshold 1: eigenvalues 3.2, 1.4, 0.9 and NaN give Z = 1 (NaN becomes -1),
    // above = 2 and aboveOne = 2.
    for (const std::vector<double>& row : *eigen) {
        // What R could not compute counts as -1.
        const double value = std::isnan(row[0]) ? -1.0 : row[0];
        eigenvalues.push_back(value);
        if (value < 0.01) ++Z;
        if (value > settings_.EigenThreshold) ++above;
        if (value > 1.0) ++aboveOne;
    }
    WriteComponentEigenvalues(program_, eigenvalues);
    if (Z > 0) WriteNearZeroEigenvalues(Z);
    // Runs even when Z > 0, so the factor count and collinearity table still appear before the run
    // ends below.
    ChooseFactorCount(above, aboveOne);
    WriteCollinearity();
    if (Z > 0) return EfaStage::RunEnds;
    // A count of zero, for example from no eigenvalue above the threshold, only ends this group.
    if (settings_.FactorCount >= 1) return EfaStage::GoesOn;
    Line("No eigenvalue exceeds the threshold, so there is no factor to extract.",
         "Egyetlen sajátérték sem nagyobb a küszöbnél, így nincs kinyerhető faktor.");
    return EfaStage::GroupEnds;
}

// Wording differs only between one and several near-zero eigenvalues; each such eigenvalue stands
// for one redundant variable to drop.
void Diagnostics::WriteNearZeroEigenvalues(int Z) {
    const std::string z = std::to_string(Z);
    if (Z > 1) {
        Line(z + " PCA eigenvalues are less than 0.01, therefore EFA cannot be executed.",
             z + " FKA sajátérték kisebb mint 0,01, EFA elemzés nem végezhető.");
        Line(z + " variables that are linear combinations of the remaining ones should be dropped.",
             z + " db olyan változót el kell hagyni, amelyek a többi változó lineáris kombinációi.");
    } else {
        Line("1 PCA eigenvalue is less than 0.01, therefore EFA cannot be executed.",
             "1 FKA sajátérték kisebb mint 0,01, EFA elemzés nem végezhető.");
        Line("1 variable that is linear combination of the remaining ones should be dropped.",
             "1 db olyan változót el kell hagyni, amelyek a többi változó lineáris kombinációi.");
    }
    Out().Line();
}

// The rules are applied in order. The PCA count is set first, without reading the parallel file.
// The parallel and EFA-eigenvalue rules take effect only when the file's eigenvalue table was
// read; otherwise FactorCount keeps its earlier value. Any rule, Fixed included, is then capped at
// the number of positive EFA eigenvalues: fixed 5 with 3 positive gives 3, with reduced set.
void Diagnostics::ChooseFactorCount(int above, int aboveOne) {
    if (settings_.CountRule == EfaCountRule::ComponentEigenvalues) settings_.FactorCount = above;
    const ParallelAnalysis parallel = ReadParallelAnalysis(folder_ / kParallelOutput, static_cast<std::size_t>(g_.V()));
    bool reduced = false;
    if (parallel.Eigenvalues) {
        if (settings_.CountRule == EfaCountRule::Parallel) settings_.FactorCount = parallel.Offered;
        int positive = 0, aboveThreshold = 0;
        for (const double e : *parallel.Eigenvalues) {
            // 1e-8 rather than 0, so eigenvalues that are zero only up to rounding do not count as
            // positive.
            if (e > 1e-8) ++positive;
            if (e > settings_.EigenThreshold) ++aboveThreshold;
        }
        if (settings_.CountRule == EfaCountRule::FactorEigenvalues) settings_.FactorCount = aboveThreshold;
        if (settings_.FactorCount > positive) {
            settings_.FactorCount = positive;
            reduced = true;
        }
        Line("Initial eigenvalues of primary extracted factor structure (EFA eigenvalues)",
             "Az elsődleges faktorstruktúra faktorainak sajátértékei (EFA sajátértékek)");
        Line("Factor\tEigenvalue", "Faktor\tSajátérték");
        for (std::size_t i = 0; i < parallel.Eigenvalues->size(); ++i) {
            Out().Line(std::to_string(i + 1) + "\t" + Fixed((*parallel.Eigenvalues)[i], 3));
        }
        Out().Line();
    }
    // Runs after the cap, so the fallback count of PCA eigenvalues above 1 is not capped; the rule
    // is switched so later reports name it.
    if (parallel.Offered < 1 && settings_.ParallelChosen) {
        settings_.FactorCount = aboveOne;
        settings_.CountRule = EfaCountRule::ComponentEigenvalues;
        Line("Method parallel did not converge, so the number of factors is the number of PCA eigenvalues > 1.",
             "A parallel módszer nem konvergált, így a faktorszám az 1-nél nagyobb FKA sajátértékek száma.");
    }
    WriteFactorCount(parallel.Offered, reduced);
}

// The parallel offer is printed only when positive. The threshold line appears for every rule
// except Fixed, and only when parallel analysis was not chosen.
void Diagnostics::WriteFactorCount(int offered, bool reduced) {
    const std::string k = std::to_string(settings_.FactorCount);
    if (offered > 0) {
        const std::string p = std::to_string(offered);
        Line("Number of factors offered by the method of parallel analysis: " + p,
             "A parallel módszer szerint javasolt faktorszám: " + p);
    }
    if (settings_.ParallelChosen) {
        Line("QEV-R sets the number of factors to this value.", "QEV-R ezt az értéket állítja be a faktorszámként.");
    } else {
        std::string_view english = "fixed by the user", hungarian = "a megadott érték";
        if (settings_.CountRule == EfaCountRule::ComponentEigenvalues) {
            english = "number of PCA eigenvalues > specified threshold";
            hungarian = "megadott küszöbnél nagyobb FKA sajátértékek száma";
        } else if (settings_.CountRule == EfaCountRule::FactorEigenvalues) {
            english = "number of EFA eigenvalues > specified threshold";
            hungarian = "megadott küszöbnél nagyobb EFA sajátértékek száma";
        }
        Out().Line(program_.Text("Number of factors used in the analysis (", "Az elemzésben alkalmazott faktorszám (") +
                   program_.Text(english, hungarian) + "): " + k);
        if (settings_.CountRule != EfaCountRule::Fixed) {
            const std::string threshold = Fixed(settings_.EigenThreshold, 2);
            Line("Threshold of eigenvalues = " + threshold, "A sajátértékek küszöbe = " + threshold);
        }
    }
    if (reduced) {
        Line("The specified value of the number of factors is greater than the number of positive EFA eigenvalues.",
             "A faktorok beállított száma nagyobb, mint a pozitív EFA sajátértékek száma.");
        Line("For this reason, the final number of factors is set to the number of positive eigenvalues: " + k,
             "Emiatt a faktorok számát ez utóbbi értékre (" + k + ") csökkentettük.");
    }
    Out().Line();
}

// R^2 is derived from R's tolerance as 1 - TOL and VIF as 1 / TOL. For example, TOL 0.02 gives R^2
// 0.980 and VIF 50.000. Rows follow g_.Inputs by index, so the tolerance file must have one row
// per input.
void Diagnostics::WriteCollinearity() {
    const std::optional<Matrix> tolerances =
        ReadRMatrix(folder_ / kTolerances, static_cast<std::size_t>(g_.V()), 1);
    if (!tolerances) {
        Out().Line();
        Line("R did not compute the tolerances. Collinearity diagnostics cannot be performed.",
             "Az R nem számította ki a toleranciákat, ezért multikollinearitás diagnosztika nem végezhető.");
        return;
    }
    Line("Collinearity diagnostics", "Multikollinearitás diagnosztika");
    Line("Index\tVariable      \tR^2\tTOL\tVIF=1/TOL", "Index\tVáltozó      \tR^2\tTOL\tVIF=1/TOL");
    for (std::size_t i = 0; i < g_.Inputs.size(); ++i) {
        const double tolerance = (*tolerances)[i][0];
        const double squared = 1 - tolerance;
        Out().Line(run::RightAligned(g_.Inputs[i].Variable, 3) + "\t" + run::PadName(g_.Inputs[i].Name) + "\t" +
                   Fixed(squared, 3) + "\t" + Fixed(tolerance, 3) + "\t" +
                   (squared >= 0.99999999 ? std::string(">10000") : Fixed(1 / (1 - squared), 3)));
    }
    Out().Line();
    Line("R^2 (R-squared) values are variance proportions explained by the remaining variables, TOL=1-R^2.",
         "R^2 minden változó esetén a többi változó által megmagyarázott varianciaarány (R-négyzet), TOL=1-R^2.");
    Line("An R^2 value close to 1 indicates the presence of collinearity (too high level of redundancy).",
         "Egy 1-hez közeli R^2 érték a multikollinearitás (extrém redundancia) felléptét jelzi.");
    Line("Variables with R^2 > 0.99 (TOL < 0.01, VIF > 100) values have to be dropped from the analysis.",
         "Az R^2 > 0,99 (TOL < 0,01, VIF > 100) értékű változókat javasolt elhagyni az elemzésből.");
}

}  // namespace

// Bands are half-open: 0.5 ≤ KMO < 0.6 is weak, so 0.68 is medium and 0.8 is already excellent.
std::string KmoVerdict(const run::Program& program, double kmo) {
    if (kmo < 0.5) return program.Text(" (unacceptable)", " (elfogadhatatlan)");
    if (kmo < 0.6) return program.Text(" (weak)", " (gyenge)");
    if (kmo < 0.7) return program.Text(" (medium)", " (közepes)");
    if (kmo < 0.8) return program.Text(" (good)", " (jó)");
    return program.Text(" (excellent)", " (kitűnő)");
}

// Parses the printed text by marker lines. The factor header lies two lines below "Factor
// Loadings". "Uniqueness" (10 characters) is removed from it, and the last blank-separated token,
// if it is an integer, is the offered count: "1 2 3 Uniqueness" gives 3. Eigenvalue rows start
// four lines below "Initial Eigenvalues", and the first value of each row is taken. A missing file
// or a table too short for V rows gives Offered -1 and no eigenvalues, even when the header was
// parsed.
ParallelAnalysis ReadParallelAnalysis(const fs::path& file, std::size_t V) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    ParallelAnalysis result;
    if (!lines) return result;
    const auto find = [&](std::size_t from, std::string_view marker) {
        while (from < lines->size() && (*lines)[from].find(marker) == std::string::npos) ++from;
        return from;
    };
    int offered = -1;
    const std::size_t loadings = find(0, "Factor Loadings");
    if (loadings + 2 < lines->size()) {
        std::string header = table::TrimSpaces((*lines)[loadings + 2]);
        if (const std::size_t at = header.find("Uniqueness"); at != std::string::npos) header.erase(at, 10);
        header = table::TrimSpaces(header);
        // With no blank in the header, find_last_of gives npos and npos + 1 wraps to 0, so the
        // whole header is parsed.
        const std::string_view last = std::string_view(header).substr(header.find_last_of(' ') + 1);
        if (const std::optional<double> p = table::ParseRealValue(last); p && *p == std::floor(*p)) {
            offered = static_cast<int>(*p);
        }
    }
    const std::size_t table = find(loadings < lines->size() ? loadings : 0, "Initial Eigenvalues");
    // The last row read is table + 3 + V, which must still be a line of the file.
    if (table + 3 + V >= lines->size()) return result;
    std::vector<double> eigenvalues;
    for (std::size_t i = 0; i < V; ++i) {
        eigenvalues.push_back(regression::ParseRTableRow((*lines)[table + 4 + i], 6, 1)[0]);
    }
    result.Offered = offered;
    result.Eigenvalues = std::move(eigenvalues);
    return result;
}

// Builds a one-use Diagnostics for the group and returns its stage.
EfaStage RunEfaDiagnostics(run::Program& program, const fs::path& folder, const FactorGroup& g, int groupIndex,
                           EfaSettings& settings) {
    return Diagnostics(program, folder, g, settings).Run(groupIndex);
}

}  // namespace tesmora::rbridge::factor
