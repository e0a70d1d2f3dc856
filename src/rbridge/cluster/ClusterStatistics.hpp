#pragma once
// The program's own description of a k-cluster solution that R returned: explained error sum of
// squares, the modified Xie-Beni index, the homogeneity coefficient of each cluster, the
// per-cluster descriptives, the mean tables and patterns, and the share of cases in homogeneous
// clusters.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "run/BilingualWords.hpp"

#include "rbridge/ModuleInputs.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

// What the group's complete cases give the statistics of every k.
struct ClusterInputs {
    int N = 0;  // complete cases
    bool Standardize = false;
    std::vector<double> Mean;  // m(j): complete-case mean of each analysed variable
    std::vector<double> SD;    // s(j)
    double Mt = 0;             // mean of the variable means
    double VarT = 0;           // mean of the variable variances
    double SDt = 0;            // its square root, 0 when VarT is rounding noise beside Mt squared
    double TSS = 0;            // total sum of squares of the values R clustered
    std::vector<std::string> Abbreviations;
    std::string Prefix;  // before the cluster number in the table rows: "CL" or "KL"

    int NX() const { return static_cast<int>(Mean.size()); }
};

// One cluster as read from R's result: its size and the descriptives of each variable.
struct ClusterRow {
    int Size = 0;
    std::vector<RunningDescriptives> Variables;
};

// Clusters 1..count (at index 0..count - 1), empty.
std::vector<ClusterRow> ResetClusterAccumulators(int count, int NX);

// The sum over the variables of the squared differences of the two clusters' means.
double SquaredCentroidDistance(const ClusterRow& a, const ClusterRow& b);

// The measures of a solution.
struct ClusterMeasures {
    std::vector<double> HC;  // per cluster: 2 x the sum of its variances / NX
    double HCmin = 0, HCmax = 0, HCmean = 0;
    double WSS = 0;   // within-cluster sum of squares
    double EESS = 0;  // 1 - WSS / TSS
    double Dmin = 0;  // smallest squared distance of two cluster means
    double XBmod = 0;
};
ClusterMeasures MeasureClusters(const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters);

// The percentage of cases in clusters whose homogeneity (HC, or HC / VarT for raw values) lies
// below 0.0951, 0.1951, 0.2951 and 0.4951.
std::array<double, 4> HomogeneityPercentages(const std::vector<ClusterRow>& clusters, const std::vector<double>& h);

// A cluster value on the variable's own scale, 0 within 0.0001 of zero and whole when it lies
// within 1e-5 above a whole number.
double UnstandardizeValue(const ClusterInputs& inputs, int j, double z);

// The adequacy figures of one k, for the table after all solutions of a group.
struct AdequacyRow {
    int K = 0;
    double EESSPercent = 0, XBmod = 0, HCmean = 0, HCmin = 0, HCmax = 0;
};

// A silhouette index of a solution: the mean width of each cluster's cases and the mean over all.
struct SilhouetteIndex {
    std::vector<double> PerCluster;
    double Overall = 0;
};

// What a k-centres solution adds to its statistics: the centres of its method where they are not
// the cluster means, and its silhouette indices.
struct CentreSolution {
    run::BilingualWord Kind{"MEANS", "ÁTLAGOK"};  // the centres' tables
    run::BilingualWord CentreLine;                // the centre's line in a cluster's block: "Medoid: "
    std::vector<std::vector<double>> Centres;       // by cluster as R gave them; none for the means
    std::optional<SilhouetteIndex> Original;        // SCorig
    SilhouetteIndex Simplified;                     // SCsimple
};

// Writes the statistics of the k-cluster solution into the report; its adequacy figures. A
// k-centres solution gives its centres and silhouettes.
AdequacyRow WriteClusterStatistics(run::Program& program, const ClusterInputs& inputs,
                                   const std::vector<ClusterRow>& clusters, const CentreSolution* centres = nullptr);

// The statistics of a solution whose model R chose, ending with the distances of the cluster
// centroids; without the modified Xie-Beni index and the distances for a single cluster.
void WriteModelBasedStatistics(run::Program& program, const ClusterInputs& inputs,
                               const std::vector<ClusterRow>& clusters);

// The average squared Euclidean distance per variable of the centroids of clusters a and b
// (0-based) on the scale of the standardized means: z-scores, or the Zt scale for raw values.
double CentroidAsed(const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters, int a, int b);
// A cell of the centroid-distance table: the distance with 3 decimals, "**" below 0.146 and "*"
// below 0.496 for two different clusters.
std::string CentroidDistanceCell(double d, bool sameCluster);

// The table of the adequacy figures of the solutions, in the order given.
void WriteAdequacyTable(run::Program& program, const ClusterInputs& inputs, const std::vector<AdequacyRow>& rows);

}  // namespace tesmora::rbridge::cluster
