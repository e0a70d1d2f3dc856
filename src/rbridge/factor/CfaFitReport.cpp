/*
 * Writes the text report of a confirmatory factor analysis fit, in English or Hungarian.
 * FitReportWriter lays out two columns per model, one for the standard and one for the robust
 * estimator: first for the starting model, then for the improved one when present. Write runs the
 * sections in a fixed order: legend, chi-square test of the model with a saturation note, baseline
 * test, fit indices, standardized loadings, factor correlations, then the improved model's largest
 * modification indices. Non-finite figures print as NA, and implausible loadings, communalities
 * and correlations add warnings. WriteImprovedModelTables separately writes the improved model's
 * cross-loading and residual correlation tables.
 */
#include "rbridge/factor/CfaFitReport.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rbridge/ReportCells.hpp"
#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

namespace {

// A chi-square p below this prints as "< .001" (it would round to 0.001 or less).
constexpr double kSmallestShownP = 0.00055;
// An RMSEA p below this prints as "< 0.001".
constexpr double kSmallestShownPClose = 0.0001;
// A loading whose absolute value exceeds this, or that is NA, sets the loading warning in
// Loadings.
constexpr double kLargestLoading = 1.5;
// The upper bound of an acceptable communality, set a hair over 1 so that rounding alone does not
// raise the warning.
constexpr double kLargestCommunality = 1.00000001;

// Closing line after any loading, communality or residual correlation warning.
const run::BilingualWord kNotReliable{
    "*** Hence the estimation of the factor model and its parameters may not be reliable.",
    "*** Ez okból a faktormodell és paramétereinek becslése nem tekinthető megbízhatónak."};

// NaN and infinities count as unknown and print as NA throughout.
bool Known(double x) { return std::isfinite(x); }

std::string NumberOrNa(double x, int decimals) { return Known(x) ? stats::Fixed(x, decimals) : "NA"; }

// A signed coefficient: a blank before a non-negative one, so that the columns line up.
std::string SignedOrNa(double x) { return Known(x) ? SignedFixed(x, 3) : "NA"; }

// Degrees of freedom arrive as doubles. Rounding to the nearest integer makes 2.9999999 count as 3
// in the tests for 0 and for at least 1.
long long Degrees(double df) { return std::llround(df); }

// One column of the tables: which model, and which of its estimators.
struct FitColumn {
    // Points into the report held by reference, so the writer must not outlive it.
    const CfaFigures* Figures;
    // Selects the Robust or the Standard value of each CfaMeasure through Of.
    bool Robust;
    std::string Label;
};

double Of(const CfaMeasure& measure, const FitColumn& column) {
    return column.Robust ? measure.Robust : measure.Standard;
}

// Holds the report and the column layout for one pass of Write. columns_ has two entries for the
// starting model and two more when there is an improved model, and Legend relies on that order.
class FitReportWriter {
public:
    FitReportWriter(run::Program& program, const CfaFitReport& report);
    void Write();

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    bool English() const { return program_.Frame.UiEnglish; }
    std::string Text(const run::BilingualWord& word) const {
        return std::string(English() ? word.English : word.Hungarian);
    }
    void Legend();
    void Header();
    // A row of every column: its label, then each column's cell.
    void Row(const std::string& label, const std::function<std::string(const FitColumn&)>& cell,
             const std::string& description = {});
    void ChiSquareRows(CfaMeasure CfaFigures::*chi, CfaMeasure CfaFigures::*df, bool ratio);
    bool Saturated() const;
    void FitIndices();
    void Loadings();
    void FactorCorrelations();
    void ImprovedModIndices();

    run::Program& program_;
    const CfaFitReport& report_;
    const CfaEstimatorNames& names_;
    std::vector<FitColumn> columns_;
    bool secondOrder_;
};

// Columns are in the order starting standard, starting robust, improved standard, improved robust.
// The improved ones carry a "+" after the estimator name.
FitReportWriter::FitReportWriter(run::Program& program, const CfaFitReport& report)
    : program_(program), report_(report), names_(EstimatorNames(report.Settings.Estimator)),
      secondOrder_(!report.Model.SecondOrderName.empty()) {
    const std::string standard(names_.Standard), robust(names_.Robust);
    columns_ = {{&report.Initial, false, standard}, {&report.Initial, true, robust}};
    if (report.Improved) {
        columns_.push_back({report.Improved, false, standard + "+"});
        columns_.push_back({report.Improved, true, robust + "+"});
    }
}

void FitReportWriter::Legend() {
    Out().Line();
    Out().Line(Text({"In the subsequent sections we use the following notations:",
                     "A továbbiakban használjuk az alábbi jelöléseket:"}));
    // Indexed by column position, so these four texts must stay in the order in which the
    // constructor builds columns_.
    const run::BilingualWord starting[] = {
        {": Starting model fitting with standard ", ": Kezdeti modellillesztés standard "},
        {": Starting model fitting with robust ", ": Kezdeti modellillesztés robusztus "},
        {": Improved model (with residual covariances) fitting with standard ",
         ": Reziduális kovarianciákkal javított modell standard "},
        {": Improved model (with residual covariances) fitting with robust ",
         ": Reziduális kovarianciákkal javított modell robusztus "},
    };
    const std::string ending = Text({" estimation", " becsléssel"});
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::string estimator(columns_[c].Robust ? names_.Robust : names_.Standard);
        Out().Line(columns_[c].Label + Text(starting[c]) + estimator + ending);
    }
}

void FitReportWriter::Header() {
    std::string line = Text({"Measure", "Mutató"});
    for (const FitColumn& column : columns_) line += "\t" + column.Label;
    Out().Line(line);
}

// The cell function is called once per column, in columns_ order, so values line up under Header's
// labels. The description, when given, becomes one more tab-separated field.
void FitReportWriter::Row(const std::string& label, const std::function<std::string(const FitColumn&)>& cell,
                          const std::string& description) {
    std::string line = label;
    for (const FitColumn& column : columns_) line += "\t" + cell(column);
    if (!description.empty()) line += "\t" + description;
    Out().Line(line);
}

// chi and df are member pointers, so one routine serves both the specified model (ChiSquare, Df)
// and the baseline (BaselineChiSquare, BaselineDf). ratio adds the Chi^2/df row, which the
// baseline test leaves out.
void FitReportWriter::ChiSquareRows(CfaMeasure CfaFigures::*chi, CfaMeasure CfaFigures::*df, bool ratio) {
    const auto chiOf = [&](const FitColumn& c) { return Of(c.Figures->*chi, c); };
    const auto dfOf = [&](const FitColumn& c) { return Of(c.Figures->*df, c); };
    // The ratio and the p-value need a chi-square on at least one degree of freedom.
    const auto testable = [&](const FitColumn& c) { return Known(chiOf(c)) && Known(dfOf(c)) && Degrees(dfOf(c)) >= 1; };
    Row(Text({"Chi^2", "Khi^2"}), [&](const FitColumn& c) { return NumberOrNa(chiOf(c), 2); });
    Row(Text({"df", "f"}), [&](const FitColumn& c) {
        return Known(dfOf(c)) ? std::to_string(Degrees(dfOf(c))) : std::string("NA");
    });
    if (ratio) {
        Row(Text({"Chi^2/df", "Khi^2/f"}), [&](const FitColumn& c) {
            // Divides by the rounded df. Example: a chi-square of 10 on df 4 prints 2.50.
            return testable(c) ? stats::Fixed(chiOf(c) / static_cast<double>(Degrees(dfOf(c))), 2) : std::string("NA");
        });
    }
    Row(Text({"p-value", "p-érték"}), [&](const FitColumn& c) {
        if (!testable(c)) return std::string("NA");
        // Example: a p of 0.0004 prints "< .001", and one of 0.0421 prints 0.042.
        const double p = stats::ChiSqProb(static_cast<int>(Degrees(dfOf(c))), chiOf(c));
        return p < kSmallestShownP ? std::string("< .001") : stats::Fixed(p, 3);
    });
}

// Judged on the starting model only, and only when both estimators' df are known and round to 0.
// In that case the saturation note follows the chi-square rows.
bool FitReportWriter::Saturated() const {
    const CfaMeasure& df = report_.Initial.Df;
    return Known(df.Standard) && Known(df.Robust) && Degrees(df.Standard) == 0 && Degrees(df.Robust) == 0;
}

void FitReportWriter::FitIndices() {
    Out().Line();
    Out().Line(Text({"Fit indices for the different methods/models", "Illeszkedési mutatók a vizsgált módszerekre/modellekre"}));
    Header();
    // Builds a cell function that takes measure m for the column's model and estimator and formats
    // it.
    const auto measure = [&](CfaMeasure CfaFigures::*m, auto format) {
        return [m, format](const FitColumn& c) { return format(Of(c.Figures->*m, c)); };
    };
    // Information criteria keep one decimal up to 99999.99 and none above, so wide values stay
    // narrow: 1234.56 prints 1234.6 and 123456.7 prints 123457.
    const auto criterion = [](double x) { return NumberOrNa(x, x <= 99999.99 ? 1 : 0); };
    const auto three = [](double x) { return NumberOrNa(x, 3); };
    const auto pClose = [](double x) {
        return Known(x) && x < kSmallestShownPClose ? std::string("< 0.001") : NumberOrNa(x, 3);
    };
    // AIC and BIC rows appear only under maximum-likelihood estimation.
    if (report_.Settings.MaximumLikelihood()) {
        Row("AIC", measure(&CfaFigures::AIC, criterion),
            Text({"  - Akaike Information Criterion", "  - Akaike-féle információs kritérium"}));
        Row("BIC", measure(&CfaFigures::BIC, criterion),
            Text({"  - Bayesian Information Criterion", "  - Bayes-féle információs kritérium"}));
    }
    Row("RMSEA", measure(&CfaFigures::RMSEA, three),
        Text({"  - Root Mean Square Error of Approximation", "  - A közelítési hiba négyzetes átlagának gyöke"}));
    Row(Text({"CI_low", "CI_alsó"}), measure(&CfaFigures::RMSEALower, three),
        Text({"  - 90 Percent confidence interval - lower", "  - 90%-os konfidencia-intervallum - alsó határ"}));
    Row(Text({"CI_upp", "CI_felső"}), measure(&CfaFigures::RMSEAUpper, three),
        Text({"  - 90 Percent confidence interval - upper", "  - 90%-os konfidencia-intervallum - felső határ"}));
    Row("pClose", measure(&CfaFigures::RMSEAPClose, pClose),
        Text({"  - p-value: RMSEA <= 0.05", "  - A H0: E(RMSEA) <= 0,05 hipotézis tesztelésének p-értéke"}));
    Row("CFI", measure(&CfaFigures::CFI, three), Text({"  - Comparative Fit Index", "  - Összehasonlító illeszkedési mutató"}));
    Row("TLI", measure(&CfaFigures::TLI, three), Text({"  - Tucker-Lewis Index", "  - Tucker-Lewis-féle mutató"}));
    Row("SRMR", measure(&CfaFigures::SRMR, three),
        Text({"  - Standardized Root Mean Square Residual",
              "  - A standardizált reziduumok négyzetes átlagának gyöke"}));
}

// Each model shows its single Loadings and Communalities, with the robust estimator's name over
// each pair of columns. A second-order model gets regression wording and headings instead.
void FitReportWriter::Loadings() {
    Out().Line();
    Out().Line(secondOrder_ ? Text({"Standardized regression coefficient estimates of the 2nd order factor model",
                                    "A másodrendű faktormodell standardizált regressziós együttható becslései"})
                            : Text({"Standardized factor loadings and communalities",
                                    "Standardizált faktorsúlyok és kommunalitások"}));
    std::vector<const CfaFigures*> models{&report_.Initial};
    if (report_.Improved) models.push_back(report_.Improved);
    const std::string robust(names_.Robust);
    std::string estimators = "\t" + robust + "\t" + robust;
    std::string headings;
    if (!secondOrder_) {
        headings = Text({"\tLoading\tCommun.", "\tFaksúly\tKommun."});
        if (report_.Improved) headings += headings;
    } else if (report_.Improved) {
        headings = Text({"\tEstim.\tR-square\tEstim.\tR-square", "\tReg.eh.\tR-négyz.\tReg.eh.\tR-négyzet"});
    } else {
        headings = Text({"\testim.\tR-square", "\treg.eh.\tR-négyzet"});
    }
    if (report_.Improved) estimators += "\t" + robust + "+\t" + robust + "+";

    bool loadingWarning = false, communalityWarning = false;
    // Loadings[b][i] and Communalities[b][i] are read by the block and item positions of
    // CfaBlocks(report_.Model), so the figures must be stored in that same order.
    const std::vector<CfaBlock> blocks = CfaBlocks(report_.Model);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // The estimator line and the factor heading are repeated before each block's items.
        Out().Line(estimators);
        Out().Line(blocks[b].Factor + headings);
        for (std::size_t i = 0; i < blocks[b].Items.size(); ++i) {
            std::string line = blocks[b].Items[i];
            for (const CfaFigures* figures : models) {
                const double loading = figures->Loadings[b][i];
                const double communality = figures->Communalities[b][i];
                line += "\t" + SignedOrNa(loading) + "\t" + SignedOrNa(communality);
                // Warnings are collected over every item and model and printed once, after all
                // blocks.
                loadingWarning = loadingWarning || !Known(loading) || std::abs(loading) > kLargestLoading;
                // An R-square is a share of variance: one below 0 is as wrong as one above 1.
                communalityWarning = communalityWarning || !Known(communality) || communality < -1e-8 ||
                                     communality > kLargestCommunality;
            }
            Out().Line(line);
        }
    }
    if (loadingWarning) {
        Out().Line(secondOrder_
                       ? Text({"*** WARNING: The absolute value of at least one regression estimate is too large (> 1.5) "
                               "or NA.",
                               "*** FIGYELEM: Legalább egy regressziós becslés abszolút értéke túl nagy (> 1,5) vagy "
                               "meghatározatlan (NA)."})
                       : Text({"*** WARNING: The absolute value of at least one factor loading is too large (> 1.5) or "
                               "NA.",
                               "*** FIGYELEM: Legalább egy faktorsúly becslés meghatározatlan (NA) vagy abszolút értéke "
                               "túl nagy (> 1,5)."}));
    }
    if (communalityWarning) {
        Out().Line(secondOrder_
                       ? Text({"*** WARNING: At least one R-square value is NA or not within the [0-1] range.",
                               "*** FIGYELEM: Legalább egy R-négyzet érték kívül esik a [0-1] tartományon vagy "
                               "meghatározatlan (NA)."})
                       : Text({"*** WARNING: The communality of at least one loading is NA or not within the 0-1 "
                               "range.",
                               "*** FIGYELEM: Legalább egy kommunalitás érték kívül esik a [0-1] tartományon vagy "
                               "meghatározatlan (NA)."}));
    }
    // The reliability line is written once, even when both warnings appear.
    if (loadingWarning || communalityWarning) Out().Line(Text(kNotReliable));
}

void FitReportWriter::FactorCorrelations() {
    const std::vector<std::string>& factors = report_.Model.FactorNames;
    // Skipped for fewer than two factors and for a second-order model.
    if (factors.size() < 2 || secondOrder_) return;
    Out().Line();
    Out().Line(Text({"Pairwise standardized covariance (= correlation) estimates of the latent factors",
                     "A látens faktorok páronkénti standardizált kovariancia (= korreláció) becslései"}));
    const std::string robust(names_.Robust);
    Out().Line("F(i)\tF(j)\t" + robust + (report_.Improved ? "\t" + robust + "+" : ""));
    bool aboveOne = false;
    // Each unordered pair is written once, i before j, from the upper triangle of
    // FactorCorrelations. Three factors give the pairs 1-2, 1-3 and 2-3.
    for (std::size_t i = 0; i < factors.size(); ++i) {
        for (std::size_t j = i + 1; j < factors.size(); ++j) {
            std::string line = factors[i] + "\t" + factors[j];
            // A null Improved is skipped, so each row has one or two values, matching the heading
            // line.
            for (const CfaFigures* figures : {&report_.Initial, report_.Improved}) {
                if (!figures) continue;
                const double r = figures->FactorCorrelations[i][j];
                line += "\t" + SignedOrNa(r);
                // Unlike the loadings, an NA correlation does not raise the note; only a finite
                // value beyond ±1 does.
                aboveOne = aboveOne || (Known(r) && std::abs(r) > 1);
            }
            Out().Line(line);
        }
    }
    if (aboveOne) {
        Out().Line(Text({"Note. The presence of a standardized covariance estimate greater than 1 or less than -1 "
                         "indicate an unreliable factor model.",
                         "Megj. Az 1-nél nagyobb abszolút értékű standardizált kovariancia becslés fellépte "
                         "megbízhatatlan faktormodellt jelez."}));
    }
}

void FitReportWriter::ImprovedModIndices() {
    // Shown only when an improved model has a non-empty list, and never for a second-order model
    // with at most two factor names.
    if (!report_.Improved || !report_.Improved->ModIndices || report_.Improved->ModIndices->empty()) return;
    if (secondOrder_ && report_.Model.FactorNames.size() <= 2) return;
    Out().Line();
    Out().Line(Text({"The largest modification indices of covariances in the improved model are as follows.",
                     "A kovarianciákra vonatkozó legnagyobb modifikációs indexek a javított modellben:"}));
    Out().Line(Text({"Var_1\tVar_2\tMod.ind.", "Változó1\tVáltozó2\tMod.ind."}));
    const std::vector<CfaModIndex>& list = *report_.Improved->ModIndices;
    // m counts from 1. Example: row 12 with value 15 prints, row 25 with value 15 does not, and
    // row 25 with value 21 does. The scan always runs to the end of the list, past any skipped
    // row.
    for (std::size_t m = 1; m <= list.size(); ++m) {
        const CfaModIndex& row = list[m - 1];
        // The first nine rows always; later ones only while they stay large.
        if (m < 10 || row.Value > 20 || (m < 20 && row.Value > 10)) {
            Out().Line(row.Left + "\t" + row.Right + "\t" + NumberOrNa(row.Value, 2));
        }
    }
}

// The section order is fixed. Header is repeated before each chi-square block so that each table
// carries its column labels.
void FitReportWriter::Write() {
    Legend();
    Out().Line();
    Out().Line(Text({"Testing the specified factor model", "A megadott faktormodell tesztelése"}));
    Header();
    ChiSquareRows(&CfaFigures::ChiSquare, &CfaFigures::Df, true);
    if (Saturated()) {
        Out().Line();
        for (const run::BilingualWord& line : std::initializer_list<run::BilingualWord>{
                 {"The df of the chi-square statistics of the specified factor model is zero.",
                  "A megadott faktormodell tesztelésére használt khi-négyzet statisztika szabadságfoka 0."},
                 {"This is an indication that the specified factor model is saturated,",
                  "Ez annak a jele, hogy a faktormodell szaturált (telített),"},
                 {"which means that that the factor model can perfectly be identified based on the data.",
                  "vagyis hogy a modellt az adatok egyértelműen (azaz hiba nélkül) meghatározzák."},
                 {"For this reason all fit indices are at their best values (RMSEA = 0, CFI = 1, etc.).",
                  "Ez az oka, hogy minden illeszkedési mutató a lehető legjobb (RMSEA = 0, CFI = 1 stb.)."},
                 {"This may be due to the small number of items and this is not good, because the model cannot be "
                  "tested.",
                  "Ennnek oka az itemek kis száma és ez nem jó, mert a faktormodell ilyenkor nem tesztelhető."}}) {
            Out().Line(Text(line));
        }
    }
    // The baseline block is written without a Chi^2/df row.
    Out().Line();
    Out().Line(Text({"Testing the baseline model", "A minden változó és faktor függetlenségét képviselő alapmodell tesztelése"}));
    Header();
    ChiSquareRows(&CfaFigures::BaselineChiSquare, &CfaFigures::BaselineDf, false);
    FitIndices();
    Loadings();
    FactorCorrelations();
    ImprovedModIndices();
}

// A correlation is within [-1, 1], give or take rounding.
constexpr double kLargestCorrelation = 1.00000001;

// Rows are expected to be grouped by factor. The factor name (Left) gets its own line whenever it
// differs from the previous row's, so a factor that appears again after another one gets a second
// heading. Each row then shows the variable (Right) and its signed loading.
void WriteCrossLoadings(run::Program& program, const CfaSettings& settings, const CfaFigures& improved) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string robust(EstimatorNames(settings.Estimator).Robust);
    // The Hungarian article before the name: "a" before a consonant sound (WLSM, WLSMV), else "az".
    const std::string article = robust.starts_with("W") ? "a " : "az ";
    out.Line();
    out.Line(program.Text("Table of standardized factor loadings of latent factors including also cross-loadings for "
                          "the improved model of " + robust + "+",
                          "A látens faktorok standardizált faktorsúlyainak kereszttöltéseket is tartalmazó táblázata " +
                              article + robust + "+ javított modellre"));
    out.Line(program.Text("Factor\tVariable\tLoading", "Faktor\tVáltozó\tFaktorsúly"));
    // Points at the previous row's Left inside StandardizedLoadings, which is not changed during
    // the loop.
    const std::string* factor = nullptr;
    for (const CfaModIndex& loading : improved.StandardizedLoadings) {
        if (!factor || *factor != loading.Left) out.Line(loading.Left);
        factor = &loading.Left;
        out.Line("\t" + loading.Right + "\t" + SignedOrNa(loading.Value));
    }
}

// Lists each residual correlation with both names cut to 12 by table::Utf8Prefix. Any NA, or any
// absolute value above kLargestCorrelation, adds the warning and the reliability line after the
// table.
void WriteResidualCorrelations(run::Program& program, const CfaSettings& settings, const CfaFigures& improved) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string robust(EstimatorNames(settings.Estimator).Robust);
    out.Line();
    out.Line(program.Text("Table of estimations of standardized residual covariances (correlations) for the improved "
                          "model of " + robust + "+",
                          "Standardizált reziduális kovariancia (korreláció) becslések a javított " + robust +
                              "+ modellre"));
    out.Line(program.Text("Var_1\tVar_2\tCorrelation", "Vált_1\tVált_2\tKorreláció"));
    bool outside = false;
    for (const CfaModIndex& r : improved.ResidualCorrelations) {
        out.Line(table::Utf8Prefix(r.Left, 12) + "\t" + table::Utf8Prefix(r.Right, 12) + "\t" + SignedOrNa(r.Value));
        outside = outside || !Known(r.Value) || std::abs(r.Value) > kLargestCorrelation;
    }
    if (!outside) return;
    out.Line(program.Text("*** WARNING: The absolute value of at least one correlation estimate is too large (> 1) or NA.",
                          "*** FIGYELEM: Legalább 1 korrelációbecslés meghatározatlan (NA) vagy abszolút értéke túl "
                          "nagy (> 1)."));
    out.Line(program.Text(kNotReliable.English, kNotReliable.Hungarian));
}

}  // namespace

// A temporary writer suffices, since all of its state is derived from program and report.
void WriteCfaFitReport(run::Program& program, const CfaFitReport& report) { FitReportWriter(program, report).Write(); }

// The two tables are independent; with both flags set, the cross-loadings come first.
void WriteImprovedModelTables(run::Program& program, const CfaSettings& settings, const CfaFigures& improved,
                              bool crossLoadings, bool residuals) {
    if (crossLoadings) WriteCrossLoadings(program, settings, improved);
    if (residuals) WriteResidualCorrelations(program, settings, improved);
}

}  // namespace tesmora::rbridge::factor
