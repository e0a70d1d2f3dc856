#pragma once
// The reliability check of a judged classification: control data sets without a cluster
// structure are clustered into as many clusters by a Ward hierarchy and K-means relocation, and
// each of seven quality measures of the judged classification is tested against its values in
// the control solutions by a one-sample t test and a coefficient of relative improvement (MORI).

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/DistanceMatrix.hpp"
#include "pattern/relocate/Relocation.hpp"
#include "pattern/relocate/RelocationMeasures.hpp"
#include "pattern/validate/ControlData.hpp"
#include "stats/RandomDraws.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// EESS%, Pointbis, XBmod, SilCoef, HCmean, CLdelta and GDI24, in this order.
inline constexpr int MeasureCount = 7;
using MeasureValues = std::array<double, MeasureCount>;
// The place of HCmean, the one measure where smaller is better.
inline constexpr std::size_t HCmeanMeasure = 4;
// The t of a measure whose control values do not vary.
inline constexpr double ConstantControlsT = 999;

// The seven measures of a classification with explained error percentage eess.
MeasureValues SevenMeasures(const RelocationMeasures& measures, double eess);

// The t test and MORI of one measure.
struct MeasureTest {
    double Mean = 0, SD = 0, T = 0, P = 1;
    std::string Mark;
    double Mori = 0;
};
// Each measure's judged value against its control values: t = sqrt(R) (judged - mean) / SD with
// R - 1 degrees of freedom and the sign of HCmean's turned, so that a positive t always favours
// the judged classification; with control values that do not vary, t = 0 when the judged value
// equals them, else 999 with the sign of the difference (then turned for HCmean).
std::array<MeasureTest, MeasureCount> TestMeasures(const MeasureValues& judged, std::span<const MeasureValues> controls);

// The control data of one group and how they are clustered.
struct ControlClusteringSetup {
    ControlType Type = ControlType::Permutation;
    int K = 2;
    RelocationLimits Limits;
    int Repetitions = 0;
};

// The measures of the Ward and K-means solution of K clusters of the objects' current values
// (every object one case), judged against the group's total error sum of squares; work holds the
// distances meanwhile, in the storage it has.
MeasureValues ClusterControlData(const ClusterObjects& objects, const ClusterVariables& variables, int K,
                                 const RelocationLimits& limits, ObjectDistances& work);

// The check's report: its head with the judged values, a line per simulation, the tests and the
// coefficients. objects' values are overwritten with each control data set, and work's matrix
// with its distances; showSimulation gets the number of each simulation as it starts.
void RunReliabilityCheck(run::Program& program, const ControlClusteringSetup& setup, ControlSource& source,
                         stats::UniformSource& uniform, ClusterObjects& objects, const ClusterVariables& variables,
                         const MeasureValues& judged, ObjectDistances& work,
                         const std::function<void(int)>& showSimulation);

}  // namespace tesmora::pattern
