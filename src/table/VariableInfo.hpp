#pragma once
// The list of every short name, kept in the variable-characteristics window.

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Refills the list from the definition grid and selects the current variable.
void FillVariableListBox(frame::Program& program);

}  // namespace tesmora::table
