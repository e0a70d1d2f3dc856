#pragma once
// The objects the clustering modules work on: the distinct complete cases of a group, each with
// the number of cases that share its value pattern; and the statistics of the analysed variables
// that turn the objects' values into working values and weight their distances.

#include <span>
#include <vector>

#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The most objects a group may hold.
inline constexpr int ObjectLimit = 3300;
// Two cluster codes are one code when they differ by less than this.
inline constexpr double SameCodeTolerance = 1e-8;

// A group's cases variable by variable: Columns[v][i] is variable v of the group's case i (NaN
// when missing), Rows[i] the case's data-grid row, in case order.
struct GroupCases {
    std::vector<std::vector<double>> Columns;
    std::vector<int> Rows;

    int Count() const { return static_cast<int>(Rows.size()); }
    double At(int v, int i) const { return Columns[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)]; }
};

// The cases in these data-grid rows of the data-grid columns given, read column by column as
// the case readers read them (missing and user-missing cells NaN, as are rows beyond the table's
// Mx cases).
GroupCases ReadGroupCases(run::Program& program, std::span<const int> columns, std::span<const int> rows);

// Whether |x_v - y_v| <= tolerances_v for every variable.
bool SameValuePattern(std::span<const double> x, std::span<const double> y, std::span<const double> tolerances);

struct ClusterObjects {
    int Variables = 0;
    int Cases = 0;         // N: the complete cases
    // More distinct complete cases than the limit: every object is counted and numbered, but only
    // the values of the objects within the limit are kept.
    bool TooMany = false;
    // By variable, how far apart two of its values may lie and be one: rounding noise beside the
    // variable's largest magnitude among the complete cases, so that the same cases form the same
    // objects in any unit of measurement.
    std::vector<double> Tolerance;
    // By group case: 0 for a case that is not complete, the object number (from 1) of a case that
    // represents its pattern, -r for a copy of the pattern of the case in data-grid row r.
    std::vector<int> CaseMark;
    // By group case: the cases with its pattern for a representing case, 0 for the others.
    std::vector<int> MultiplicityOf;
    // By object, object number - 1: its representing case's row, its cases, its values (raw as
    // formed, working values once MakeWorkingValues has run; within the limit only).
    std::vector<int> Row;
    std::vector<int> Multiplicity;
    std::vector<double> Values;

    int Count() const { return static_cast<int>(Row.size()); }
    std::span<const double> ValuesOf(int index) const {
        return {Values.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(Variables),
                static_cast<std::size_t>(Variables)};
    }
    std::span<double> ValuesOf(int index) {
        return {Values.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(Variables),
                static_cast<std::size_t>(Variables)};
    }
};

// The objects of the complete cases in case order: a case joins the first earlier representing
// case whose pattern is the same as its own (SameValuePattern within the objects' Tolerance), else
// it represents a new object.
ClusterObjects FormObjects(const GroupCases& cases, int limit = ObjectLimit);

// The analysed variables of a clustering run as its complete cases show them.
struct ClusterVariables {
    bool Standardized = false;
    // By variable, over the complete cases (sample variance, divisor N - 1; 0 without spread beside
    // the mean).
    std::vector<double> Mean, SD, Variance;
    // The weights as given, and normalised: 0 for a variable without variance, the rest scaled to
    // sum 1 (all 0 when no variable has both a weight and a variance).
    std::vector<double> RawWeight, Weight;
    // The plain mean of the variable means; the raw-weighted mean variance (0 without weights) and
    // its root; all variables count in these.
    double Mt = 0, VarT = 0, SDt = 0;
    // (N - 1) times the sum of the variances; (N - 1) V when standardized.
    double TotalESS = 0;

    int Count() const { return static_cast<int>(Mean.size()); }
    bool AnyWeight() const;
    // Whether variable v is standardized in the working values.
    bool Scaled(int v) const { return Standardized && SD[static_cast<std::size_t>(v)] > 0.0; }
    // A working value of variable v on the variable's raw scale; 0 when it is rounding noise beside
    // the variable's mean and SD.
    double Unstandardize(int v, double x) const;
};

ClusterVariables DescribeClusterVariables(const GroupCases& cases, const ClusterObjects& objects,
                                          std::span<const double> rawWeights, bool standardize);

// Standardizes the objects' values of the variables that `variables` scales.
void MakeWorkingValues(ClusterObjects& objects, const ClusterVariables& variables);

}  // namespace tesmora::pattern
