/*
 * Turns the tab-separated figures that an R run of lavaan leaves for a CFA group into CfaFigures,
 * and writes the report's lines about them. ReadLavaanResults parses the results file into maps
 * keyed by measure, item or path, and attaches the rows of the modification-index file.
 * ReadCfaFigures first checks convergence, then hands the parsed results to a FigureReader. The
 * FigureReader's Read takes the sections in a fixed order and stops at the first one that is
 * missing. The CfaReading it returns tells the caller whether to end the run, go to the next
 * group, skip the improved model's test, or use the figures read.
 */
#include "rbridge/factor/CfaResults.hpp"

#include <algorithm>
#include <cmath>

#include "io/FileIo.hpp"
#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "table/NumberTexts.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::factor {

namespace {

// A text that is empty or no number becomes kNoFigure, so a missing or malformed figure never
// stops parsing; later checks see the kNoFigure instead.
double FigureOf(std::string_view text) { return table::ParseRealValue(text).value_or(kNoFigure); }

// Holds references to the program, the parsed results, the model, the settings, the folder and the
// figures it fills. It must not outlive the call that builds it; ReadCfaFigures uses it as a
// temporary.
class FigureReader {
public:
    FigureReader(run::Program& program, const LavaanResults& results, const CfaModel& model,
                 const CfaSettings& settings, const std::filesystem::path& folder, CfaFigures& figures, CfaFit fit)
        : program_(program), results_(results), model_(model), settings_(settings), folder_(folder),
          figures_(figures), improved_(fit == CfaFit::Improved) {}

    // Fills figures_ section by section and returns at the first section absent from the results.
    // Lines already written to the report and figures already filled stay in place.
    CfaReading Read();

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    // The block on a section missing from R's results; the group ends.
    CfaReading SectionMissing(const run::BilingualWord& line);
    bool Measure(CfaMeasure& measure, const std::string& name);
    bool SingleMeasure(CfaMeasure& measure, const std::string& name);
    // The key is the exact (lhs, op, rhs) triple of a std row, so the order of the two names
    // matters: Standardized("F1", "~~", "F2") does not find a row stored as F2 ~~ F1.
    std::optional<double> Standardized(const std::string& lhs, const std::string& op, const std::string& rhs) const;
    bool ReadLoadings();
    bool ReadCorrelations();
    bool ReadCommunalities();
    void ReadPaths();
    void ReportCounts();
    void ModIndicesMissing();
    // The files that tell more: R's report and the printout named.
    void WhereToLook(std::string_view printout);
    CfaReading CovariancesMissing();

    run::Program& program_;
    const LavaanResults& results_;
    const CfaModel& model_;
    const CfaSettings& settings_;
    const std::filesystem::path& folder_;
    CfaFigures& figures_;
    // Set for the improved fit, whose failures are handled more quietly. With it, SectionMissing
    // writes nothing, and ReportCounts gives only the parameter count.
    const bool improved_;
};

// For the initial fit this marks the R run as failed in RResult and points to oo.txt. For the
// improved fit it returns at once, leaving RResult and the report untouched.
CfaReading FigureReader::SectionMissing(const run::BilingualWord& line) {
    if (improved_) return CfaReading::NextGroup;
    program_.RBridge.RResult = 1;
    Out().Line();
    Out().Line(program_.Text("Sorry, some problem occured while running the R package lavaan.",
                             "Elnézést, hiba történt a lavaan csomag futtatása során."));
    Out().Line(program_.Text(line.English, line.Hungarian));
    WhereToLook("oo.txt");
    return CfaReading::NextGroup;
}

void FigureReader::WhereToLook(std::string_view printout) {
    const std::string& report = program_.RBridge.RReportPath;
    const std::string collected = (folder_ / printout).string();
    if (program_.Frame.UiEnglish) {
        Out().Line("For details see file " + report + ", some other CFA results can be seen in file " + collected + ".");
    } else {
        Out().Line("Részletekért lásd a " + report + " fájlt.");
        Out().Line("A CFA eredményének egyes más részletei megtekinthetők a " + collected + " fájlban.");
    }
}

// The standard measure and its ".scaled" form; false when lavaan gave no standard measure.
bool FigureReader::Measure(CfaMeasure& measure, const std::string& name) {
    const auto standard = results_.Fit.find(name);
    if (standard == results_.Fit.end()) return false;
    measure.Standard = standard->second;
    // The ".scaled" figure is optional: Robust keeps whatever it held when lavaan reports no
    // scaled version of the measure.
    const auto robust = results_.Fit.find(name + ".scaled");
    if (robust != results_.Fit.end()) measure.Robust = robust->second;
    return true;
}

// A measure lavaan reports once for both columns.
bool FigureReader::SingleMeasure(CfaMeasure& measure, const std::string& name) {
    const auto found = results_.Fit.find(name);
    if (found == results_.Fit.end()) return false;
    // The same figure fills both columns, for example AIC 1234.5 as Standard 1234.5 and Robust
    // 1234.5.
    measure = {found->second, found->second};
    return true;
}

std::optional<double> FigureReader::Standardized(const std::string& lhs, const std::string& op,
                                                 const std::string& rhs) const {
    const auto found = results_.Standardized.find({lhs, op, rhs});
    if (found == results_.Standardized.end()) return std::nullopt;
    return found->second;
}

// Each block of CfaBlocks gets one vector in figures_.Loadings, even when reading stops halfway
// through it. The first-order factors come first, then, in a second-order model, the second-order
// block.
bool FigureReader::ReadLoadings() {
    const std::vector<CfaBlock> blocks = CfaBlocks(model_);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::vector<double>& loadings = figures_.Loadings.emplace_back();
        for (const std::string& item : blocks[b].Items) {
            const std::optional<double> loading = Standardized(blocks[b].Factor, "=~", item);
            if (!loading) return false;
            // Each loading after the first is compared with the block's first one. A product below
            // 1e-8 sets LoadingSignsDiffer: 0.6 and −0.2 give −0.12, and so does a product near
            // zero, such as 0.0001 × 0.00005.
            if (!loadings.empty() && loadings.front() * *loading < 1e-8) figures_.LoadingSignsDiffer = true;
            // Only the first-order blocks count here, because their indices are below
            // model_.Factors.size(). The second-order block's loadings of factors therefore never
            // become SmallestLoading.
            if (b < model_.Factors.size()) figures_.SmallestLoading = std::min(figures_.SmallestLoading, std::fabs(*loading));
            loadings.push_back(*loading);
        }
    }
    return true;
}

bool FigureReader::ReadCorrelations() {
    const std::size_t NF = model_.FactorNames.size();
    // Only the upper triangle is filled, i < j. With NF = 3 the pairs are (0,1), (0,2) and (1,2);
    // the diagonal and the lower triangle stay kNoFigure.
    figures_.FactorCorrelations.assign(NF, std::vector<double>(NF, kNoFigure));
    for (std::size_t i = 0; i + 1 < NF; ++i) {
        for (std::size_t j = i + 1; j < NF; ++j) {
            const std::optional<double> r = Standardized(model_.FactorNames[i], "~~", model_.FactorNames[j]);
            if (!r) return false;
            figures_.FactorCorrelations[i][j] = *r;
        }
    }
    return true;
}

bool FigureReader::ReadCommunalities() {
    for (const CfaBlock& block : CfaBlocks(model_)) {
        std::vector<double>& communalities = figures_.Communalities.emplace_back();
        for (const std::string& item : block.Items) {
            // Looked up by name alone, so in the second-order block the names are factors and
            // their own R-square values are read.
            const auto found = results_.RSquare.find(item);
            if (found == results_.RSquare.end()) return false;
            communalities.push_back(found->second);
        }
    }
    return true;
}

CfaReading FigureReader::Read() {
    const bool english = program_.Frame.UiEnglish;
    // When the iteration count is missing, the text stays empty. The report line then shows no
    // number, and Iterations gets the rounded kNoFigure.
    const std::string iterations = results_.Status.contains("iterations") ? results_.Status.at("iterations") : "";
    figures_.LavaanVersion = results_.Status.contains("version") ? results_.Status.at("version") : "";
    figures_.Iterations = static_cast<int>(std::lround(FigureOf(iterations)));
    Out().Line(english ? "lavaan " + figures_.LavaanVersion + " ended normally after " + iterations + " iterations"
                       : (improved_ ? "a" : "A") + std::string(" modellillesztés CFA elemzése normálisan lefutott ") +
                             iterations + " iteráció után.");

    const auto np = results_.Fit.find("npar");
    const auto n = results_.Fit.find("ntotal");
    // Without npar or ntotal the group ends quietly: no report line is written and RResult is not
    // set.
    if (np == results_.Fit.end() || n == results_.Fit.end()) return CfaReading::NextGroup;
    figures_.NP = static_cast<int>(std::lround(np->second));
    figures_.N = static_cast<int>(std::lround(n->second));
    const bool mlr = settings_.Estimator == kMlrEstimator;
    // The count of missing-value patterns is only read for MLR, so for other estimators
    // MissingPatterns keeps its earlier state and ReportCounts shows no such line.
    if (mlr && results_.Status.contains("patterns")) {
        figures_.MissingPatterns = static_cast<int>(std::lround(FigureOf(results_.Status.at("patterns"))));
    }
    ReportCounts();

    // For the improved model, a chi-square that is absent or not finite (NaN or infinite) means
    // the script failed. The at() call is reached only after find succeeded.
    if (improved_ && (results_.Fit.find("chisq") == results_.Fit.end() || !std::isfinite(results_.Fit.at("chisq")))) {
        Out().Line();
        Out().Line(program_.Text("The R script of the analysis of improved CFA model did not run properly.",
                                 "A kovarianciákkal javított CFA modellhez tartozó R-szkript nem futott le normálisan."));
        if (english) {
            Out().Line("This may be due to a low modification index threshold or one or more problematic variables.");
        } else {
            Out().Line("Ez egy rosszul specifikált modell miatt lépett fel, ami egy vagy több problémás változónak "
                       "köszönhető,");
            Out().Line("de a probléma eredhet abból is, hogy a modifikációs index küszöb értéke túl alacsonyra van "
                       "beállítva.");
        }
        return CfaReading::NoImprovedTest;
    }

    // The sections are checked in the order chi-square, baseline, CFI/TLI, information criteria,
    // RMSEA, SRMR, loadings, correlations and communalities. The first missing one names itself in
    // the report and ends the group.
    if (!Measure(figures_.ChiSquare, "chisq") || !Measure(figures_.Df, "df") || !Measure(figures_.PValue, "pvalue")) {
        return SectionMissing({"The chi-square test of the specified model is missing from the output.",
                               "A CFA outputjáról hiányzik a megadott modell tesztelése a khi-négyzet-próbával."});
    }
    if (!Measure(figures_.BaselineChiSquare, "baseline.chisq") || !Measure(figures_.BaselineDf, "baseline.df") ||
        !Measure(figures_.BaselinePValue, "baseline.pvalue")) {
        return SectionMissing({"The chi-square test of the baseline model is missing from the output.",
                               "A CFA outputjáról hiányzik az alapmodell tesztelése a khi-négyzet-próbával."});
    }
    if (!Measure(figures_.CFI, "cfi") || !Measure(figures_.TLI, "tli")) {
        return SectionMissing({"The Comparative Fit Index (CFI) is missing from the output.",
                               "A CFA outputjáról hiányzik a Comparative Fit Index (CFI)."});
    }
    // AIC and BIC are required only for the ML-type estimators (MLMV, MLR), the ones that report
    // them.
    if (settings_.MaximumLikelihood() && (!SingleMeasure(figures_.AIC, "aic") || !SingleMeasure(figures_.BIC, "bic"))) {
        return SectionMissing({"The BIC and AIK Information Criteria are missing from the output.",
                               "A CFA outputjáról hiányzik a BIC és az AIC illeszkedési mutató."});
    }
    if (!Measure(figures_.RMSEA, "rmsea") || !Measure(figures_.RMSEALower, "rmsea.ci.lower") ||
        !Measure(figures_.RMSEAUpper, "rmsea.ci.upper") || !Measure(figures_.RMSEAPClose, "rmsea.pvalue")) {
        return SectionMissing({"The RMSEA fit measure is missing from the output.",
                               "A CFA outputjáról hiányzik az RMSEA illeszkedési mutató."});
    }
    if (!SingleMeasure(figures_.SRMR, "srmr")) {
        return SectionMissing({"The SRMR fit measure is missing from the output.",
                               "A CFA outputjáról hiányzik az SRMR illeszkedési mutató."});
    }
    if (!ReadLoadings()) {
        return SectionMissing({"The factor loadings of the latent variables are missing from the output.",
                               "A CFA outputjáról hiányzik a látens faktorok súlymátrixa."});
    }
    // Factor correlations are read only with at least two factors and no second-order model. An
    // improved model that lacks them gets its own message, which points to o2.txt.
    if (model_.FactorNames.size() > 1 && model_.SecondOrderName.empty() && !ReadCorrelations()) {
        if (improved_) return CovariancesMissing();
        return SectionMissing({"The covariances of the latent variables are missing from the output.",
                               "A CFA outputjáról hiányzik a látens faktorok kovarianciamátrixa."});
    }
    if (!ReadCommunalities()) {
        return SectionMissing({"The R-Square values (the communalities) of the input variables are missing from the "
                               "output.",
                               "A CFA outputjáról hiányzanak az input változók R-négyzet értékei (a kommunalitások)."});
    }
    // Paths and modification indices never end the group. A missing modification-index list is
    // only reported, and the result is still Read.
    ReadPaths();
    figures_.ModIndices = results_.ModIndices;
    if (!figures_.ModIndices) ModIndicesMissing();
    return CfaReading::Read;
}

void FigureReader::ReportCounts() {
    const std::string N = std::to_string(figures_.N), NP = std::to_string(figures_.NP);
    Out().Line();
    // The improved model's report gives only its parameter count, because N and the missing-value
    // patterns are the same as for the initial fit.
    if (improved_) {
        Out().Line(program_.Text("Number of parameters of the model improved by residual covariances = ",
                                 "A reziduális kovarianciákkal javított modell paramétereinek a száma = ") +
                   NP);
    } else if (program_.Frame.UiEnglish) {
        Out().Line("Number of usable observations: N = " + N);
        if (figures_.MissingPatterns) Out().Line("Number of missing value patterns = " + std::to_string(*figures_.MissingPatterns));
        Out().Line("Number of model parameters = " + NP);
    } else {
        // The Hungarian wording of N depends on the estimator: for MLR it leaves out "érvényes"
        // (valid).
        const bool mlr = settings_.Estimator == kMlrEstimator;
        Out().Line((mlr ? "Az elemzésben felhasznált esetek száma: N = " : "Az elemzésben felhasznált érvényes esetek száma: N = ") + N);
        if (figures_.MissingPatterns) {
            Out().Line("Az adathiányzás különböző mintázatainak a száma = " + std::to_string(*figures_.MissingPatterns));
        }
        Out().Line("Az illesztett modell paramétereinek a száma = " + NP);
    }
}

// Every loading, and the covariances of two items, as standardizedSolution gives them.
void FigureReader::ReadPaths() {
    const auto isItem = [&](const std::string& name) {
        return std::find(model_.ItemNames.begin(), model_.ItemNames.end(), name) != model_.ItemNames.end();
    };
    for (const CfaModIndex& path : results_.StandardizedPaths) {
        if (path.Operator == "=~") figures_.StandardizedLoadings.push_back(path);
        // Left != Right drops the variances. Requiring both names to be items drops factor
        // covariances and loadings of factors, so only covariances between two items remain.
        if (path.Operator == "~~" && path.Left != path.Right && isItem(path.Left) && isItem(path.Right)) {
            figures_.ResidualCorrelations.push_back(path);
        }
    }
}

// The improved model's factor covariances missing: its printout tells more.
CfaReading FigureReader::CovariancesMissing() {
    // Unlike SectionMissing, this path writes the message for the improved model and marks the R
    // run as failed.
    program_.RBridge.RResult = 1;
    Out().Line(program_.Text("The covariances of the latent variables are missing from the output.",
                             "A CFA outputjáról hiányzik a látens faktorok kovarianciamátrixa."));
    WhereToLook(kImprovedSinkFile);
    return CfaReading::NextGroup;
}

// Without modification indices the rest of the fit is still read; the report says where to look.
void FigureReader::ModIndicesMissing() {
    // The improved model's missing indices count as a failure of the R run. The English text
    // spells out both files; the Hungarian one writes its heading and then uses WhereToLook with
    // o2.txt.
    if (improved_) {
        program_.RBridge.RResult = 1;
        const std::string& report = program_.RBridge.RReportPath;
        const std::string printout = (folder_ / kImprovedSinkFile).string();
        if (program_.Frame.UiEnglish) {
            Out().Line("The modification indices are missing from the output of the improved factor model.");
            Out().Line("For details see file " + report);
            Out().Line("For some other details of the CFA results see file " + printout + ".");
        } else {
            Out().Line("A javított CFA modell outputjáról hiányzanak a modifikációs indexek.");
            WhereToLook(kImprovedSinkFile);
        }
        return;
    }
    Out().Line(program_.Text("The modification indices are missing from the output.",
                             "A CFA outputjáról hiányoznak a modifikációs indexek."));
    // With exactly two factors the report adds that a missing list is common, and for the initial
    // fit RResult stays unset.
    if (model_.FactorNames.size() == 2) {
        Out().Line(program_.Text("This case is not rare if there are only two factors. ",
                                 "Ez a helyzet nem ritka két alskála esetén. "));
    }
    WhereToLook("oo.txt");
}

// The rows of the modification-index file after its header: lhs, op, rhs, mi and more.
std::optional<std::vector<CfaModIndex>> ReadModIndices(const std::filesystem::path& file) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    // An unreadable or empty file gives nullopt, which Read reports as missing modification
    // indices. A file holding only its header gives an empty list instead.
    if (!lines || lines->empty()) return std::nullopt;
    std::vector<CfaModIndex> list;
    for (std::size_t k = 1; k < lines->size() && list.size() < kMostModIndices; ++k) {
        const std::vector<std::string_view> f = ui::TabFields((*lines)[k]);
        // Rows with fewer than four tab fields are skipped. An mi that is no number becomes
        // kNoFigure, and fields after the fourth are ignored.
        if (f.size() < 4) continue;
        list.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2]), FigureOf(f[3])});
    }
    return list;
}

}  // namespace

// Convergence requires a status row "converged" whose value is exactly "1"; any other text, such
// as "TRUE", counts as not converged.
bool LavaanConverged(const std::optional<LavaanResults>& results) {
    if (!results) return false;
    const auto converged = results->Status.find("converged");
    return converged != results->Status.end() && converged->second == "1";
}

// The results file holds one tab-separated row per figure, tagged by its first field and told
// apart by field count: version (2 fields), status, fit and rsq (3), std (5). Rows of any other
// shape are ignored.
std::optional<LavaanResults> ReadLavaanResults(const std::filesystem::path& file,
                                               const std::filesystem::path& modIndexFile) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->empty()) return std::nullopt;
    LavaanResults results;
    // The modification indices are attached even when the results file later turns out to be
    // usable; they are read before the rows are parsed.
    results.ModIndices = ReadModIndices(modIndexFile);
    for (const std::string& line : *lines) {
        const std::vector<std::string_view> f = ui::TabFields(line);
        if (f.size() == 2 && f[0] == "version") results.Status["version"] = std::string(f[1]);
        if (f.size() == 3 && f[0] == "status") results.Status[std::string(f[1])] = std::string(f[2]);
        if (f.size() == 3 && f[0] == "fit") results.Fit[std::string(f[1])] = FigureOf(f[2]);
        if (f.size() == 3 && f[0] == "rsq") results.RSquare[std::string(f[1])] = FigureOf(f[2]);
        // A repeated std triple overwrites the earlier value in Standardized, while
        // StandardizedPaths keeps every row in file order.
        if (f.size() == 5 && f[0] == "std") {
            results.Standardized[{std::string(f[1]), std::string(f[2]), std::string(f[3])}] = FigureOf(f[4]);
            results.StandardizedPaths.push_back({std::string(f[1]), std::string(f[2]), std::string(f[3]), FigureOf(f[4])});
        }
    }
    return results;
}

// Decides how a group's figures are taken up: whether to go on with this group, move to the next
// one, or end the whole run.
CfaReading ReadCfaFigures(run::Program& program, const std::optional<LavaanResults>& results, const CfaModel& model,
                          const CfaSettings& settings, const std::filesystem::path& folder, CfaFigures& figures,
                          CfaFit fit) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& report = program.RBridge.RReportPath;
    const std::string sorry = program.Text("*** Sorry, the CFA with lavaan did NOT end normally (for details see file " +
                                               report + ").",
                                           "*** Elnézést, a CFA elemzés nem futott le normálisan (részletekért lásd a " +
                                               report + " fájlt).");
    // Without a results file or a convergence row, the R run itself failed, so the whole run ends
    // rather than only this group.
    if (!results || !results->Status.contains("converged")) {
        program.RBridge.RResult = 1;
        out.Line();
        out.Line(sorry);
        return CfaReading::EndRun;
    }
    // A run that did not converge ends only this group, and the report adds that the model or the
    // estimator may not suit the data.
    if (!LavaanConverged(results)) {
        program.RBridge.RResult = 1;
        out.Line();
        out.Line(sorry);
        out.Line(program.Text("*** The specified factor model or the chosen method of CFA is probably inadequate.",
                              "*** Úgy tűnik, hogy kijelölt faktormodell vagy a választott CFA módszer nem megfelelő."));
        return CfaReading::NextGroup;
    }
    // The reader is built on the converged results and discarded after Read returns, so its
    // references never outlive this call.
    return FigureReader(program, *results, model, settings, folder, figures, fit).Read();
}

}  // namespace tesmora::rbridge::factor
