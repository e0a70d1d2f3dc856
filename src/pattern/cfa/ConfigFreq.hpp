#pragma once
// CFA: configural frequency analysis of up to eight discrete variables. Per conditional group the
// value frequencies, the test of every configuration against the independence of the variables
// with Holm's adjustment, types and antitypes, and with two types or more their extended
// frequencies, their fusion and, on request, the configuration code variable.

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

// The analysis code of the log-linear page of the R analyses dialog, which starts this run and
// gets its title and group table only.
inline constexpr int LogLinearCode = 84;

struct ConfigFreqOptions {
    bool SaveConfigVariable = false;
};

ConfigFreqOptions ReadConfigFreqOptions(const PatternDialog& dialog);

// The run of analysis code 56, and under code 84 the report's title and group table.
void RunConfigFreq(run::Program& program);
// The same run under the name the R analyses dialog calls.
inline void ConfigFreqAnalysisMain(run::Program& program) { RunConfigFreq(program); }

}  // namespace tesmora::pattern
