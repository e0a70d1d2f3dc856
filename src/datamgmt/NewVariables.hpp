#pragma once
// The numeric variables that recoding and counting insert into the table at a place of their own.

#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

struct NewNumericVariable {
    std::string ShortName;
    std::string LongName;
    std::string GroupKindWord;  // "none" or "nincs"
    std::string HelpText;       // one line, a "\" for each line break
};

// Inserts the variable as variable `at` (1 .. the number of variables + 1; the variables from
// `at` on move one place on): a definition row with the names, the type "num=0_0;", the group
// kind and the help text, its other columns empty, and a data column of empty cells headed by
// the short name. Column 0 of the grids is not numbered again: a caller inserting several
// variables does that once, after the last.
void InsertNumericVariable(run::Program& program, int at, const NewNumericVariable& variable);

// Where a new variable goes for the place digit of its entry: '1' before the old variable (at
// its number), '2' after it, anything else at the end of a table of `variableCount` variables.
int NewVariablePlace(char place, int oldVariable, int variableCount);
// Column 0 of both grids numbered again, the definition rows as "1.", "2.", ...
void NumberVariablesWithDots(run::Program& program);

}  // namespace tesmora::datamgmt
