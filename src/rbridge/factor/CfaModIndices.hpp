#pragma once
// The modification indices of a confirmatory factor model judged against the user's thresholds:
// each path lavaan suggests is a residual covariance of two items of one factor, of items of two
// factors, or a loading of an item on a foreign factor, and it exceeds the threshold of its kind.

#include <vector>

#include "rbridge/factor/CfaModel.hpp"
#include "rbridge/factor/CfaResults.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

enum class ModIndexType {
    Ignored = 0,         // of the second-order factor
    WithinFactor = 1,    // two items of one factor
    BetweenFactors = 2,  // items of two factors
    ForeignFactor = 3,   // an item and a factor it does not belong to
};

struct JudgedModIndex {
    CfaModIndex Row;
    ModIndexType Type = ModIndexType::Ignored;
    bool Exceeds = false;  // reaches the threshold of its kind
};

struct JudgedModIndices {
    std::vector<JudgedModIndex> Rows;
    int Within = 0, Between = 0, Foreign = 0;  // exceeding rows by kind
    int Total() const { return Within + Between + Foreign; }
};

// Judges lavaan's list for the group's items and factors. With one factor every row is within it;
// a second-order model counts only the rows within a factor.
JudgedModIndices JudgeModIndices(const std::vector<CfaModIndex>& list, const std::vector<CfaItem>& items,
                                 const FactorStructure& structure, const CfaModel& model, const CfaSettings& settings);

// The paths of the exceeding rows, in list order, that the improved model adds: a loading for a
// foreign factor, else a covariance. A row is taken only when both its names are the model's.
std::vector<CfaAddedPath> AddedPaths(const JudgedModIndices& judged, const CfaModel& model);

// The report on the judged indices of group k: the thresholds, the list with "+" on the exceeding
// rows, their count and that the improved model builds them in (group 1's in every group).
void WriteModIndexReport(run::Program& program, const JudgedModIndices& judged, const CfaModel& model,
                         const CfaSettings& settings, int k);

// The lines that replace that report when the first-order variances are fixed (a second-order
// model of two factors).
void WriteModIndicesUnreliable(run::Program& program);

}  // namespace tesmora::rbridge::factor
