/*
 * Runs the dense-point analysis: reads its options from the pattern dialog and registers a
 * DensePointRun's MoreColumns, Prepare and AnalyseGroup as the steps of run::RunAnalysis. Prepare
 * must come before AnalyseGroup, because it fills the analysed columns, short names and control
 * variable that every later step reads. For a group, the run reads the complete cases and, if
 * asked, standardizes them. It then counts each case's neighbours within the working threshold and
 * keeps the cases whose count reaches the histogram's cut as initial dense points. After fusing
 * close points, it classifies the cases against those that are left and writes the report tables,
 * optionally saving new table variables and comparing the points with a control clustering
 * variable.
 */
#include "pattern/densepoint/DensePoint.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/centroid/CentroidAnalysis.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/densepoint/DensePointClasses.hpp"
#include "pattern/densepoint/DensePointSearch.hpp"
#include "pattern/residue/NeighbourSearch.hpp"
#include "pattern/residue/ResidueReport.hpp"
#include "pattern/residue/ResidueStatistics.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/DpCountTable.hpp"
#include "stats/NumberCell.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// Tolerance for treating a value as zero or as a whole number in WholeOrTwoDecimals.
constexpr double kZero = 1e-8;
// Width passed to FormatReportCell for the descriptive statistics cells.
constexpr int kCellWidth = 8;
// The dense-point distance matrix prints at most this many columns per block.
constexpr int kMatrixBlock = 10;
// The dense-point run's group header: two blank lines before the group line, one after it.
constexpr PatternGroupHeader DensePointGroupHeader = RelocationGroupHeader;

using stats::Fixed;

// A value as the dense-point tables show it: whole numbers bare, others with 2 decimals.
std::string WholeOrTwoDecimals(double x) {
    if (std::abs(x) < kZero) return "0";
    // A value within kZero of its truncation counts as whole: 3.0000000001 prints with 0 decimals,
    // while 2.5 differs from 2 by 0.5 and prints with 2.
    return Fixed(x, std::abs(x - std::trunc(x)) < kZero ? 0 : 2);
}

// The rule line of `cells` cells.
std::string RuleLine(int cells) {
    std::string line;
    // One underscore run per cell plus a final one for the leading label column, so RuleLine(2)
    // gives three runs joined by two tabs.
    for (int c = 0; c < cells; ++c) line += "_____\t";
    return line + "_____";
}

// What the run reads of a group: the statistics of the cases it uses for standardizing and the
// complete cases it classifies.
struct GroupCases {
    // Counts every case of the analysed group that has a valid group code, complete or not, and
    // also past the case limit.
    int Size = 0;  // the analysed group's cases
    // One accumulator per analysed variable, fed with the members' valid values and, when every
    // group is read, with the other groups' complete cases.
    std::vector<RunningStatistics> Values;
    // ResidueSd of each accumulator, in the same order as Values.
    std::vector<double> Sd;
    // The analysed group's complete cases come first (Analysed counts them), followed by the other
    // groups' complete cases when those are kept.
    CasesToClassify Cases;
};

// Holds what Prepare sets up and each AnalyseGroup call reads: analysed columns, short names, the
// control variable and the current group's working weights.
class DensePointRun {
public:
    // The options are copied in and stay const for the whole run.
    DensePointRun(run::Program& program, DensePointOptions options) : program_(program), options_(options) {}

    // Columns with role 'C' are offered as extra columns; only the first becomes the control
    // clustering variable.
    std::vector<int> MoreColumns() const { return run::VariablesWithRole(program_.Table, 'C'); }

    bool Prepare(run::AnalysisRun& run) {
        // With nothing selected, Prepare returns false and nothing else runs.
        if (run.Selection.Analysed.empty()) {
            Out().Line(program_.Text("No variables have been selected. Program stops.",
                                     "Nincs változó kiválasztva, ezért a program megáll."));
            return false;
        }
        // V() is the size of columns_, so it is 0 until this assignment.
        columns_ = run.Selection.Analysed;
        // A failure to load weights also ends the run before any group is analysed.
        if (!LoadVariableWeights(program_, V())) return false;
        names_ = ReportShortNames(program_);
        const std::vector<int> control = MoreColumns();
        // 0 stands for no control variable; any further 'C' columns are ignored.
        controlVariable_ = control.empty() ? 0 : control.front();
        const std::string most = std::to_string(options_.MaxDensePointCount());
        // MaxDensePointCount caps the request, so `most` already holds the capped value that the
        // warning names.
        if (options_.RequestedDensePoints > MaxDensePoints) {
            Out().Line();
            Out().Line(program_.Text("The maximal number of dense points allowed is " + most,
                                     "A DP-k beállított kezdeti maximális száma legfeljebb " + most + " lehet."));
        }
        Out().Line();
        Out().Line(program_.Text("The initial maximal number of dense points here is " + most,
                                 "A jelen elemzésben a DP-k kezdeti maximális száma: " + most));
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // An unconditional run counts as one group.
        const int groupCount = group.Conditional() ? group.Coding->GroupCount() : 1;
        // A reference group is honoured only when there are at least two groups; otherwise 0 means
        // every group is analysed alone.
        const int reference = groupCount < 2 ? 0 : options_.ReferenceGroup;
        // With a reference group, only the call for that group does any work; the others return at
        // once, and the reference group's read pulls in every group's cases to classify.
        if (reference > 0 && group.Index != reference) return true;
        // Whatever ends the group's work is said under its header.
        WritePatternGroupHeader(program_, group, DensePointGroupHeader);
        // This limit is checked after the header, so the limit message appears under the group's
        // title.
        if (V() > DensePointVariableLimit) {
            WriteResidueVariableLimit(program_, V(), DensePointVariableLimit);
            return true;
        }
        // Passing reference > 0 makes ReadGroup scan the whole table, so other groups' complete
        // cases can be classified against the reference group's dense points.
        GroupCases read = ReadGroup(run, group, reference > 0);
        // N counts complete member cases even past DensePointCaseLimit; CompleteCasesAcceptable
        // judges that count along with the smallest group size.
        const int N = read.Cases.Analysed;
        if (!CompleteCasesAcceptable(program_, N, DensePointCaseLimit, DensePointSmallestGroup)) return true;
        // Skips position 0 of varsuly: the V weights start at position 1, the same layout
        // WriteIntroduction reads with at + 1.
        const std::span<const double> weights(program_.Table.varsuly.data() + 1, static_cast<std::size_t>(V()));
        // WorkingWeights receives the SDs as well; an empty result is reported as every variable
        // having zero variance.
        weights_ = WorkingWeights(weights, read.Sd);
        if (weights_.empty()) {
            Out().Line(program_.Text("Each variable has zero variance. No analysis is performed.",
                                     "Mivel minden változó 0 szórású, elemzést nem végzünk."));
            return true;
        }
        // The SDs come from raw values, and standardizing happens before neighbour counting, so
        // every distance below uses the working values.
        if (options_.Standardize) Standardize(read);
        const ProfileMetric metric{options_.Distance, weights_, 1.0};
        // Entry j is the neighbour count of the analysed group's case j; cases of other groups are
        // not counted.
        const std::vector<int> neighbours = CountNeighbours(run, read.Cases, metric);
        // Indexed by neighbour count; WriteIntroduction reads it from index N down to 0, so it
        // must have at least N + 1 entries.
        const std::vector<int> histogram = NeighbourHistogram(neighbours);

        WriteIntroduction(read, histogram);
        // The cut comes from the histogram and the capped point count: cases whose count is at
        // least cut.Cut become initial points, and cut.MaxCount goes to Reduce.
        const DenseCut cut = FindDenseCut(histogram, options_.MaxDensePointCount());
        std::vector<DensePoint> initial;
        // Only the first N cases are candidates, so a case from another group never becomes a
        // dense point.
        for (int j = 0; j < N; ++j) {
            if (neighbours[static_cast<std::size_t>(j)] < cut.Cut) continue;
            // Working values are stored row-major with V per case: with V = 3, case 2 takes
            // positions 6 to 8.
            const auto at = static_cast<std::size_t>(j) * static_cast<std::size_t>(V());
            // Each initial point keeps the case's row number, its neighbour count and a copy of
            // its working values.
            initial.push_back({read.Cases.Rows[static_cast<std::size_t>(j)], neighbours[static_cast<std::size_t>(j)],
                               {read.Cases.Values.begin() + static_cast<std::ptrdiff_t>(at),
                                read.Cases.Values.begin() + static_cast<std::ptrdiff_t>(at) + V()}});
        }
        Out().Line();
        Out().Line(program_.Text("Initial number of dense points: ", "A sűrűsödéspontok kezdeti száma: ") +
                   std::to_string(initial.size()));
        // No case reached the cut, so nothing is reduced or classified.
        if (initial.empty()) {
            Out().Line(program_.Text("No further analysis can be done.", "További elemzést nem végzünk."));
            return true;
        }
        DensePointSet points(std::move(initial), metric);
        // Reduce receives the cut's MaxCount and the fusion threshold; WriteReducedPoints then
        // reports how many points remain.
        points.Reduce(cut.MaxCount, options_.FusionThreshold);
        WriteReducedPoints(points);

        // Indexed by group number; an unconditional run uses {0, group.Size}, so index 1 holds the
        // group's size.
        const std::vector<int> frequencies =
            group.Conditional() ? table::CondGroupFrequencies(program_, *group.Coding) : std::vector<int>{0, group.Size};
        // The range of control codes among the cases to classify, which sets the columns of the
        // control-cluster table.
        const ControlCodeRange codes = FindControlCodeRange(read.Cases);
        // Classification covers every case in read.Cases, including other groups' complete cases
        // when a reference group is set.
        const DensePointClasses classes = ClassifyCases(read.Cases, points, options_.WorkingThreshold(), groupCount,
                                                        codes, program_.Frame.DecimalSep);
        // The common-neighbour table is written only while the point count stays below
        // CommonNeighbourLimit.
        if (classes.Points < CommonNeighbourLimit) WriteCommonNeighbours(classes);
        WriteDataRecords(points);
        if (group.Conditional()) {
            // Group distributions exist only for conditional runs; per-group neighbourhood sizes
            // also need a reference group and more than one point.
            WriteDistribution(group, reference, classes, frequencies);
            if (reference > 0 && classes.Points > 1) WriteNeighbourhoodSizes(group, classes);
        }
        if (controlVariable_ > 0) {
            Out().Line();
            Out().Line(program_.Text("CONTROL CLUSTERING VARIABLE = ", "KONTROLL KLASZTERVÁLTOZÓ = ") +
                       program_.Table.vnam[static_cast<std::size_t>(controlVariable_)]);
            Out().Line(program_.Text("Cluster codes: ", "Klaszterkódok: ") + std::to_string(codes.Min) + " - " +
                       std::to_string(codes.Max));
        }
        WriteExplanation();
        // New variables are saved before the control-cluster tables, so the save messages come
        // first in the report.
        if (options_.SaveVariables) SaveVariables(read.Cases, classes);
        if (controlVariable_ > 0) WriteControlClusters(points, classes);
        // Every exit of AnalyseGroup returns true, including those that only print a message; only
        // Prepare returns false.
        return true;
    }

private:
    int V() const { return static_cast<int>(columns_.size()); }
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    bool English() const { return program_.Frame.UiEnglish; }
    // Maps position v to its table column, then to that column's short name.
    const std::string& Name(int v) const { return names_[static_cast<std::size_t>(columns_[static_cast<std::size_t>(v)])]; }
    std::string ValueText(double x) const {
        // Standardized values get the sign slot from CorrSignBlank plus two decimals; raw values
        // use WholeOrTwoDecimals.
        return options_.Standardize ? run::CorrSignBlank(x) + Fixed(x, 2) : WholeOrTwoDecimals(x);
    }

    // The analysed group's cases, and with a reference group the complete cases of every other
    // group: the statistics of their valid values and the working values of the complete ones.
    GroupCases ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group, bool everyGroup) {
        // The local V hides the member function, so the member is reached through this->V().
        const auto V = static_cast<std::size_t>(this->V());
        // The conditional variable's value sits at row position Nv.
        const int condAt = program_.Table.Nv;
        // Analysed values occupy row positions 1 to V, and the extra control column follows at V +
        // 1.
        const std::size_t controlAt = V + 1;
        GroupCases read;
        read.Values.assign(V, RunningStatistics{});
        CasesToClassify& cases = read.Cases;
        cases.Variables = this->V();
        CasesToClassify others;
        others.Variables = cases.Variables;
        // An uncoded group spanning table rows 1 to Mx, used when every group must be read.
        const run::ConditionalGroup wholeTable{1, program_.Table.Mx, nullptr, 0};
        run.ForEachCase(everyGroup ? wholeTable : group, [&](const run::CaseRow& row) {
            int g = 1;
            // The analysed group's coding decides membership even when iterating wholeTable, so
            // each case is mapped to its own group.
            if (group.Conditional()) {
                // A case with a missing group code is skipped entirely and does not count toward
                // Size.
                if (row.Missing[static_cast<std::size_t>(condAt)] != 0) return;
                g = group.Coding->GroupOf(row.Values[static_cast<std::size_t>(condAt)]);
                if (g < 1 || g > group.Coding->GroupCount()) return;
            }
            const bool member = g == group.Index;
            bool complete = true;
            // Complete means none of the V analysed values is missing.
            for (std::size_t v = 0; v < V; ++v) complete = complete && row.Missing[v + 1] == 0;
            if (member) ++read.Size;
            // An incomplete case of another group adds nothing, not even to the statistics.
            if (!member && !complete) return;
            for (std::size_t v = 0; v < V; ++v) {
                // Statistics take every valid value of members, complete or not, plus all values
                // of other groups' complete cases.
                if (row.Missing[v + 1] == 0) read.Values[v].Add(row.Values[v + 1]);
            }
            if (!complete) return;
            CasesToClassify& into = member ? cases : others;
            // Past the case limit only their number counts.
            if (member && ++cases.Analysed > DensePointCaseLimit) return;
            into.Rows.push_back(row.Row);
            into.Groups.push_back(g);
            // Copies row positions 1 to V, the analysed values.
            into.Values.insert(into.Values.end(), row.Values.begin() + 1,
                               row.Values.begin() + 1 + static_cast<std::ptrdiff_t>(V));
            int code = -1;
            // Rounded to the nearest integer and clamped to -1 through MaxControlCode + 1; a
            // missing value, or no control variable, gives -1. For example, 2.6 becomes 3.
            if (controlVariable_ > 0 && row.Missing[controlAt] == 0) code = static_cast<int>(std::clamp(
                std::nearbyint(row.Values[controlAt]), -1.0, static_cast<double>(MaxControlCode + 1)));
            into.Codes.push_back(code);
        });
        // SDs are taken only after every case has been read.
        for (const RunningStatistics& values : read.Values) read.Sd.push_back(ResidueSd(values));
        // Appending after the members keeps indices 0 to Analysed - 1 for the analysed group; past
        // the case limit, the other groups' cases are dropped.
        if (cases.Analysed <= DensePointCaseLimit) {
            cases.Rows.insert(cases.Rows.end(), others.Rows.begin(), others.Rows.end());
            cases.Groups.insert(cases.Groups.end(), others.Groups.begin(), others.Groups.end());
            cases.Values.insert(cases.Values.end(), others.Values.begin(), others.Values.end());
            cases.Codes.insert(cases.Codes.end(), others.Codes.begin(), others.Codes.end());
        }
        return read;
    }

    // Working values: (x - mean) / SD for each variable with spread.
    void Standardize(GroupCases& read) const {
        const auto V = static_cast<std::size_t>(this->V());
        std::vector<double>& values = read.Cases.Values;
        for (std::size_t v = 0; v < V; ++v) {
            const double sd = read.Sd[v];
            // A variable with no spread keeps its raw values, which avoids dividing by zero.
            if (sd <= 0.0) continue;
            const double mean = read.Values[v].Mean;
            // Strides by V through the row-major values, so with V = 2, variable 1 touches
            // positions 1, 3, 5 and so on, across other groups' cases too.
            for (std::size_t at = v; at < values.size(); at += V) values[at] = (values[at] - mean) / sd;
        }
    }

    // The other complete cases of the analysed group within d* of each of them.
    std::vector<int> CountNeighbours(run::AnalysisRun& run, const CasesToClassify& cases, const ProfileMetric& metric) {
        const int N = cases.Analysed;
        NeighbourQuery query;
        // No nearest-neighbour slots and a single radius, the working threshold; Count(j, 0) below
        // reads the count at that radius.
        query.NearestSlots = 0;
        query.Radii = {options_.WorkingThreshold()};
        query.CountAtRadius = true;
        // The span covers only the first N cases, so other groups' cases neither get counts nor
        // count as neighbours.
        const std::span<const double> analysed(cases.Values.data(),
                                               static_cast<std::size_t>(N) * static_cast<std::size_t>(V()));
        const Neighbourhoods found =
            FindNeighbourhoods({analysed, V(), metric}, query, [&](std::size_t done, std::size_t total) {
                run.Progress().Tick([&] {
                    // Turns the scan fraction into a case number in long long to avoid overflow: N
                    // = 500 with 3 of 10 done shows 150.
                    const std::string scanned = std::to_string(static_cast<long long>(N) * done / total);
                    return program_.Text("Case: " + scanned, "Eset: " + scanned);
                });
            });
        std::vector<int> counts(static_cast<std::size_t>(N));
        for (int j = 0; j < N; ++j) counts[static_cast<std::size_t>(j)] = found.Count(j, 0);
        return counts;
    }

    void WriteIntroduction(const GroupCases& read, const std::vector<int>& histogram) {
        const int N = read.Cases.Analysed;
        Out().Line(program_.Text("BASIC DESCRIPTIVE STATISTICS", "ALAPSTATISZTIKÁK"));
        Out().Line(program_.Text("Index\tVariable      \tWeight\tN_used\tMean\tSD\tMin\tMax\tLong variable name",
                                 "Index\tVáltozó       \tSúly\tEsetek\tÁtlag\tSzórás\tMin\tMax\tHosszú változónév"));
        for (int v = 0; v < V(); ++v) {
            const auto at = static_cast<std::size_t>(v);
            const RunningStatistics& values = read.Values[at];
            const int column = columns_[at];
            Out().Write(run::RightAligned(column, 3));
            Out().Cell(run::PadName(Name(v)));
            // A zero-SD variable shows weight 0; others show their varsuly weight at position at +
            // 1.
            Out().Cell(read.Sd[at] <= 0.0 ? std::string("0") : Fixed(program_.Table.varsuly[at + 1], 2));
            Out().Cell(std::to_string(values.N));
            // Statistics need at least one valid value; otherwise four empty cells keep the
            // columns aligned.
            if (values.N >= 1) {
                const auto cell = [&](int decimals, double x) {
                    FormatReportCell(Out(), kCellWidth, decimals, x, 1, 1, English(), CellRules::Describe);
                };
                cell(8, values.Mean);
                cell(8, read.Sd[at]);
                cell(0, values.Min);
                cell(0, values.Max);
            } else {
                for (int c = 0; c < 4; ++c) Out().Cell("");
            }
            const std::string& longName = program_.Table.vnamlong[static_cast<std::size_t>(column)];
            // A long name is shown only if it is at least 2 UTF-8 characters.
            if (table::Utf8Length(longName) >= 2) Out().Cell(" " + longName);
            Out().EndLine();
        }
        Out().Line();

        std::string distance;
        DistanceTypeName(static_cast<int>(options_.Distance), distance, English(), DistanceNames::DensePoint);
        const std::string n = std::to_string(N);
        if (English()) {
            Out().Line("Only complete cases are used in the dense point analysis.");
            Out().Line("Number of complete cases: N = " + n);
        } else {
            Out().Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
            Out().Line("A sűrűsödéspont (dense point) elemzésben csak ezek az esetek vesznek részt.");
        }
        Out().Line(program_.Text("Distance measure: ", "Az alkalmazott távolságmérték: ") + distance);
        Out().Line(options_.Standardize ? program_.Text("Variables are to be standardized.",
                                                        "Az elemzés során a változókat standardizáljuk.")
                                        : program_.Text("Variables are not standardized.",
                                                        "Az elemzés során a változókat nem standardizáljuk."));
        // The note appears only when standardizing and some group cases were incomplete, since
        // then the mean and SD include values outside the N complete cases.
        if (options_.Standardize && N < read.Size) {
            Out().Line(program_.Text("In standardizing data casewise mean and SD values are used.",
                                     "A standardizálást változónként az összes érvényes esetre kiszámított átlag és "
                                     "szórás segítségével végezzük."));
        }
        Out().Line(program_.Text("Threshold for fusing dense points to a common center: ",
                                 "Két sűrűsödéspontot összevonunk, ha távolságuk kisebb, mint ") +
                   Fixed(options_.FusionThreshold, 3));
        Out().Line(program_.Text("Threshold for being considered a neighbor: ",
                                 "Valamely eset szomszédságába való tartozás küszöbe: ") +
                   Fixed(options_.Threshold, 3));
        Out().Line();

        if (English()) {
            Out().Line("FREQUENCY DISTRIBUTION OF THE NUMBER OF NEIGHBORS");
            Out().Line("(cases within specified distance threshold)");
            Out().Line("Number of");
            Out().Line("neighbors\t\tFreq.\t%\tCumfreq\tCum%");
        } else {
            Out().Line("A SZOMSZÉDOK SZÁMA VÁLTOZÓ GYAKORISÁGI ELOSZLÁSA a teljes mintában");
            Out().Line("Szomszédok");
            Out().Line("száma\t\tGyak.\t%\tKumGyak\tKum%");
        }
        int cumulative = 0;
        // Going from the highest count downward makes the cumulative column count cases with at
        // least q neighbours: with N = 10, h[5] = 2 and h[4] = 3, the rows read 5 2 20.0 2 20.0
        // and 4 3 30.0 5 50.0.
        for (int q = N; q >= 0; --q) {
            const int h = histogram[static_cast<std::size_t>(q)];
            if (h == 0) continue;
            cumulative += h;
            Out().Line(std::to_string(q) + "\t\t" + std::to_string(h) + "\t" + Fixed(100.0 * h / N, 1) + "\t" +
                       std::to_string(cumulative) + "\t" + Fixed(100.0 * cumulative / N, 1));
        }
    }

    void WriteReducedPoints(const DensePointSet& points) {
        const int n = points.Count();
        Out().Line(program_.Text("Reduced number of dense points: ", "A sűrűsödéspontok száma az összevonások után: ") +
                   std::to_string(n));
        Out().Line();
        Out().Line(program_.Text("DISTANCE MATRIX OF FINAL DENSE POINTS", "A VÉGSŐ SŰRŰSÖDÉSPONTOK PÁRONKÉNTI TÁVOLSÁGAI"));
        // Each block prints up to 10 columns against all rows, so 23 points give blocks 1 to 10,
        // 11 to 20 and 21 to 23.
        for (int first = 0; first < n; first += kMatrixBlock) {
            const int last = std::min(first + kMatrixBlock, n);
            for (int c = first; c < last; ++c) Out().Write("\tDP" + std::to_string(c + 1));
            Out().EndLine();
            for (int r = 0; r < n; ++r) {
                Out().Write("DP" + std::to_string(r + 1));
                for (int c = first; c < last; ++c) Out().Cell(WholeOrTwoDecimals(points.Distance(r, c)));
                Out().EndLine();
            }
            Out().Line();
        }
    }

    void WriteCommonNeighbours(const DensePointClasses& classes) {
        const int n = classes.Points;
        // Points sit at indices 1 to n of the grid, while row and column 0 stay zero.
        stats::CountGrid counts(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>(static_cast<std::size_t>(n) + 1, 0));
        for (int s = 0; s < n; ++s) {
            for (int t = 0; t < n; ++t)
                counts[static_cast<std::size_t>(s) + 1][static_cast<std::size_t>(t) + 1] = classes.CommonOf(s, t);
        }
        stats::WriteDpCountTable(Out(),
                                 program_.Text("NUMBER OF COMMON NEIGHBORS FOR ALL PAIRS OF DENSE POINTS",
                                               "A KÖZÖS SZOMSZÉDOK SZÁMA A KÜLÖNBÖZŐ SŰRŰSÖDÉSPONT PÁROKRA"),
                                 "", "", counts, n, n, false);
    }

    void WriteDataRecords(const DensePointSet& points) {
        Out().Line(options_.Standardize ? program_.Text("STANDARDIZED DATA RECORDS OF DENSE POINTS",
                                                        "A SŰRŰSÖDÉSPONTOK STANDARDIZÁLT VÁLTOZÓÉRTÉKEI")
                                        : program_.Text("DATA RECORDS OF DENSE POINTS", "A SŰRŰSÖDÉSPONTOK VÁLTOZÓÉRTÉKEI"));
        Out().Write("Index");
        for (int v = 0; v < V(); ++v) Out().Cell(Name(v));
        Out().EndLine();
        for (int s = 0; s < points.Count(); ++s) {
            Out().Write("DP" + std::to_string(s + 1));
            // Values are in working scale, so they are standardized when standardizing is on.
            for (const double x : points.Point(s).Values) Out().Cell(ValueText(x));
            Out().EndLine();
        }
    }

    void WriteDistribution(const run::ConditionalGroup& group, int reference, const DensePointClasses& classes,
                           const std::vector<int>& frequencies) {
        Out().Line();
        if (English()) {
            Out().Line(std::string("DISTRIBUTION OF CASES FOR ") + (reference > 0 ? "EACH DEFINED GROUP" : "THE CURRENT GROUP"));
            Out().Line("Core cases are neighbors of at least one dense point");
            Out().Line("Group\tGroup\tCore\tOuter\tOuter\tMissing");
            Out().Line("index\tname\tcases\tcases\t%\tcases\tTotal");
        } else {
            Out().Line(std::string("AZ ESETEK MEGOSZLÁSA ") + (reference > 0 ? "MINDEN DEFINIÁLT CSOPORTBAN" : "AZ AKTUÁLIS CSOPORTBAN"));
            Out().Line("MAGESETEK: azon esetek, amelyek legalább egy sűrűsödéspont szomszédságába beleesnek");
            Out().Line("Csoport-\tCsoport-\tMag-\tEgyéb\tEgyéb\tHiányzó");
            Out().Line("index\tnév\tesetek\tesetek\t%\tesetek\tÖsszesen");
        }
        // With a reference group, every group gets a row; otherwise only the current group does.
        for (int g = 1; g <= classes.GroupCount; ++g) {
            if (reference == 0 && g != group.Index) continue;
            const int core = classes.Core[static_cast<std::size_t>(g)];
            // Index 0 of NeighboursOf holds the cases outside every neighbourhood, which the table
            // labels as outer.
            const int outer = classes.NeighboursOf(0, g);
            const int size = frequencies[static_cast<std::size_t>(g)];
            // Outer % is outer / (core + outer): core 30 and outer 10 give 25.00, and with both at
            // 0 it shows 0. Missing is whatever remains of the group's size.
            Out().Line(std::to_string(g) + "\t" + ShortGroupName(group, g) + "\t" + std::to_string(core) + "\t" +
                       std::to_string(outer) + "\t" + Fixed(core + outer == 0 ? 0.0 : 100.0 * outer / (core + outer), 2) +
                       "\t" + std::to_string(size - core - outer) + "\t" + std::to_string(size));
        }
    }

    void WriteNeighbourhoodSizes(const run::ConditionalGroup& group, const DensePointClasses& classes) {
        Out().Line();
        if (English()) {
            Out().Line("Number of cases in the neigborhood of each dense point");
            Out().Line("Group\tCore\tDense point indices");
            Out().Write("name\tcases");
        } else {
            Out().Line("A sűrűsödéspontok szomszédságának nagysága");
            Out().Line("Csoport-\tMag-\tSűrűsödéspont indexek");
            Out().Write("név\tesetek");
        }
        // Dense points are numbered from 1 in NeighboursOf, since index 0 holds the outer cases.
        for (int s = 1; s <= classes.Points; ++s) Out().Cell(std::to_string(s));
        Out().EndLine();
        for (int g = 1; g <= classes.GroupCount; ++g) {
            Out().Write(ShortGroupName(group, g));
            Out().Cell(std::to_string(classes.Core[static_cast<std::size_t>(g)]));
            for (int s = 1; s <= classes.Points; ++s) Out().Cell(std::to_string(classes.NeighboursOf(s, g)));
            Out().EndLine();
        }
    }

    static std::string ShortGroupName(const run::ConditionalGroup& group, int g) {
        // Uses the group's coding, so it is called only on conditional paths; the name is cut to
        // ShortLabelWidth UTF-8 characters.
        return table::Utf8Prefix(group.Coding->GroupName(g), table::ShortLabelWidth);
    }

    // The working threshold with 2 decimals, as used in the saved-variable descriptions.
    std::string ThresholdText() const { return Fixed(options_.WorkingThreshold(), 2); }

    void WriteExplanation() {
        Out().Line();
        if (English()) {
            Out().Line("A dense point (DP) is a vector (like a centroid) that has many neighbors.");
            Out().Line("A DP can either be the data list (a vector) of a case for the selected variables,");
            Out().Line("or the center (vector mean) of some cases that are very close to each other.");
        } else {
            Out().Line("A sűrűsödéspont (dense point = DP) olyan adatvektor, melynek közelében sok eset sűrűsödik.");
            Out().Line("A DP egyaránt lehet egyetlen személy adatsora (adatvektor) a kiválasztott változókra,");
            Out().Line("vagy több, egymáshoz nagyon közeli eset közös centruma (vektorátlaga), azaz centroidja.");
        }
    }

    // DPcode, DPdismin and DPd_1.. for the analysed group's complete cases.
    void SaveVariables(const CasesToClassify& cases, const DensePointClasses& classes) {
        const int n = classes.Points;
        Out().Line();
        // Counts the n distance variables plus DPcode and DPdismin: with NI = 95, n = 4 and a
        // maximum of 100, the total of 101 refuses every new variable.
        if (program_.Table.NI + n + 2 > table::MaxVariables) {
            const std::string limit = std::to_string(table::MaxVariables);
            Out().Line(program_.Text(
                "New variables cannot be created since the total number of variables would be over " + limit + ".",
                "Új változó nem hozható létre, mert a változók száma meghaladná a megengedett felső limitet (" + limit +
                    ")."));
            return;
        }
        const std::string d = ThresholdText();
        if (English()) {
            Out().Line("New dense point (DP) variables have been created as follows:");
            Out().Line("DPcode: For cases closer to a DP less than " + d + " the variable indicates the index of the nearest DP.");
            Out().Line("E.g. DPcode = 4 shows that the case is nearest to DP4.");
            Out().Line("DPdismin: For cases closer to a DP less than " + d +
                       " DPdismin shows the distance of the case to the nearest DP.");
            Out().Line("DP1, DP2, ...: For cases closer to a DP less than " + d +
                       " the variable value shows the distance from DP1, DP2, ...");
        } else {
            Out().Line("Létrehoztunk új sűrűsödéspont (dense point = DP) változókat az alábbiak szerint.");
            Out().Line("DPcode: Azon esetekre, amelyek egy DP-től legfeljebb " + d +
                       " távolságra vannak, a szám jelzi az esethez legközelebbi DP indexét.");
            Out().Line("Pl. DPcode = 4 jelzi, hogy az adott eset DP4-hez van a legközelebb.");
            Out().Line("DPdismin: Azon esetekre, amelyek egy DP-től legfeljebb " + d +
                       " DPdismin jelzi a legközelebbi DP-től való távolságot.");
            Out().Line("DP1, DP2, ...: Azon esetekre, amelyek egy DP-től legfeljebb " + d +
                       " távolságra vannak, a szám jelzi a megfelelő DP-től való távolságot.");
        }
        // Row numbers are 1-based, and the texts vector is 0-based.
        const auto rowOf = [&](int c) { return static_cast<std::size_t>(cases.Rows[static_cast<std::size_t>(c)] - 1); };
        const auto save = [&](const std::string& shortName, const std::string& longName, const auto& text) {
            // One text per table row; rows outside the analysed group's complete cases stay empty.
            std::vector<std::string> texts(static_cast<std::size_t>(program_.Table.Mx));
            for (int c = 0; c < cases.Analysed; ++c) texts[rowOf(c)] = text(static_cast<std::size_t>(c));
            table::ResultVariable variable;
            variable.ShortName = shortName;
            variable.LongName = longName;
            // Every saved variable gets the same 0 to 100 bounds.
            variable.Minimum = 0;
            variable.Maximum = 100;
            return run::AddRunResultVariable(program_, std::move(variable), texts).has_value();
        };
        const char sep = program_.Frame.DecimalSep;
        // Each save stops the remaining ones once a variable cannot be added.
        if (!save("DPcode", "Dense point code (integer part) with distance from this dense point (decimal part)",
                  [&](std::size_t c) {
                      const int nearest = classes.Nearest[c];
                      // Nearest 0 means no dense point lies within the threshold, so the cell
                      // stays empty; otherwise the index is cut to 8 characters.
                      return nearest == 0 ? std::string() : table::Utf8Prefix(std::to_string(nearest), 8);
                  }))
            return;
        if (!save("DPdismin", "Distance from nearest dense point", [&](std::size_t c) {
                return classes.Nearest[c] == 0
                           ? std::string()
                           : table::Utf8Prefix(table::FourDecimalText(classes.NearestDistance[c], sep), 8);
            }))
            return;
        for (int s = 0; s < n; ++s) {
            const std::string name = "DPd_" + std::to_string(s + 1);
            if (!save(name, name + ": Distance from dense point # " + std::to_string(s + 1), [&](std::size_t c) {
                    // DistanceTexts is row-major with n per case: with n = 3, case 2 and point 1
                    // sit at position 7.
                    return classes.DistanceTexts[c * static_cast<std::size_t>(n) + static_cast<std::size_t>(s)];
                }))
                return;
        }
    }

    // The neighbours of each dense point by control cluster, and the characteristic dense points.
    void WriteControlClusters(const DensePointSet& points, const DensePointClasses& classes) {
        const ControlCodeRange& codes = classes.Codes;
        // Lists the points in display order, with BlockEnds marking where a rule line follows; the
        // first Characteristic entries are the characteristic points.
        const ControlOrder order = OrderByControlClusters(classes);
        Out().Line();
        Out().Line(program_.Text("PERCENTAGES OF DP-NEIGHBORS FALLING IN DIFFERENT CLUSTERS",
                                 "A SZOMSZÉDSÁGOK KLASZTEREKKEL KÖZÖS RÉSZEI (%)"));
        for (int k = 0; k < codes.Columns(); ++k) Out().Cell(program_.Text("CL", "KL") + std::to_string(codes.Min + k));
        Out().Cell(program_.Text("# of neighbors", "szomszédok"));
        Out().EndLine();
        Out().Line(RuleLine(codes.Columns() + 1));
        struct Largest {
            int Percentage = 0;
            int Code = 0;
        };
        // Starts at 0% and codes.Min, so a point with no positive percentage reports codes.Min at
        // 0.
        std::vector<Largest> largest(order.Points.size(), Largest{0, codes.Min});
        for (std::size_t h = 0; h < order.Points.size(); ++h) {
            const int s = order.Points[h];
            Out().Write("DP" + std::to_string(s + 1));
            for (int k = 0; k < codes.Columns(); ++k) {
                // Percentages are rounded before comparison, so 39.6 and 40.4 both count as 40.
                const int pct = static_cast<int>(std::round(classes.CodePercentage(s, k)));
                Out().Cell(std::to_string(pct));
                // The strict comparison keeps the lowest code on ties: 40, 40 and 20 give
                // codes.Min with 40.
                if (pct > largest[h].Percentage) largest[h] = {pct, codes.Min + k};
            }
            Out().Cell(std::to_string(classes.CodeTotals[static_cast<std::size_t>(s)]));
            Out().EndLine();
            if (order.BlockEnds[h]) Out().Line(RuleLine(codes.Columns() + 1));
        }
        // Without characteristic points, neither the records nor the legend are written.
        if (order.Characteristic == 0) return;

        Out().Line();
        Out().Line(options_.Standardize ? program_.Text("STANDARDIZED DATA RECORDS OF CHARACTERISTIC DENSE POINTS",
                                                        "A VEZETŐ SŰRŰSÖDÉSPONTOK STANDARDIZÁLT VÁLTOZÓÉRTÉKEI")
                                        : program_.Text("DATA RECORDS OF CHARACTERISTIC DENSE POINTS",
                                                        "A VEZETŐ SŰRŰSÖDÉSPONTOK VÁLTOZÓÉRTÉKEI"));
        Out().Write(program_.Text("DPindex\tCLindex\tMax%\t#Neighb.", "DPindex\tCLindex\tMax%\tSzomsz."));
        for (int v = 0; v < V(); ++v) Out().Cell(Name(v));
        Out().Cell(program_.Text("Pattern", "Mintázat"));
        Out().EndLine();
        Out().Line(RuleLine(V() + 3));
        for (int h = 0; h < order.Characteristic; ++h) {
            const auto at = static_cast<std::size_t>(h);
            const int s = order.Points[at];
            Out().Write("DP" + std::to_string(s + 1));
            Out().Cell(std::to_string(largest[at].Code));
            Out().Cell(std::to_string(largest[at].Percentage));
            Out().Cell(std::to_string(classes.CodeTotals[static_cast<std::size_t>(s)]));
            std::string pattern;
            for (const double x : points.Point(s).Values) {
                Out().Cell(ValueText(x));
                if (!pattern.empty()) pattern += "/";
                // One symbol per variable from the point's working value, joined with '/'.
                pattern += PatternSymbol('.', false, x, English());
            }
            Out().Cell(pattern);
            Out().EndLine();
            // A rule separates blocks but is not drawn after the last characteristic point.
            if (order.BlockEnds[at] && h + 1 < order.Characteristic) Out().Line(RuleLine(V() + 3));
        }
        WritePatternLegend();
    }

    void WritePatternLegend() {
        if (English()) {
            Out().Line("Notations for patterns:");
            Out().Line("L: low standard value");
            Out().Line("H: high standard value");
            Out().Line("Simple appearance:  0.675 <= |z| <= 1.000  (p: 16-25%)");
        } else {
            Out().Line("A mintázatra vonatkozó jelölések:");
            Out().Line("A: alacsony standard érték");
            Out().Line("M: magas standard érték");
            Out().Line("Egyszerű kiírás:  0.675 <= |z| <= 1.000  (p: 16-25%)");
        }
        // These band symbols are shared by both languages.
        Out().Line("( ):  0.44 <= |z| <= 0.674  (p: 25-33%)");
        Out().Line("+:  1.001 <= |z| <= 1.404  (p: 8-16%)");
        Out().Line("++:  1.405 <= |z| <= 1.644  (p: 5-8%)");
        Out().Line("+++:  1.645 <= |z| <= 2.044  (p: 2-5%)");
        Out().Line("++++:  2.045 <= |z| (p: 0-2%)");
    }

    run::Program& program_;
    const DensePointOptions options_;
    // The table column of each analysed position, set by Prepare.
    std::vector<int> columns_;
    // Indexed by table column, not by analysed position.
    std::vector<std::string> names_;
    // Table column of the control clustering variable; 0 means none.
    int controlVariable_ = 0;
    // Replaced for each analysed group by WorkingWeights and used in that group's metric.
    std::vector<double> weights_;
};

}  // namespace

// The requested count, capped at MaxDensePoints.
int DensePointOptions::MaxDensePointCount() const { return std::min(RequestedDensePoints, MaxDensePoints); }

std::optional<DensePointOptions> ReadDensePointOptions(run::Program& program, const PatternDialog& dialog) {
    DensePointOptions options;
    options.Standardize = run::SwitchIsOn(dialog.densePointStandardize.Caption);
    const auto readThreshold = [&](const ui::Edit& edit, double& into) {
        const std::string text = table::TrimBlanksNuls(edit.Text);
        // A blank field leaves the option's default in place.
        if (text.empty()) return true;
        const std::optional<double> value = run::ReadDialogNumber(program, text);
        // An unreadable number makes the whole read fail, and RunDensePoint then returns without
        // running.
        if (!value) return false;
        // Rounded to 4 decimals: 0.123456 becomes 0.1235.
        into = std::round(*value * 10000) / 10000;
        return true;
    };
    if (!readThreshold(dialog.neighbourThreshold, options.Threshold) ||
        !readThreshold(dialog.identicalThreshold, options.FusionThreshold))
        return std::nullopt;
    // The text is parsed by ParseIntInRange with 15, 1 and 200999, then converted back to int;
    // MaxDensePointCount caps it later.
    options.RequestedDensePoints = std::stoi(table::ParseIntInRange(dialog.densePointCount.Text, 15, 1, 200999));
    // 0 means no reference group, and AnalyseGroup also ignores this value when there are fewer
    // than two groups.
    options.ReferenceGroup = std::stoi(table::ParseIntInRange(dialog.referenceGroup.Text, 0, 0, 100));
    options.SaveVariables = dialog.saveDensePointIndicator.Checked;
    // Item 1 selects Pearson; any other item gives Ased.
    options.Distance = dialog.densePointDistance.ItemIndex == 1 ? DistanceType::Pearson : DistanceType::Ased;
    return options;
}

void RunDensePoint(run::Program& program) {
    const std::optional<DensePointOptions> options = ReadDensePointOptions(program, program.Window<PatternDialog>());
    if (!options) return;
    DensePointRun densePoint(program, *options);
    run::RunSteps steps;
    // The lambdas capture densePoint by reference; it is a local that lives until RunAnalysis
    // returns.
    steps.MoreColumns = [&](const run::RunSelection&) { return densePoint.MoreColumns(); };
    steps.Prepare = [&](run::AnalysisRun& run) { return densePoint.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return densePoint.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, DensePointCode, steps);
}

}  // namespace tesmora::pattern
