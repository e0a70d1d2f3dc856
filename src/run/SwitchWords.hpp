#pragma once
// The words of the dialogs' switches: a static text that a click turns between " No " and " Yes "
// (and, on the three-state switches, " If signif. "). The caption holds the state; it shows the
// language in force and is read in either language.

#include <string>
#include <string_view>

namespace tesmora::ui {
class Control;
}

namespace tesmora::run {

// The values are the codes YesNoSignifCode gives.
enum class SwitchState { Off = 0, IfSignificant = 1, On = 2 };

std::string SwitchCaption(SwitchState state, bool english);
// The state a caption shows in either language; a caption that is no switch word is Off.
SwitchState SwitchStateOf(std::string_view caption);
bool SwitchIsOn(std::string_view caption);
// Puts every switch caption among the controls under root into the language.
void TranslateSwitches(ui::Control& root, bool english);

}  // namespace tesmora::run
