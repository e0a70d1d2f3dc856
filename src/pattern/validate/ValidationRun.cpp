/*
 * Runs the validation analysis, which judges a classification already stored in a clustering
 * variable instead of searching for one. RunValidationWith hands three steps to the general
 * analysis run: ClusteringColumn picks the clustering variable, Prepare reads the analysed
 * variables, and AnalyseGroup handles each conditional group. For a group it gathers the complete
 * cases, makes each case an object on the working scale and turns the codes into clusters. It then
 * reports the classification's silhouette and relocation statistics without relocating it.
 * Optionally it saves each case's distance from its centroid as a new variable and runs the
 * reliability check against control data.
 */
#include "pattern/validate/ValidationRun.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "pattern/relocate/Relocation.hpp"
#include "pattern/relocate/RelocationReport.hpp"
#include "pattern/relocate/WardStart.hpp"
#include "pattern/validate/ControlData.hpp"
#include "pattern/validate/OriginalSilhouette.hpp"
#include "pattern/validate/ReliabilityCheck.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/ResultVariable.hpp"
#include "table/ShortNames.hpp"

namespace tesmora::pattern {

namespace {

// The smallest clustering value while none has been read.
constexpr double kNoCodeYet = 100000000;
// The intervals of the saved distance: up to the first typical, beyond it atypical.
constexpr double kTypicalLow = -0.0001, kTypicalHigh = 0.7, kAtypicalHigh = 1000000;

struct ValidationOptions {
    int Iterations = 25;
    double Tolerance = 0.0001;
    bool Standardize = true;
    bool SaveDistance = false;
    int Repetitions = 0;  // 0 without the reliability check
    ControlType Controls = ControlType::Permutation;
};

ValidationOptions ReadValidationOptions(const PatternDialog& dialog) {
    ValidationOptions options;
    // A text that is not a whole number keeps 25 iterations.
    options.Iterations = WholeNumberOf(dialog.validationIterations.Text).value_or(options.Iterations);
    options.Standardize = run::SwitchIsOn(dialog.validationStandardize.Caption);
    options.SaveDistance = dialog.saveCentreDistance.Checked;
    // Repetitions stay 0, and the check off, unless its switch is on. With the switch on, a text
    // that is not a whole number gives 10.
    if (run::SwitchIsOn(dialog.reliabilityCheck.Caption))
        options.Repetitions = WholeNumberOf(dialog.repetitions.Text).value_or(10);
    // The first checked button wins, in the order uniform, normal, correlated. With none of them
    // checked, permutation stays.
    if (dialog.uniformControls.Checked) options.Controls = ControlType::Uniform;
    else if (dialog.normalControls.Checked) options.Controls = ControlType::Normal;
    else if (dialog.correlatedNormalControls.Checked) options.Controls = ControlType::CorrelatedNormal;
    return options;
}

// The classification of the complete cases by their clustering values.
struct Classification {
    // Set when the codes have more than ValidationCodeLimit distinct values; the other fields are
    // then left partly filled.
    bool TooManyCodes = false;
    int K = 0;
    std::vector<int> ClusterOf;  // by complete case, 1..K
    // The cluster numbers by ascending code and each position's label.
    std::vector<int> Order;
    std::vector<std::string> Labels;
};

// Codes 1..K, each present, make the clusters themselves; any other set of values goes through
// a table of the distinct values in order of appearance (at most ValidationCodeLimit), shown by
// ascending value.
Classification Classify(const std::vector<double>& codes, char decimalSep) {
    Classification result;
    // Rounded codes in 1..ValidationCodeLimit are marked present. Any code outside that range
    // makes allInRange false.
    std::vector<bool> present(At(ValidationCodeLimit) + 1, false);
    bool allInRange = true;
    for (const double x : codes) {
        const double c = std::nearbyint(x);
        if (c > 0 && c <= ValidationCodeLimit) present[At(static_cast<int>(c))] = true;
        else allInRange = false;
    }
    int highest = 0, count = 0;
    for (int c = 1; c <= ValidationCodeLimit; ++c) {
        if (!present[At(c)]) continue;
        highest = c;
        ++count;
    }
    // Direct path: the codes round to a gap-free 1..K, such as 2, 1, 3, 2. Codes that round into
    // it, like 1.2, are rounded. Codes 1 and 3 alone fail, because count 2 differs from highest 3.
    if (allInRange && present[1] && count == highest) {
        result.K = highest;
        for (const double x : codes) result.ClusterOf.push_back(static_cast<int>(std::nearbyint(x)));
        for (int c = 1; c <= highest; ++c) {
            result.Order.push_back(c);
            result.Labels.push_back(std::to_string(c));
        }
        return result;
    }
    // Otherwise each code joins the first stored value within SameCodeTolerance of it, or becomes
    // a new cluster numbered by first appearance: codes 2.5, 0.5, 2.5 give clusters 1, 2, 1.
    std::vector<double> values;
    for (const double x : codes) {
        std::size_t k = 0;
        while (k < values.size() && std::fabs(values[k] - x) >= SameCodeTolerance) ++k;
        if (k == values.size()) {
            // A new value beyond ValidationCodeLimit ends the classification at once.
            if (static_cast<int>(k) == ValidationCodeLimit) {
                result.TooManyCodes = true;
                return result;
            }
            values.push_back(x);
        }
        result.ClusterOf.push_back(static_cast<int>(k) + 1);
    }
    result.K = static_cast<int>(values.size());
    result.Order.resize(At(result.K));
    for (int c = 0; c < result.K; ++c) result.Order[At(c)] = c + 1;
    // Order starts as 1..K and is sorted by the values, so for 2.5 and 0.5 it becomes 2, 1. The
    // labels are taken from values after this call.
    SortCodesAscending(0, result.K - 1, values, result.Order);
    for (const double x : values) result.Labels.push_back(StartingCodeLabel(x, decimalSep));
    return result;
}

// Every complete case an object of its own, in case order.
ClusterObjects EachCaseAnObject(const GroupCases& cases) {
    // Each object stands for one case with multiplicity 1 and keeps its table row for writing
    // results back. Values go case by case, as the rest of the module expects.
    ClusterObjects objects;
    const int V = static_cast<int>(cases.Columns.size());
    objects.Variables = V;
    objects.Cases = cases.Count();
    for (int i = 0; i < cases.Count(); ++i) {
        objects.CaseMark.push_back(i + 1);
        objects.MultiplicityOf.push_back(1);
        objects.Row.push_back(cases.Rows[At(i)]);
        objects.Multiplicity.push_back(1);
        for (int v = 0; v < V; ++v) objects.Values.push_back(cases.At(v, i));
    }
    return objects;
}

// Pearson's r of the two variables of the cases.
double CorrelationOfTwo(const GroupCases& cases, const ClusterVariables& variables) {
    const int n = cases.Count();
    if (n < 2) return 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        // The sum of z-score products over n - 1. This is Pearson's r when Mean and SD are the
        // cases' mean and sample SD. Fewer than two cases give 0.
        sum += stats::ZScoreOrZero(cases.At(0, i), variables.Mean[0], variables.SD[0]) *
               stats::ZScoreOrZero(cases.At(1, i), variables.Mean[1], variables.SD[1]);
    }
    return sum / (n - 1);
}

class ValidationRun {
public:
    ValidationRun(run::Program& program, ValidationOptions options, UniformSeeder seeder)
        : program_(program), out_(program.Frame.OutText), options_(options), seeder_(std::move(seeder)) {}

    std::vector<int> ClusteringColumn(const run::RunSelection&) {
        // The last variable with role G is the clustering variable. Its column is added to the
        // case rows after the analysed ones, and 0 means none was given.
        const std::vector<int> g = run::VariablesWithRole(program_.Table, 'G');
        if (g.empty()) return {};
        codeColumn_ = g.back();
        return {codeColumn_};
    }

    // Uses the column picked by ClusteringColumn, so that step must come first. A failed read of
    // the analysed variables ends Prepare with false.
    bool Prepare(run::AnalysisRun& run) {
        std::optional<AnalysedVariables> analysed = ReadWeightedVariables(program_, run.Selection.Analysed);
        if (!analysed) return false;
        V_ = static_cast<int>(analysed->Columns.size());
        columns_ = std::move(analysed->Columns);
        names_ = std::move(analysed->Names);
        // codeName_ names the clustering variable in the report and is the stem of the saved
        // distance variable's name.
        if (codeColumn_ > 0) codeName_ = program_.Table.vnam[At(codeColumn_)];
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // With too many variables the group gets only its header and the limit note.
        if (V_ > ValidationVariableLimit) {
            WritePatternGroupHeader(program_, group);
            WriteVariableLimitLines(program_, V_, ValidationVariableLimit);
            return true;
        }
        // Without a clustering variable, every group gets only this note.
        if (codeColumn_ == 0) {
            out_.Line();
            out_.Line(program_.Text("No clustering variable is specified.", "Nincs klaszterváltozó megadva."));
            out_.Line(program_.Text("For this reason no analysis can be performed.",
                                    "Emiatt nem tudunk végezni elemzést."));
            return true;
        }
        GroupCases cases;
        std::vector<double> codes;
        double smallest = kNoCodeYet;
        cases.Columns.resize(At(V_));
        // Entry 0 of the row is not used for variables: the analysed variables sit at 1..V and the
        // clustering code at V + 1.
        const std::size_t codeEntry = At(V_) + 1;
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            // Cases with a missing code, or any missing analysed value, are left out of the whole
            // analysis.
            if (row.Missing[codeEntry] != 0) return;
            if (!IsCompleteCase(std::span<const std::uint8_t>(row.Missing.data() + 1, At(V_)))) return;
            // The table rows kept here let SaveDistance write each value back to its own case.
            cases.Rows.push_back(row.Row);
            for (int v = 0; v < V_; ++v) cases.Columns[At(v)].push_back(row.Values[At(v) + 1]);
            codes.push_back(row.Values[codeEntry]);
            smallest = std::min(smallest, row.Values[codeEntry]);
        });
        ClusterObjects objects = EachCaseAnObject(cases);
        const std::span<const double> rawWeights(program_.Table.varsuly.data() + 1, At(V_));
        const ClusterVariables variables = DescribeClusterVariables(cases, objects, rawWeights, options_.Standardize);
        const ClusterReportContext context{objects, variables, ProfileMetric{DistanceType::Ased, variables.Weight, 1.0},
                                           columns_, names_, 0};
        WritePatternGroupHeader(program_, group);
        // The group header is already written, so the refusal appears under it. Codes below 0 by
        // no more than SameCodeTolerance are accepted.
        if (smallest + SameCodeTolerance < 0) {
            out_.Line(program_.Text("There is at least one case with a negative cluster code value.",
                                    "A megadott klaszterkód változó értéke legalább egy esetre negatív."));
            out_.Line(program_.Text("For this reason no analysis is performed.", "Emiatt nem végzünk elemzést."));
            return true;
        }
        const int n = cases.Count();
        // The intro is written before the N test, because it stops early by itself when N is below
        // FewestObjects.
        WriteIntro(context);
        if (n > ObjectLimit || n < FewestObjects) {
            const std::string N = std::to_string(n);
            out_.Line(program_.Text("Number of cases without missing values: N = " + N, "Az érvényes esetek száma: N = " + N));
            out_.Line(n > ObjectLimit ? program_.Text("Since N is greater than " + std::to_string(ObjectLimit) +
                                                          ", no analysis is performed.",
                                                      "Mivel N nagyobb, mint " + std::to_string(ObjectLimit) +
                                                          ", nem végezhető elemzés.")
                                      : program_.Text("Since N is less than " + std::to_string(FewestObjects) +
                                                          ", no analysis is performed.",
                                                      "Mivel N kisebb, mint " + std::to_string(FewestObjects) +
                                                          ", nem végezhető elemzés."));
            return true;
        }
        if (!variables.AnyWeight()) {
            out_.Line(program_.Text("Each variable has zero variance. No analysis is performed.",
                                    "Mivel minden változó 0 szórású, elemzést nem végzünk."));
            return true;
        }
        // Working values replace the raw ones in the objects. The silhouette, the statistics, the
        // saved distances and the saved control columns all use them.
        MakeWorkingValues(objects, variables);
        const Classification classes = Classify(codes, program_.Frame.DecimalSep);
        if (classes.TooManyCodes) {
            const std::string limit = std::to_string(ValidationCodeLimit);
            out_.Line();
            out_.Line(program_.Text("The clustering variable has more than " + limit + " different values.",
                                    "A kijelölt klaszterváltozónak több mint " + limit + " értéke van."));
            out_.Line(program_.Text("For this reason relocation analysis cannot be performed.",
                                    "Emiatt a relokációs elemzés nem végezhető el."));
            return true;
        }
        // The silhouette is computed from the given classes and handed to the report context,
        // which prints it with the statistics.
        const SilhouetteWidths silhouette = OriginalSilhouette(objects.Values, V_, classes.ClusterOf, classes.K);
        ObjectDistances distances = BuildDistinctDistances(objects, variables.Weight);
        RelocationReportContext report{context, {distances.MeanD, distances.SdD}, codeName_, classes.Order,
                                       classes.Labels, silhouette.ByCluster, silhouette.Overall};
        run.Progress().Show("");
        // The statistics describe the given classification as it is; nothing here relocates
        // ClusterOf.
        const ClusterTable clusters = ComputeClusterSummaries(objects, classes.ClusterOf, classes.K);
        const double ssw = WithinClusterSS(clusters);
        const RelocationMeasures measures = WriteRelocationStatistics(
            program_, report, RelocationStatisticsMode::Validation, clusters, classes.ClusterOf, ssw);
        const MeasureValues judged = SevenMeasures(measures, RelocationExplained(variables.TotalESS, ssw));
        run.Progress().Show("");
        if (options_.SaveDistance) SaveDistance(objects, variables, clusters, classes);
        // The reliability check runs last because it overwrites the objects' values with control
        // data and the distance matrix with theirs.
        if (options_.Repetitions > 0) CheckReliability(run, cases, objects, variables, classes.K, judged, distances);
        return true;
    }

private:
    // The introduction; with too few complete cases only up to their number.
    void WriteIntro(const ClusterReportContext& context) {
        const ClusterVariables& variables = context.Variables;
        std::string distance;
        DistanceTypeName(static_cast<int>(DistanceType::Ased), distance, program_.Frame.UiEnglish);
        out_.Line(program_.Text("Distance measure used: ", "Az alkalmazott távolságmérték: ") + distance);
        const std::string n = std::to_string(context.Objects.Cases);
        if (program_.Frame.UiEnglish) {
            out_.Line("Only complete cases are used in the analysis.");
            out_.Line("Number of complete cases: N = " + n);
        } else {
            out_.Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
            out_.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
        }
        // With fewer than FewestObjects cases, the intro ends after the count, and AnalyseGroup
        // stops right after.
        if (context.Objects.Cases < FewestObjects) {
            out_.Line(program_.Text("Since the number of complete cases is too small (< 3), the program stops",
                                    "Mivel N túl kicsi (< 3), a program megáll."));
            return;
        }
        out_.Line(variables.Standardized
                      ? program_.Text("Variables are standardized.", "Az elemzés során a változókat standardizáljuk.")
                      : program_.Text("Variables are not standardized.",
                                      "Az elemzés során a változókat nem standardizáljuk."));
        if (options_.Iterations == 0) {
            out_.Line(program_.Text("No relocation is performed since the number of iterations is set to 0",
                                    "Relokációt nem végzünk, mert az iterációk száma 0-ra van beállítva."));
        }
        out_.Line();
        WriteMeasuresLegend(program_, true);
        out_.Line();
        WriteBasicDescriptives(program_, context);
        out_.Line();
        // Only unstandardized runs print Mt, VarT and SDt, which the Zt-transformation of raw
        // values needs.
        if (variables.Standardized) return;
        out_.Line(program_.Text("Valid for the sample of complete cases for performing Zt-transformation:",
                                "A komplett esetek mintájára érvényes a Zt-transzformáció végrehajtásához:"));
        out_.Line(stats::FixedText(variables.Mt, 3, '.') + "\t" +
                  program_.Text("Total mean of variables (Mt)", "Változók összátlaga (Mt)"));
        out_.Line(stats::FixedText(variables.VarT, 5, '.') + "\t" +
                  program_.Text("Mean variance (VarT)", "Átlagvariancia (VarT)"));
        out_.Line(stats::FixedText(variables.SDt, 5, '.') + "\t" +
                  program_.Text("Square root of mean variance (SDt)", "Átlagvariancia négyzetgyöke (Se együttes szórás)"));
    }

    // Each complete case's mean squared difference from its own cluster's centroid, on the common
    // scale of the variables, as a new variable that marks it typical up to 0.7.
    void SaveDistance(const ClusterObjects& objects, const ClusterVariables& variables, const ClusterTable& clusters,
                      const Classification& classes) {
        // When no more variables fit, nothing is saved, and the rest of the group's analysis still
        // runs.
        if (!RoomForResultVariable(program_)) {
            const std::string limit = std::to_string(table::MaxVariables);
            out_.Line();
            out_.Line(program_.Text(
                "The distance variable cannot be created since the total number of variables would be over " + limit + ".",
                "A távolságváltozó nem hozható létre, mert az összes változók száma így meghaladná a megengedett "
                "felső limitet (" + limit + ")."));
            return;
        }
        // Dividing by V, or by V times VarT on the raw scale, gives the mean squared difference
        // per variable in units of the common variance. Example: V = 4 standardized and a squared
        // sum of 2 give d = 0.5, marked Typical.
        const double D = variables.Standardized ? V_ : V_ * variables.VarT;
        // One text per table row. Rows of cases outside the group, or with missing data, keep an
        // empty text.
        std::vector<std::string> texts(At(program_.Table.Mx));
        for (int o = 0; o < objects.Count(); ++o) {
            const std::span<const double> x = objects.ValuesOf(o);
            const std::vector<double>& m = clusters[At(classes.ClusterOf[At(o)] - 1)].Mean;
            double sum = 0;
            for (int j = 0; j < V_; ++j) sum += (x[At(j)] - m[At(j)]) * (x[At(j)] - m[At(j)]);
            const double d = D > 0.0 ? sum / D : 0.0;
            texts[At(objects.Row[At(o)] - 1)] = StartingCodeLabel(d, program_.Frame.DecimalSep);
        }
        // The name is the clustering variable's short name plus d. If that is taken, _1 is added,
        // and UniqueShortName settles any further clash.
        std::string shortName = codeName_ + "d";
        if (table::ShortNameExists(program_, shortName)) shortName += "_1";
        table::ResultVariable variable;
        variable.ShortName = table::UniqueShortName(program_, shortName);
        variable.LongName = codeName_ + program_.Text("d_Distance from own cluster centroid",
                                                      "d_Saját klasztercentroidtól való távolság");
        variable.Minimum = 0;
        variable.Maximum = classes.K;
        variable.Kind = table::GroupKind::Intervals;
        variable.Codes = {{kTypicalLow, kTypicalHigh, "Typical"}, {kTypicalHigh, kAtypicalHigh, "Atypical"}};
        run::AddRunResultVariable(program_, variable, texts);
    }

    void CheckReliability(run::AnalysisRun& run, const GroupCases& cases, ClusterObjects& objects,
                          const ClusterVariables& variables, int K, const MeasureValues& judged,
                          ObjectDistances& work) {
        run.Progress().Show("");
        // Every group gets a new generator from the seeder, so a seeder that returns the same
        // state each call gives every group the same draws.
        stats::UniformSource uniform = seeder_();
        ControlSource source;
        source.Variables = V_;
        source.Standardized = variables.Standardized;
        source.Mean = variables.Mean;
        source.SD = variables.SD;
        // This must come before setup is built, since it may switch controls_ to independent
        // normal for this group too.
        if (controls_ == ControlType::CorrelatedNormal) PrepareCorrelatedControls(cases, variables, source);
        // Saves the working values before RunReliabilityCheck overwrites them. After the check,
        // the objects hold the last control data set.
        SaveControlColumns(source, objects.Values);
        const ControlClusteringSetup setup{controls_, K, LimitsOn(variables, options_.Iterations, options_.Tolerance),
                                            options_.Repetitions};
        RunReliabilityCheck(program_, setup, source, uniform, objects, variables, judged, work, [&](int s) {
            run.Progress().Show(program_.Text("Simul#: ", "Szimul: ") + std::to_string(s));
        });
        run.Progress().Show("");
    }

    // Correlated normal controls: two variables keep their correlation, more follow the rotated
    // loadings of the loading file; without them the controls are independent normal ones from
    // here on.
    void PrepareCorrelatedControls(const GroupCases& cases, const ClusterVariables& variables, ControlSource& source) {
        // One variable has no correlation to keep, so independent normal controls are used.
        if (V_ == 1) {
            controls_ = ControlType::Normal;
            return;
        }
        if (V_ == 2) {
            source.Correlation = CorrelationOfTwo(cases, variables);
            return;
        }
        // More than two variables need the loading file in the base folder, whose names are
        // compared with names_.
        const LoadingFile file = ReadFactorLoadingFile(program_.Frame.BaseDir, names_);
        const std::string path = "\"" + file.Path.string() + "\"";
        const std::string v = std::to_string(V_);
        if (file.State == LoadingFile::Status::CountDiffers) {
            const std::string count = std::to_string(file.Count);
            out_.Line();
            out_.Line(program_.Text("File " + path + " found but the given number of variables (" + count +
                                        ") differs from the number of input variables (" + v + ")",
                                    "Találtunk egy " + path + " nevű fájlt, de az itt megadott változószám (" + count +
                                        ") nem egyezik meg az input változók számával (" + v + ")"));
        } else if (file.State != LoadingFile::Status::Missing && !file.NamesMatch) {
            out_.Line();
            if (program_.Frame.UiEnglish) {
                out_.Line("File " + path + " found with a matching variable number but the listed variable names");
                out_.Line("are not fully identical with the names of the specified input variables.");
                out_.Line("The correlated normal control option is applied, but check the set of input variables.");
                out_.Line("Results may be questionnable even if the order of the input variables is different.");
            } else {
                out_.Line("Találtunk egy " + path +
                          " nevű fájlt, ahol a változószám stimmel, de a felsorolt változónevek nem.");
                out_.Line("Lefuttatjuk a korreláló normális kontroll opciót, de ellenőrizd, hogy a változók stimmelnek-e.");
                out_.Line("Az eredmények már akkor is kérdésesek lehetnek, ha az input változók sorrendje eltérő.");
            }
        }
        // Read loadings are used even after a warning. Every other state prints the instructions
        // and falls back.
        if (file.State == LoadingFile::Status::Read) {
            source.Loadings = file.Loadings;
            return;
        }
        WriteLoadingInstructions();
        // The fallback holds for the rest of the run, because controls_ is not reset between
        // groups.
        controls_ = ControlType::Normal;
    }

    void WriteLoadingInstructions() {
        const std::string v = std::to_string(V_);
        const std::string folder = program_.Frame.BaseDir.string();
        out_.Line();
        out_.Line(program_.Text(
            "To run properly this option with more than 2 input variables you have to do the followings.",
            "Ezen opció érvényes futtatásához 2-nél több input változó esetén a következőket kell tenned."));
        out_.Line(program_.Text(
            "1. Run a Principle Component Analysis with Varimax rotation, rotating all principle components.",
            "1. Futtass egy főkomponenselemzést Varimax rotációval, az összes főkomponenst megtartva."));
        out_.Line(program_.Text("2. Create a new text file in folder " + folder + " with the following name: Floadingbetolt.txt",
                                "2. Hozz létre egy új fájlt a " + folder + " mappában, ennek neve legyen Floadingbetolt.txt"));
        out_.Line(program_.Text("3. The first line of this file should contain the number of input variables (" + v + ")",
                                "3. Ennek első sorába írd be az input változók számát, mely most " + v + "."));
        out_.Line(program_.Text("4. In the subsequent " + v +
                                    " lines list the names of the input variables in their proper order, each name into a "
                                    "different line.",
                                "4. Az ez utáni " + v +
                                    " sorba írd be az input változók neveit helyes sorrendben, minden nevet külön sorban."));
        out_.Line(program_.Text("5. In the subsequent " + v + " lines list the records of rotated factor loadings of the " +
                                    v + " input variables, each record into a different line.",
                                "5. Az ez utáni " + v +
                                    " sorba írd be az input változók faktorsúlyait, változónként egy-egy külön sorban."));
        out_.Line(program_.Text("Factor loading values in a line can be separated by Space or Tab characters.",
                                "Az egy sorba írt faktorsúly értékek közé szóköz vagy Tab karakter írható szeparátorként."));
    }

    run::Program& program_;
    run::ReportWriter& out_;
    const ValidationOptions options_;
    const UniformSeeder seeder_;
    // The kind of control data; falls back to independent normal ones for the rest of the run.
    ControlType controls_ = options_.Controls;
    int V_ = 0;
    // 0 while no clustering variable has been found.
    int codeColumn_ = 0;
    std::string codeName_;
    std::vector<int> columns_;
    std::vector<std::string> names_;
};

}  // namespace

void RunValidationWith(run::Program& program, const UniformSeeder& seeder) {
    // The dialog's options are read once, before any group. validation lives until RunAnalysis
    // returns, which the lambdas below rely on, since they hold it by reference.
    ValidationRun validation(program, ReadValidationOptions(program.Window<PatternDialog>()), seeder);
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection& selection) { return validation.ClusteringColumn(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return validation.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return validation.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, ValidationCode, steps);
}

void RunValidation(run::Program& program) {
    // Seeds from the clock, so each run draws different controls; RunValidationWith accepts any
    // other seeder.
    RunValidationWith(program, [] { return stats::UniformSource::FromClock(); });
}

}  // namespace tesmora::pattern
