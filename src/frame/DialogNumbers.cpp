/*
 * Turns a dialog's typed number into a value, using the frame's decimal separator and rounding to
 * four decimals, or reports the text as invalid.
 */
#include "frame/DialogNumbers.hpp"

#include <cmath>

#include "frame/Program.hpp"
#include "table/TextParts.hpp"

namespace tesmora::frame {

std::optional<double> ReadDialogNumber(Program& program, const std::string& text) {
    const std::optional<double> value = table::ParseDecimalNumber(text, program.Frame.DecimalSep);
    if (!value) {
        program.Message("'" + text + "' is not a valid floating point value",
                        "'" + text + "' nem érvényes lebegőpontos érték", ui::MessageKind::Error);
        return std::nullopt;
    }
    // For example, 2.71828 becomes 27182.8, rounds to 27183 and returns 2.7183.
    return std::round(*value * 1e4) / 1e4;
}

}  // namespace tesmora::frame
