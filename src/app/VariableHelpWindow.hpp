#pragma once
// The variable-help window: the help text of the current variable, which the variable panel puts
// here whenever it shows a variable.

#include <string>
#include <string_view>

#include "ui/Controls.hpp"

namespace tesmora::app {

class VariableHelpWindow : public ui::Form {
public:
    VariableHelpWindow();

    ui::Memo helpText{*this, "Memo1"};

    // The short name as the caption and the help text, kept as one line, as its lines.
    void ShowHelpOf(const std::string& shortName, std::string_view helpLine);
};

}  // namespace tesmora::app
