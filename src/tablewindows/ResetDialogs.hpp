#pragma once
// What the analysis and transformation dialogs are told about the table: their Reset after the
// set of variables has changed, and the group definition of the variable under the mouse.

#include <string>
#include <string_view>

#include "ui/Control.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::tablewindows {

// Presses the Reset button of every analysis and transformation dialog the program declares
// one for: first the statistical dialogs (descriptives, pattern analyses, comparisons,
// relationships), then the others; then empties the pattern dialog's output-file name. Each
// Reset refills its dialog's variable lists from the definition grid and clears its selections.
void ResetAnalysisDialogs(frame::Program& program);
// The same for the statistical dialogs alone.
void ResetStatisticalDialogs(frame::Program& program);

// What a dialog's group-definition label shows for a variable: "<row>: " and the description of
// its group-definition kind in the interface language ("Group def. with codes"), on the kind's
// colour. A kind word of neither language adds nothing and keeps the button-face colour.
struct GroupDefinitionCaption {
    std::string Text;
    ui::Color Colour;
};
GroupDefinitionCaption DescribeGroupDefinition(frame::Program& program, int row);
// What the mouse resting on a variable of a dialog's list shows: its long name and, below it, its
// group-definition caption; nothing for a name of no variable.
std::string VariableHoverText(frame::Program& program, std::string_view shortName);

}  // namespace tesmora::tablewindows
