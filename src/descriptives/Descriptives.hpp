#pragma once
// The run of the descriptive-statistics family: options read from the dialog once, the cases
// split by the optional conditional grouping variable, and per group each variable's usable
// values read once, for its moments and, where the analysis needs them, its value or class
// tally; then the report.

#include <optional>
#include <vector>

#include "stats/Moments.hpp"
#include "stats/ValueTally.hpp"

namespace tesmora::run {
class Program;
struct ConditionalGroup;
}  // namespace tesmora::run

namespace tesmora::descriptives {

class DescriptivesDialog;

inline constexpr int BasicStatisticsCode = 11;
inline constexpr int DetailedStatisticsCode = 12;
inline constexpr int FrequenciesCode = 13;
inline constexpr int MeanMedianTestsCode = 14;
inline constexpr int NormalityCode = 15;

// ScaleCode of the analysed variables (written by the dialog for code 13 only).
inline constexpr int ContinuousScale = 0;
inline constexpr int DiscreteScale = 1;
inline constexpr int GroupDefinedScale = 2;

struct DescriptiveOptions {
    int AnalysisCode = BasicStatisticsCode;
    int ConfidenceLevelCode = 1;  // 0: 90%, 1: 95%, 2: 99%
    int TrimPercent = 0;          // 0..25
    double ClassMultiplier = 1.0;
    bool BinarizeRequested = false;
    bool PercentileRequested = false;
    bool EqualityTestRequested = false;
    bool SaveStandardized = false;
    int StandardizeKind = 0;  // 1: z scores, 2: T scores

    // Code 12 without trimming prints one table row per variable.
    bool DetailedTableMode() const { return AnalysisCode == DetailedStatisticsCode && TrimPercent <= 0; }
    int ConfidencePercent() const { return ConfidenceLevelCode == 0 ? 90 : ConfidenceLevelCode == 1 ? 95 : 99; }
};

DescriptiveOptions ReadDescriptiveOptions(const DescriptivesDialog& form, int analysisCode);

// What one analysed variable shows in the current group.
struct VariableStatistics {
    int Variable = 0;  // number of the variable in the table
    stats::MomentAccumulator Moments;
    std::optional<stats::Quantiles> Quantile;
    std::optional<stats::TrimmedStatistics> Trimmed;
};

// The run that the dialog's Run starts after it has filled the selection tables: options from
// the dialog, then the report of the analysis code.
void DescriptivesMain(run::Program& program);
void RunDescriptives(run::Program& program, const DescriptiveOptions& options);

}  // namespace tesmora::descriptives
