#pragma once
// A right click on a control of a window with a "Hint edit" switch: with the switch down, the
// control's caption goes to the clipboard and the hint editor opens at the control's Tag;
// otherwise the control's long hint is shown beside it.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

// hintEditSwitch may be nullptr for a window without one.
void RightClickHint(run::Program& program, ui::Form& form, const ui::SpeedButton* hintEditSwitch, ui::Control& control);
// Gives every control of those windows without a right-click action of its own this behaviour.
void BindRightClickHints(run::Program& program);

}  // namespace tesmora::app
