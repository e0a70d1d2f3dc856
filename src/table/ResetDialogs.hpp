#pragma once
// What the analysis and transformation dialogs are told about the table: their Reset after the
// set of variables has changed, and the group definition of the variable under the mouse.

#include <string>
#include <string_view>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Presses the Reset button of every analysis and transformation dialog the program has, in
// the order descriptives, comparisons, relationships, pattern analyses, statistical,
// univariate and bivariate functions, counting, recoding, R analyses; then empties the pattern
// dialog's output-file name. Each Reset refills its dialog's variable lists from the
// definition grid and clears its selections.
void ResetAnalysisDialogs(frame::Program& program);
// The same for the first four, the statistical dialogs.
void ResetStatisticalDialogs(frame::Program& program);

// "<row>: " and the description of the variable's group-definition kind in the interface
// language ("Group def. with codes"); the group-definition labels of the statistical dialogs
// take the kind's colour. A kind word of neither language adds nothing and colours nothing.
std::string GroupDefinitionCaption(frame::Program& program, int row);
// What the mouse resting on a variable of a dialog's list shows: its long name and, below it, its
// group-definition caption; nothing for a name of no variable.
std::string VariableHoverText(frame::Program& program, std::string_view shortName);

}  // namespace tesmora::table
