#pragma once
// The counting run: for every case, how many of the chosen variables hold a value of the rule
// list, into a new variable. Every count is computed first; the table changes only when all of
// them could be.

#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

struct CountOptions {
    std::vector<std::string> Variables;
    std::vector<std::string> RuleLines;
    std::string ShortName;
    std::string LongName;
    int TargetColumn = 1;
};

// The options as the count dialog and the rule list hold them.
CountOptions ReadCountOptions(run::Program& program);

// The count dialog's Run: the refusals, the count and the dialog's closing.
void RunCounting(run::Program& program);

// Inserts the count variable; false after the message of the first text that could not be read
// as an integer (or of a full table), with the table unchanged.
bool Count(run::Program& program, const CountOptions& options);

// What the count variable's help text says of it, one item per line: "Count values...", the rule
// lines, "in cases...", the counted variables.
std::vector<std::string> CountDescription(const CountOptions& options);

}  // namespace tesmora::datamgmt
