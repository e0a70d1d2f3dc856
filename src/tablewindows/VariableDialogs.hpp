#pragma once
// The variable dialogs opened from the definition grid's "..." button: the type and
// missing-value dialog and the value-label and group-definition dialogs.

namespace tesmora::frame {
class Program;
}

namespace tesmora::tablewindows {

void ShowTypeDialog(frame::Program& program, int row);
void ShowLabelDialog(frame::Program& program, int row);

}  // namespace tesmora::tablewindows
