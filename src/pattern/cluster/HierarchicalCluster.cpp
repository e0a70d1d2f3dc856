/*
 * Drives the CLUSTER analysis. ReadClusterOptions turns the dialog into ClusterOptions once, and
 * RunCluster wraps them in a ClusterRun whose Prepare and AnalyseGroup steps it hands to
 * run::RunAnalysis. Prepare reads the analysed variables' columns and names, which every group
 * then reuses. AnalyseGroup reads the group's cases, forms the objects, writes the introduction
 * and builds the distance matrix. It then moves that matrix into HierarchicalFusion and, when the
 * options allow it and the hierarchy reached the smallest requested size, runs KMeansRelocation on
 * the result. Every refusal inside AnalyseGroup still returns true; only a failed read in Prepare
 * returns false.
 */
#include "pattern/cluster/HierarchicalCluster.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "pattern/PatternDialog.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/cluster/HierarchicalFusion.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

// A number field read as the dialog's four-decimal values are.
std::optional<double> FourDecimalNumber(const run::Program& program, const std::string& text) {
    // Blanks and NULs are trimmed first and the program frame's decimal separator is used; an
    // unparsable text gives nullopt, so callers keep their default, and a parsed value is rounded
    // to four decimals.
    const std::optional<double> value =
        table::ParseDecimalNumber(table::TrimBlanksNuls(text), program.Frame.DecimalSep);
    return value ? table::RoundToFourDecimals(*value) : std::nullopt;
}

class ClusterRun {
public:
    ClusterRun(run::Program& program, ClusterOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    // A failed read of the analysed variables returns false; otherwise V_, columns_ and names_ are
    // set once here and shared by every group that follows.
    bool Prepare(run::AnalysisRun& run) {
        std::optional<AnalysedVariables> analysed = ReadWeightedVariables(program_, run.Selection.Analysed);
        if (!analysed) return false;
        V_ = static_cast<int>(analysed->Columns.size());
        columns_ = std::move(analysed->Columns);
        names_ = std::move(analysed->Names);
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // Over the limit the group gets only its header and the refusal; no cases are read and no
        // objects are formed.
        if (V_ > ClusterVariableLimit) {
            WritePatternGroupHeader(program_, group);
            const std::string v = std::to_string(V_), limit = std::to_string(ClusterVariableLimit);
            out_.Line(program_.Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") + v);
            out_.Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                    "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."));
            return true;
        }
        const GroupCases cases = ReadCases(run, group);
        ClusterObjects objects = FormObjects(cases);
        // The table's weight array is 1-based, so the span starts after element 0 and takes V_
        // values from there.
        const std::span<const double> rawWeights(program_.Table.varsuly.data() + 1, At(V_));
        const ClusterVariables variables =
            DescribeClusterVariables(cases, objects, rawWeights, options_.Standardize);

        // Only the median method gives the metric V as its third value; every other method gives
        // 1.
        const bool median = options_.Fusion.Method == FusionMethod::Median;
        const ProfileMetric metric{options_.Distance, variables.Weight, median ? static_cast<double>(V_) : 1.0};
        const ClusterReportContext context{objects, variables, metric, columns_, names_, options_.From};
        WritePatternGroupHeader(program_, group);
        WriteIntroduction(context);
        // RefuseObjects writes its own reason; the group then ends here, before working values or
        // distances are made.
        if (RefuseObjects(program_, objects, variables)) return true;

        // The working values must exist before BuildDistanceMatrix reads them.
        MakeWorkingValues(objects, variables);
        // With Ward the matrix holds error-sum-of-squares growths rather than plain distances, as
        // BuildDistanceMatrix describes.
        ObjectDistances distances =
            BuildDistanceMatrix(objects, metric, options_.Fusion.Method == FusionMethod::Ward);
        run.Progress().Show("");

        const ClusterGroupRun groupRun{program_, options_, context, {distances.MeanD, distances.SdD},
                                       run.Progress(), cases.Rows};
        // Only the note is written here; the hierarchy still runs, and the same range test below
        // keeps the relocation from running.
        if (options_.Relocate && !options_.RelocationInRange()) {
            out_.Line(program_.Text("Relocation is performed only when the lower end of the cluster range is above 1 "
                                    "and the upper end is below 25.",
                                    "Relokációt csak akkor végzünk, ha a klaszterszám-tartomány alsó határa 1-nél "
                                    "nagyobb, felső határa 25-nél kisebb."));
            out_.Line();
        }
        // The matrix is moved into the fusion and is not used after this; its mean and spread were
        // already copied into groupRun.
        const HierarchyResult hierarchy = HierarchicalFusion(groupRun, std::move(distances.Matrix));
        run.Progress().Show("");
        // ReachedFrom stays unset when more clusters were asked for than there are distinct
        // objects, so no relocation follows then; a Pearson distance is refused inside
        // KMeansRelocation itself.
        if (options_.Relocate && options_.RelocationInRange() && hierarchy.ReachedFrom) {
            KMeansRelocation(groupRun, hierarchy);
            run.Progress().Show("");
        }
        return true;
    }

private:
    GroupCases ReadCases(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        GroupCases cases;
        // One column per analysed variable, each filled case by case in the same order as Rows.
        cases.Columns.resize(At(V_));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            cases.Rows.push_back(row.Row);
            for (int v = 0; v < V_; ++v) {
                // The case row's Values and Missing are indexed from 1, so variable v is read at v
                // + 1; a missing value is stored as a quiet NaN.
                const std::size_t k = At(v) + 1;
                cases.Columns[At(v)].push_back(row.Missing[k] != 0 ? std::numeric_limits<double>::quiet_NaN()
                                                                   : row.Values[k]);
            }
        });
        return cases;
    }

    void WriteIntroduction(const ClusterReportContext& context) {
        const ClusterObjects& objects = context.Objects;
        const ClusterVariables& variables = context.Variables;
        const bool english = program_.Frame.UiEnglish;
        std::string method = program_.Text("Method of hierarchical cluster analysis (type of cluster fusion): ",
                                           "A hierarchikus klaszterelemzés során a klaszteregyesítés módszere: ") +
                             FusionMethodName(options_.Fusion.Method, english);
        // The beta is shown only for the beta-flexible method, to two decimals.
        if (options_.Fusion.Method == FusionMethod::BetaFlexible)
            method += program_.Text(", Beta value = ", ", Béta-érték = ") + Fixed(options_.Fusion.Beta, 2);
        out_.Line(method);
        // MethodMismatch means a Pearson choice was replaced by ASED in ReadClusterOptions, so the
        // distance named next differs from the one chosen.
        if (options_.MethodMismatch) {
            out_.Line(program_.Text("This method cannot be run with the distance type chosen.",
                                    "Ehhez a módszerhez nem illik a kiválasztott távolságmérték."));
        }
        std::string distance;
        DistanceTypeName(static_cast<int>(options_.Distance), distance, english);
        out_.Line(program_.Text("Distance measure used: ", "Az alkalmazott távolságmérték: ") + distance);
        // When the complete case counts cannot be written, the rest of the introduction is left
        // out.
        if (!WriteCompleteCaseCounts(program_, objects)) return;
        out_.Line(options_.Standardize ? program_.Text("Variables are standardized.",
                                                       "Az elemzés során a változókat standardizáljuk.")
                                       : program_.Text("Variables are not standardized.",
                                                       "Az elemzés során a változókat nem standardizáljuk."));
        out_.Line();
        WriteBasicDescriptives(program_, context);
        out_.Line();
        // The Zt-transformation figures are written only for unstandardized variables.
        if (options_.Standardize) return;
        out_.Line(program_.Text("Valid for the sample of complete cases for performing Zt-transformation:",
                                "A komplett esetek mintájára érvényes a Zt-transzformáció végrehajtásához:"));
        out_.Line(Fixed(variables.Mt, 3) + "\t" + program_.Text("Total mean of variables (Mt)", "Változók összátlaga (Mt)"));
        out_.Line(Fixed(variables.VarT, 5) + "\t" + program_.Text("Mean variance (VarT)", "Átlagvariancia (VarT)"));
        out_.Line(Fixed(variables.SDt, 5) + "\t" +
                  program_.Text("Square root of mean variance (SDt)",
                                "Átlagvariancia négyzetgyöke (Se együttes szórás)"));
    }

    run::Program& program_;
    run::ReportWriter& out_;
    const ClusterOptions options_;
    int V_ = 0;
    std::vector<int> columns_;
    std::vector<std::string> names_;
};

}  // namespace

double BetaOfEntry(double entry) {
    // Entries below -1 (the small margin keeps -1 itself as -1) become -entry - 1 and are then
    // clamped: -1.5 gives 0.5, -3 gives 2 and then 1, 0.25 stays 0.25.
    const double beta = entry < -1.00000001 ? -entry - 1 : entry;
    return std::clamp(beta, -1.0, 1.0);
}

std::string FusionMethodName(FusionMethod method, bool english) {
    static constexpr const char* names[][2] = {
        {"Average Linkage between Groups", "Átlagos távolság módszere"},
        {"Single Linkage (Nearest neighbor)", "Minimális távolság (Legközelebbi szomszéd) módszere"},
        {"Complete Linkage (Furthest neighbor)", "Maximális távolság (Legtávolabbi szomszéd) módszere"},
        {"Centroid", "Centroid-módszer"},
        {"Median", "Medián-módszer"},
        {"Ward", "Ward-féle eljárás"},
        {"Beta-flexible", "Béta-flexibilis módszer"},
    };
    // The enum starts at 1 in the same order as the table's rows; column 0 holds the English name,
    // column 1 the Hungarian one.
    return names[static_cast<int>(method) - 1][english ? 0 : 1];
}

ClusterOptions ReadClusterOptions(const run::Program& program, const PatternDialog& dialog) {
    ClusterOptions options;
    options.Standardize = run::SwitchIsOn(dialog.clusterStandardize.Caption);
    // Only item 1 selects Pearson; any other index gives ASED.
    options.Distance = dialog.clusterDistance.ItemIndex == 1 ? DistanceType::Pearson : DistanceType::Ased;
    const int method = dialog.fusionMethod.ItemIndex;
    // Item indices 0..BetaFlexibleIndex map to methods 1 and up; any other index, including none
    // selected, falls back to Ward.
    options.Fusion.Method = method >= 0 && method <= BetaFlexibleIndex ? static_cast<FusionMethod>(method + 1)
                                                                      : FusionMethod::Ward;
    // Centroid, median, Ward and beta-flexible always run with ASED; MethodMismatch records that
    // Pearson had been asked for, so the introduction can say so.
    if (options.Fusion.Method > FusionMethod::Complete) {
        options.MethodMismatch = options.Distance == DistanceType::Pearson;
        options.Distance = DistanceType::Ased;
    }
    options.To = WholeNumberOf(dialog.largestReportedSize.Text).value_or(options.To);
    options.From = WholeNumberOf(dialog.smallestReportedSize.Text).value_or(options.From);
    // A From of 0 or less takes To's value, and To is then raised to From: From 0 with To 5 gives
    // 5..5, and From 6 with To 3 gives 6..6.
    if (options.From <= 0) options.From = options.To;
    if (options.To < options.From) options.To = options.From;
    options.Save = dialog.saveClusterVariable.Checked;
    options.VariableName = dialog.clusterVariableName.Text;
    options.Relocate = dialog.relocateAfterHierarchy.Checked;
    options.Iterations = WholeNumberOf(dialog.clusterIterations.Text).value_or(options.Iterations);
    options.Tolerance = FourDecimalNumber(program, dialog.clusterTolerance.Text).value_or(options.Tolerance);
    // An unreadable beta counts as 0; any value read goes through BetaOfEntry.
    options.Fusion.Beta = BetaOfEntry(FourDecimalNumber(program, dialog.betaValue.Text).value_or(0.0));
    return options;
}

void RunCluster(run::Program& program) {
    // The options are read once for all groups; the lambdas capture cluster by reference, and
    // cluster lives until RunAnalysis has returned.
    ClusterRun cluster(program, ReadClusterOptions(program, program.Window<PatternDialog>()));
    run::RunSteps steps;
    steps.Prepare = [&](run::AnalysisRun& run) { return cluster.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return cluster.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, ClusterCode, steps);
}

}  // namespace tesmora::pattern
