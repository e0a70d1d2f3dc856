#pragma once
// The crosstab analysis: the two-way frequency table of every pair of the chosen discrete
// variables within each conditional group, through the frequency-table engine, with the
// significance filter, the matrix of Jaccard indices of dichotomous variables, and the mode in
// which the chosen columns of the table hold a ready-made frequency table.

#include <vector>

#include "relations/FrequencyTable.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

class RelationshipDialog;

// The most cases the analysis takes.
inline constexpr int kMaxCrosstabCases = 100000;

// Which pairs are formed: every pair of one list, every X with every Y, the k-th X with the k-th Y.
enum class PairLayout { OneList = 1, Cross = 2, Pairs = 3 };

struct CrosstabOptions {
    std::vector<int> X;  // variable numbers in list order; with one list, that list's
    std::vector<int> Y;
    bool PairRequested = false;  // the "Pair" correspondence
    PairLayout Layout = PairLayout::OneList;
    CrosstabRequest Sections;  // the engine's options; its table is filled per pair
    bool JaccardMatrixOn = false;
    bool SignificanceFilterOn = false;
    int SignificanceFilterLevel = 1;  // 0, 1, 2 for 10%, 5%, 1%
    bool FrequencyTableMode = false;
};

CrosstabOptions ReadCrosstabOptions(run::Program& program, const RelationshipDialog& dialog);

// The run of code 34 with the options of the relationship dialog.
void CrosstabModuleAnalysis(run::Program& program);

}  // namespace tesmora::relations
