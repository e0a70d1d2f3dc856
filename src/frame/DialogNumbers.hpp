#pragma once
// Numbers typed into the dialogs' edit fields.

#include <optional>
#include <string>

namespace tesmora::frame {

class Program;

// The value of a limit or code typed into a dialog, rounded to four decimals; nothing (after
// the conversion's message) when it is not a number.
std::optional<double> ReadDialogNumber(Program& program, const std::string& text);

}  // namespace tesmora::frame
