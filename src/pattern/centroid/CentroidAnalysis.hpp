#pragma once
// The computations and report sections of the centroid comparison: running statistics of the X
// variables, centroids on the scale of the run, average squared Euclidean distances between
// them, distance matrices in blocks and the sorted matching of two sets of centroids with its
// pattern of similar and dissimilar pairs.

#include <optional>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int CentroidXLimit = 100;
inline constexpr int ClusteringValueLimit = 30;   // values of a clustering variable analysed
inline constexpr int HeldClusteringValues = 100;  // values held for the listing
inline constexpr int CentroidGroupLimit = 30;
inline constexpr int CentroidCaseLimit = 20000;
inline constexpr int ComparedGroupPairsOf = 5;    // the first groups whose pairs are compared

struct CentroidOptions {
    bool Standardize = true;
    double SimilarBelow = 0.05;     // upper threshold of similarity
    double DissimilarAbove = 0.50;  // lower threshold of dissimilarity
};
// The options of the centroid page; nothing, after the message, when a threshold is not a number.
std::optional<CentroidOptions> ReadCentroidOptions(run::Program& program, const PatternDialog& dialog);

// Mean, sum of squared deviations, minimum and maximum, updated value by value.
struct RunningStatistics {
    int N = 0;
    double Mean = 0.0;
    double SumOfSquares = 0.0;
    double Min = 9999999999.0;
    double Max = -9999999999.0;

    void Add(double x);
    // 0 without spread beside the mean.
    double Sd() const;
};

// The scale of the distances: the ASED of standardized centroids, or of raw centroids divided
// by the mean variance VarT.
struct CentroidScale {
    bool Standardize = true;
    std::vector<double> Mean;  // of each X variable over the complete cases
    std::vector<double> Sd;
    double VarT = 1.0;
};

// A centroid on the run's scale; none for a class without cases.
using Centroid = std::optional<std::vector<double>>;
// The mean of the class's cases from their sums, standardized when the scale says so (a
// variable of zero SD keeps its raw mean).
Centroid MakeCentroid(const std::vector<double>& sums, int count, const CentroidScale& scale);
// ASED of two centroids on the run's scale; none when either has no cases.
std::optional<double> CentroidDistance(const Centroid& a, const Centroid& b, const CentroidScale& scale);

using CentroidDistances = std::vector<std::vector<std::optional<double>>>;
CentroidDistances Distances(const std::vector<Centroid>& rows, const std::vector<Centroid>& columns,
                         const CentroidScale& scale);

struct Matching {
    double Distance = 0.0;
    int Row = 0;
    int Column = 0;
};
// The pairs that have a distance, by ascending distance; equal distances in row, then column order.
std::vector<Matching> SortedMatchings(const CentroidDistances& distances);

// A matrix of distances with 3 decimals ("." without a distance) in blocks of ten columns.
void WriteDistanceMatrix(run::Program& program, const std::optional<std::string>& columnCaption,
                         const std::string& rowCaption, const std::vector<std::string>& rowLabels,
                         const std::vector<std::string>& columnLabels, const CentroidDistances& distances);

// The sorted matching list with its mean, the two thresholds and the pattern of similarities.
struct MatchingLayout {
    std::string EnglishWord;    // "Matching" or "Combination"
    std::string HungarianWord;
    std::string RowHeader;      // the list's column heads of the two sides
    std::string ColumnHeader;
    std::optional<std::string> PatternColumnCaption;
    std::string PatternRowCaption;
    std::vector<std::string> RowLabels;
    std::vector<std::string> ColumnLabels;
};
void WriteMatchingSection(run::Program& program, const CentroidOptions& options, const CentroidDistances& distances,
                          const MatchingLayout& layout);

}  // namespace tesmora::pattern
