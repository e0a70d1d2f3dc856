/*
 * Runs the relocation clustering for each conditional group through run::RunAnalysis: RunRelocate
 * wires RelocateRun's StartColumn, Prepare and AnalyseGroup in as run steps, and Prepare and
 * AnalyseGroup rely on startColumn_ that StartColumn sets. For each group, ReadCases reads the
 * cases, the analysed ones become ClusterObjects with working values, and the starting codes
 * choose one of three roads. Without a starting variable, a Ward hierarchy cut at k clusters is
 * relocated. A smallest code of 0 matches the unclassified complete cases to their nearest
 * classified neighbour. Otherwise the classes of the starting codes are relocated. The free
 * functions after the class read the options and provide the code sorting, the labels and the
 * distance helpers.
 */
#include "pattern/relocate/RelocateRun.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/cluster/HierarchicalFusion.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "pattern/relocate/Relocation.hpp"
#include "pattern/relocate/RelocationReport.hpp"
#include "pattern/relocate/WardStart.hpp"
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

// The longest text of a label or a saved code.
constexpr std::size_t kCodeTextLength = 8;
// The distance of an unclassified case from its nearest neighbour while none has been seen, and
// the smallest starting code while none has been read.
constexpr double kNoNeighbour = 100000000;
// SmallestCode starts at this value, so the first code read below it replaces it.
constexpr double kNoCodeYet = 100000000;

// A case whose starting code rounds to 0 is unclassified.
bool Unclassified(double code) { return std::nearbyint(code) == 0; }

// A case of a group that a starting clustering variable leaves unclassified.
struct UnclassifiedCase {
    // The case's data-grid row.
    int Row = 0;
    // True when no analysed variable is missing; only these cases get a neighbour search on road
    // B.
    bool Complete = false;
    // One value per analysed variable in selection order, copied as read even when that value is
    // missing.
    std::vector<double> Values;  // raw
};

// The cases of one conditional group as the run reads them.
struct RelocateCases {
    // With a starting variable, cases whose code is missing or rounds to 0 are not included here.
    GroupCases Cases;                       // the cases analysed (classified ones with a starting variable)
    std::vector<UnclassifiedCase> Unclassified;
    // Sized Mx + 1 and indexed by grid row; rows outside the group, or with a missing code, keep
    // 0.
    std::vector<double> StartCode;          // by data-grid row (with a starting variable)
    // Chooses the road: below -SameCodeTolerance the group is refused, and within the tolerance of
    // 0 road B is taken.
    double SmallestCode = kNoCodeYet;
};

// The code table of a starting clustering variable: the cluster of each object, numbered by the
// first appearance of its code.
struct CodeTable {
    // Set when one more distinct code would exceed StartingCodeLimit; Codes and ClusterOf are then
    // incomplete and must not be used.
    bool Overflow = false;
    std::vector<double> Codes;  // by cluster number - 1
    std::vector<int> ClusterOf;
};

// Finds each object's code among those already seen, within SameCodeTolerance, by a linear search;
// for example, codes 3, 1, 3, 2 give Codes {3, 1, 2} and ClusterOf {1, 2, 1, 3}.
CodeTable BuildCodeTable(const ClusterObjects& objects, const std::vector<double>& startCode) {
    CodeTable table;
    for (int o = 0; o < objects.Count(); ++o) {
        const double code = startCode[At(objects.Row[At(o)])];
        std::size_t k = 0;
        while (k < table.Codes.size() && std::fabs(table.Codes[k] - code) >= SameCodeTolerance) ++k;
        if (k == table.Codes.size()) {
            // The code table stops at the first code past the limit, leaving ClusterOf shorter
            // than the object count.
            if (static_cast<int>(k) == StartingCodeLimit) {
                table.Overflow = true;
                return table;
            }
            table.Codes.push_back(code);
        }
        // Cluster numbers start at 1, so Codes[k] belongs to cluster k + 1.
        table.ClusterOf.push_back(static_cast<int>(k) + 1);
    }
    return table;
}

// The end classification of a group: the cluster (1..K) of each object.
struct Classification {
    std::vector<int> ClusterOf;
    int K = 0;
};

class RelocateRun {
public:
    RelocateRun(run::Program& program, RelocateOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    // Only the first column with role 'G' is used; without one, startColumn_ stays 0 and every
    // group takes the Ward road. The selection argument is not read.
    std::vector<int> StartColumn(const run::RunSelection&) {
        const std::vector<int> g = run::VariablesWithRole(program_.Table, 'G');
        if (g.empty()) return {};
        startColumn_ = g.front();
        return {startColumn_};
    }

    // Returning false when the weighted variables cannot be read.
    bool Prepare(run::AnalysisRun& run) {
        std::optional<AnalysedVariables> analysed = ReadWeightedVariables(program_, run.Selection.Analysed);
        if (!analysed) return false;
        V_ = static_cast<int>(analysed->Columns.size());
        columns_ = std::move(analysed->Columns);
        names_ = std::move(analysed->Names);
        // The name is looked up by data-grid column in vnam and later labels the starting-code
        // statistics.
        if (startColumn_ > 0) startName_ = program_.Table.vnam[At(startColumn_)];
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // A group with too many variables gets only its header and the limit lines, and is then
        // reported as handled.
        if (V_ > RelocateVariableLimit) {
            WritePatternGroupHeader(program_, group);
            WriteVariableLimitLines(program_, V_, RelocateVariableLimit);
            return true;
        }
        const RelocateCases read = ReadCases(run, group);
        ClusterObjects objects = FormObjects(read.Cases);
        // The table's weights start at index 1, one for each analysed variable.
        const std::span<const double> rawWeights(program_.Table.varsuly.data() + 1, At(V_));
        const ClusterVariables variables =
            DescribeClusterVariables(read.Cases, objects, rawWeights, options_.Standardize);
        const ClusterReportContext context{objects, variables, ProfileMetric{DistanceType::Ased, variables.Weight, 1.0},
                                           columns_, names_, 0};
        // The blank line comes before the group header only when the objects hold more than one
        // case.
        if (objects.Cases > 1) out_.Line();
        WritePatternGroupHeader(program_, group);
        // A code counts as negative only below -SameCodeTolerance, so -1e-12 still counts as zero.
        if (startColumn_ > 0 && read.SmallestCode + SameCodeTolerance < 0) {
            out_.Line(program_.Text("There is at least one case with a negative starting cluster code value.",
                                    "A kezdeti klaszterkód változó értéke legalább egy esetre negatív."));
            out_.Line(program_.Text("For this reason no analysis will be performed.",
                                    "Emiatt nem végzünk semmilyen elemzést."));
            return true;
        }
        WriteRelocationIntro(program_, context, options_.Iterations == 0);
        // When RefuseObjects returns true, the group ends here with no distances and no saving.
        if (RefuseObjects(program_, objects, variables)) return true;
        // The working values are set before any distance is taken from the objects, on every road.
        MakeWorkingValues(objects, variables);

        // Road B writes no relocation statistics and, when saving, adds its own variable instead
        // of the saving below.
        if (startColumn_ > 0 && std::fabs(read.SmallestCode) < SameCodeTolerance) {
            AssignToNearestNeighbours(context, read);
            return true;
        }
        // The distances' mean and SD become the report's spread; the matrix itself is used only on
        // the Ward road.
        ObjectDistances distances = BuildDistinctDistances(objects, variables.Weight);
        run.Progress().Show("");
        RelocationReportContext report{context, {distances.MeanD, distances.SdD}, {}, {}, {}};
        const std::optional<Classification> end = startColumn_ == 0
                                                      ? RelocateFromWard(run, report, std::move(distances.Matrix))
                                                      : RelocateFromStartingCodes(report, read.StartCode);
        run.Progress().Show("");
        // No classification comes back only after the message about too many codes, so nothing is
        // saved.
        if (!end) return true;
        const std::string k = std::to_string(end->K);
        // K appears in the variable's label; for example, 4 clusters give "KMeans_Cluster_4".
        if (options_.Save) {
            SaveClusterCodes(program_, objects, read.Cases.Rows, end->ClusterOf,
                             {options_.VariableName, program_.Text("KMeans_Cluster_" + k, "Klaszter kódváltozó_" + k),
                              end->K});
        }
        return true;
    }

private:
    // In each row, entries 1..V_ are the analysed variables and entry V_ + 1 is the starting code.
    // A case whose code is missing is dropped entirely, and a case whose code rounds to 0 is kept
    // aside as unclassified.
    RelocateCases ReadCases(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        RelocateCases read;
        read.Cases.Columns.resize(At(V_));
        if (startColumn_ > 0) read.StartCode.assign(At(program_.Table.Mx) + 1, 0.0);
        const std::size_t codeEntry = At(V_) + 1;
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            const std::span<const std::uint8_t> missing(row.Missing.data() + 1, At(V_));
            if (startColumn_ > 0) {
                if (row.Missing[codeEntry] != 0) return;
                const double code = row.Values[codeEntry];
                read.StartCode[At(row.Row)] = code;
                if (code < read.SmallestCode) read.SmallestCode = code;
                if (Unclassified(code)) {
                    UnclassifiedCase unclassified{row.Row, IsCompleteCase(missing), {}};
                    for (int v = 0; v < V_; ++v) unclassified.Values.push_back(row.Values[At(v) + 1]);
                    read.Unclassified.push_back(std::move(unclassified));
                    return;
                }
            }
            read.Cases.Rows.push_back(row.Row);
            for (int v = 0; v < V_; ++v) {
                const std::size_t k = At(v) + 1;
                // A missing value is stored as a quiet NaN, so each column keeps one entry per
                // case.
                read.Cases.Columns[At(v)].push_back(row.Missing[k] != 0 ? std::numeric_limits<double>::quiet_NaN()
                                                                        : row.Values[k]);
            }
        });
        return read;
    }

    // When the relocation passes on objects of these variables stop.
    RelocationLimits Limits(const ClusterVariables& variables) const {
        return LimitsOn(variables, options_.Iterations, options_.Tolerance);
    }

    // Road A: the Ward hierarchy's k clusters, their statistics and their relocation.
    std::optional<Classification> RelocateFromWard(run::AnalysisRun& run, const RelocationReportContext& report,
                                               DistanceMatrix matrix) {
        const ClusterObjects& objects = report.Cluster.Objects;
        const ClusterVariables& variables = report.Cluster.Variables;
        int k = options_.K;
        // k cannot exceed the number of objects; the message gives the reduced k.
        if (k > objects.Count()) {
            k = objects.Count();
            out_.Line(program_.Text(
                "The number of clusters is reduced to the number of different complete cases: k = " + std::to_string(k) + ".",
                "A klaszterek számát a különböző komplett esetek számára csökkentettük: k = " + std::to_string(k) + "."));
        }
        std::vector<int> clusterOf = WardHierarchyToK(objects, std::move(matrix), k);
        run.Progress().Show("");
        const ClusterTable clusters = ComputeClusterSummaries(objects, clusterOf, k);
        // The within-cluster SS of the Ward cut is set against the total ESS for the explained
        // share and as the relocation's start.
        const double ssw = WithinClusterSS(clusters);
        const double sst = variables.TotalESS;
        const std::string kText = std::to_string(k);
        out_.Line();
        out_.Line(program_.Text("RESULTS OF HIERARCHICAL CLUSTER ANALYSIS with " + kText + " clusters (Ward's method)",
                                "A hierarchikus klaszteranalízis eredménye " + kText + " klaszterrel (Ward-féle módszer)"));
        out_.Line(program_.Text("Total Error Sum of Squares (Total ESS) = ",
                                "Teljes hiba négyzetes összeg (Teljes ESS) = ") + Fixed(sst, 2));
        out_.Line(program_.Text("Within cluster sum of squares: SScluster = ",
                                "Klasztereken belüli összhiba: SScluster = ") + Fixed(ssw, 2));
        out_.Line();
        const RelocationMeasures measures =
            ComputeRelocationMeasures(clusters, objects, clusterOf, variables, report.Spread, ssw);
        WriteRelocationMeasuresLine(program_, variables, measures, RelocationExplained(sst, ssw),
                                    MeasuresLineForm::WardHierarchy);
        WriteRelocationStatistics(program_, report, RelocationStatisticsMode::WardHierarchy, clusters, clusterOf, ssw);
        // The Ward classification is moved into the relocation, which owns it from here on.
        Relocation relocation(objects, std::move(clusterOf), k, ssw);
        // The progress shows each pass number; end statistics are written only when
        // RelocateClusters returns true.
        const bool due = RelocateClusters(program_, relocation, Limits(report.Cluster.Variables),
                                          RelocationStart::WardHierarchy, sst,
                                          [&](int pass) { run.Progress().Show("Iter: " + std::to_string(pass)); });
        if (due) WriteEndStatistics(report, relocation);
        return Classification{relocation.ClusterOf(), relocation.K()};
    }

    // Road C: the classification of the starting codes, its statistics and its relocation;
    // nothing after the message of more codes than StartingCodeLimit.
    std::optional<Classification> RelocateFromStartingCodes(RelocationReportContext& report,
                                                        const std::vector<double>& startCode) {
        const ClusterObjects& objects = report.Cluster.Objects;
        CodeTable codes = BuildCodeTable(objects, startCode);
        if (codes.Overflow) {
            out_.Line();
            out_.Line(program_.Text(
                "The clustering variable has more than " + std::to_string(StartingCodeLimit) + " different values.",
                "A kijelölt klaszterváltozónak több mint " + std::to_string(StartingCodeLimit) + " értéke van."));
            out_.Line(program_.Text("For this reason relocation analysis cannot be performed.",
                                    "Emiatt a relokációs elemzés nem végezhető el."));
            return std::nullopt;
        }
        // k is the number of distinct starting codes, one cluster each.
        const int k = static_cast<int>(codes.Codes.size());
        std::vector<double> sorted = codes.Codes;
        // Order starts as 1..k and is sorted along with the codes; for example, codes {3, 1, 2}
        // become {1, 2, 3} with Order {2, 3, 1}, so the labels follow ascending codes.
        report.Order.resize(At(k));
        for (int c = 0; c < k; ++c) report.Order[At(c)] = c + 1;
        SortCodesAscending(0, k - 1, sorted, report.Order);
        for (const double code : sorted) report.Labels.push_back(StartingCodeLabel(code, program_.Frame.DecimalSep));
        report.StartVariable = startName_;

        const ClusterTable clusters = ComputeClusterSummaries(objects, codes.ClusterOf, k);
        const double ssw = WithinClusterSS(clusters);
        WriteRelocationStatistics(program_, report, RelocationStatisticsMode::Start, clusters, codes.ClusterOf, ssw);
        Relocation relocation(objects, std::move(codes.ClusterOf), k, ssw);
        const bool due = RelocateClusters(program_, relocation, Limits(report.Cluster.Variables),
                                          RelocationStart::ClusteringVariable,
                                          report.Cluster.Variables.TotalESS, nullptr);
        if (due) WriteEndStatistics(report, relocation);
        return Classification{relocation.ClusterOf(), relocation.K()};
    }

    void WriteEndStatistics(const RelocationReportContext& report, const Relocation& relocation) {
        WriteRelocationStatistics(program_, report, RelocationStatisticsMode::End, relocation.Clusters(),
                                  relocation.ClusterOf(), relocation.SSW());
    }

    // Road B: each complete unclassified case with its nearest classified neighbour; saved into
    // the neighbour's cluster when nearer than the threshold.
    void AssignToNearestNeighbours(const ClusterReportContext& context, const RelocateCases& read) {
        const ClusterObjects& objects = context.Objects;
        const ClusterVariables& variables = context.Variables;
        const std::string threshold = Fixed(options_.SavingThreshold, 3);
        out_.Line();
        out_.Line(program_.Text("There is at least one case with a zero starting cluster code value.",
                                "A kezdeti klaszterkód változó értéke legalább egy esetre nulla."));
        out_.Line(program_.Text("For this reason instead of performing a K-means cluster analysis",
                                "Emiatt a k-közép klaszterelemzés helyett megnézzük, hogy az ilyen esetek"));
        out_.Line(program_.Text("the program looks for each case of this type the nearest cluster to it.",
                                "a kezdeti klaszterstruktúrában rendre mely klaszterhez vannak a legközelebb."));
        out_.Line(program_.Text("Distance from a cluster: distance from the nearest neighbor in that cluster.",
                                "Klasztertől való távolság: a legközelebbi klaszterbeli elemtől való távolság."));
        if (options_.Save) {
            out_.Line(program_.Text("Threshold of being saved as a new member of a cluster in the starting cluster "
                                    "structure: ",
                                    "A kezdeti klaszterstruktúrába új tagként való bekerülés küszöbe: ") +
                      threshold);
            out_.Line();
        }
        out_.Line(program_.Text(
            "Listed are cases with 0 starting cluster code with the index of their nearest neighbor (NN_ind),",
            "Most kilistázzuk a 0 kódú esetek sorszámát (EsetInd), legközelebbi szomszédjuk sorszámát (LSz_ind),"));
        out_.Line(program_.Text(
            "the distance from it (DisMin), and the cluster code of the nearest neighbor (CL_code)",
            "az ettől való távolságot (MinTáv) és a legközelebbi szomszéd klaszterkódját (KL_kód)"));
        out_.Line();
        const std::string header = program_.Text("CaseInd\tNN_ind\tDisMin\tCLcode", "EsetInd\tLSz_ind\tMinTáv\tKLkód");
        out_.Line(header + "\t\t" + header);

        // Indexed by grid row - 1; rows that are never set are saved as empty texts.
        std::vector<std::string> texts(At(program_.Table.Mx));
        bool anyAssigned = false;
        int entries = 0;
        std::vector<double> x(At(V_));
        for (const UnclassifiedCase& c : read.Unclassified) {
            // Incomplete unclassified cases get no line and no saved code.
            if (!c.Complete) continue;
            for (int v = 0; v < V_; ++v) {
                const double raw = c.Values[At(v)];
                // The case is scaled like the working values; for example, raw 12 with mean 10 and
                // SD 4 gives 0.5.
                x[At(v)] = variables.Scaled(v) ? (raw - variables.Mean[At(v)]) / variables.SD[At(v)] : raw;
            }
            double nearest = kNoNeighbour;
            int neighbour = 0;
            for (int o = 0; o < objects.Count(); ++o) {
                // With the strict comparison, the first object wins a tie; if no distance is below
                // kNoNeighbour, object 0 is reported.
                const double d = WeightedASED(x, objects.ValuesOf(o), variables.Weight);
                if (d < nearest) {
                    nearest = d;
                    neighbour = o;
                }
            }
            const int neighbourRow = objects.Row[At(neighbour)];
            // The neighbour's starting code is rounded to a whole number for both the list and the
            // saved text.
            const std::string code = Fixed(std::nearbyint(read.StartCode[At(neighbourRow)]), 0);
            const std::string entry =
                std::to_string(c.Row) + "\t" + std::to_string(neighbourRow) + "\t" + Fixed(nearest, 3) + "\t" + code;
            // Two entries share a line: an odd entry starts it, and an even one ends it after two
            // tabs. A last odd entry is closed after the loop.
            if (++entries % 2 == 1) out_.Write(entry);
            else out_.Line("\t\t" + entry);
            // Only a distance strictly below the threshold assigns the case; an equal one saves
            // "0".
            const bool assigned = nearest < options_.SavingThreshold;
            anyAssigned = anyAssigned || assigned;
            texts[At(c.Row - 1)] = assigned ? code : "0";
        }
        if (entries % 2 == 1) out_.EndLine();
        out_.Line();
        // Returns when not saving, or when WriteUnlessRoomForClusterCode returns false.
        if (!options_.Save || !WriteUnlessRoomForClusterCode(program_)) return;
        if (!anyAssigned) {
            out_.Line(program_.Text("The cluster code as a new variable will not be saved because the distance",
                                    "A klaszterkód változót nem mentjük el, mert az összes besorolandó eset messzebb"));
            out_.Line(program_.Text("of all new cases from their nearest neighbor exceed the specified threshold value.",
                                    "esik a legközelebbi klasztertől, mint a kijelölt küszöbérték."));
            out_.Line("kuszob = " + threshold);
            return;
        }
        out_.Line(program_.Text(
            "The saved cluster code variable includes the cluster code of those cases from above for which",
            "Az elmentett klaszterkód változó a fenti esetek közül csak azokat tartalmazza, amelyeknél"));
        out_.Line(program_.Text(
            "the distance from the nearest neighbor (DisMin) does not exceed the specified threshold value (" +
                threshold + ").",
            "a legközelebbi klasztertől való távolság (MinTáv) kisebb, mint a kijelölt küszöbérték (" + threshold +
                ")."));
        // The classified complete cases keep their starting code as the data grid shows it.
        std::vector<double> positiveCodes;
        const ui::CellTable& grid = program_.Data.Cases;
        for (std::size_t i = 0; i < read.Cases.Rows.size(); ++i) {
            // Only cases with a nonzero CaseMark get their code written back.
            if (objects.CaseMark[i] == 0) continue;
            const int row = read.Cases.Rows[i];
            // The saved text is the grid cell as shown, cut to 8 characters, rather than a rounded
            // code.
            texts[At(row - 1)] = grid.Cell(startColumn_, row).substr(0, kCodeTextLength);
            const double code = read.StartCode[At(row)];
            bool known = false;
            // Distinct codes are counted within SameCodeTolerance; assigned unclassified cases
            // reuse these codes, so they do not raise k.
            for (const double seen : positiveCodes) known = known || std::fabs(seen - code) < SameCodeTolerance;
            if (!known) positiveCodes.push_back(code);
        }
        const int k = static_cast<int>(positiveCodes.size());
        const std::string kText = std::to_string(k);
        AddClusterCodeVariable(
            program_, {options_.VariableName, program_.Text("KMeans_Cluster_" + kText, "Klaszter kódváltozó_" + kText), k},
            texts);
    }

    run::Program& program_;
    run::ReportWriter& out_;
    const RelocateOptions options_;
    int V_ = 0;
    int startColumn_ = 0;
    std::string startName_;
    std::vector<int> columns_;
    std::vector<std::string> names_;
};

}  // namespace

// A blank or unreadable text gives DefaultSavingThreshold.
double SavingThresholdOf(const std::string& text, char decimalSep) {
    const std::string trimmed = table::TrimBlanksNuls(text);
    if (trimmed.empty()) return DefaultSavingThreshold;
    const std::optional<double> value = table::ReadFourDecimalNumber(trimmed, decimalSep);
    return value.value_or(DefaultSavingThreshold);
}

RelocateOptions ReadRelocateOptions(const run::Program& program, const PatternDialog& dialog) {
    RelocateOptions options;
    options.Standardize = run::SwitchIsOn(dialog.relocateStandardize.Caption);
    options.Save = dialog.saveClusteringVariable.Checked;
    options.VariableName = dialog.clusteringVariableName.Text;
    options.SavingThreshold = SavingThresholdOf(dialog.savingThreshold.Text, program.Frame.DecimalSep);
    // Each unreadable field keeps the default of RelocateOptions.
    options.Iterations = WholeNumberOf(dialog.relocateIterations.Text).value_or(options.Iterations);
    const std::optional<double> tolerance =
        table::ReadFourDecimalNumber(table::TrimBlanksNuls(dialog.relocateTolerance.Text), program.Frame.DecimalSep);
    options.Tolerance = tolerance.value_or(options.Tolerance);
    options.K = WholeNumberOf(dialog.clusterCount.Text).value_or(options.K);
    return options;
}

// An empty span counts as complete.
bool IsCompleteCase(std::span<const std::uint8_t> missing) {
    for (const std::uint8_t flag : missing) {
        if (flag != 0) return false;
    }
    return true;
}

bool PatternsDiffer(std::span<const double> x, std::span<const double> y, std::span<const double> tolerances) {
    return !SameValuePattern(x, y, tolerances);
}

double WeightedASED(std::span<const double> x, std::span<const double> y, std::span<const double> weights) {
    return ProfileDistance(x, y, ProfileMetric{DistanceType::Ased, weights, 1.0});
}

// A quicksort over lo..hi inclusive with the middle element as pivot; each swap moves companion
// too, so code and companion stay paired. For example, {3, 1, 2} with {1, 2, 3} ends as {1, 2, 3}
// with {2, 3, 1}.
void SortCodesAscending(int lo, int hi, std::span<double> codes, std::span<int> companion) {
    int i = lo, j = hi;
    const double pivot = codes[At((lo + hi) / 2)];
    while (i <= j) {
        while (codes[At(i)] < pivot) ++i;
        while (pivot < codes[At(j)]) --j;
        if (i <= j) {
            std::swap(codes[At(i)], codes[At(j)]);
            std::swap(companion[At(i)], companion[At(j)]);
            ++i;
            --j;
        }
    }
    if (lo < j) SortCodesAscending(lo, j, codes, companion);
    if (i < hi) SortCodesAscending(i, hi, codes, companion);
}

// A code whose fraction is below SameCodeTolerance prints whole, so 2.0 gives "2", while 2.5 gets
// four decimals with decimalSep. The label is cut to 8 characters.
std::string StartingCodeLabel(double code, char decimalSep) {
    const double whole = std::round(code);
    std::string label = std::fabs(std::fabs(code) - std::trunc(std::fabs(code))) < SameCodeTolerance
                            ? Fixed(whole, 0)
                            : table::FourDecimalText(code, decimalSep);
    if (label.size() > kCodeTextLength) label.resize(kCodeTextLength);
    return label;
}

void RunRelocate(run::Program& program) {
    // The options are read from the dialog once, before any group is analysed.
    RelocateRun relocate(program, ReadRelocateOptions(program, program.Window<PatternDialog>()));
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection& selection) { return relocate.StartColumn(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return relocate.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return relocate.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, RelocateCode, steps);
}

}  // namespace tesmora::pattern
