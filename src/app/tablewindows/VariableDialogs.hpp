#pragma once
// The variable dialogs opened from the definition grid's "..." button: the type and
// missing-value dialog and the value-label and group-definition dialogs.

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

void ShowTypeDialog(run::Program& program, int row);
void ShowLabelDialog(run::Program& program, int row);

}  // namespace tesmora::tablewindows
