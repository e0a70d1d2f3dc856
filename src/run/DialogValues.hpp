#pragma once
// Values read from the dialogs' controls: numbers typed into edit fields and the state of the
// three-state save switches.

#include <optional>
#include <string>
#include <string_view>

namespace tesmora::run {

class Program;

// The text read with a decimal point, else with every "," read as one, else the default;
// rounded half to even, then brought into min..max (the default too).
int EditToInt(std::string_view text, int defaultValue, int min, int max);
// The same without rounding.
double EditToFloat(std::string_view text, double defaultValue, double min, double max);

// The captions of the three-state save switches: " Yes " 2, " If signif. " 1, anything else 0.
int YesNoSignifCode(std::string_view caption);

// The value of a limit or code typed into a dialog, rounded to four decimals; nothing (after
// the conversion's message) when it is not a number.
std::optional<double> ReadDialogNumber(Program& program, const std::string& text);

}  // namespace tesmora::run
