/*
 * Converts between column 6 texts and user-missing specifications. ParseMissingSpec reads a text
 * into a kind and up to three values, and MissingSpecText writes them back. ForeignMissingText
 * builds the text from a foreign file's codes. Numbers go through the table's four-decimal
 * rounding, and an open end travels as an infinity written as OpenLowText or OpenHighText.
 */
#include "table/MissingSpec.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::table {

namespace {

// A code or a limit of a range as the table keeps it: rounded to four decimals, except a number
// too large to have any, such as the code 1e20, or an open end, which are kept as they are.
double AsMissingCode(double value) { return RoundToFourDecimals(value).value_or(value); }

std::optional<double> ReadMissingCode(std::string_view text, char decimalSep) {
    const std::optional<double> value = ReadCellNumber(text, decimalSep);
    // isfinite also rejects NaN, so only a finite code comes back.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return AsMissingCode(*value);
}

// A limit of a missing range: a number, or a word for an open end.
std::optional<double> ReadRangeLimit(std::string_view text, char decimalSep) {
    if (std::optional<double> open = OpenRangeEnd(text)) return open;
    return ReadMissingCode(text, decimalSep);
}

}  // namespace

std::optional<double> OpenRangeEnd(std::string_view text) {
    const std::string word = UpperCaseHu(TrimSpaces(text));
    if (word == OpenLowText) return -std::numeric_limits<double>::infinity();
    if (word == OpenHighText) return std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::string MissingSpecText(int kind, const std::array<double, 3>& values, char decimalSep) {
    auto number = [&](std::size_t slot) {
        if (std::isinf(values[slot])) return std::string(values[slot] < 0 ? OpenLowText : OpenHighText);
        return FourDecimalText(values[slot], decimalSep);
    };
    std::string text;
    if (kind >= 1 && kind <= 3) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(kind); ++i) text += (i > 0 ? "/" : "") + number(i);
    } else if (kind == MissingRange || kind == MissingRangePlusCode) {
        text = number(0) + "_" + number(1);
        if (kind == MissingRangePlusCode) text += "/" + number(2);
    }
    return text;
}

MissingSpec ParseMissingSpec(std::string_view text, char decimalSep) {
    MissingSpec missing;
    if (text.empty()) return missing;
    // A piece that fails to read marks the text for rewriting, while the rest of the text is still
    // used.
    auto read = [&](std::string_view piece, bool rangeLimit) {
        std::optional<double> value =
            rangeLimit ? ReadRangeLimit(piece, decimalSep) : ReadMissingCode(piece, decimalSep);
        if (!value) missing.NeedsRewrite = true;
        return value;
    };
    // With "_" the text is taken as a range before the first "/" and one code after it.
    if (text.find('_') != std::string_view::npos) {
        std::size_t slash = text.find('/');
        std::string_view range = text.substr(0, slash);
        std::string_view extra = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
        std::size_t underscore = range.find('_');
        if (underscore != std::string_view::npos) {
            // The upper limit is tried only after the lower one reads, and Kind becomes
            // MissingRange only if both do.
            if (std::optional<double> lower = read(range.substr(0, underscore), true)) {
                missing.Values[0] = *lower;
                if (std::optional<double> upper = read(range.substr(underscore + 1), true)) {
                    missing.Values[1] = *upper;
                    missing.Kind = MissingRange;
                }
            }
        }
        // If the range did not read, Kind goes from 0 to 1 and the code lands in slot 0 as a lone
        // code, over any lower limit stored there.
        if (std::optional<double> code = read(extra, false)) {
            ++missing.Kind;
            missing.Values[missing.Kind == MissingRangePlusCode ? 2 : 0] = *code;
        }
        if (missing.Kind >= MissingRange && missing.Values[0] > missing.Values[1]) {
            std::swap(missing.Values[0], missing.Values[1]);
            missing.NeedsRewrite = true;
        }
        return missing;
    }
    std::string_view rest = text;
    // Discrete codes: "1/x/3" gives 1 and 3 with NeedsRewrite set, and "1/2/" stops at the empty
    // rest. Reading ends once three codes are held, so a fourth piece is not read.
    while (true) {
        std::size_t slash = rest.find('/');
        if (std::optional<double> code = read(rest.substr(0, slash), false)) {
            missing.Values[static_cast<std::size_t>(missing.Kind++)] = *code;
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
        if (rest.empty() || missing.Kind == 3) break;
    }
    return missing;
}

ForeignMissingSpec ForeignMissingText(std::vector<double> codes, std::optional<std::pair<double, double>> range,
                                      char decimalSep) {
    std::erase_if(codes, [](double code) { return std::isnan(code); });
    // given counts the codes before any is dropped for being infinite or changed by rounding, so
    // the final kept == given test notices each one left out.
    const std::size_t given = codes.size();
    // A code that the table would hold as another value would make that value missing: it is
    // left out.
    std::erase_if(codes, [](double code) { return !std::isfinite(code) || AsMissingCode(code) != code; });
    int kind = 0;
    std::array<double, 3> values{};
    std::size_t kept = 0;
    bool held = true;
    if (range) {
        // A range keeps at most the first code: range 0..10 with codes 99 and 98 gives
        // MissingRangePlusCode with 99, and Held false.
        kept = std::min<std::size_t>(codes.size(), 1);
        values = {range->first, range->second, kept > 0 ? codes.front() : 0.0};
        kind = kept > 0 ? MissingRangePlusCode : MissingRange;
        held = AsMissingCode(range->first) == range->first && AsMissingCode(range->second) == range->second;
    } else {
        // Codes 1, NaN, 2.00005 and 3 lose the NaN (not counted) and 2.00005 (changed by
        // rounding), giving kind 2 with 1 and 3, and Held false.
        kept = std::min<std::size_t>(codes.size(), values.size());
        std::copy_n(codes.begin(), kept, values.begin());
        kind = static_cast<int>(kept);
    }
    return {MissingSpecText(kind, values, decimalSep), held && kept == given};
}

}  // namespace tesmora::table
