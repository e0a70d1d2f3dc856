#pragma once
// What the dialogs show of a variable under the mouse: its long name and its group definition.

#include <string>
#include <string_view>

#include "ui/Control.hpp"

namespace tesmora::run {

class Program;

// What a dialog's group-definition label shows for a variable: "<row>: " and the description of
// its group-definition kind in the interface language ("Group def. with codes"), on the kind's
// colour. A kind word of neither language adds nothing and keeps the button-face colour.
struct GroupDefinitionCaption {
    std::string Text;
    ui::Color Colour;
};
GroupDefinitionCaption DescribeGroupDefinition(Program& program, int row);
// What the mouse resting on a variable of a dialog's list shows: its long name and, below it, its
// group-definition caption; nothing for a name of no variable.
std::string VariableHoverText(Program& program, std::string_view shortName);

}  // namespace tesmora::run
