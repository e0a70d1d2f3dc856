/*
 * Sorts each row of lavaan's modification-index list into a kind by the names it joins, marks the
 * rows that reach the user's threshold for that kind, and counts them. It then turns the marked
 * rows into paths for an improved model and writes the bilingual report of the list.
 * JudgeModIndices must run first, because AddedPaths and WriteModIndexReport read only the
 * JudgedModIndices it returns. In a second-order model only within-factor rows are ever marked, so
 * between-factor and foreign-factor rows there never become added paths or "+" rows.
 */
#include "rbridge/factor/CfaModIndices.hpp"

#include <algorithm>
#include <string>

#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::factor {

namespace {

// Exact, case-sensitive comparison with the stored factor names, with no trimming or folding.
bool IsFactorName(const CfaModel& model, const std::string& name) {
    return std::find(model.FactorNames.begin(), model.FactorNames.end(), name) != model.FactorNames.end();
}

// AddedPaths uses this to keep only rows whose names the script itself declared, whether as an
// item or as a factor.
bool IsModelName(const CfaModel& model, const std::string& name) {
    return IsFactorName(model, name) ||
           std::find(model.ItemNames.begin(), model.ItemNames.end(), name) != model.ItemNames.end();
}

// The order of the tests decides the kind. With fewer than two factors every row is within a
// factor, even a row that names a factor. Otherwise two items of one factor come first, then any
// row naming a first-order factor counts as foreign, then a left name containing the second-order
// name is ignored, and the rest are between factors. Example: with a and b in F1 and c in F2,
// (a,b) is within, (F2,a) is foreign and (a,c) is between.
ModIndexType TypeOf(const CfaModIndex& row, const std::vector<CfaItem>& items, const FactorStructure& structure,
                    const CfaModel& model) {
    if (structure.NF() < 2 || SameFactorItems(items, structure, row.Left, row.Right)) return ModIndexType::WithinFactor;
    if (IsFactorName(model, row.Left) || IsFactorName(model, row.Right)) return ModIndexType::ForeignFactor;
    const bool ofSecondOrder =
        !model.SecondOrderName.empty() && row.Left.find(model.SecondOrderName) != std::string::npos;
    return ofSecondOrder ? ModIndexType::Ignored : ModIndexType::BetweenFactors;
}

// Gives the text of the report's last column. A second-order model leaves the between and foreign
// kinds blank, matching JudgeModIndices, which never marks them there.
std::string TypeText(run::Program& program, ModIndexType type, bool secondOrder) {
    switch (type) {
        case ModIndexType::WithinFactor:
            return program.Text("items within the same factor", "itemek egyazon faktorban");
        case ModIndexType::BetweenFactors:
            return secondOrder ? "" : program.Text("items of different factors", "itemek különböző faktorokban");
        case ModIndexType::ForeignFactor:
            return secondOrder ? "" : program.Text("relationship with a foreign factor", "kapcsolat egy idegen faktorral");
        case ModIndexType::Ignored:
            break;
    }
    // Reached by Ignored rows and by any value outside the listed enumerators, so both print an
    // empty column.
    return {};
}

}  // namespace

// Keeps every row of the list in its order and compares with >=, so a value equal to the threshold
// counts. With WithinThreshold 10, a within row of exactly 10 exceeds and raises Within to 1.
// Ignored rows stay unmarked and uncounted.
JudgedModIndices JudgeModIndices(const std::vector<CfaModIndex>& list, const std::vector<CfaItem>& items,
                                 const FactorStructure& structure, const CfaModel& model, const CfaSettings& settings) {
    // Between and foreign rows of a second-order model are still kept and typed, so the report
    // lists them, but they are never marked.
    const bool secondOrder = !model.SecondOrderName.empty();
    JudgedModIndices judged;
    for (const CfaModIndex& row : list) {
        // In C++17, emplace_back returns a reference to the new element, so the switch below sets
        // Exceeds on the row stored in judged.Rows.
        JudgedModIndex& j = judged.Rows.emplace_back(JudgedModIndex{row, TypeOf(row, items, structure, model), false});
        switch (j.Type) {
            case ModIndexType::WithinFactor:
                j.Exceeds = row.Value >= settings.WithinThreshold;
                judged.Within += j.Exceeds ? 1 : 0;
                break;
            case ModIndexType::BetweenFactors:
                j.Exceeds = !secondOrder && row.Value >= settings.BetweenThreshold;
                judged.Between += j.Exceeds ? 1 : 0;
                break;
            case ModIndexType::ForeignFactor:
                j.Exceeds = !secondOrder && row.Value >= settings.ForeignThreshold;
                judged.Foreign += j.Exceeds ? 1 : 0;
                break;
            case ModIndexType::Ignored:
                break;
        }
    }
    return judged;
}

// A foreign-factor row becomes a loading "Left =~ Right", and every other marked row becomes a
// covariance "Left ~~ Right", keeping lavaan's left and right order. Ignored rows are never
// marked, so they never get here.
std::vector<CfaAddedPath> AddedPaths(const JudgedModIndices& judged, const CfaModel& model) {
    std::vector<CfaAddedPath> paths;
    for (const JudgedModIndex& j : judged.Rows) {
        // Only names the program gave R go back into a script.
        if (!j.Exceeds || !IsModelName(model, j.Row.Left) || !IsModelName(model, j.Row.Right)) continue;
        paths.push_back({j.Row.Left, j.Type == ModIndexType::ForeignFactor ? "=~" : "~~", j.Row.Right});
    }
    return paths;
}

// Writes the thresholds and the explaining text, then either the empty-list note or the numbered
// list. The count and the build-in lines follow only when some row exceeds. k is the group number:
// only group 1 gets the line that nothing is built in, and later groups get the line that group
// 1's paths are used.
void WriteModIndexReport(run::Program& program, const JudgedModIndices& judged, const CfaModel& model,
                         const CfaSettings& settings, int k) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool secondOrder = !model.SecondOrderName.empty();
    // With a single factor every row is within it, so the kind column is left out of both the
    // header and the rows.
    const bool severalFactors = model.FactorNames.size() >= 2;
    out.Line(program.Text("Specified modification thresholds", "Megadott modifikációs küszöbök"));
    out.Line(program.Text("  - within factor modification threshold: ",
                          "  - egyazon faktorba tartozó változók (itemek) között: ") +
             stats::Fixed(settings.WithinThreshold, 2));
    out.Line(program.Text("  - between factor modification threshold: ",
                          "  - különböző faktorba tartozó változók (itemek) között: ") +
             stats::Fixed(settings.BetweenThreshold, 2));
    out.Line(program.Text("  - modification threshold for variables (items) and foreign factors: ",
                          "  - változó (itemek) és egy nem saját faktor között: ") +
             stats::Fixed(settings.ForeignThreshold, 2));
    if (program.Frame.UiEnglish) {
        out.Line("If the modification index of a within or between factor residual covariance exceeds its threshold,");
        out.Line("the covariance is suggested to be built in the factor model.");
        out.Line("The same is true for modification indices of covariances between variables and foreign factors.");
    } else {
        out.Line("Ha két változó reziduális kovarianciája vagy egy változó és egy nem saját faktor kovarianciája túl "
                 "nagy,");
        out.Line("ami miatt modifikációs indexük meghaladja a megadott küszöbértéket, akkor a kovarianciát érdemes "
                 "beépíteni a faktormodellbe.");
    }
    // Returns before the list and the count, so an empty list never prints the "nothing exceeds"
    // line.
    if (judged.Rows.empty()) {
        out.Line(program.Text("In the specified model no modification index was found.",
                              "A megadott faktormodellben egyetlen modifikációs index sem volt."));
        return;
    }
    // Later groups with no exceeding row print no such line, since their model takes group 1's
    // paths anyway.
    if (k == 1 && judged.Total() == 0) {
        out.Line(program.Text("Since no modification index exceeds its threshold, no covariance is built in the factor "
                              "model.",
                              "Mivel egyetlen modifikációs index se nagyobb, mint megadott küszöbe, kovarianciát nem "
                              "építünk be a faktormodellbe."));
    }
    out.Line(program.Text("The modification indices of covariances (max. 50) are as follows.",
                          "A kovarianciákra vonatkozó modifikációs indexek (max. 50) az alábbiak voltak."));
    out.Line(program.Text("Index\tVar_1\tVar_2\tMod.ind.", "Index\tVáltozó1\tVáltozó2\tMod.ind.") +
             (severalFactors ? program.Text("\tType of covariance", "\tKovariancia típusa") : ""));
    // Rows are numbered from 1 in list order. Each value is printed with 2 decimals followed by
    // "+" when it exceeds and by a space otherwise.
    for (std::size_t m = 0; m < judged.Rows.size(); ++m) {
        const JudgedModIndex& j = judged.Rows[m];
        std::string line = std::to_string(m + 1) + "\t" + j.Row.Left + "\t" + j.Row.Right + "\t" +
                           stats::Fixed(j.Row.Value, 2) + (j.Exceeds ? "+" : " ");
        if (severalFactors) line += "\t" + TypeText(program, j.Type, secondOrder);
        out.Line(line);
    }
    // The same sum of the three counts that the k == 1 check above used; Ignored rows never add to
    // it.
    const int total = judged.Total();
    if (total == 0) return;
    if (program.Frame.UiEnglish) {
        // The English sentence switches to the singular for exactly one index; the Hungarian one
        // always puts the number first.
        out.Line((total == 1 ? std::string("There is one modification index ")
                             : "There are " + std::to_string(total) + " modification indices ") +
                 "exceeding the specified threshold (designated with + sign).");
    } else {
        out.Line(std::to_string(total) + " modifikációs index (+ jellel megjelölve) haladja meg a megadott küszöböt.");
    }
    // Group 1 announces the new run with its own paths, while later groups are told that group 1's
    // selection is used.
    if (k > 1) {
        out.Line(program.Text("In each conditional group covariances specified in the first group are to be built in "
                              "the factor model.",
                              "Minden feltételes csoport esetén az első csoportban kiválasztott kovarianciákat építjük "
                              "be a faktormodellbe."));
    } else if (program.Frame.UiEnglish) {
        out.Line((total == 1 ? "We build it " : "We build them ") +
                 std::string("in the factor model and run a new CFA with the help of R."));
    } else {
        out.Line((total == 1 ? "Ezt " : "Ezeket ") +
                 std::string("a faktormodellbe beépítve egy új CFA elemzést végzünk R segítségével."));
    }
}

// Writes only these two explaining lines and reads no indices or thresholds.
void WriteModIndicesUnreliable(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("In the 2nd order model the modification indices are unreliable in case of two factors.",
                          "Két faktor esetén a másodrendű faktormodellben a modifikációs indexek nem megbízhatók."));
    out.Line(program.Text("For this reason we do not list results concerning modification indices and do not set an "
                          "improved model.",
                          "Ezért a modifikációs indexekre vonatkozó eredményeket nem listázzuk ki és nem vizsgálunk "
                          "kovarianciákkal javított modellt."));
}

}  // namespace tesmora::rbridge::factor
