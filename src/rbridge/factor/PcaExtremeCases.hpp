#pragma once
// Extreme cases of a principal component run: R gives each case's robust squared Mahalanobis
// distance from the centre of the standardized inputs (minimum covariance determinant estimate,
// MASS::cov.mcd, seeded so that a run repeats); the program finds the threshold where the largest
// distances break away, lists the cases above it and saves the distances as a new variable whose
// "Normal" group is the region below the threshold.

#include <filesystem>
#include <string>
#include <vector>

#include "rbridge/factor/PrincipalComponents.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The file R writes the distances into.
inline constexpr std::string_view kDistancesFile = "PCoutlier.txt";
// The script lines that write the distances of the cases of the data frame `d`.
std::vector<std::string> ExtremeCaseLines();

// The threshold of the distances sorted in descending order: among the K = 0.05 n (rounded half
// to even, at least 1) largest, the last m where distance m exceeds distance m + 1 by more than
// 9.5 % (else 1) gives Dmin = distance m - 0.01; the multiplier c gives Dmin * c.
struct ExtremityThreshold {
    double Dmin = 0;
    double DminNew = 0;
};
ExtremityThreshold FindExtremityThreshold(const std::vector<double>& descending, int n, double multiplier);

// Whether the listing goes on after position m (1-based) of n cases: up to 1000 cases every
// distance above the threshold is listed, beyond that the first n / 20 at most.
bool ListingGoesOn(double distance, double threshold, int m, int n);

// The lines of an error of MASS (code 22, 222 when a variable's quartiles are equal).
void WriteMassFailure(run::Program& program, int code, bool nearSingular);

// The extreme-case section of the group from R's distances (one per case of the group) and, when
// asked, the distances saved as a new variable.
void WriteExtremeCases(run::Program& program, const FactorGroup& g, const std::vector<double>& distances,
                       double multiplier, bool save);

}  // namespace tesmora::rbridge::factor
