#pragma once
// IMPUTE: fills the missing values of the selected variables, per conditional group, by the
// variable's mean, by the nearest complete case or by stepwise regression, writes the imputed
// values into the table and, when asked, saves the table as a new data file that becomes the
// current document. Cells that stay missing keep what they hold.

#include <cstdint>
#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int ImputeCode = 52;
inline constexpr int ImputeVariableLimit = 100;
inline constexpr int ImputeCaseLimit = 20000;

struct ImputeOptions {
    int Method = 1;            // 1 mean, 2 twin, 3 regression, as chosen
    int DistanceType = 1;      // of the twin: 1 ASED, 2 Pearson correlation
    bool Standardize = false;  // in the twin search
    // The minimal percentages of valid values per variable and per case, in 1/10000 %.
    std::int64_t PerVariableUnits = 800000;
    std::int64_t PerCaseUnits = 750000;
    double Threshold = 0.7;  // as typed: a distance, or a correlation for distance type 2
    bool Save = false;
    std::string FileName;
};

// The options of the Impute page; a percentage or threshold that is not a number takes its
// default (80, 75, 0.7), an empty threshold 0.7.
ImputeOptions ReadImputeOptions(const PatternDialog& dialog, char decimalSep);

// The run of analysis code 52.
void RunImpute(run::Program& program);

}  // namespace tesmora::pattern
