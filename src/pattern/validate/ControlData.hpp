#pragma once
// Control data of the validation module: data sets of the analysed data's size and scales
// without a cluster structure of their own, made by permuting each variable's values or by
// drawing independent uniform, independent normal or correlated normal values; and the rotated
// factor loadings that correlated normal controls of more than two variables are built from.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/RandomDraws.hpp"

namespace tesmora::pattern {

enum class ControlType { Permutation = 1, Uniform = 2, Normal = 3, CorrelatedNormal = 4 };

// The SD of the uniform distribution on [0, 1).
inline constexpr double UniformSD = 0.288675;

// What one group's controls are drawn from. Values: the working values, n cases by V variables,
// case by case; each control data set overwrites them.
struct ControlSource {
    int Variables = 0;
    bool Standardized = true;
    std::vector<double> Mean, SD;  // raw scale, by variable
    double Correlation = 0;        // of the two variables when there are two
    // By variable: its column of working values as they were before the first control; the
    // permutations reorder these in place, so each permutes the one before.
    std::vector<std::vector<double>> Columns;
    // Line i: the loadings of variable i on the rotated components, V by V; empty when not read.
    std::vector<double> Loadings;
    // Work space of the permutations, sized once.
    std::vector<double> Keys, Shuffled;
    std::vector<int> Order;
};

// Keeps the working values' columns for the controls to come.
void SaveControlColumns(ControlSource& source, std::span<const double> values);

// One control data set of the type into values (n by V, case by case).
void DrawControlData(ControlType type, ControlSource& source, stats::UniformSource& uniform,
                     std::span<double> values);

// The name of the loading file in the work folder (found without regard to case).
inline constexpr const char* LoadingFileName = "floadingbetolt.txt";

// What reading the loading file found.
struct LoadingFile {
    enum class Status { Missing, CountDiffers, Unreadable, Read };
    Status State = Status::Missing;
    std::filesystem::path Path;
    int Count = 0;              // the number of variables it gives
    bool NamesMatch = true;     // its names equal the analysed variables' (trimmed, 8 characters, any case)
    std::vector<double> Loadings;  // V by V when read
};

// The loading file of the analysed variables' short names in the folder. A line's numbers may
// have a decimal comma or point; they are separated by blanks, TABs or semicolons.
LoadingFile ReadFactorLoadingFile(const std::filesystem::path& folder, std::span<const std::string> names);

}  // namespace tesmora::pattern
