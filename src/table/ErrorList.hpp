#pragma once
// The error-list window (hits of the variable search, findings of the data verification) and
// the entry-check window for a typed value outside its variable's limits.

#include <string>
#include <vector>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Shows the entries; modal, or without waiting.
void ShowErrorList(frame::Program& program, const std::vector<std::string>& entries, bool modal);
// The cell is in EntryCheckCol, EntryCheckRow; the limits in CurrentTypeMin, CurrentTypeMax.
void ShowEntryCheckWindow(frame::Program& program);

}  // namespace tesmora::table
