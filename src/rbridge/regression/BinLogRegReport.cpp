/*
 * Writes the text report of a binary logistic regression, each line in English or Hungarian as
 * program.Text chooses. Separate calls write the introduction, the X/Y variable list, descriptive
 * statistics that also set each variable's ExcludedVar, the predictor blocks, the fit table, the
 * final model's coefficients, collinearity and classification tables, and a predictive summary.
 * R's results arrive as rows of doubles, and each writer reads their columns by fixed position.
 * LogitCells turns values outside their range into NA cells and remembers doing so, so an NA note
 * follows only a table that has one. Writers that show value labels reload the variable's coding
 * into coding slot 1, replacing whatever that slot held.
 */
#include "rbridge/regression/BinLogRegReport.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "stats/NumberCell.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

namespace {

// Figures in this report always take '.' as the decimal mark, passed explicitly to FixedText.
std::string LogitFixed(double value, int decimals) { return stats::FixedText(value, decimals, '.'); }

// Decimals of the whole number k (0..10^4) read as k / 10^4, trailing zeros dropped.
int DecimalsOfTenThousandths(long long k) {
    // Zero and 10000 (a fraction that rounded up to a whole) have no decimals; zero must also be
    // caught here because 0 % 10 is 0 and the loop below would never end.
    if (k == 0 || k == 10000) return 0;
    int decimals = 4;
    // Each trailing zero removes one decimal: 2500 → 250 (3) → 25 (2), so 0.25 gets 2 decimals.
    while (k % 10 == 0) {
        k /= 10;
        --decimals;
    }
    return decimals;
}

// True when the text is a whole number.
bool WholeNumberText(std::string_view text) {
    // An empty text or one of spaces only is not a number.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // Only spaces are trimmed, from both ends; a tab or any other leftover character makes
    // from_chars stop early, and the check below fails.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed, so "3x" fails, and the value must have no fraction:
    // "3.0" passes, "2.5" does not.
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && value == std::trunc(value);
}

// The label of code v in the label text L ("/" + the variable's value-label cell): the text after
// "/v=" up to the next ";", nothing when L has no such entry.
std::optional<std::string> CodeLabel(std::string_view labels, long long v) {
    // The trailing '=' keeps code 1 from matching the entry of code 11; the '/' that LabelText
    // puts before the cell lets an entry at the cell's very start match the same key.
    const std::string key = "/" + std::to_string(v) + "=";
    const std::size_t at = labels.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    // With no ';' after the entry, find gives npos and substr takes the rest of the text.
    return std::string(labels.substr(start, labels.find(';', start) - start));
}

std::string LabelText(const run::Program& program, int variable) {
    return "/" + program.Data.Dictionary.Cell(table::VarLabels, variable);
}

// The labels of the first two groups of the variable's coding in slot 1; nothing when the coding
// cannot be loaded (the report then says why).
std::optional<std::vector<std::string>> CodingLabels(run::Program& program, int variable) {
    // Loading replaces what coding slot 1 held; every group name of the slot is returned, and
    // callers limit how many they look at.
    if (!run::LoadCoding(program, variable, 1)) return std::nullopt;
    return program.Table.CodingSlots[1].GroupNames;
}

// The report cells whose texts stand for what R did not give.
class LogitCells {
public:
    // Keeps a reference to the writer, so it must not outlive it; na_ supplies the NA text and is
    // what NAWritten reports on.
    explicit LogitCells(run::ReportWriter& out) : out_(out) {}

    void Cell(std::string_view text) { out_.Cell(text); }
    void NA() { out_.Cell(na_.Cell()); }
    void LastNA() {
        NA();
        out_.EndLine();
    }
    bool NAWritten() const { return na_.NAWritten; }

    // A figure that cannot be negative, "NA" below `lowest`.
    void Statistic(double value, int decimals, double lowest = -0.5) {
        // Values below `lowest` count as having no figure: with the default -0.5, -1 gives NA
        // while 0 prints normally.
        if (value < lowest) return NA();
        Cell(LogitFixed(value, decimals));
    }
    // Statistics above 9999 print as "> 9999"; otherwise a negative marker still reads NA through
    // Statistic, and other values get 3 decimals.
    void ChiSquare(double value) {
        if (value > 9999) return Cell("> 9999");
        Statistic(value, 3);
    }
    // Degrees of freedom print as a whole number; a tiny negative rounding error above -1e-8 still
    // prints, as 0.
    void Df(double value) {
        if (value < -1e-8) return NA();
        Cell(std::to_string(std::lround(value)));
    }
    // With under half a degree of freedom there is no test, so p reads NA; a p below 0.0001 shows
    // the caller's text, such as "< 0,0001", and any other p gets `decimals` decimals.
    void PValue(double p, double df, std::string_view small, int decimals) {
        if (df < 0.5 || p < -0.5) return NA();
        if (p < 0.0001) return Cell(small);
        Cell(LogitFixed(p, decimals));
    }
    // NaN reads NA, magnitudes beyond 9999 are capped in text, and any other value gets 3 decimals
    // after the sign prefix from CorrSignBlank.
    void Signed(double value) {
        if (IsNotANumber(value)) return NA();
        if (value > 9999) return Cell("> 9999");
        if (value < -9999) return Cell("< -9999");
        Cell(run::CorrSignBlank(value) + LogitFixed(value, 3));
    }
    // A coefficient row: estimate, SE, Z, p, odds ratio; the line ends.
    void Coefficients(const std::vector<double>& row) {
        // The row needs at least five entries; the standard error reads NA only below -1, not
        // below the usual -0.5.
        Signed(row[0]);
        Statistic(row[1], 4, -1.0);
        Signed(row[2]);
        // Without a Z there is no test, so p reads NA whatever row[3] holds; a p below 0.0001
        // prints with a decimal comma as "< 0,0001".
        if (IsNotANumber(row[2])) {
            NA();
        } else {
            Cell(row[3] < 0.0001 ? std::string("< 0,0001") : LogitFixed(row[3], 4));
        }
        // An odds ratio below -1e-8 reads NA, and LastNA ends the line itself, so returning here
        // skips nothing.
        if (row[4] < -1e-8) return LastNA();
        Cell(row[4] > 9999 ? std::string("> 9999") : LogitFixed(row[4], 3));
        out_.EndLine();
    }

private:
    run::ReportWriter& out_;
    NACells na_;
};

// Nothing is written unless the table had an NA cell; the English text is the same either way, and
// fullStop only adds the period to the Hungarian line.
void WriteLogitNALine(run::Program& program, bool written, bool fullStop) {
    if (!written) return;
    program.Frame.OutText.Line(program.Text("  - NA: a meaningful value is not available",
                                            fullStop ? "  - NA: az adott rovat számára nincs elérhető értelmes érték."
                                                     : "  - NA: az adott rovat számára nincs elérhető értelmes érték"));
}

// The cut-off gets two decimals, e.g. 0.5 → "0.50".
void WriteCutOffNote(run::Program& program, double cutOff) {
    program.Frame.OutText.Line(program.Text("Note. The cut-off value is set to ",
                                            "Megj. Az osztályozási/klasszifikációs küszöbarány = ") +
                               LogitFixed(cutOff, 2));
}

// What glm warned of a model, flagged 1 at the end of its fit row: it did not converge, or the
// predictors separate the two values of the dependent variable. Either leaves the model's
// coefficients and tests untrustworthy.
void WriteFitWarnings(run::Program& program, const std::vector<std::vector<double>>& fit) {
    run::ReportWriter& out = program.Frame.OutText;
    // Models are numbered from 1 in row order; entries 9 and 10 of each row are the convergence
    // and separation flags, taken as set above 0.5, so every row needs at least 11 entries.
    for (std::size_t b = 1; b <= fit.size(); ++b) {
        const std::vector<double>& row = fit[b - 1];
        const std::string model = std::to_string(b);
        if (row[9] > 0.5) {
            out.Line(program.Text("Warning (model " + model + "): the fitting did not converge, so the model's "
                                  "coefficients and tests cannot be trusted.",
                                  "Figyelem (" + model + ". modell): az illesztés nem konvergált, ezért a modell "
                                  "együtthatói és tesztjei nem megbízhatók."));
        }
        if (row[10] > 0.5) {
            out.Line(program.Text("Warning (model " + model + "): the independent variables separate the two values of "
                                  "the dependent variable (fitted probabilities of 0 or 1 occurred), so the model's "
                                  "coefficients and tests cannot be trusted.",
                                  "Figyelem (" + model + ". modell): a független változók szétválasztják a függő "
                                  "változó két értékét (0 vagy 1 becsült valószínűségek fordultak elő), ezért a modell "
                                  "együtthatói és tesztjei nem megbízhatók."));
        }
    }
}

}  // namespace

// Counts the decimals x needs, up to six: the fraction is read to four places, and if all four are
// used it is read again two places further on. Example: 2.5 → 5000 → 1 decimal; for 0.123456, 1235
// uses all 4, then 12.3456 leaves 0.3456 → 3456 → 4, giving 2 + 4 = 6.
int FractionDecimals(double x) {
    const double f = std::fabs(x) - std::trunc(std::fabs(x));
    // Fractions below 1e-8 count as none, so 3.000000001 prints as 3.
    if (f < 1e-8) return 0;
    const int d = DecimalsOfTenThousandths(std::llrint(f * 10000.0));
    if (d < 4) return d;
    // Shifting by two places takes the first two decimals out of the second count, and they are
    // added back as the 2 below.
    const double hundredfold = 100.0 * f;
    const double g = hundredfold - std::trunc(hundredfold);
    return 2 + DecimalsOfTenThousandths(std::llrint(g * 10000.0));
}

// Fixed prose chosen by UiEnglish directly instead of through program.Text, followed by a blank
// line.
void WriteBinLogRegIntroduction(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    if (program.Frame.UiEnglish) {
        out.Line("In BinLogReg each dichotomous dependent variable is regressed on the same set of specified "
                 "independent variables.");
        out.Line("The independent - continuous or categorical - variables may be sorted to separate blocks (subsets) "
                 "by means of the block indices.");
        out.Line("The blocks enter the regression model separately one after another (1, 2, etc.).");
        out.Line("The final model is the simplest one after which the log likelihood (LL) does not increase "
                 "significantly.");
        out.Line("BinLogReg is a multiple nonlinear regression where special focus is on blocks significantly "
                 "increasing LL of the regression model.");
        out.Line("BinLogReg can also be regarded as a nonlinear discriminant analysis with a two-group categorical "
                 "criterion variable.");
    } else {
        out.Line("BinLogReg-ben minden kétértékű (dichotóm) függő változót a kijelölt független változók együttese "
                 "segítségével regresszálunk.");
        out.Line("A függő változókat, melyek közt lehetnek nominális skálájúak is, a blokkindex segítségével "
                 "különböző blokkokba (alcsoportokba) sorolhatjuk.");
        out.Line("A blokkokat egymás után, egyenként léptetjük be a regressziós modellbe.");
        out.Line("Végső modellként azt a legegyszerűbb modellt fogadjuk el, amely után már nem nő szignifikánsan "
                 "log-likelihood (LL).");
        out.Line("BinLogReg egy nemlineáris többszörös regresszióelemzés azzal a fókusszal, hogy egy blokk belépése "
                 "szignifikánsan javítja-e a regressziós modellt.");
        out.Line("BinLogReg egy nemlineáris diszkriminancia-analízis is, ahol két csoportot próbálunk minél jobban "
                 "elkülöníteni akármilyen független változók segítségével.");
    }
    out.Line();
}

void WriteBinLogRegVariables(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    const table::TableState& table = program.Table;
    out.Line(program.Text("Index\tVariable     \tX/Y var.\tBlock #\tCateg", "Index\tVáltozó     \tX/Y vált.\tBlokk #\tKateg"));
    // Variables are numbered from 1, and the bound on VariableRoleTable's size keeps v inside the
    // table when it has fewer than NI + 1 entries; only variables with role 'X' or 'Y' get a row.
    for (int v = 1; v <= table.NI && v < static_cast<int>(table.VariableRoleTable.size()); ++v) {
        const char role = table.VariableRoleTable[static_cast<std::size_t>(v)];
        if (role != 'X' && role != 'Y') continue;
        out.Write(std::to_string(v));
        out.Cell(run::PadName(ShortName(program, v)));
        out.Cell(std::string(1, role));
        if (role == 'X') {
            // Only predictors show a block and a categorical flag; a variable past the end of
            // VarBlockIndex shows block 0, and categorical means scale code 1.
            const std::vector<double>& blocks = program.RBridge.VarBlockIndex;
            const double block = static_cast<std::size_t>(v) < blocks.size() ? blocks[static_cast<std::size_t>(v)] : 0.0;
            out.Cell(std::to_string(std::llround(block)));
            const bool categorical = static_cast<std::size_t>(v) < table.ScaleCode.size() && table.ScaleCode[static_cast<std::size_t>(v)] == 1;
            out.Cell(categorical ? program.Text("Yes", "Igen") : program.Text("No", "Nem"));
        } else {
            // A dependent variable gets a single "---" cell and no Categ cell.
            out.Cell("---");
        }
        out.EndLine();
    }
    out.Line();
}

// Both lists are changed: every variable's ExcludedVar is set from the problem found for it, and
// the stats carry that mark past this call.
void WriteBinLogRegDescriptives(run::Program& program, std::vector<LogitPredictor>& independents,
                                std::vector<VarStats>& dependents) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string columns = program.Text("Index\tVariable     \tCases\tMean\tSD\tMin\tMax\tDiffVal\tProblem",
                                             "Index\tVáltozó     \tEsetek\tÁtlag\tSzórás\tMin\tMax\tKül.ért.\tProbléma");
    out.Line(independents.size() == 1
                 ? program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED X INDEPENDENT VARIABLE",
                                "ALAPSTATISZTIKÁK A KIJELÖLT X FÜGGETLEN VÁLTOZÓRA")
                 : program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED X INDEPENDENT VARIABLES",
                                "ALAPSTATISZTIKÁK A KIJELÖLT X FÜGGETLEN VÁLTOZÓKRA"));
    out.Line(columns);
    bool nonIntShown = false;
    for (LogitPredictor& x : independents) {
        VarStats& v = x.Stats;
        // A DiffVal at or above BinLogRegDiffValCap prints as the fixed text ">= 20" instead of
        // the count.
        const std::string diffVal = v.DiffVal < BinLogRegDiffValCap ? std::to_string(v.DiffVal) : ">= 20";
        std::string problem = "   -";
        // Only the first problem found is shown, in this order: zero variance, a non-integer
        // categorical, a categorical with too many values; a continuous predictor is never flagged
        // for its number of values.
        if (v.Constant()) {
            problem = "Var = 0";
        } else if (x.Categorical && x.NonInt) {
            problem = program.Text("NonInt", "Tört");
            nonIntShown = true;
        } else if (x.Categorical && v.DiffVal >= BinLogRegDiffValCap) {
            problem = program.Text("Many values", "Sok érték");
        }
        // Any problem text other than the blank marker excludes the variable.
        v.ExcludedVar = problem != "   -";
        WriteDescriptiveRow(program, v, diffVal, problem);
    }
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    out.Line(program.Text("  - Diffval = Number of different values", "  - Kül.ért. = Különböző értékek száma"));
    if (nonIntShown) {
        out.Line(program.Text("  - NonInt = Variable specified as categorical has noninteger value",
                              "  - Tört = Nem egész értéket is felvevő kategoriálisnak jelölt függő változó"));
    }
    out.Line(program.Text("  - Independent variables having zero SD, or specified as categorical but having noninteger "
                          "or more than 19 different values, are dropped from BinLogReg.",
                          "  - A nulla varianciájú, ill. azon kategoriális függő változókat, amelyek nem egész "
                          "értékűek vagy 19-nél több különböző értékük van, nem elemezzük BinLogReg-ben."));
    out.Line();

    out.Line(dependents.size() == 1
                 ? program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED Y DEPENDENT VARIABLE",
                                "ALAPSTATISZTIKÁK A KIJELÖLT Y FÜGGŐ VÁLTOZÓRA")
                 : program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED Y DEPENDENT VARIABLES",
                                "ALAPSTATISZTIKÁK A KIJELÖLT Y FÜGGŐ VÁLTOZÓKRA"));
    // With no dependent variables only the heading is written, with no column names and no notes.
    if (dependents.empty()) return;
    out.Line(columns);
    int usable = 0;
    for (VarStats& v : dependents) {
        std::string problem = "   -";
        if (v.Constant()) {
            problem = "Var = 0";
        } else if (v.DiffVal > 2) {
            problem = program.Text("NotDichot", "NemDichot");
        }
        v.ExcludedVar = problem != "   -";
        usable += v.ExcludedVar ? 0 : 1;
        WriteDescriptiveRow(program, v, std::to_string(v.DiffVal), problem);
    }
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    out.Line(program.Text("  - Diffval = Number of different values", "  - Kül.ért. = Különböző értékek száma"));
    out.Line(program.Text("  - Dependent variables not being real dichotomous are not suitable for a BinLogReg analysis "
                          "and will be dropped.",
                          "  - Ha egy függő változó nem valódi kétértékű (dichotóm), nem vesz részt a BinLogReg "
                          "elemzésben."));
    out.Line();
    // The note on separate regressions appears only when at least two dependent variables are
    // usable.
    if (usable >= 2) {
        out.Line(program.Text("Each dependent variable will be regressed separately on the specified set of "
                              "independent variables.",
                              "Minden függő változóra külön BinLogReg elemzést végzünk a kijelölt független "
                              "változókkal."));
        out.Line();
    }
}

void WriteBinLogRegBlocks(run::Program& program, const std::vector<LogitPredictor>& independents,
                          const RegressionBlocks& blocks) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Independent variables", "Független változók"));
    // Blocks are numbered from 1 in the order given; each entry is an index into independents and
    // is numbered within its block.
    for (std::size_t s = 0; s < blocks.size(); ++s) {
        const std::string block = std::to_string(s + 1);
        const std::string count = std::to_string(blocks[s].size());
        out.Line();
        out.Line(program.Text("Block index: " + block + ", Number of independent variables in the block = " + count,
                              "Blokk index: " + block + ", a blokkba tartozó független változók száma = " + count));
        for (std::size_t k = 0; k < blocks[s].size(); ++k) {
            out.Write(run::RightAligned(static_cast<long long>(k + 1), 3));
            out.Cell(NameWithSuffix(program, independents[blocks[s][k]].Stats.Variable));
            out.EndLine();
        }
    }
    out.Line();
    // Every independent flagged categorical is listed here, in the order of independents, whatever
    // block it is in.
    std::vector<int> categorical;
    for (const LogitPredictor& x : independents) {
        if (x.Categorical) categorical.push_back(x.Stats.Variable);
    }
    if (categorical.empty()) return;
    out.Line(categorical.size() == 1
                 ? program.Text("Categorical independent variable", "Kategoriális (nominális) független változó")
                 : program.Text("Categorical independent variables", "Kategoriális (nominális) független változók"));
    for (std::size_t c = 0; c < categorical.size(); ++c) {
        out.Write(run::RightAligned(static_cast<long long>(c + 1), 3));
        out.Cell(NameWithSuffix(program, categorical[c]));
        out.EndLine();
    }
}

void WriteBinLogRegFitTable(run::Program& program, const std::vector<std::vector<double>>& fit,
                            const std::vector<std::vector<double>>& steps) {
    run::ReportWriter& out = program.Frame.OutText;
    // With a single model there is nothing to compare, so the improvement columns and their notes
    // are left out.
    const bool stepped = fit.size() > 1;
    out.Line();
    out.Line(program.Text("Model Fit Measures of the cumulative models (a higher level model includes all lower level "
                          "models",
                          "Az egyes blokkok bővülő (az alsóbb szinteket mindig tartalmazó) regressziós modelljeinek "
                          "főbb jellemzői"));
    std::string columns = program.Text("Model\tAIC\tR2-McF\tR2-CS\tR2-Nag\tChi2\tdf\tp",
                                       "Modell\tAIC\tR2-McF\tR2-CS\tR2-Nag\tKhi2\tf\tp");
    if (stepped) columns += program.Text("\tChi2+\tdf\tp-value", "\tKhi2+\tf\tp-érték");
    out.Line(columns);
    LogitCells cells(out);
    // Fit rows are read by position: 2 is AIC, 3 to 5 the three pseudo R-squared values, 6 to 8
    // chi-square, df and p. steps[b - 2] holds the chi-square, df and p of model b against model b
    // - 1, so steps needs fit.size() - 1 rows.
    for (std::size_t b = 1; b <= fit.size(); ++b) {
        const std::vector<double>& row = fit[b - 1];
        out.Write(run::RightAligned(static_cast<long long>(b), 3));
        cells.Statistic(row[2], 1);
        for (std::size_t k = 3; k <= 5; ++k) cells.Statistic(row[k], 4);
        cells.ChiSquare(row[6]);
        cells.Df(row[7]);
        // The whole-model test shows "< 0,001" for a p under 0.0001, and three decimals otherwise.
        cells.PValue(row[8], row[7], "< 0,001", 3);
        if (b >= 2) {
            const std::vector<double>& step = steps[b - 2];
            cells.ChiSquare(step[0]);
            cells.Df(step[1]);
            cells.PValue(step[2], step[1], "< 0,0001", 4);
        }
        out.EndLine();
    }
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    WriteLogitNALine(program, cells.NAWritten(), true);
    out.Line(program.Text("  - R2-McF: McFadden's pseudo R-squared of the given cumulative regression model",
                          "  - R2-McF: az adott kumulatív regressziós modell McFadden-féle pseudo R-négyzet értéke"));
    out.Line(program.Text("  - R2-CS: Cox & Snell pseudo R-squared of the given cumulative regression model",
                          "  - R2-CS: az adott kumulatív regressziós modell Cox és Snell-féle pseudo R-négyzet értéke"));
    out.Line(program.Text("  - R2-Nag: Nagelkerke's pseudo R-squared of the given cumulative regression model",
                          "  - R2-Nag: az adott kumulatív regressziós modell Nagelkerke-féle pseudo R-négyzet értéke"));
    if (stepped) {
        out.Line(program.Text("  - Chi2+: Chi-square statistics testing the improvement of the given regression model "
                              "compared to the model of the preceding row",
                              "  - Khi2+: khi-négyzet statisztika, mely azt teszteli, hogy az adott kumulatív "
                              "regressziós modell jobb-e, mint az előző soré"));
        out.Line(program.Text("  - p-value: the significance of the improvement of the given cumulative model",
                              "  - p-érték: a regressziós modell javulását tesztelő khi-négyzet statisztika "
                              "szignifikanciája"));
    }
    WriteFitWarnings(program, fit);
}

void WriteBinLogRegCoefficients(run::Program& program, const std::vector<LogitPredictor>& independents,
                                const RegressionBlocks& blocks, const VarStats& dependent, const LogitModel& model) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& yName = ShortName(program, dependent.Variable);
    out.Line();
    out.Line(program.Text("Regression coefficients of the final model (Y = " + yName + ")",
                          "A végső modell regressziós együtthatói (Y = " + yName + ")"));
    out.Line(run::PadName(program.Text("Predictor", "Prediktor")) +
             program.Text("\t Coeff.\tSE\t Z\tp\tOdds ratio", "\tEgyütth.\tSt.hiba\tZ\tp\tEsélyhányados"));
    LogitCells cells(out);
    out.Write(run::PadName(program.Text("Intcept", "Konstans")));
    // The intercept comes first; then r walks model.Coefficients and model.ContrastLabels
    // together, following the predictors in block order.
    cells.Coefficients(model.Intercept);
    std::size_t r = 0;
    bool categoricalShown = false;
    for (const std::vector<std::size_t>& block : blocks) {
        for (const std::size_t i : block) {
            const LogitPredictor& x = independents[i];
            const std::string name = run::PadName(ShortName(program, x.Stats.Variable));
            // A categorical predictor takes DiffVal - 1 consecutive rows and a continuous one a
            // single row; e.g. a predictor with 4 values uses 3 rows, each shown by its contrast
            // label under a "name:" heading.
            const int rows = x.Categorical ? x.Stats.DiffVal - 1 : 1;
            if (x.Categorical) {
                out.Line(name + ":");
                categoricalShown = true;
            }
            // The loop stops when the rows run out, so if the model has fewer rows than this
            // count, later predictors get none.
            for (int k = 0; k < rows && r < model.Coefficients.size(); ++k, ++r) {
                if (x.Categorical) {
                    const std::string& label = model.ContrastLabels[r];
                    // A row whose label is empty or contains '¦' is not printed, yet ++r still
                    // runs, so the row is consumed and the walk stays aligned.
                    if (label.empty() || label.find("¦") != std::string::npos) continue;
                    out.Write(run::PadName(label));
                } else {
                    out.Write(name);
                }
                cells.Coefficients(model.Coefficients[r]);
            }
        }
    }

    // The two values of the dependent variable, by their labels when its coding has them.
    const std::string labels = LabelText(program, dependent.Variable);
    // labelForm holds when the coding loads and one of its first two group names is not a whole
    // number, e.g. "yes"; values then show as code and label, otherwise as plain numbers.
    const std::optional<std::vector<std::string>> coding = CodingLabels(program, dependent.Variable);
    const bool labelForm = coding && std::any_of(coding->begin(), coding->begin() + std::min<std::ptrdiff_t>(2, std::ssize(*coding)),
                                                 [](const std::string& l) { return !WholeNumberText(l); });
    // Example: with labelForm and Max 1 whose entry reads "1=passed", the text is "1=passed";
    // without labelForm, 1 shows as "1" and 0.5 as "0.5".
    const auto valueText = [&](double value) {
        if (!labelForm) return LogitFixed(value, FractionDecimals(value));
        const long long v = std::llround(value);
        const std::optional<std::string> label = CodeLabel(labels, v);
        return std::to_string(v) + (label ? "=" + *label : std::string());
    };
    // The note names the larger value a against the smaller value b as the pair the coefficients'
    // log odds refer to.
    const std::string a = "\"" + valueText(dependent.Max) + "\"";
    const std::string b = "\"" + valueText(dependent.Min) + "\"";
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    WriteLogitNALine(program, cells.NAWritten(), false);
    out.Line(program.Text("  - SE: standard error of the regression coefficient",
                          "  - St.hiba: a regressziós együttható standard hibája"));
    out.Line(program.Text("  - Z = Coeff./SE", "  - Z = Együtth./St.hiba"));
    out.Line(program.Text("  - Coefficient estimates represent the log odds (=logit) of value " + a +
                              (labelForm ? " vs. value " : " vs. ") + b + " of the dependent variable (" + yName + ")",
                          "  - Az együttható becslések a függő változó (" + yName + ") " + a + " értékének " + b +
                              " értékkel szembeni logitjére vonatkoznak; logit=ln(odds)"));

    // The label listing follows only when a categorical predictor got a heading in the table
    // above.
    if (!categoricalShown) return;
    std::vector<const LogitPredictor*> categorical;
    for (const LogitPredictor& x : independents) {
        if (x.Categorical) categorical.push_back(&x);
    }
    out.Line(categorical.size() > 1
                 ? program.Text("Value labels of the categorical independent variables (if they exist)",
                                "A kategoriális független változók értékcímkéi (ha vannak)")
                 : program.Text("Value labels of the categorical independent variable (if they exist)",
                                "  - A kategoriális független változó értékcímkéi (ha vannak)"));
    for (const LogitPredictor* x : categorical) {
        const int variable = x->Stats.Variable;
        // Values are sorted in a copy so that labels list in ascending code order.
        std::vector<double> values = x->Stats.Values;
        std::sort(values.begin(), values.end());
        const std::optional<std::vector<std::string>> names = CodingLabels(program, variable);
        // If a coding cannot be loaded, the listing stops here and the remaining variables are
        // skipped as well.
        if (!names) return;
        // Only the first DiffVal group names decide whether real labels exist; a variable is
        // listed only if one of them is not a number and its group kind is Codes.
        const std::size_t shown = std::min(names->size(), static_cast<std::size_t>(x->Stats.DiffVal));
        const bool labelled = std::any_of(names->begin(), names->begin() + static_cast<std::ptrdiff_t>(shown),
                                          [](const std::string& l) { return !WholeNumberText(l); });
        const bool codes = table::GroupTypeOf(program.Data.Dictionary.Cell(table::VarGroupKind, variable)) ==
                           table::GroupKind::Codes;
        if (!labelled || !codes) continue;
        if (categorical.size() > 1) {
            out.Line(program.Text("  - Value labels for variable " + ShortName(program, variable),
                                  "  - " + ShortName(program, variable) + " értékcímkéi"));
        }
        out.Line(program.Text("\tValue\tLabel", "\tÉrték\tCímke"));
        const std::string variableLabels = LabelText(program, variable);
        for (const double value : values) {
            const long long v = std::llround(value);
            out.Write("");
            out.Cell(std::to_string(v));
            // A code with no entry in the label text shows the code itself as its label.
            out.Cell(CodeLabel(variableLabels, v).value_or(std::to_string(v)));
            out.EndLine();
        }
    }
}

void WriteBinLogRegCollinearity(run::Program& program, const std::vector<LogitPredictor>& independents,
                                const RegressionBlocks& blocks, const LogitModel& model) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Collinearity diagnostics", "Multikollinearitás diagnosztika"));
    out.Line(program.Text("Index\tVariable      \tTOL\tVIF=1/TOL", "Index\tVáltozó      \tTOL\tVIF=1/TOL"));
    LogitCells cells(out);
    // smallest starts at 1, so only tolerances below 1 can lower it; it decides whether the TOL <
    // 0.01 advice appears.
    double smallest = 1.0;
    std::size_t p = 0;
    for (const std::vector<std::size_t>& block : blocks) {
        for (const std::size_t i : block) {
            const VarStats& x = independents[i].Stats;
            // p counts predictors in block order, one Collinearity row each; column 2 holds the
            // tolerance, and a predictor with no row gets NaN.
            const double tol = p < model.Collinearity.size() ? model.Collinearity[p][2] : kNotANumber;
            ++p;
            // The index column shows the variable's number, not the row's position.
            out.Write(run::RightAligned(x.Variable, 3));
            out.Cell(run::PadName(ShortName(program, x.Variable)));
            // A magnitude above 1, past a 1e-8 margin for rounding, cannot be a tolerance, so both
            // TOL and VIF read NA.
            if (std::fabs(tol) > 1.00000001) {
                cells.NA();
                cells.LastNA();
                continue;
            }
            smallest = std::min(smallest, tol);
            out.Cell(LogitFixed(tol, 3));
            // VIF = 1 / TOL, so 0.25 gives 4.000; a tolerance of 1e-8 or less shows "> 10000"
            // instead of a huge or infinite quotient.
            out.Cell(tol > 1e-8 ? LogitFixed(1.0 / tol, 3) : std::string("> 10000"));
            out.EndLine();
        }
    }
    const bool low = smallest < 0.01;
    // The note heading appears only when a line is going to follow it.
    if (cells.NAWritten() || low) out.Line(program.Text("Note.", "Megj."));
    WriteLogitNALine(program, cells.NAWritten(), false);
    if (low) {
        out.Line(program.Text("  - Variables with TOL < 0.01 (VIF > 100) have to be dropped from the set of independent "
                              "variables.",
                              "  - A TOL < 0,01 (VIF > 100) értékű változókat javasolt elhagyni a függő változók "
                              "közül."));
    }
}

void WriteBinLogRegClassification(run::Program& program, const VarStats& dependent, const LogitModel& model,
                                  double cutOff) {
    run::ReportWriter& out = program.Frame.OutText;
    // Each row and column counts the cases of one value R classified; it bears that value's
    // label in the coding, or the value itself where the coding has none.
    const bool coded = run::LoadCoding(program, dependent.Variable, 1);
    const table::CodingSlot& coding = program.Table.CodingSlots[1];
    std::vector<std::string> labels;
    std::vector<std::string> titles;
    // Each row of model.Classification holds a value, two counts and a correct percent; labels are
    // made for every row, but the table uses only the first two, so there must be at least two.
    for (const std::vector<double>& row : model.Classification) {
        const double value = row[0];
        // Group 0 means the value is in no group; then, or when the coding did not load, the value
        // itself is the label, e.g. "1" or "0.5".
        const int group = coded ? coding.GroupOf(value) : 0;
        const std::string& label = labels.emplace_back(group > 0 ? coding.GroupName(group)
                                                                 : LogitFixed(value, FractionDecimals(value)));
        // A column title keeps the first 8 characters and is lowercased when the label is longer
        // than 6, e.g. "Passed exam" becomes "passed e".
        std::string title = table::Utf8Prefix(label, 8);
        if (table::Utf8Length(label) > 6) {
            for (char& c : title) c = table::LowerChar(c);
        }
        titles.push_back(title);
    }
    const std::string& yName = ShortName(program, dependent.Variable);
    out.Line();
    out.Line(program.Text("Classification table for the final model (categorization based on the model) – " + yName,
                          "A végső modell klasszifikációs táblázata (besorolás a modell alapján) – " + yName));
    out.Line(run::PadName(program.Text("Group", "Csoport")) + "\t" + titles[0] + "\t" + titles[1] + "\t" +
             program.Text("Correct%", "Korrekt%"));
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<double>& row = model.Classification[i];
        // Row names are cut to ShortLabelWidth characters, and a correct percent below -0.5 reads
        // NA.
        out.Write(run::PadName(table::Utf8Prefix(labels[i], table::ShortLabelWidth)));
        out.Cell(std::to_string(std::llround(row[1])));
        out.Cell(std::to_string(std::llround(row[2])));
        out.Cell(row[3] < -0.5 ? std::string("NA") : LogitFixed(row[3], 2));
        out.EndLine();
    }
    WriteCutOffNote(program, cutOff);
}

void WriteBinLogRegPredictive(run::Program& program, const std::vector<LogitModel>& models, double cutOff) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Summary table of the predictive measures", "A predikciós mutatók összefoglaló táblázata"));
    out.Line(program.Text("Model\tAccur%\tSpecif%\tSensitivity%", "Modell\tPontos%\tSpecif%\tSzenzitivitás%"));
    for (std::size_t m = 0; m < models.size(); ++m) {
        out.Write(run::RightAligned(static_cast<long long>(m + 1), 6));
        // Each predictive measure is a proportion shown as a percent, e.g. 0.8734 → "87.34"; a
        // negative value reads NA.
        for (const double value : models[m].Predictive)
            out.Cell(value < -0.5 ? std::string("NA") : LogitFixed(100.0 * value, 2));
        out.EndLine();
    }
    WriteCutOffNote(program, cutOff);
    out.Line();
    long long used = 0;
    // N is the sum of the two count columns in the last model's classification table, so models
    // must not be empty.
    for (const std::vector<double>& row : models.back().Classification) used += std::llround(row[1]) + std::llround(row[2]);
    out.Line(program.Text("Number of cases used in the analysis: N = ", "Az elemzésbe bevont esetek száma: N = ") +
             std::to_string(used));
}

void WriteBinLogRegReferences(run::Program& program) {
    WriteRegressionReferences(
        program,
        {"Hosmer, D. W., Lemeshow, S., & Sturdivant, R. X. (2013). Applied logistic regression (3rd ed.). Hoboken, NJ: "
         "Wiley.",
         "Fox, J., & Monette, G. (1992). Generalized collinearity diagnostics. Journal of the American Statistical "
         "Association, 87(417), 178-183.",
         "Tabachnick, B. G., & Fidell, L. S. (2019). Using multivariate statistics (7th ed.). Boston, MA: Pearson.",
         "Chambers, J. M., & Hastie, T. J. (Eds.) (1992). Statistical models in S. Pacific Grove, CA: Wadsworth & "
         "Brooks/Cole. (The glm and anova functions of R.)"});
}

}  // namespace tesmora::rbridge::regression
