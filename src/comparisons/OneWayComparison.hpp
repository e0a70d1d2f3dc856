#pragma once
// The one-way comparison of independent samples (analysis code 21): the options its computations
// take from the comparison dialog, read there in one go, and its run.

namespace tesmora::frame {
class Program;
}

namespace tesmora::comparisons {

class ComparisonDialog;

struct OneWayOptions {
    int TrimPercent = 0;                 // 0..25
    bool DetailedDistributions = false;  // of ordinal dependent variables
    int CutPoints = 10;                  // 3..25, most points where two distributions are compared
    bool SignificanceFilterOn = false;   // only the variables that discriminate the groups
    int SignificanceFilterLevel = 1;     // 0, 1, 2 for 10%, 5%, 1%; read only while the filter is on
};

OneWayOptions ReadOneWayOptions(const ComparisonDialog& dialog);

// The run of code 21: the dependent variables (role X, their levels in ScaleCode) compared across
// the groups of the grouping variable (role G), with the covariate (C), per conditional group (N).
void RunOneWayIndependentComparison(frame::Program& program);

}  // namespace tesmora::comparisons
