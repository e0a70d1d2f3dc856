/*
 * Writes the text report of the hierarchical linear regression run: the introduction, the
 * descriptive tables, the block list and, for each dependent variable, the results read from R's
 * output through a SinkReader. WriteHierRegDescriptives sets ExcludedVar on every VarStats it
 * receives, marking constant variables. Anything that relies on that flag must therefore run after
 * it. ReportHierRegDependent reads R's sections in a fixed order: fit measures, model comparisons,
 * optionally model 1's coefficients, the final model's coefficients, a singular-fit note, then
 * collinearity statistics. It returns a verdict that tells the caller whether to stop the run,
 * move to the next group or go on.
 */
#include "rbridge/regression/HierRegReport.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "rbridge/regression/PolynomialRegression.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

namespace {

// The short name, with the long name after it when that has at least 9 characters.
std::string HeadingName(const run::Program& program, int variable) {
    const auto slot = static_cast<std::size_t>(variable);
    // The bounds check means a variable with no entry in vnamlong gets only its short name. A long
    // name of 9 or more UTF-8 characters, not bytes, adds the suffix.
    const bool longNamed = slot < program.Table.vnamlong.size() && table::Utf8Length(program.Table.vnamlong[slot]) >= 9;
    return ShortName(program, variable) + (longNamed ? run::LongNameSuffix(program.Table, variable) : "");
}

// The independent variables of blocks 1..count, block by block.
std::vector<std::size_t> MembersUpTo(const RegressionBlocks& blocks, int count) {
    // count must not exceed blocks.size(). The entries keep block order and are positions in the
    // independents' VarStats, and the coefficient and collinearity rows are paired with them in
    // this order.
    std::vector<std::size_t> members;
    for (int b = 0; b < count; ++b) {
        const std::vector<std::size_t>& block = blocks[static_cast<std::size_t>(b)];
        members.insert(members.end(), block.begin(), block.end());
    }
    return members;
}

// The table of the independent or the dependent variables; `english` and `hungarian` name their
// kind in the heading, which is singular for one variable.
void WriteDescriptiveTable(run::Program& program, std::vector<VarStats>& variables, std::string_view english,
                           std::string_view hungarian) {
    run::ReportWriter& out = program.Frame.OutText;
    // A single variable keeps the heading singular. English appends "S" and Hungarian switches its
    // case suffix, so two or more variables get the plural form.
    const bool one = variables.size() == 1;
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED " + std::string(english) + (one ? "" : "S"),
                          "ALAPSTATISZTIKÁK A KIJELÖLT " + std::string(hungarian) + (one ? "RA" : "KRA")));
    out.Line(program.Text("Index\tVariable     \tCases\tMean\tSD\tMin\tMax",
                          "Index\tVáltozó     \tEsetek\tÁtlag\tSzórás\tMin\tMax"));
    for (VarStats& v : variables) {
        // Writing the row also records the exclusion flag. Constant variables are marked here, and
        // later calls such as AnyExcluded and the usable-dependent count read this mark.
        v.ExcludedVar = v.Constant();
        WriteDescriptiveRow(program, v, std::nullopt, std::nullopt);
    }
}

bool AnyExcluded(const std::vector<VarStats>& variables) {
    return std::any_of(variables.begin(), variables.end(), [](const VarStats& v) { return v.ExcludedVar; });
}

void WriteFitTable(run::Program& program, const std::vector<std::vector<double>>& fit,
                   const std::vector<std::vector<double>>& comparisons) {
    run::ReportWriter& out = program.Frame.OutText;
    // With more than one model the heading calls the models cumulative, and the R^2 increment
    // columns from the comparison table are appended to the header.
    const bool blocks = fit.size() > 1;
    out.Line();
    out.Line(blocks ? program.Text("Model Fit Measures of the cumulative models (a higher level model includes all "
                                   "lower level models",
                                   "Az egyes blokkok bővülő (az alsóbb szinteket mindig tartalmazó) regressziós "
                                   "modelljeinek főbb jellemzői")
                    : program.Text("Model Fit Measures of the different blocks",
                                   "Az egyes blokkok regressziós modelljeinek főbb jellemzői"));
    out.Line(program.Text("Model\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp", "Modell\tR\tR^2\tR^2korr\tSt.hiba\tF\tf1\tf2\tp") +
             (blocks ? program.Text("\tR^2+\tF\tdf1\tdf2\tp-value", "\tR^2+\tF\tf1\tf2\tp-érték") : ""));
    // The flag returned by WriteModelFitRows only decides whether WriteFitNotes explains NA.
    const bool naWritten = WriteModelFitRows(program, fit, comparisons);
    WriteFitNotes(program, naWritten, blocks, "  ",
                  "  - St.hiba: az adott kumulatív modellhez tartozó regressziós becslés standard hibája",
                  "  - R^2+: R^2 növekménye az előző sor modelljéhez képest");
    const std::vector<double>& first = fit.front();
    out.Line();
    // N is rebuilt from model 1's df1 and df2, row positions 6 and 7 in the header's column order,
    // as df1 + df2 + 1. For example, df1 = 3 and df2 = 96 give N = 100.
    out.Line(program.Text("Number of complete cases: N = ",
                          "Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = ") +
             std::to_string(std::lround(first[6]) + std::lround(first[7]) + 1));
}

// The intercept and predictor rows of a coefficient table, read from the sink; nothing when the
// file ends first.
std::optional<std::vector<std::vector<double>>> CoefficientRows(SinkReader& sink, std::size_t predictors) {
    // The intercept row is read with 4 numbers and each predictor row with 5, matching the counts
    // later passed to WriteCoefficientRow. Row 0 of the result is the intercept, and predictor r
    // is at r + 1.
    std::optional<std::vector<std::vector<double>>> rows = sink.TableRows(1, 12, 4);
    if (!rows) return std::nullopt;
    std::string line;
    for (std::size_t r = 0; r < predictors; ++r) {
        // Running out of lines discards the whole table instead of returning a partial one, so
        // callers never index past the rows they got.
        if (!sink.Next(line)) return std::nullopt;
        rows->push_back(ParseRTableRow(line, 12, 5));
    }
    return rows;
}

// The coefficient table of `variables`; true when an NA cell was written.
bool WriteCoefficientTable(run::Program& program, const std::vector<std::vector<double>>& rows,
                           const std::vector<VarStats>& x, const std::vector<std::size_t>& variables) {
    program.Frame.OutText.Line(run::PadName(program.Text("Predict.", "Predikt.")) +
                               program.Text("\tCoeff.\tSE\tStCoeff\tt\tp", "\tEgyütth.\tSt.hiba\tSt.eh.\tt\tp"));
    RegressionCells cells(program);
    WriteCoefficientRow(program, cells, run::PadName(program.Text("Intcept", "Konstans")), rows.front(), 4, true);
    // rows[r + 1] pairs with variables[r], which indexes x. rows must therefore hold at least
    // variables.size() + 1 rows, as CoefficientRows guarantees.
    for (std::size_t r = 0; r < variables.size(); ++r) {
        WriteCoefficientRow(program, cells, run::PadName(ShortName(program, x[variables[r]].Variable)), rows[r + 1],
                            5, false);
    }
    return cells.NAWritten();
}

void WriteCollinearity(run::Program& program, const std::vector<std::vector<double>>& rows,
                       const std::vector<VarStats>& x, const std::vector<std::size_t>& variables, bool firstDependent) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Collinearity diagnostics", "Multikollinearitás diagnosztika"));
    out.Line(program.Text("Index\tVariable      \tR^2\tTOL\tVIF=1/TOL", "Index\tVáltozó      \tR^2\tTOL\tVIF=1/TOL"));
    NACells na;
    for (std::size_t r = 0; r < variables.size(); ++r) {
        const int variable = x[variables[r]].Variable;
        out.Write(run::RightAligned(variable, 3));
        out.Cell(run::PadName(ShortName(program, variable)));
        // Column 1 of each parsed collinearity row is the tolerance. R^2 and VIF are both derived
        // from it, so no other column is used.
        const double tolerance = rows[r][1];
        // A tolerance outside about [-1, 1] gives three NA cells. A NaN tolerance, as set for rows
        // with no blank, also fails this test and gives NA. For example, tolerance 0.25 writes R^2
        // 0.750, TOL 0.250 and VIF 4.000.
        if (std::fabs(tolerance) <= 1.00000001) {
            out.Cell(stats::FixedText(1.0 - tolerance, 3, '.'));
            out.Cell(stats::FixedText(tolerance, 3, '.'));
            // Tolerances at or below 1e-8 print a fixed text instead of dividing by a value near
            // zero.
            out.Cell(tolerance <= 1e-8 ? std::string("> 10000") : stats::FixedText(1.0 / tolerance, 3, '.'));
        } else {
            for (int k = 0; k < 3; ++k) out.Cell(na.Cell());
        }
        out.EndLine();
    }
    // Only the first dependent variable's table carries the full explanatory notes. Later ones add
    // at most the NA note, so the notes appear once per run.
    if (!firstDependent) {
        if (na.NAWritten)
            out.Line(program.Text("Note. NA means that a meaningful value is not available",
                                  "Megj. NA azt jelzi, hogy az adott rovat számára nincs elérhető értelmes érték"));
        return;
    }
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    WriteNALine(program, na.NAWritten, "  ");
    if (program.Frame.UiEnglish) {
        out.Line("  - R^2 (R-squared) values are variance proportions explained by the remaining independent variables "
                 "of the final model, TOL=1-R^2.");
        out.Line("  - An R^2 value close to 1 indicates the presence of collinearity (too high level of redundancy).");
        out.Line("  - Variables with R^2 > 0.99 (TOL < 0.01, VIF > 100) values have to be dropped from the set of "
                 "independent variables.");
    } else {
        out.Line("  - R^2 minden változó esetén a végső modell többi független változója által megmagyarázott "
                 "varianciaarány (R-négyzet), TOL=1-R^2.");
        out.Line("  - Egy 1-hez közeli R^2 érték a multikollinearitás (extrém redundancia) felléptét jelzi.");
        out.Line("  - Az R^2 > 0,99 (TOL < 0,01, VIF > 100) értékű változókat javasolt elhagyni a függő változók "
                 "közül.");
    }
}

}  // namespace

// Points the reader to the R report file named by RReportPath, where R's own error text is.
void WriteMediationProblem(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& path = program.RBridge.RReportPath;
    out.Line();
    out.Line(program.Text("Sorry, some problem occured in the mediation analysis (for details see file " + path + ").",
                          "Elnézést, hiba van a mediációs elemzésben (részletekért lásd a " + path + " fájlt)."));
}

void WriteHierRegIntroduction(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    // UiEnglish chooses between the two paragraphs directly, since they differ in line count and
    // cannot go through Text pairs.
    if (program.Frame.UiEnglish) {
        out.Line("In HierReg each dependent variable is regressed on the same set of specified independent variables.");
        out.Line("The independent variables may be sorted to separate blocks (subsets) by means of the block indices.");
        out.Line("The blocks enter the regression model separately one after another (1, 2, etc.).");
        out.Line("The final model is the simplest one after which the explained variance ratio (measured by R-squared) "
                 "does not increase significantly.");
        out.Line("HierReg is a multiple linear regression where special focus is on blocks significantly increasing "
                 "the R-squared of the regression model.");
    } else {
        out.Line("HierReg-ben minden függő változót a kijelölt független változók együttese segítségével "
                 "regresszálunk.");
        out.Line("A függő változókat a blokk index segítségével különböző blokkokba (alcsoportokba) sorolhatjuk.");
        out.Line("A blokkokat egymás után, egyenként léptetjük be a regressziós modellbe.");
        out.Line("Végső modellként azt a legegyszerűbb modellt fogadjuk el, amely után már nem nő szignifikánsan "
                 "R-négyzet (MMV%).");
        out.Line("HierReg egy olyan speciális TLR, ahol külön jelentősége van annak, hogy egy blokk megemeli-e "
                 "szignifikánsan R-négyzetet vagy sem.");
    }
    out.Line();
}

void WriteHierRegDescriptives(run::Program& program, std::vector<VarStats>& independents,
                              std::vector<VarStats>& dependents) {
    run::ReportWriter& out = program.Frame.OutText;
    WriteDescriptiveTable(program, independents, "INDEPENDENT VARIABLE", "FÜGGETLEN VÁLTOZÓ");
    // The note is written only when WriteDescriptiveTable flagged at least one constant
    // independent.
    if (AnyExcluded(independents)) {
        out.Line(program.Text("Independent variables having zero SD will be dropped from the regression analysis.",
                              "A nulla szórású független változók nem vesznek részt a regressziós elemzésben"));
    }
    out.Line();
    WriteDescriptiveTable(program, dependents, "DEPENDENT VARIABLE", "FÜGGŐ VÁLTOZÓ");
    if (AnyExcluded(dependents)) {
        out.Line();
        out.Line(program.Text("Dependent variables having zero SD will be dropped from the regression analysis.",
                              "A nulla szórású függő változók nem vesznek részt a regressziós elemzésben."));
    }
    // Counted after the flags are set, so constant dependents do not count. The note about
    // separate regressions appears only when two or more remain.
    const auto usable = std::count_if(dependents.begin(), dependents.end(), [](const VarStats& v) { return !v.ExcludedVar; });
    if (usable > 1) {
        out.Line();
        out.Line(program.Text("Each dependent variable will be regressed separately on the specified set of "
                              "independent variables.",
                              "Minden függő változóra külön regressziós elemzést végzünk a kijelölt független "
                              "változókkal."));
    }
}

void WriteBlockList(run::Program& program, const std::vector<VarStats>& independents, const RegressionBlocks& blocks) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Independent variables", "Független változók"));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Blocks and the variables inside each block are numbered from 1 for the reader, though
        // blocks holds 0-based positions into independents.
        const std::string index = std::to_string(b + 1);
        const std::string size = std::to_string(blocks[b].size());
        out.Line();
        out.Line(program.Text("Block index: " + index + ", Number of independent variables in the block = " + size,
                              "Blokk index: " + index + ", a blokkba tartozó független változók száma = " + size));
        for (std::size_t k = 0; k < blocks[b].size(); ++k) {
            out.Write(run::RightAligned(static_cast<long long>(k + 1), 3));
            out.Cell(HeadingName(program, independents[blocks[b][k]].Variable));
            out.EndLine();
        }
    }
    out.Line();
}

void WriteDependentHeading(run::Program& program, int variable) {
    program.Frame.OutText.Line();
    program.Frame.OutText.Line(program.Text("Dependent variable: ", "Függő változó: ") + HeadingName(program, variable));
}

HierSinkVerdict ReportHierRegDependent(run::Program& program, SinkReader& sink, const HierRegShape& shape,
                                       Model1Coefficients& model1Coef) {
    run::ReportWriter& out = program.Frame.OutText;
    const int blockCount = static_cast<int>(shape.Blocks.size());
    // A missing top section means R produced no usable output at all. EndRun stops the whole run
    // instead of trying further dependents.
    if (!sink.AdvanceTo("LINEAR REGRESSION")) {
        out.Line();
        out.Line(program.Text("The R script of the analysis did not run properly.",
                              "Az elemzéshez tartozó R-szkript nem futott le normálisan,"));
        out.Line(program.Text("This may probably be due to a missing R package (jmv).",
                              "melynek valószínű oka, hogy nincs installálva a jmv R-csomag."));
        return HierSinkVerdict::EndRun;
    }
    // Every other missing section or short table returns NextGroup, dropping only what is left of
    // this dependent's output.
    if (!sink.AdvanceTo("Model Fit Measures")) return HierSinkVerdict::NextGroup;
    std::optional<std::vector<std::vector<double>>> fit = sink.TableRows(blockCount, 0, 9);
    if (!fit) return HierSinkVerdict::NextGroup;
    std::vector<std::vector<double>> comparisons;
    if (blockCount > 1) {
        if (!sink.AdvanceTo("Model Comparisons")) return HierSinkVerdict::NextGroup;
        // One comparison row is read per step between consecutive models, so two blocks give one
        // row. Each row has 5 numbers, the last being the step's p-value.
        std::optional<std::vector<std::vector<double>>> rows = sink.TableRows(blockCount - 1, 23, 5);
        if (!rows) return HierSinkVerdict::NextGroup;
        comparisons = std::move(*rows);
    }
    // An unreadable p-value counts as not significant.
    std::vector<double> stepP;
    // A p-value parsed below -0.5 is replaced with 2.0, which exceeds any entry level, so that
    // step can never count as significant.
    for (const std::vector<double>& step : comparisons) stepP.push_back(step[4] < -0.5 ? 2.0 : step[4]);
    // With one block there is nothing to compare. Otherwise FinalPower picks the count from model
    // 1's R^2 (fit column 2), the step p-values and the shape's entry level.
    const int finalBlocks = blockCount == 1 ? 1 : FinalPower(fit->front()[2], stepP, shape.EntryAlpha);
    WriteFitTable(program, *fit, comparisons);

    // Model 1's coefficients are read separately only when the first of exactly two blocks has two
    // variables and the final model includes both blocks. In that case the final table would not
    // show model 1 alone.
    const bool model1Read = blockCount == 2 && shape.Blocks[0].size() == 2 && finalBlocks == 2;
    if (model1Read) {
        // Missing this section is reported as a mediation problem and ends the run, unlike the
        // other missing sections.
        if (!sink.AdvanceTo("MODEL SPECIFIC RESULTS")) {
            WriteMediationProblem(program);
            return HierSinkVerdict::EndRun;
        }
        if (!sink.AdvanceTo("Model Coefficients")) return HierSinkVerdict::NextGroup;
        std::optional<std::vector<std::vector<double>>> model1 = CoefficientRows(sink, 2);
        if (!model1) return HierSinkVerdict::NextGroup;
        out.Line();
        out.Line(program.Text("Regression coefficients of model 1", "Az 1. modell regressziós együtthatói"));
        WriteCoefficientTable(program, *model1, shape.X, shape.Blocks[0]);
        // model1Coef receives the coefficients of model 1's two predictors, from column 0 of rows
        // 1 and 2, since row 0 is the intercept.
        model1Coef = {(*model1)[1][0], (*model1)[2][0]};
    }

    const std::vector<std::size_t> members = MembersUpTo(shape.Blocks, finalBlocks);
    // The two markers are searched in order, so the coefficients found belong to the final model's
    // section and not to an earlier model's.
    if (!sink.AdvanceTo("MODEL " + std::to_string(finalBlocks)) || !sink.AdvanceTo("Model Coefficients"))
        return HierSinkVerdict::NextGroup;
    std::optional<std::vector<std::vector<double>>> coefficients = CoefficientRows(sink, members.size());
    if (!coefficients) return HierSinkVerdict::NextGroup;
    // Without the separate model-1 read, the first two predictors of the final model are used.
    // This needs at least intercept plus two rows. Otherwise model1Coef keeps whatever the caller
    // passed in.
    if (!model1Read && coefficients->size() > 2) model1Coef = {(*coefficients)[1][0], (*coefficients)[2][0]};
    const std::string blocks = std::to_string(finalBlocks);
    out.Line();
    out.Line(program.Text("The final HierReg model includes blocks from 1 to " + blocks,
                          "A végső HierReg modell a következő blokkokat tartalmazza: 1 - " + blocks));
    out.Line();
    out.Line(program.Text("Regression coefficients of the final model", "A végső modell regressziós együtthatói"));
    const bool naWritten = WriteCoefficientTable(program, *coefficients, shape.X, members);
    std::string rule;
    std::string note;
    // The two lines right after the coefficient rows are consumed here. The second decides the
    // singular-fit case, and a missing line counts as not singular.
    const bool singularFit = sink.Next(rule) && sink.Next(note) && note.find("singular fit") != std::string::npos;
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    if (singularFit) {
        out.Line(program.Text("  The linear model contains aliased coefficients (singular fit).",
                              "  A független változók között lineáris meghatározottság van (szinguláris modell)."));
        out.Line(program.Text("  Drop independent variable causing collinearity and rerun the analysis.",
                              "  Hagyd ki a multikollinearitást okozó változót és futtasd újra az elemzést."));
    }
    WriteNALine(program, naWritten, "  ");
    out.Line(program.Text("  - SE: standard error of the regression coefficient",
                          "  - St.hiba: a regressziós együttható standard hibája"));
    out.Line(program.Text("  - StCoeff: Beta standardized regression coefficient",
                          "  - St.eh.: Béta standardizált regressziós együttható"));

    // A single predictor has no other predictors to explain it, and a singular fit skips the
    // diagnostics. Both cases end here as fully read.
    if (members.size() <= 1 || singularFit) return HierSinkVerdict::Read;
    if (!sink.AdvanceTo("Collinearity Statistics")) return HierSinkVerdict::NextGroup;
    std::string line;
    // Three lines after the heading are skipped before the data rows start.
    for (int k = 0; k < 3; ++k) {
        if (!sink.Next(line)) return HierSinkVerdict::NextGroup;
    }
    std::vector<std::vector<double>> collinearity;
    for (std::size_t r = 0; r < members.size(); ++r) {
        if (!sink.Next(line)) return HierSinkVerdict::NextGroup;
        // A trimmed line with no blank cannot be split into a name and numbers. It gets two NaN
        // values, which WriteCollinearity prints as NA.
        const std::string trimmed = table::TrimBlanksNuls(line);
        const std::size_t blank = trimmed.find(' ');
        collinearity.push_back(blank == std::string_view::npos
                                   ? std::vector<double>{kNotANumber, kNotANumber}
                                   : ParseRTableRow(trimmed, static_cast<int>(blank), 2));
    }
    // The rows are in members order, matching the positions WriteCollinearity looks up in shape.X.
    WriteCollinearity(program, collinearity, shape.X, members, shape.FirstDependent);
    return HierSinkVerdict::Read;
}

void WriteHierRegReferences(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("References", "Hivatkozások"));
    out.Line("R Core Team (2022). R: A language and environment for statistical computing. R Foundation for "
             "Statistical Computing, Vienna, Austria. https://www.R-project.org/");
    out.Line("Fox, J., & Weisberg, S. (2020). car: Companion to applied regression. R package.");
    out.Line("Rosseel, Y. (2018). lavaan: An R package for structural equation modeling (version 0.6). Journal of "
             "Statistical Software, 48(2), 1-36.");
    out.Line("Tabachnick, B. G., & Fidell, L. S. (2001). Using multivariate statistics (4th ed., ch. 5: Multiple "
             "regression). Boston: Allyn and Bacon.");
    out.Line("Chambers, J. M., & Hastie, T. J. (Eds.) (1992). Statistical models in S. Pacific Grove, CA: Wadsworth & "
             "Brooks/Cole. (The lm and anova functions of R, through which the models are fitted.)");
    out.Line("Tesmora (2015): a desktop statistics program whose regression analyses are computed by R through the "
             "program's own R code.");
    // The second list is written only when UiEnglish is false, after the shared list.
    if (program.Frame.UiEnglish) return;
    out.Line("Székelyi Mária, Barna Ildikó (2008). Túlélőkészlet az SPSS-hez. Budapest: Typotex.");
    out.Line("Sajtos László, Mitev Ariel (2011). SPSS kutatási és adatelemzési kézikönyv.");
    out.Line("    Budapest: Alinea Kiadó.");
    out.Line("Tesmora (2016): a program magyar nyelvű ismertetése.");
    out.Line("Kovács Erzsébet (2019). Többváltozós adatelemzés. Budapest: Typotex.");
    out.Line("Münnich Ákos, Nagy Ágnes, Abari Kálmán (2023). Többváltozós statisztika pszichológus hallgatók számára.");
}

}  // namespace tesmora::rbridge::regression
