/*
 * Reads a label text into code or interval entries, each with the label after "=". Slashes are
 * dropped, and entries past MaxCodes are only counted. The first number that does not read ends
 * the parse.
 */
#include "table/LabelText.hpp"

#include <optional>
#include <string>

#include "table/CellTexts.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::table {

namespace {

std::string WithoutSlashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '/') out += c;
    }
    return out;
}

std::string_view NameAfter(std::string_view entry, std::size_t equals) {
    return equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
}

}  // namespace

LabelParse ParseLabelText(std::string_view text, bool intervals, char decimalSep) {
    LabelParse parse;
    std::size_t start = 0;
    // Only text ended by ";" is read: in "1=male;/2=female;/" the second entry is "/2=female",
    // which becomes "2=female", and the closing "/" is ignored.
    for (std::size_t semicolon = text.find(';'); semicolon != std::string_view::npos;
         start = semicolon + 1, semicolon = text.find(';', start)) {
        std::string entry = WithoutSlashes(text.substr(start, semicolon - start));
        if (entry.empty()) continue;
        if (parse.Entries.size() == static_cast<std::size_t>(MaxCodes)) {
            ++parse.EntriesBeyondLimit;
            continue;
        }
        std::string lowText = intervals ? IntervalLowPart(entry) : GetKeyPart(entry);
        std::string highText = intervals ? IntervalHighPart(entry) : lowText;
        std::size_t underscore = intervals ? entry.find('_') : std::string::npos;
        // For an interval the "=" is sought after the "_", so "0_10=low" splits into 0, 10 and
        // "low". Without "=" the label is empty.
        std::size_t equals = entry.find('=', underscore == std::string::npos ? 0 : underscore + 1);
        std::optional<double> low = ReadFourDecimalNumber(lowText, decimalSep);
        std::optional<double> high = ReadFourDecimalNumber(highText, decimalSep);
        if (!low || !high) {
            const std::string& bad = !low ? lowText : highText;
            // An empty number part reports the whole entry instead.
            parse.BadNumber = bad.empty() ? entry : bad;
            break;
        }
        parse.Entries.push_back({*low, *high, std::string(NameAfter(entry, equals))});
    }
    return parse;
}

}  // namespace tesmora::table
