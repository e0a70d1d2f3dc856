#pragma once
// The recoding run. Every chosen variable's cells are decided by the rule list first; the table
// changes only when all of them could be decided, in place ("same") or in new variables
// ("different").

#include <optional>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

struct RecodedVariable {
    std::string OldName;
    std::string NewName;  // "different": "?" while it has none
    char Place = '3';     // '1' before the old variable, '2' after it, '3' at the end of the table
};

struct RecodeOptions {
    bool IntoNewVariables = false;
    std::vector<RecodedVariable> Variables;
    std::vector<std::string> RuleLines;
};

// The options as the recode dialog and the rule list hold them.
RecodeOptions ReadRecodeOptions(run::Program& program);

// The recode dialog's Run: the refusals, the recoding and its summary; after recoding into new
// variables the dialog and every analysis dialog are reset.
void RunRecoding(run::Program& program);

// Recodes the table. Returns the number of cells written, or nothing after the message of the
// first text that could not be read as a number (or of a full table), with the table unchanged.
std::optional<int> Recode(run::Program& program, const RecodeOptions& options);

}  // namespace tesmora::datamgmt
