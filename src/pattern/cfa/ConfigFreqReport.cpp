/*
 * Writes the report sections of one conditional group to program.Frame.OutText, choosing each
 * line's English or Hungarian text through program.Text. The note under the type table is chosen
 * by Frame.UiEnglish instead. The functions only format: the caller supplies the group view, the
 * counts, the ConfigTests from TestConfigurations, and the types and fusion steps from
 * SignificantTypes and FuseTypes. The fusion steps' indices must point into the same type list
 * WriteFusion receives. Every configuration text passes through ConfigFreqGroup::Shown, so the
 * apostrophe appears alike in the test, type and fusion tables.
 */
#include "pattern/cfa/ConfigFreqReport.hpp"

#include <algorithm>
#include <cmath>

#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

// A value as the report lists it: whole numbers bare, others with 3 decimals.
std::string ValueText(double value) {
    // The 1e-8 tolerance lets values with rounding noise print bare: 3.000000001 gives 0 decimals,
    // 2.5 gives 3.
    return Fixed(value, std::fabs(value - std::trunc(value)) < 1e-8 ? 0 : 3);
}

// 0 for an empty span. The frequency block uses it as its row count and the codes line as its
// column count.
int LargestDistinctCount(std::span<const ValueTable> variables) {
    int largest = 0;
    for (const ValueTable& variable : variables) largest = std::max(largest, variable.DistinctCount());
    return largest;
}

// The configuration column's heading, with a second TAB where eight characters (and the
// apostrophe) would reach the next column.
std::string ConfigHeading(const ConfigFreqGroup& group, std::string_view heading) {
    return std::string(heading) + (group.Variables.size() == ConfigFreqVariableLimit ? "\t" : "");
}

std::string AdjustedPText(double p) { return Fixed(p, p > 0.5 ? 1 : 3) + std::string(ConfigPMark(p)); }

std::string Classification(const TestedConfig& tested) {
    // Unobserved configurations have Observed 0, so they can be antitypes but never types.
    // Example: Observed 12, Expected 4.3, adjusted p 0.03 gives (T); at 0.008 it gives T.
    if (tested.AdjustedP > 0.05 || tested.Observed == tested.Expected) return "";
    const bool type = tested.Observed > tested.Expected;
    if (tested.AdjustedP <= 0.01) return type ? "T" : "A";
    return type ? "(T)" : "(A)";
}

const std::string kSeparator(69, '_');

}  // namespace

std::string ConfigFreqGroup::Shown(std::string_view configText) const {
    return (Apostrophe ? "'" : "") + std::string(configText);
}

// Each variable takes three columns (value, count, percent), and a block has as many rows as its
// variable with most distinct values. Names is indexed alongside Variables, so it needs an entry
// for each variable.
void WriteValueFrequencies(run::Program& program, const ConfigFreqGroup& group) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Frequency distribution for each selected variable",
                          "Gyakorisági eloszlás minden kiválasztott változóra"));
    out.Line();
    const std::size_t V = group.Variables.size();
    for (std::size_t first = 0; first < V; first += 3) {
        // The last block may be shorter: with 7 variables the blocks start at 0, 3 and 6, and the
        // last holds one variable.
        const std::span<const ValueTable> block = group.Variables.subspan(first, std::min<std::size_t>(3, V - first));
        std::string names, heading;
        for (std::size_t j = 0; j < block.size(); ++j) {
            const std::string before = j > 0 ? "\t" : "";
            // The two TABs after a name leave the count and percent columns empty, so the next
            // name starts above the next variable's value column.
            names += before + group.Names[first + j] + "\t\t";
            heading += before + program.Text("Value\tFreq.\t%", "Érték\tGyak.\t%");
        }
        out.Line(names);
        out.Line(heading);
        for (int k = 0; k < LargestDistinctCount(block); ++k) {
            std::string row;
            for (std::size_t j = 0; j < block.size(); ++j) {
                if (j > 0) row += "\t";
                const ValueTable& variable = block[j];
                // A variable with fewer values than the block's longest gets three empty cells,
                // keeping the next variable's columns aligned.
                if (k >= variable.DistinctCount()) {
                    row += "\t\t";
                    continue;
                }
                // Values and Counts share the index, so once Prepare has sorted them the rows list
                // the values ascending with their own counts. The percent is of the group's valid
                // cases: 15 of 60 gives 25.0.
                const int count = variable.Counts[static_cast<std::size_t>(k)];
                row += ValueText(variable.Values[static_cast<std::size_t>(k)]) + "\t" + std::to_string(count) + "\t" +
                       Fixed(100.0 * count / group.Cases, 1);
            }
            out.Line(row);
        }
        out.Line();
    }
}

void WriteRecodingNotice(run::Program& program, const ConfigFreqGroup& group) {
    if (std::none_of(group.Variables.begin(), group.Variables.end(), [](const ValueTable& v) { return v.Recoded(); }))
        return;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("In the configurations listed below the following recoding is applied",
                          "Az alanti konfigurációkban a következő kódolásokat használjuk"));
    std::string codes = program.Text("Codes: ", "Kódok: ");
    // The characters that stand for the order numbers in the configurations.
    for (int k = 1; k <= LargestDistinctCount(group.Variables); ++k) codes += "\t" + std::string(1, static_cast<char>('0' + k));
    out.Line(codes);
    for (std::size_t s = 0; s < group.Variables.size(); ++s) {
        const ValueTable& variable = group.Variables[s];
        if (!variable.Recoded()) continue;
        out.Line(program.Text("Variable: ", "Változó: ") + group.Names[s]);
        std::string values = program.Text("Values: ", "Értékek: ");
        // Values are listed in sorted order, so the k-th listed value is the one shown by code k
        // in the codes line.
        for (const double value : variable.Values) values += "\t" + ValueText(value);
        out.Line(values);
    }
    out.Line();
}

// observedCount and possibleCount come from the caller and are printed as given. The rows follow
// tests.Tested, which is ascending by code.
void WriteTestTable(run::Program& program, const ConfigFreqGroup& group, std::size_t observedCount,
                    std::int64_t possibleCount, const ConfigTests& tests) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Number of observed configurations = ", "A mintában előforduló konfigurációk száma = ") +
             std::to_string(observedCount));
    out.Line(program.Text("Number of possible configurations = ", "Az összes lehetséges konfiguráció száma = ") +
             std::to_string(possibleCount));
    out.Line(program.Text("Probability adjustments are based on Holm's method",
                          "A valószínűségeket a Holm-féle módszerrel korrigáljuk."));
    out.Line();
    out.Line(ConfigHeading(group, program.Text("Config.", "Konfig.")) + "\t" +
             program.Text("OBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype",
                          "Kapott\tVárt\t Z-érték\tBinom_p\tKorrig_p\tTípus/Antitípus"));
    for (const TestedConfig& tested : tests.Tested) {
        std::string row = group.Shown(ConfigText(tested.Code, group.Variables)) + "\t" + std::to_string(tested.Observed) +
                          "\t" + Fixed(tested.Expected, 2) + "\t" + run::CorrSignBlank(tested.Z) + Fixed(tested.Z, 3) +
                          "\t" + Fixed(tested.P, 4) + std::string(ConfigPMark(tested.P)) + "\t" +
                          AdjustedPText(tested.AdjustedP);
        // Untyped rows end after the adjusted p, because the classification column is added only
        // when it is non-empty.
        if (const std::string classification = Classification(tested); !classification.empty())
            row += "\t" + classification;
        out.Line(row);
    }
    // ObservedTotal sums the observed configurations' frequencies. ExpectedTotal covers every
    // possible configuration, including those without a row.
    out.Line(program.Text("Total", "Összesen") + "\t\t" + std::to_string(tests.ObservedTotal) + "\t" +
             Fixed(tests.ExpectedTotal, 1));
    out.Line();
    out.Line(program.Text("Notation:  +: p < 0.10   *: p < .05   **: p < 0.01",
                          "(Jelölés: +: p < 0,10   *: p < 0,05   **: p < 0,01)"));
}

void WriteTypeTable(run::Program& program, const ConfigFreqGroup& group, std::span<const ConfigType> types) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Significant CFA types", "Szignifikáns KFE (CFA) típusok"));
    out.Line("Index\t" + ConfigHeading(group, program.Text("Config", "Konfig")) + "\t" +
             program.Text("Freq\tFreq+\tAdjprob", "Gyak\tGyak+\tKorrig_p"));
    // Rows are numbered from 1 in the order of types, which is the test table's code order. The
    // fusion table numbers its steps on its own.
    for (std::size_t j = 0; j < types.size(); ++j) {
        const ConfigType& type = types[j];
        out.Line(std::to_string(j + 1) + "\t" + group.Shown(type.Text) + "\t" + std::to_string(type.Frequency) + "\t" +
                 std::to_string(type.ExtendedFrequency) + "\t" + Fixed(type.AdjustedP, 4));
    }
    out.Line();
    if (program.Frame.UiEnglish) {
        out.Line("Freq+ is the extended frequency of a significant configuration, obtained by adding");
        out.Line("to the original frequency the frequency of all minimally differing configurations.");
        out.Line("Two configurations differ minimally if they are identical in all but one digit,");
        out.Line("and where they differ, the difference is just minimal (example: 3333 and 4333).");
        out.Line("Freq+ is an indicator of the size of the close neighborhood of a significant configuration.");
    } else {
        out.Line("Gyak+ a kibővített gyakorisága egy szignifikáns konfigurációnak, melyet úgy kapunk,");
        out.Line("hogy az adott konfiguráció gyakoriságához hozzáadjuk az összes vele majdnem megegyező");
        out.Line("konfiguráció gyakoriságát.");
        out.Line("Két konfiguráció majdnem azonos, ha csak 1 jegyben 1 egységgel különböznek (pl. 3333 és 4333).");
        out.Line("Gyak+ jelzi az adott szignifikáns konfiguráció közeli szomszédságának méretét.");
    }
}

void WriteFusion(run::Program& program, const ConfigFreqGroup& group, std::span<const ConfigType> types,
                 std::span<const FusionStep> steps) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text(
        "Reduction of relevant configurations by means of fusing minimally differing configurations.",
        "Most a majdnem azonos szignifikáns konfigurációkat több lépésben összevonjuk."));
    out.Line(program.Text("In a fusion, Type is the one having the larger Freq+, Variant having the smaller Freq+.",
                          "A nagyobb Gyak+ értékű konfiguráció lesz a Típus, a kisebb Gyak+ értékű a Variáns."));
    out.Line(program.Text("Configurations with higher extended frequencies are listed first.",
                          "A felsorolásban a nagyobb Gyak+ értékű konfigurációk előrébb vannak."));
    out.Line();
    out.Line(program.Text("Index\tType\tFreq+1\tAdjProb\tVariant\tFreq+2\tAdjProb\tFreq+1/Freq+2",
                          "Index\tTípus\tGyak+\tKorrig_p\tVariáns\tGyak+\tKorrig_p\tGyak+1/Gyak+2"));
    const auto columns = [&](const ConfigType& type) {
        return group.Shown(type.Text) + "\t" + std::to_string(type.ExtendedFrequency) + "\t" + Fixed(type.AdjustedP, 4);
    };
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Type and Variants are indices into types, so this must be the same list FuseTypes was
        // given.
        const ConfigType& type = types[static_cast<std::size_t>(steps[k].Type)];
        out.Line(kSeparator);
        const std::string typeColumns = std::to_string(k + 1) + "\t" + columns(type);
        // A type with no neighbour left gets a line of its own without variant columns.
        if (steps[k].Variants.empty()) {
            out.Line(typeColumns);
            continue;
        }
        for (std::size_t v = 0; v < steps[k].Variants.size(); ++v) {
            const ConfigType& variant = types[static_cast<std::size_t>(steps[k].Variants[v])];
            // Only the first variant's line repeats the index and the type; later ones start with
            // four TABs so they stay under the first variant. The ratio is at least 1 because
            // FuseTypes takes as type the active one with the largest Freq+: 30 against 20 prints
            // 1.50. A variant's Freq+ is at least its own frequency, which exceeds its expected
            // value, so it is never 0.
            out.Line((v == 0 ? typeColumns : "\t\t\t") + "\t" + columns(variant) + "\t" +
                     Fixed(static_cast<double>(type.ExtendedFrequency) / variant.ExtendedFrequency, 2));
        }
    }
    out.Line(kSeparator);
    out.Line(program.Text("If the proportion \"Freq+1/Freq+2\" is close to 1, the real Type center is",
                          "Ha a \"Gyak+1/Gyak+2\" hányados közel van 1-hez, a valódi Típus centrum"));
    out.Line(program.Text("somewhere between the indicated Type and the indicated Variant.",
                          "valahol a jelzett Típus és a jelzett Variáns között van."));
    out.Line();
}

}  // namespace tesmora::pattern
