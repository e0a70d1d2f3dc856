/*
 * Writes the fixed parts of the PolReg report, in which a dependent variable is regressed on
 * powers of a standardized independent variable. The parts are an introduction in the interface
 * language, the descriptive tables, each pair's heading or the reason it cannot be analysed, the
 * fit table of the power models, the final model's coefficients and the references.
 * WritePolRegDescriptives also sets ExcludedVar on every variable it lists, so it must run before
 * any code that reads those flags. All output goes to program.Frame.OutText, with table rows
 * written through helpers such as WriteDescriptiveRow and WriteCoefficientRow.
 */
#include "rbridge/regression/PolRegReport.hpp"

#include <cmath>
#include <string_view>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

// Picks the language directly from Frame.UiEnglish, writes whole paragraphs, and ends with a blank
// line.
void WritePolRegIntroduction(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    if (program.Frame.UiEnglish) {
        out.Line("In PolReg a dependent variable is regressed on the first five powers of the standardized independent "
                 "variable.");
        out.Line("These powers enter the regression model separately one after another (from 1 to 5).");
        out.Line("The final model is the simplest one after which the explained variance ratio (measured by R-squared) "
                 "does not increase significantly.");
        out.Line("The main purpose of PolReg to find nonlinear relationship between an independent and a dependent "
                 "variable.");
    } else {
        out.Line("PolReg-ben a függő változót a standardizált független változó első 5 hatványa segítségével "
                 "regresszáljuk.");
        out.Line("Az 5 hatványt egymás után, egyenként léptetjük be a regressziós modellbe.");
        out.Line("Végső modellként azt a legegyszerűbb modellt fogadjuk el, amely után már nem nő szignifikánsan "
                 "R-négyzet (MMV%).");
        out.Line("A PolReg elemzés fő célja, hogy nemlineáris kapcsolatokat találjunk a független és a függő változók "
                 "között.");
    }
    out.Line();
}

// Both tables share one column heading, and the independents add a column for the count of
// distinct values. An independent variable is excluded when it is constant or has exactly two
// distinct values, matching the note written after the table. A dependent variable is excluded
// only when it is constant.
void WritePolRegDescriptives(run::Program& program, std::vector<VarStats>& independents,
                             std::vector<VarStats>& dependents) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string columns = program.Text("Index\tVariable     \tCases\tMean\tSD\tMin\tMax",
                                                  "Index\tVáltozó     \tEsetek\tÁtlag\tSzórás\tMin\tMax");
    out.Line(independents.size() == 1
                 ? program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED INDEPENDENT VARIABLE",
                                "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGETLEN VÁLTOZÓRA")
                 : program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED INDEPENDENT VARIABLES",
                                "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGETLEN VÁLTOZÓKRA"));
    out.Line(columns + program.Text("\tDiffVal\tProblem", "\tKül.ért.\tProbléma"));
    for (VarStats& v : independents) {
        // Counts below 6 are written out, and from six on the cell reads "> 5": a count of 4 shows
        // as 4, a count of 12 as "> 5".
        const std::string diffVal = v.DiffVal < 6 ? std::to_string(v.DiffVal) : "> 5";
        // The flag is written on the caller's VarStats, which is why the vectors are taken by
        // non-const reference.
        v.ExcludedVar = v.Constant() || v.DiffVal == 2;
        const std::string_view problem = v.Constant() ? "Var = 0" : v.DiffVal == 2 ? "Dichot" : "   -";
        WriteDescriptiveRow(program, v, diffVal, problem);
    }
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    out.Line(program.Text("Diffval = Number of different values", "Kül.ért. = Különböző értékek száma"));
    out.Line(program.Text("Independent variables having zero SD or being dichotomous are not suitable for PolReg.",
                          "A nulla varianciájú és a dichotóm független változók nem alkalmasak PolReg elemzésre."));
    out.Line();

    out.Line(dependents.size() == 1 ? program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED DEPENDENT VARIABLE",
                                                   "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGŐ VÁLTOZÓRA")
                                    : program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED DEPENDENT VARIABLES",
                                                   "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGŐ VÁLTOZÓKRA"));
    out.Line(columns + program.Text("\tProblem", "\tProbléma"));
    bool unusable = false;
    for (VarStats& v : dependents) {
        v.ExcludedVar = v.Constant();
        unusable = unusable || v.ExcludedVar;
        WriteDescriptiveRow(program, v, std::nullopt, v.Constant() ? "Var = 0" : "   -");
    }
    // Any number of constant dependent variables produces a single shared note after the table.
    if (unusable) {
        out.Line(program.Text("A dependent variable having zero SD is not suitable for PolReg.",
                              "Nulla varianciájú függő változó nem alkalmas PolReg elemzésre."));
    }
    out.Line();
    out.Line(program.Text("Each suitable dependent variable will be analyzed separately with each suitable independent "
                          "variable.",
                          "Minden alkalmas függő változót külön elemzünk minden alkalmas független változóval."));
}

// When r cannot be used, writes the pair's names and the reason and returns true. Otherwise it
// writes nothing and returns false.
bool WriteUnusablePair(run::Program& program, int independent, int dependent, double r) {
    // A magnitude above 1.5 cannot be a correlation, so such an r is reported as a coefficient
    // that could not be computed.
    const bool noCorrelation = std::fabs(r) > 1.5;
    // Apart from that, only an |r| within 0.0001 of 1 is unusable. r = -0.99995 differs by 0.00005
    // and is reported; r = 0.9998 differs by 0.0002 and passes.
    if (!noCorrelation && std::fabs(std::fabs(r) - 1.0) >= 0.0001) return false;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Independent variable: ", "Független változó: ") + NameWithSuffix(program, independent));
    out.Line(program.Text("Dependent variable: ", "Függő változó: ") + NameWithSuffix(program, dependent));
    out.Line(noCorrelation
                 ? program.Text("  - For this pair of variables the Pearson r correlation coefficient cannot be computed.",
                                "  - Erre a változópárra a Pearson-féle r korrelációs együttható nem számítható ki.")
                 : program.Text("  - For this pair of variables the squared Pearson r is 1.",
                                "  - Erre a változópárra a Pearson-féle r korrelációs együttható négyzete: 1."));
    out.Line(program.Text("  - Omit one of them and repeat the analysis.",
                          "  - Hagyd el az egyiküket és ismételd meg az elemzést."));
    out.Line();
    return true;
}

// Names the dependent variable first here, whereas WriteUnusablePair names the independent one
// first.
void WritePairHeading(run::Program& program, int independent, int dependent) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Dependent variable: ", "Függő változó: ") + NameWithSuffix(program, dependent));
    out.Line(program.Text("Independent variable: ", "Független változó: ") + NameWithSuffix(program, independent));
}

void WritePolRegFitTable(run::Program& program, const PolRegPairResults& results) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Fit measures and significances of the polynomial regression models",
                          "A polinomiális regressziós modellek főbb jellemzői"));
    out.Line(program.Text("Maximal", "Maximális"));
    out.Line(program.Text("X-power\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value",
                          "X-hatv.\tR\tR^2\tR^2korr\tSt.hiba\tF\tf1\tf2\tp\tR^2+\tF\tf1\tf2\tp-érték"));
    // WriteModelFitRows reports whether it wrote any NA, and that result decides whether the NA
    // note appears among the fit notes.
    const bool naWritten = WriteModelFitRows(program, results.Fit, results.Comparisons);
    WriteFitNotes(program, naWritten, true, "   ", "  - St.hiba: az adott modellhez tartozó regressziós becslés standard hibája",
                  "  - R^2+: R^2-érték növekménye az előző sor modelljéhez képest");
    const std::vector<double>& first = results.Fit.front();
    // N is the sum of the first row's rounded values at positions 6 and 7, plus one, following N =
    // df1 + df2 + 1 for a regression with a constant. For example, 1 and 98 give N = 100. Fit must
    // not be empty.
    const long long cases = std::lround(first[6]) + std::lround(first[7]) + 1;
    out.Line();
    out.Line(program.Text("Number of complete cases: N = ",
                          "Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = ") +
             std::to_string(cases));
}

// After the constant, the rows follow Coefficients, with entry p - 1 belonging to power p and
// written as Zx, Zx^2, Zx^3 and so on.
void WritePolRegCoefficients(run::Program& program, const PolRegPairResults& results, int independent) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string power = std::to_string(results.FinalPower);
    out.Line();
    out.Line(program.Text("The final PolReg model includes powers of the standardized independent variable from 1 to " +
                              power,
                          "A végső PolReg modell a standardizált független változó következő hatványait tartalmazza: "
                          "1 - " + power));
    out.Line();
    out.Line(program.Text("Regression coefficients of the final model", "A végső modell regressziós együtthatói"));
    out.Line(program.Text("Predict.\tCoeff.\tSE\tStCoeff\tt\tp", "Predikt.\tEgyütth.\tSt.hiba\tSt.eh.\tt\tp"));
    // cells records whether any row wrote NA, so the NA line among the notes appears only in that
    // case.
    RegressionCells cells(program);
    WriteCoefficientRow(program, cells, program.Text("Constant", "Konstans"), results.Intercept, 4, true);
    for (std::size_t p = 1; p <= results.Coefficients.size(); ++p) {
        WriteCoefficientRow(program, cells, p == 1 ? std::string("Zx") : "Zx^" + std::to_string(p),
                            results.Coefficients[p - 1], 5, false);
    }
    // The variable number must lie within vnam, because operator[] does no range check.
    const std::string& name = program.Table.vnam[static_cast<std::size_t>(independent)];
    out.Line(program.Text("Notes", "Megjegyzések"));
    WriteNALine(program, cells.NAWritten(), "  ");
    out.Line(program.Text("  - Zx: standardized independent variable (" + name + ")",
                          "  - Zx: a független változó (" + name + ") standardizáltja"));
    out.Line(program.Text("  - SE: standard error of the regression coefficient",
                          "  - St.hiba: a regressziós együttható standard hibája"));
    out.Line(program.Text("  - StCoeff: Beta standardized regression coefficient",
                          "  - St.eh.: Béta standardizált regressziós együttható"));
}

// Passes the four references to the shared writer in the order listed.
void WritePolRegReferences(run::Program& program) {
    WriteRegressionReferences(
        program,
        {"Cohen, J., Cohen, P., West, S. G., & Aiken, L. S. (2003). Applied multiple regression/correlation analysis "
         "for the behavioral sciences (3rd ed., ch. 6: Quantitative scales, curvilinear relationships, and "
         "transformations). Mahwah, NJ: Erlbaum.",
         "Fox, J., & Weisberg, S. (2019). An R companion to applied regression (3rd ed.). Thousand Oaks, CA: Sage. "
         "(R package car)",
         "Rosseel, Y. (2012). lavaan: An R package for structural equation modeling. Journal of Statistical Software, "
         "48(2), 1-36.",
         "Chambers, J. M., & Hastie, T. J. (Eds.) (1992). Statistical models in S. Pacific Grove, CA: Wadsworth & "
         "Brooks/Cole. (The lm and anova functions of R.)"});
}

}  // namespace tesmora::rbridge::regression
