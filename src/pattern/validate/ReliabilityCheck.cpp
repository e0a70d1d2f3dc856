/*
 * Runs the reliability check's simulations and statistics. RunReliabilityCheck prints the judged
 * values, then for each repetition draws a control data set into the objects' values, clusters it
 * with ClusterControlData and prints its seven measures. TestMeasures then compares the judged
 * values with the collected control values, and Mori gives each measure's relative improvement.
 * HCmean is printed divided by VarT when the variables are not standardized, and the measures that
 * need a pair of clusters print as "." when K is 1.
 */
#include "pattern/validate/ReliabilityCheck.hpp"

#include <algorithm>
#include <cmath>

#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/relocate/RelocationReport.hpp"
#include "pattern/relocate/WardStart.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

// Measures without unit at or below this count as 0.
constexpr double kReliabilityZero = 1e-8;

// The measures' names in a report row; HCmean's is replaced without standardization where the
// printed values are divided by VarT.
std::string MeasureNames(const run::Program& program, bool scaledHCmean) {
    const bool english = program.Frame.UiEnglish;
    std::string hc = english ? "HCmean" : "HCátlag";
    if (scaledHCmean) hc += "S";
    return std::string("EESS%\t") + (english ? "Pointbis" : "Pontbisz") + "\tXBmod\tSilCoef\t" + hc + "\tCLdelta\tGDI24";
}

// XBmod and GDI24, which need a pair of clusters.
bool NeedsClusterPair(std::size_t measure) { return measure == 2 || measure == 6; }

// The seven values of a row: EESS% with 2 decimals, the others with 3, HCmean divided by divisor;
// "." for a measure without a value.
std::string MeasureCells(const MeasureValues& values, double hcDivisor, bool clusterPair) {
    std::string cells;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = i == HCmeanMeasure ? values[i] / hcDivisor : values[i];
        cells += "\t" + (NeedsClusterPair(i) && !clusterPair ? std::string(".") : Fixed(x, i == 0 ? 2 : 3));
    }
    return cells;
}

// The best value each measure can reach, over which MORI measures the improvement; HCmean's
// best is 0, CLdelta's and GDI24's have none (the improvement is taken relative to the mean).
double Mori(std::size_t measure, double judged, double mean) {
    // The improvement of the judged value over the controls' mean, as a share of the distance from
    // that mean to the best value. Example: EESS% with mean 40 and judged 70 gives (70 - 40) /
    // (100 - 40) = 0.5. A mean already at the best value gives 0.
    switch (measure) {
    case 0:
        return 100 - mean > kReliabilityZero ? (judged - mean) / (100 - mean) : 0.0;
    case 1:
    case 2:
    case 3:
        return 1 - mean > kReliabilityZero ? (judged - mean) / (1 - mean) : 0.0;
    case HCmeanMeasure:
        // HCmean's best is 0, so the share is its drop below the mean: mean 2 and judged 0.5 give
        // 0.75.
        return mean > 0.0 ? (mean - judged) / mean : 0.0;
    default:
        // CLdelta and GDI24 are measured against the mean itself: mean 0.2 and judged 0.3 give
        // 0.5.
        return mean > kReliabilityZero ? (judged - mean) / mean : 0.0;
    }
}

const char* ControlText(const run::Program& program, ControlType type) {
    const bool english = program.Frame.UiEnglish;
    switch (type) {
    case ControlType::Permutation:
        return english ? "via random permutations of variable values" : "a jelenlegi változóértékek véletlen permutálásával";
    case ControlType::Uniform:
        return english ? "via generating uniformly distributed independent random input variables"
                       : "egyenletes eloszlású független random input változók generálásával";
    case ControlType::Normal:
        return english ? "via generating normally distributed independent random input variables"
                       : "normális eloszlású független random input változók generálásával";
    case ControlType::CorrelatedNormal:
        break;
    }
    return english ? "via generating normally distributed correlated random input variables"
                   : "normális eloszlású korreláló random input változók generálásával";
}

}  // namespace

MeasureValues SevenMeasures(const RelocationMeasures& m, double eess) {
    return {eess, m.Pointbis, m.XBmod, m.SilCoef, m.HCmean, m.CLdelta, m.GDI24};
}

std::array<MeasureTest, MeasureCount> TestMeasures(const MeasureValues& judged, std::span<const MeasureValues> controls) {
    std::array<MeasureTest, MeasureCount> tests;
    const double R = static_cast<double>(controls.size());
    for (std::size_t i = 0; i < tests.size(); ++i) {
        MeasureTest& test = tests[i];
        double sum = 0;
        for (const MeasureValues& c : controls) sum += c[i];
        test.Mean = R > 0 ? sum / R : 0.0;
        double squares = 0;
        for (const MeasureValues& c : controls) squares += (c[i] - test.Mean) * (c[i] - test.Mean);
        // HCmean has the unit of the squared values: its spread and difference are judged beside
        // its own size. The other measures have no unit.
        const bool squared = i == HCmeanMeasure;
        // The sample variance. With a single control, squares is 0, so the measure counts as
        // constant.
        const double variance = R > 1 ? squares / (R - 1) : squares;
        // HCmean scales with the data, so whether it varies is judged relative to its mean. The
        // unitless measures use the fixed 1e-8 bound.
        const bool constant = squared ? stats::WithoutSpread(squares, test.Mean, R) : variance <= kReliabilityZero;
        test.SD = constant ? 0.0 : std::sqrt(variance);
        const double difference = judged[i] - test.Mean;
        const bool equal = squared ? stats::NegligibleAgainst(difference, std::fabs(judged[i]) + std::fabs(test.Mean))
                                   : std::fabs(difference) <= kReliabilityZero;
        // Example: 10 controls with mean 0.4 and SD 0.1 and a judged 0.6 give t = 3.162 * 0.2 /
        // 0.1 = 6.32.
        if (!constant) test.T = std::sqrt(R) * difference / test.SD;
        else if (equal) test.T = 0;
        else test.T = difference > 0 ? ConstantControlsT : -ConstantControlsT;
        // Turned so that a judged HCmean below the controls gives a positive t, like a judged
        // value above the controls for the other measures.
        if (i == HCmeanMeasure) test.T = -test.T;
        test.P = stats::TProb(R - 1, test.T);
        // The mark is copied from the shared kernel state as it stands after the TProb call.
        test.Mark = stats::Kernel().SigMark;
        test.Mori = Mori(i, judged[i], test.Mean);
    }
    return tests;
}

MeasureValues ClusterControlData(const ClusterObjects& objects, const ClusterVariables& variables, int K,
                                 const RelocationLimits& limits, ObjectDistances& work) {
    FillDistanceMatrix(work, objects, ProfileMetric{DistanceType::Ased, variables.Weight, 1.0}, true);
    // K is capped at the number of objects, since no more clusters than objects can be formed.
    const int k = std::min(K, objects.Count());
    // Ward fusion on the fresh distance matrix gives the starting classification. With zero
    // iterations this start is the solution that is measured.
    std::vector<int> clusterOf = WardFusionToK(objects, work.Matrix, k);
    const ClusterTable clusters = ComputeClusterSummaries(objects, clusterOf, k);
    Relocation relocation(objects, std::move(clusterOf), k, WithinClusterSS(clusters));
    if (limits.Iterations > 0) relocation.Run(limits, nullptr);
    const RelocationMeasures measures =
        ComputeRelocationMeasures(relocation.Clusters(), objects, relocation.ClusterOf(), variables,
                                  {work.MeanD, work.SdD}, relocation.SSW());
    // EESS% is taken against the analysed group's total error sum of squares held in variables,
    // not against a total of the control data.
    return SevenMeasures(measures, RelocationExplained(variables.TotalESS, relocation.SSW()));
}

void RunReliabilityCheck(run::Program& program, const ControlClusteringSetup& setup, ControlSource& source,
                         stats::UniformSource& uniform, ClusterObjects& objects, const ClusterVariables& variables,
                         const MeasureValues& judged, ObjectDistances& work,
                         const std::function<void(int)>& showSimulation) {
    run::ReportWriter& out = program.Frame.OutText;
    // Unstandardized HCmean is in squared raw units, so dividing by VarT puts it on the common
    // scale. Standardized runs divide by 1.
    const bool scaled = !variables.Standardized;
    const double hcDivisor = scaled ? variables.VarT : 1.0;
    const std::string R = std::to_string(setup.Repetitions);
    const bool clusterPair = setup.K > 1;
    out.Line();
    out.Line();
    out.Line(program.Text("CHECK OF RELIABILITY of final results ", "A VÉGSŐ EREDMÉNYEK RELIABILITÁSVIZSGÁLATA ") +
             ControlText(program, setup.Type));
    out.Line(program.Text("Number of independent simulations = ", "A független szimulációk száma = ") + R);
    out.Line();
    out.Line(program.Text("Cluster quality measures to be judged (hypothetical values of the t-tests below)",
                          "A tesztelendő klaszter adekvációs mutatók értékei (az alanti t-próbák hipotetikus értékei)"));
    out.Line(program.Text("Measure:", "Mutató:") + "\t" + MeasureNames(program, scaled));
    out.Line(program.Text("Value:", "Érték:") + MeasureCells(judged, hcDivisor, clusterPair));
    out.Line();
    out.Line(program.Text("RESULTs for each simulation", "EREDMÉNYEK az egyes szimulációkra"));
    out.Line("Index\t" + MeasureNames(program, scaled));

    std::vector<MeasureValues> controls;
    controls.reserve(static_cast<std::size_t>(setup.Repetitions));
    for (int s = 1; s <= setup.Repetitions; ++s) {
        // Each repetition overwrites objects.Values with a new control set. For permutations, the
        // columns in source must have been saved before the first draw.
        showSimulation(s);
        DrawControlData(setup.Type, source, uniform, objects.Values);
        controls.push_back(ClusterControlData(objects, variables, setup.K, setup.Limits, work));
        out.Line(std::to_string(s) + MeasureCells(controls.back(), hcDivisor, clusterPair));
    }

    const std::array<MeasureTest, MeasureCount> tests = TestMeasures(judged, controls);
    // Each report row applies cell to every measure's test, writing "." instead for XBmod and
    // GDI24 when K is 1.
    const auto row = [&](const std::string& label, const auto& cell) {
        std::string line = label;
        for (std::size_t i = 0; i < tests.size(); ++i)
            line += "\t" + (NeedsClusterPair(i) && !clusterPair ? std::string(".") : cell(i, tests[i]));
        out.Line(line);
    };
    out.Line();
    out.Line("\t" + MeasureNames(program, false));
    row(program.Text("Mean:", "Átlag:"), [&](std::size_t i, const MeasureTest& t) {
        return Fixed(i == HCmeanMeasure ? t.Mean / hcDivisor : t.Mean, i == 0 ? 2 : 3);
    });
    row(program.Text("SD:", "szórás:"),
        [&](std::size_t i, const MeasureTest& t) { return Fixed(i == HCmeanMeasure ? t.SD / hcDivisor : t.SD, 3); });
    row(program.Text("t-value:", "t-érték:"), [&](std::size_t, const MeasureTest& t) { return Fixed(t.T, 3); });
    // The degrees of freedom printed here are the same R - 1 that TestMeasures passes to TProb.
    row(program.Text("df:", "szf.:"), [&](std::size_t, const MeasureTest&) { return std::to_string(setup.Repetitions - 1); });
    row(program.Text("p-value:", "p-érték:"), [&](std::size_t, const MeasureTest& t) { return Fixed(t.P, 3) + t.Mark; });
    out.Line();
    out.Line(program.Text("Coefficients of cluster structure (measures of relative improvement)",
                          "A klaszterstruktúra relatív kvalifikációs mutatói"));
    row("MORI:", [&](std::size_t, const MeasureTest& t) { return Fixed(t.Mori, 2); });
}

}  // namespace tesmora::pattern
