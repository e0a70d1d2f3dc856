#pragma once
// RELOCATE: k-means relocation of the distinct complete cases, per conditional group, on one of
// three roads: without a starting clustering variable from the k clusters of a Ward hierarchy;
// with a starting clustering variable whose smallest code is 0, each unclassified case is given
// the cluster of its nearest classified neighbour instead; with positive starting codes from
// their classification. The end classification may be saved as a new variable.

#include <cstdint>
#include <span>
#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int RelocateCode = 55;
// The most analysed variables, and the most different starting codes, a relocation takes.
inline constexpr int RelocateVariableLimit = 100;
inline constexpr int StartingCodeLimit = 100;
// The saving threshold of an empty or unreadable text.
inline constexpr double DefaultSavingThreshold = 0.7;

struct RelocateOptions {
    bool Standardize = true;
    bool Save = false;
    std::string VariableName;
    double SavingThreshold = DefaultSavingThreshold;
    int Iterations = 25;
    double Tolerance = 0.0001;
    int K = 3;  // the number of clusters without a starting clustering variable
};

// The options of the K-means page; a number field that does not hold a number keeps its default.
RelocateOptions ReadRelocateOptions(const run::Program& program, const PatternDialog& dialog);
// A saving threshold text: read with the decimal separator in force or else the other one, to
// four decimals; DefaultSavingThreshold when empty or unreadable.
double SavingThresholdOf(const std::string& text, char decimalSep);

// Whether none of the first V missing-value flags of a case is set.
bool IsCompleteCase(std::span<const std::uint8_t> missing);
// Whether two value patterns differ by more than its tolerance in some variable.
bool PatternsDiffer(std::span<const double> x, std::span<const double> y, std::span<const double> tolerances);
// sum of w_j (x_j - y_j)^2 with the normalized distance weights.
double WeightedASED(std::span<const double> x, std::span<const double> y, std::span<const double> weights);
// Sorts codes[lo..hi] ascending in place (quicksort on the middle entry), permuting companion
// alongside.
void SortCodesAscending(int lo, int hi, std::span<double> codes, std::span<int> companion);
// A starting code as a cluster label: a whole code as its integer, another with up to four
// decimals and the separator given; at most 8 characters.
std::string StartingCodeLabel(double code, char decimalSep);

// The run of analysis code 55.
void RunRelocate(run::Program& program);

}  // namespace tesmora::pattern
