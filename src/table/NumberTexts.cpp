/*
 * Converts number texts to doubles and back for the table. ParseDecimalNumber,
 * ConvertEitherSeparator, ParseIntInRange and TextToReal all end in ParseRealValue, after mapping
 * the chosen separator to ".". The writers take "." from std::to_chars and swap in the separator
 * afterwards. NormalizeNumberText tries ui's plain-decimal path first; otherwise it accepts a
 * 15-digit general form only when ReadDecimalNumber shows that both texts write the same number.
 * No function keeps state between calls.
 */
#include "table/NumberTexts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "table/Strings.hpp"
#include "ui/Controls.hpp"

namespace tesmora::table {

namespace {

bool IsSeparator(char c) { return c == '.' || c == ','; }

// The value of a number text whose one separator, "." or ",", is its decimal point.
std::optional<double> ConvertEitherSeparator(std::string_view text) {
    std::string plain(text);
    int separators = 0;
    for (char& c : plain) {
        // Any character that no number text may hold refuses the whole text before any parsing, so
        // "12 kg" gives nothing rather than 12.
        if (!IsDigit(c) && !IsSeparator(c) && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
        if (IsSeparator(c)) {
            c = '.';
            ++separators;
        }
    }
    if (separators > 1) return std::nullopt;
    return ParseRealValue(plain);
}

// A decimal number text taken apart, so that two texts can be compared for the number they
// write: the significant digits without leading and trailing zeros, and the power of ten of the
// place before the first one (0.Digits x 10^Exponent). Zero has no digits.
struct DecimalNumber {
    bool Negative = false;
    std::string Digits;
    long Exponent = 0;
    bool operator==(const DecimalNumber&) const = default;
};

// Example: "012.50e2" keeps the digits "1250" with two of them before the point (pointPlace 2),
// drops the trailing zero to get "125" and adds the exponent 2, giving 0.125 x 10^4. In "0.005"
// the zeros after the point lower pointPlace to -2.
std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text) {
    DecimalNumber number;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) number.Negative = text[pos++] == '-';
    long pointPlace = 0;
    bool pointMet = false;
    bool digitMet = false;
    // Only the first separator belongs to the number; a second one ends the loop and then fails
    // the end check below.
    for (; pos < text.size() && (IsDigit(text[pos]) || (IsSeparator(text[pos]) && !pointMet)); ++pos) {
        if (IsSeparator(text[pos])) {
            pointMet = true;
            continue;
        }
        digitMet = true;
        if (number.Digits.empty() && text[pos] == '0') {
            if (pointMet) --pointPlace;
            continue;
        }
        number.Digits += text[pos];
        if (!pointMet) ++pointPlace;
    }
    if (!digitMet) return std::nullopt;
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::string_view digits = text.substr(pos + 1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        // Far more than any double's exponent, and far less than overflows.
        if (digits.empty() || digits.size() > 7) return std::nullopt;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        pos = text.size();
    }
    if (pos != text.size()) return std::nullopt;
    while (!number.Digits.empty() && number.Digits.back() == '0') number.Digits.pop_back();
    if (number.Digits.empty()) return DecimalNumber{};
    number.Exponent = pointPlace + exponent;
    return number;
}

// An unreadable first text makes the answer false even when the second is unreadable too, where
// comparing two empty optionals would say true.
bool WriteSameNumber(std::string_view a, std::string_view b) {
    std::optional<DecimalNumber> first = ReadDecimalNumber(a);
    return first && first == ReadDecimalNumber(b);
}

}  // namespace

std::optional<double> ParseRealValue(std::string_view text) {
    // std::from_chars takes no "+", and demanding a digit keeps out the "inf" and "nan" texts that
    // it would otherwise accept.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || !std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" stops after 12 and is refused; an out-of-range
    // value such as "1e999" sets an error and is refused too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSep) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::optional<double> value;
    if (decimalSep == '.') {
        value = ParseRealValue(text);
    } else {
        // Under "," a "." refuses the text; every "," then becomes ".", so "1,2,3" fails in
        // ParseRealValue.
        if (text.find('.') != std::string_view::npos) return std::nullopt;
        std::string pointed(text);
        std::replace(pointed.begin(), pointed.end(), decimalSep, '.');
        value = ParseRealValue(pointed);
    }
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string NormalizeDecimalSeparator(std::string_view text, char decimalSep) {
    std::string out(text);
    for (char& c : out) {
        if (c == '.' || c == ',') c = decimalSep;
    }
    return out;
}

void FilterNumericEdit(ui::Edit& edit) {
    int separators = 0;
    bool foreign = false;
    for (char c : edit.Text) {
        if (IsSeparator(c)) ++separators;
        else if (!IsDigit(c) && c != '-') foreign = true;
    }
    // UndoText holds the last accepted text: a bad keystroke restores it, and then it is updated
    // for the next keystroke. "+" and "e" count as foreign, while "-" passes anywhere.
    if (foreign || separators > 1) edit.Text = edit.UndoText;
    edit.UndoText = edit.Text;
}

bool NormalizeDecimal(ui::PlainDecimal& number, char decimalSep) {
    int places = number.Places;
    std::uint64_t digits = number.Digits;
    // Example: Digits 12500 with Places 4 (1.2500) become 125 with Places 2; nothing is written
    // back before the check below, so a false answer leaves the number as it was.
    while (places > 0 && digits % 10 == 0) {
        digits /= 10;
        --places;
    }
    // A number below 0.0001 (digits below 10^(places - 4)) has an exponent in its general form.
    if (digits != 0 && places > 4) {
        std::uint64_t smallest = 1;
        for (int i = 4; i < places; ++i) smallest *= 10;
        if (digits < smallest) return false;
    }
    number.Digits = digits;
    number.Places = places;
    number.Comma = decimalSep == ',';
    return true;
}

void NormalizeNumberText(std::string& text, char decimalSep) {
    if (std::optional<ui::PlainDecimal> number = ui::ReadPlainDecimal(text); number && NormalizeDecimal(*number, decimalSep)) {
        char written[ui::kLongestDecimalText];
        text.assign(written, ui::WritePlainDecimal(*number, written));
        return;
    }
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    if (text.find_first_of(".,") != std::string::npos) {
        while (!text.empty() && IsSeparator(text.back())) text.pop_back();
    }
    if (text.size() < 2) return;
    // Texts that ui::IsShortestNumberForm accepts skip the rewriting and only get the separator in
    // force.
    if (!ui::IsShortestNumberForm(text)) {
        std::optional<double> value = ConvertEitherSeparator(text);
        if (!value) return;
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::general, 15);
        std::string_view shortForm(buffer, static_cast<std::size_t>(result.ptr - buffer));
        // A text with more digits than the short form holds keeps them all: the short form would
        // be another number.
        if (WriteSameNumber(shortForm, text)) text.assign(shortForm);
    }
    std::size_t point = text.find_first_of(".,");
    if (point != std::string::npos) text[point] = decimalSep;
}

std::size_t WriteRoundTripText(double value, char decimalSep, char* out) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        *out = '0';  // -0 too
        return 1;
    }
    // Between 1e-5 and 1e15 the fixed form is forced; outside that range std::to_chars without
    // precision writes the shortest text that reads back the same double, so 2.5e20 gives
    // "2.5e+20".
    char* const end = magnitude >= 1e-5 && magnitude < 1e15
                          ? std::to_chars(out, out + kLongestRoundTripText, value, std::chars_format::fixed).ptr
                          : std::to_chars(out, out + kLongestRoundTripText, value).ptr;
    std::replace(out, end, '.', decimalSep);
    return static_cast<std::size_t>(end - out);
}

std::optional<ui::PlainDecimal> WholeNumberDecimal(double value) {
    const double magnitude = std::fabs(value);
    // The negated comparison also refuses NaN, whose comparisons are all false; fractions are
    // refused by comparing the value with its truncation.
    if (!(magnitude < static_cast<double>(ui::PlainDecimal::kDigitsLimit)) || magnitude != std::trunc(magnitude)) {
        return std::nullopt;
    }
    const auto digits = static_cast<std::uint64_t>(magnitude);
    return ui::PlainDecimal{.Digits = digits, .Negative = value < 0 && digits != 0};
}

std::string RoundTripText(double value, char decimalSep) {
    char buffer[kLongestRoundTripText];
    return std::string(buffer, WriteRoundTripText(value, decimalSep, buffer));
}

std::string FourDecimalText(double value, char decimalSep) {
    // Room for the largest double in fixed notation.
    char buffer[320];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = decimalSep;
    return text;
}

std::string CleanNumberText(std::string_view text, char decimalSep) {
    std::string out;
    bool separatorMet = false;
    bool signMet = false;
    // Example: "a-1.2.3" keeps "-1.23"; in "+-5" the "+" is the sign met first, so both signs go,
    // giving "5".
    for (char c : text) {
        if (IsDigit(c)) {
            out += c;
        } else if (IsSeparator(c) && !separatorMet) {
            separatorMet = true;
            out += decimalSep;
        } else if ((c == '-' || c == '+') && !signMet) {
            signMet = true;
            if (c == '-') out += c;
        }
    }
    return out;
}

std::string CleanRealInRange(std::string_view text, double defaultValue, double min, double max, char decimalSep) {
    double value = ParseDecimalNumber(CleanNumberText(text, decimalSep), decimalSep).value_or(defaultValue);
    // A value equal to the default, parsed or not, skips the clamping, so a default outside
    // min..max is written as it is.
    if (value != defaultValue) value = std::min(std::max(value, min), max);
    return FourDecimalText(value, decimalSep);
}

std::string ParseIntInRange(std::string_view text, int defaultValue, int min, int max) {
    if (text.empty()) return std::to_string(defaultValue);
    std::string kept = CleanNumberText(text, '.');
    // Separators are removed, not treated as a point: "1.5" is read as 15.
    kept.erase(std::remove(kept.begin(), kept.end(), '.'), kept.end());
    // A lone "-" counts as 0, which is then clamped unless 0 is the default.
    if (kept == "-") kept = "0";
    double value = std::nearbyint(ParseRealValue(kept).value_or(defaultValue));
    if (value != defaultValue) value = std::min<double>(std::max<double>(value, min), max);
    return std::to_string(static_cast<int>(value));
}

double TextToReal(std::string_view text) { return ParseRealValue(text).value_or(0.0); }

std::string SwapDecimalSeparator(std::string_view text) {
    std::string out(text);
    std::size_t point = out.find('.');
    if (point != std::string::npos) {
        out[point] = ',';
    } else if (std::size_t comma = out.find(','); comma != std::string::npos) {
        out[comma] = '.';
    }
    return out;
}

}  // namespace tesmora::table
