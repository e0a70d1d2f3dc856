#pragma once
// The three ways IMPUTE fills the missing values of one conditional group: the variable's mean,
// the value of the nearest complete case (the twin), and stepwise multiple linear regression.
// They compute from the group's values only; the run writes what they return into the table.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmora::pattern {

// The method codes: the twin methods are 20 + the distance type.
inline constexpr int MeanImputation = 1;
inline constexpr int TwinImputation = 2;
inline constexpr int RegressionImputation = 3;
inline constexpr int TwinByEuclidean = 21;    // average squared Euclidean distance
inline constexpr int TwinByCorrelation = 22;  // 1 - weighted Pearson correlation

// The no-donor distance of a twin search.
inline constexpr double NoTwinDistance = 1e33;

// The cases of one conditional group, member by member in case order.
struct ImputeGroup {
    int Variables = 0;
    std::vector<int> Rows;  // the data-grid row of each member
    std::vector<double> Values;           // member m, variable v at m * Variables + v
    std::vector<std::uint8_t> Missing;    // 1 missing

    int Members() const { return static_cast<int>(Rows.size()); }
    std::size_t At(int member, int variable) const {
        return static_cast<std::size_t>(member) * static_cast<std::size_t>(Variables) + static_cast<std::size_t>(variable);
    }
    double Value(int member, int variable) const { return Values[At(member, variable)]; }
    bool IsMissing(int member, int variable) const { return Missing[At(member, variable)] != 0; }
};

// A variable's valid values in the group.
struct VariableSummary {
    int Valid = 0;
    double Mean = 0.0;
    double SD = 0.0;  // 0 for fewer than 2 values or without spread beside the mean
    double Min = 9999999999.0;
    double Max = -9999999999.0;
};
std::vector<VariableSummary> SummarizeVariables(const ImputeGroup& group);

// A value the table receives: the member, the variable's place in the selection, the value.
struct Imputation {
    int Member = 0;
    int Variable = 0;
    double Value = 0.0;
};

struct MeanOrTwinSettings {
    int Method = MeanImputation;  // MeanImputation, TwinByEuclidean or TwinByCorrelation
    bool Standardize = false;
    double Threshold = 0.7;       // the largest distance a twin may have
    std::int64_t PerCaseUnits = 750000;  // the minimal % of valid values per case, in 1/10000 %
    int Dependent = -1;           // the dependent variable's place in the selection; -1 none
};

// A line of the twin report: a twin search, or a case left alone (Variable -1).
struct TwinLine {
    int Member = 0;
    int Variable = -1;
    double Best = NoTwinDistance;
    bool Imputed = false;
};

struct MeanOrTwinResult {
    std::vector<Imputation> Written;  // the values the table receives
    std::vector<TwinLine> Lines;
    std::vector<int> ImputedCount;    // per variable, the values imputed in the working copies
};

// Fills the missing values of the usable variables case by case. `weights` are the working
// weights (0 for a variable without spread).
MeanOrTwinResult ImputeByMeanOrTwin(const ImputeGroup& group, const std::vector<VariableSummary>& summaries,
                                    const std::vector<double>& weights, const std::vector<bool>& usable,
                                    const MeanOrTwinSettings& settings);

// The variance of a regression target that its significant predictors explain.
struct RSquareLine {
    int Variable = 0;
    double RSquare = 0.0;
};

struct RegressionResult {
    int CompleteCases = 0;
    bool TooFewCompleteCases = false;  // at most as many complete cases as usable variables
    std::vector<int> OneMissing;       // per variable: the cases missing that variable only
    std::vector<RSquareLine> Lines;
    std::vector<Imputation> Written;
};

// Stepwise regression of each usable variable (or of the dependent one only) on the others over
// the group's complete cases; a case missing one usable variable gets that variable's prediction.
RegressionResult ImputeByRegression(const ImputeGroup& group, const std::vector<bool>& usable, int dependent);

}  // namespace tesmora::pattern
