/*
 * Turns the text of dialog controls into numbers and switch codes. Edit fields fall back to a
 * default and are clamped, while ReadDialogNumber uses the program's decimal separator and reports
 * text that is not a number.
 */
#include "run/DialogValues.hpp"

#include <algorithm>
#include <cmath>

#include "run/Program.hpp"
#include "run/SwitchWords.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::run {

namespace {

// An edit field's number: read with a decimal point, else with its commas read as points.
std::optional<double> EditNumber(std::string_view text) {
    if (std::optional<double> value = table::ParseDecimalNumber(text, '.')) return value;
    std::string pointed(text);
    // "2,5" fails the first parse and is then read as 2.5.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return table::ParseDecimalNumber(pointed, '.');
}

}  // namespace

int EditToInt(std::string_view text, int defaultValue, int min, int max) {
    std::optional<double> number = EditNumber(text);
    // nearbyint rounds half to even in the default rounding mode: "2.5" gives 2 and "3.5" gives 4.
    double value = number ? std::nearbyint(*number) : defaultValue;
    // Clamping is done in double before the cast, so a typed 5000000000 with max 100 gives 100 and
    // never overflows int.
    return static_cast<int>(std::min<double>(std::max<double>(value, min), max));
}

double EditToFloat(std::string_view text, double defaultValue, double min, double max) {
    return std::min(std::max(EditNumber(text).value_or(defaultValue), min), max);
}

int YesNoSignifCode(std::string_view caption) {
    return static_cast<int>(SwitchStateOf(caption));
}

std::optional<double> ReadDialogNumber(Program& program, const std::string& text) {
    const std::optional<double> value = table::ParseDecimalNumber(text, program.Frame.DecimalSep);
    if (!value) {
        program.Message("'" + text + "' is not a valid floating point value",
                        "'" + text + "' nem érvényes lebegőpontos érték", ui::MessageKind::Error);
        return std::nullopt;
    }
    // Rounds to four decimals: 0.123456 becomes 0.1235.
    return std::round(*value * 1e4) / 1e4;
}

}  // namespace tesmora::run
