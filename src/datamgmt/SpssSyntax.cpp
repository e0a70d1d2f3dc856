/*
 * Builds the pieces of an SPSS export. Names are made valid and distinct in Windows-1250 terms,
 * each variable's fixed field is measured from its cells, records are laid out column by column,
 * and the syntax text is written. SpssExportVariables measures the fields in parallel, then gives
 * names, starts and labels in table order. AppendSpssRecords then places the same cells' shapes in
 * those fields, and SyntaxWriter emits the commands from the finished list. An SpssExportCells is
 * per-thread scratch: the texts it hands out view its own buffers, valid only until its next call.
 */
#include "datamgmt/SpssSyntax.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "io/OrderedBlocks.hpp"
#include "io/TextCodec.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/LabelText.hpp"
#include "table/MissingSpec.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::datamgmt {

namespace {

// Every syntax line and every data record ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest export name in Windows-1250 bytes, and the width names are padded to in label lists.
constexpr std::size_t kNameWidth = 8;
// Labels of codes and intervals are written up to this many characters.
constexpr std::size_t kValueLabelLength = 80;
// An F field holds at most this many decimals; plain decimals keep to as many integer digits.
constexpr int kMaxDecimals = 16;

// The match is exact; SpssExportName upper-cases ASCII before asking, so "and" is caught as "AND".
bool IsReservedWord(std::string_view name) {
    static constexpr std::string_view kReserved[] = {"ALL", "AND", "BY", "EQ",  "GE", "GT",  "LE",
                                                     "LT",  "NE",  "NOT", "OR", "TO", "WITH"};
    return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

// The letters of Windows-1250 beyond ASCII, less ł, which stands among the signs 0xB0-0xB4.
bool IsUpperHalfLetter(unsigned char c) {
    constexpr std::string_view kLetters = "\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D\x9E\x9F\xA3\xA5\xAA\xAF\xB5\xB9\xBA\xBC\xBE\xBF";
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7 && c != 0xFF;
    return kLetters.find(static_cast<char>(c)) != std::string_view::npos;
}
// Only '@' and capitals may start a name; SpssExportName upper-cases ASCII letters before this
// test.
bool NameMayStartWith(unsigned char c) { return c == '@' || (c >= 'A' && c <= 'Z') || IsUpperHalfLetter(c); }
// Bytes of Windows-1250 that a name keeps from its second character on: letters, digits and the
// marks "." "#" "$" "@" "_".
bool NameMayHold(unsigned char c) {
    return NameMayStartWith(c) || c == '.' || c == '#' || c == '$' || c == '_' || (c >= '0' && c <= '9');
}

// The capital of a Windows-1250 letter, for comparing names without regard to case.
unsigned char Cp1250Capital(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F: return static_cast<unsigned char>(c - 0x10);
        case 0xB3: return 0xA3;
        case 0xB9: return 0xA5;
        case 0xBA: return 0xAA;
        case 0xBE: return 0xBC;
        case 0xBF: return 0xAF;
        default: return c;
    }
}

// Both Taken and UniqueExportName compare names through this key, so names that differ only in
// letter case, plain or accented, collide.
std::string NameKey(std::string_view name) {
    std::string key = io::Utf8ToCp1250(name);
    for (char& c : key) c = static_cast<char>(Cp1250Capital(static_cast<unsigned char>(c)));
    return key;
}

// The Hungarian accented letters of Windows-1250 as the lower-case letters of Latin-1.
unsigned char LatinLowerAccent(unsigned char c) {
    switch (c) {
        case 0xC1: return 0xE1;                          // Á
        case 0xC9: return 0xE9;                          // É
        case 0xCD: return 0xED;                          // Í
        case 0xD3: return 0xF3;                          // Ó
        case 0xD6: case 0xD5: case 0xF5: return 0xF6;    // Ö Ő ő
        case 0xDA: return 0xFA;                          // Ú
        case 0xDC: case 0xDB: case 0xFB: return 0xFC;    // Ü Ű ű
        default: return c;
    }
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The width is counted in UTF-8 characters, not bytes, so accented names pad to the same column;
// text already at or past the width gets no padding.
std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t length = table::Utf8Length(text);
    return std::string(text) + Blanks(length < width ? width - length : 0);
}

std::string PadLeft(std::string_view text, std::size_t width) {
    const std::size_t length = table::Utf8Length(text);
    return Blanks(length < width ? width - length : 0) + std::string(text);
}

std::string SyntaxNumber(double value) { return table::FourDecimalText(value, '.'); }

// A limit of a missing range, its open end as LO or HI.
std::string RangeLimit(double value) {
    // An infinite end becomes the open keyword; a finite one uses the four-decimal text with '.'.
    if (std::isinf(value)) return value < 0 ? "LO" : "HI";
    return SyntaxNumber(value);
}

// A limit of a recoded interval: a whole number as such, else with 10 decimals.
std::string IntervalLimit(double value) {
    char buffer[64];
    // A value within 1e-8 of a whole number prints truncated: 2.000000001 gives "2", and 2.5 gives
    // "2.5000000000".
    if (std::fabs(value - std::trunc(value)) < 1e-8) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10f", value);
    }
    return buffer;
}

std::string SerialName(int serial) {
    char buffer[16];
    // Five digits, so 12 gives "Var00012", exactly kNameWidth characters.
    std::snprintf(buffer, sizeof buffer, "Var%05d", serial);
    return buffer;
}

// A range that holds no number: both ends beyond the same end of the doubles.
bool HoldsNoNumber(double low, double high) { return low == HUGE_VAL || high == -HUGE_VAL; }

std::string MissingValuesText(const SpssVariable& variable) {
    const std::array<double, 3>& v = variable.MissingValues;
    if (variable.MissingKind == table::MissingRange || variable.MissingKind == table::MissingRangePlusCode) {
        const bool code = variable.MissingKind == table::MissingRangePlusCode;
        // A range holding no number drops out, leaving only the extra code, or nothing without
        // one.
        if (HoldsNoNumber(v[0], v[1])) return code ? SyntaxNumber(v[2]) : std::string();
        std::string text = RangeLimit(v[0]) + " thru " + RangeLimit(v[1]);
        if (code) text += " " + SyntaxNumber(v[2]);
        return text;
    }
    std::string text;
    // For the other kinds, MissingKind is used as the count of discrete values taken from the
    // front of Values.
    for (int i = 0; i < variable.MissingKind; ++i) text += (i > 0 ? " " : "") + SyntaxNumber(v[static_cast<std::size_t>(i)]);
    return text;
}

bool HasMissingValues(const SpssVariable& variable) {
    // Only numeric variables whose kind lies from 1 to MissingRangePlusCode and whose text is not
    // empty get an entry.
    return variable.Field.Numeric && variable.MissingKind >= 1 &&
           variable.MissingKind <= table::MissingRangePlusCode && !MissingValuesText(variable).empty();
}

bool IsRecoded(const SpssVariable& variable) { return !variable.RecodedName.empty(); }

bool HasValueLabels(const SpssVariable& variable) {
    return !variable.Labels.empty() && variable.Groups != table::GroupKind::None;
}

class SyntaxWriter {
public:
    explicit SyntaxWriter(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options)
        : variables_(variables), options_(options) {}

    // The commands follow the order the reader needs. The data definition comes first, then labels
    // and missing values. RECODE creates each Var name before VALUE LABELS and VARIABLE LABELS
    // refer to it.
    std::string Text() {
        text_ = kByteOrderMark;
        if (options_.DecimalComma) Line("SET DECIMAL=COMMA.");
        DataList();
        VariableLabels();
        MissingValues();
        Recodes();
        ValueLabels();
        RecodedLabels();
        FrequenciesCommand();
        return std::move(text_);
    }

private:
    void Line(std::string_view line) {
        text_ += line;
        text_ += kLineEnd;
    }

    // A variable name never begins a line: a reader may take a line's first word for a command
    // (COMMENT, DOCUMENT and DEFINE run on over the lines that follow). Each variable's columns
    // and format start a line, followed by the next variable's name.
    void DataList() {
        // Each Line writes the previous variable's columns and format together with the next
        // variable's name. For example, the header line ends "/ AGE", the next line is "      1-3
        // (F,0) SEX", and the last is "       4 (A).".
        std::string line = "DATA LIST FILE " + SyntaxString(options_.DataFile) + " ENCODING='UTF8'/";
        for (const SpssVariable& variable : variables_) {
            Line(line + " " + variable.Name);
            const SpssField& field = variable.Field;
            // A one-column field is written as its start padded to 8; a wider one as start-end,
            // the start padded to 7, so the formats line up.
            line = field.Width == 1 ? PadLeft(std::to_string(field.Start), 8)
                                    : PadLeft(std::to_string(field.Start), 7) + "-" + std::to_string(field.End());
            line += field.Numeric ? " (F," + std::to_string(field.Decimals) + ")" : " (A)";
        }
        // With no variables, the header line is written as it stands, without a period.
        Line(variables_.empty() ? line : line + ".");
    }

    // A command whose entries each begin with a variable name: the first entry follows the
    // command's name, each later one begins its line with "/", so that no name begins a line. A
    // command without entries is left out: the reader refuses it.
    void Entries(std::string_view command, const std::vector<std::string>& entries) {
        // Two entries give "VARIABLE LABELS A   'x'" and then "  /B   'y'."; only the last line
        // carries the period.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Line((i == 0 ? std::string(command) + " " : std::string("  /")) + entries[i] +
                 (i + 1 == entries.size() ? "." : ""));
        }
    }

    void VariableLabels() {
        std::vector<std::string> entries;
        for (const SpssVariable& variable : variables_) {
            if (!variable.Label.empty())
                entries.push_back(PadRight(variable.Name, kNameWidth) + "   " + SyntaxString(variable.Label));
        }
        Entries("VARIABLE LABELS", entries);
    }

    void MissingValues() {
        std::vector<std::string> entries;
        for (const SpssVariable& variable : variables_) {
            if (HasMissingValues(variable)) entries.push_back(variable.Name + " (" + MissingValuesText(variable) + ")");
        }
        Entries("MISSING VALUES", entries);
    }

    void Recodes() {
        for (const SpssVariable& variable : variables_) {
            if (!IsRecoded(variable)) continue;
            // Interval k, counted from 0, becomes code k+1. The labels' order thus fixes the codes
            // that ValueLabels writes for the recoded name. Each RECODE is followed by EXECUTE.
            Line("RECODE " + variable.Name);
            for (std::size_t k = 0; k < variable.Labels.size(); ++k) {
                const table::LabelEntry& interval = variable.Labels[k];
                Line("      (" + IntervalLimit(interval.Low) + " thru " + IntervalLimit(interval.High) + " =" +
                     std::to_string(k + 1) + ")");
            }
            Line("      INTO   " + variable.RecodedName + ".");
            Line("EXECUTE.");
        }
    }

    // A block per variable: its name, then a line per label.
    void ValueLabels() {
        std::vector<std::string> entries;
        for (const SpssVariable& variable : variables_) {
            if (!HasValueLabels(variable)) continue;
            const bool intervals = variable.Groups == table::GroupKind::Intervals;
            // Interval labels go to the recoded variable under codes 1 to n; other labels go to
            // the variable itself at each label's Low value. Each entry spans several lines, its
            // labels right-aligned in 25 columns.
            std::string& block = entries.emplace_back(PadRight(intervals ? variable.RecodedName : variable.Name, kNameWidth));
            for (std::size_t k = 0; k < variable.Labels.size(); ++k) {
                const table::LabelEntry& entry = variable.Labels[k];
                const std::string value = intervals ? std::to_string(k + 1) : SyntaxNumber(entry.Low);
                block += std::string(kLineEnd) + PadLeft(value, 25) + "    " + SyntaxString(entry.Name);
            }
        }
        Entries("VALUE LABELS", entries);
    }

    void RecodedLabels() {
        std::vector<std::string> entries;
        for (const SpssVariable& variable : variables_) {
            if (!IsRecoded(variable)) continue;
            const std::string& name = variable.Name;
            // The label of each recoded variable names the variable it was made from, in the
            // interface language.
            const std::string label = options_.English ? "Coded " + name + ": Created from intervals of variable " + name
                                                       : "Kódolt " + name + ": Készült " +
                                                             table::HunArticleName(name, 'a') +
                                                             " változó övezetei alapján";
            entries.push_back(variable.RecodedName + "   " + SyntaxString(label));
        }
        Entries("VARIABLE LABELS", entries);
    }

    void FrequenciesCommand() {
        if (variables_.empty()) return;
        // FREQUENCIES names the first variable that has a recoding, or the first variable when
        // none has one.
        auto recoded = std::find_if(variables_.begin(), variables_.end(), IsRecoded);
        const SpssVariable& named = recoded != variables_.end() ? *recoded : variables_.front();
        Line("FREQUENCIES /VARIABLES=" + named.Name + ".");
    }

    // These are references, so a SyntaxWriter must not outlive its arguments; SpssSyntaxText uses
    // it only as a temporary.
    const std::vector<SpssVariable>& variables_;
    const SpssSyntaxOptions& options_;
    std::string text_;
};

}  // namespace

// Examples: "age" gives "AGE", "and" gives "AND_", "1st" gives "V1ST", and "averylongname" gives
// "AVERYLON". The reserved-word check and the "V" prefix come before the cut to 8 bytes.
std::string SpssExportName(std::string_view shortName) {
    std::string name = io::Utf8ToCp1250(shortName);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (IsReservedWord(name)) name += '_';
    if (name.empty() || !NameMayStartWith(static_cast<unsigned char>(name.front()))) name = "V" + name;
    name.resize(std::min(name.size(), kNameWidth));
    // A final '.' becomes '_', checked after the cut so that a dot brought to the end by the cut
    // is caught too.
    if (name.back() == '.') name.back() = '_';
    for (std::size_t i = 1; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // From the second character on, any byte a name may not hold becomes '_', and the listed
        // accented capitals are mapped by LatinLowerAccent.
        name[i] = static_cast<char>(NameMayHold(c) ? LatinLowerAccent(c) : '_');
    }
    return io::Cp1250ToUtf8(name);
}

bool ExportNames::Taken(std::string_view name) const { return keys_.contains(NameKey(name)); }

// The stem is cut before numbering. "AGE" has no trailing digits, keeps 5 bytes and tries "AGE0",
// "AGE1" and so on. "VAR12" has trailing digits from index 3 and keeps max(3, 4) = 4 bytes, trying
// "VAR10", "VAR11" and so on. The stem shrinks as the suffix grows, so the result stays within 8
// bytes.
std::string ExportNames::UniqueExportName(std::string_view name) {
    std::string unique(name);
    if (Taken(unique)) {
        std::string stem = io::Utf8ToCp1250(name);
        const std::size_t digits = stem.find_last_not_of("0123456789") + 1;
        const std::size_t kept = digits < stem.size() ? std::max(digits, std::min<std::size_t>(stem.size(), 4)) : 5;
        stem.resize(std::min(stem.size(), kept));
        for (long number = 0; Taken(unique); ++number) {
            const std::string suffix = std::to_string(number);
            unique = io::Cp1250ToUtf8(stem.substr(0, kNameWidth - std::min(suffix.size(), kNameWidth - 1))) + suffix;
        }
    }
    // Every name returned is recorded, whether or not it was changed, so later calls and Taken see
    // it.
    keys_.insert(NameKey(unique));
    return unique;
}

// Quotes are doubled and line breaks become blanks, so the string stays on one line: it's becomes
// 'it''s'.
std::string SyntaxString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "''";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    return out + "'";
}

std::string SpssCellText(bool numeric, std::string_view cell, char decimalSep) {
    if (!numeric) {
        std::string room;
        return std::string(SpssExportCells::Text(cell, room));
    }
    const std::optional<double> number = table::ReadCellNumber(cell, decimalSep);
    // A numeric cell that does not read as a number gives empty text, which leaves its field
    // blank.
    if (!number) return {};
    char buffer[SpssExportCells::kNumberRoom];
    return std::string(SpssExportCells::Number(*number, decimalSep, buffer));
}

// Length counts bytes. Separator is set only when the decimal separator is present, at its index:
// "-12.5" with '.' gives length 5, negative, and separator 3.
SpssCellShape ShapeOfText(std::string_view text, bool numeric, char decimalSep) {
    SpssCellShape shape;
    shape.Length = static_cast<int>(text.size());
    if (!numeric || text.empty()) return shape;
    shape.Exponent = text.find('E') != std::string_view::npos;
    shape.Negative = text.front() == '-';
    const std::size_t separator = text.find(decimalSep);
    if (separator != std::string_view::npos) shape.Separator = static_cast<int>(separator);
    return shape;
}

namespace {

// A plain decimal reads as a double whose shortest text is the decimal itself without its
// trailing zeros: the decimal made so, with the separator given, is the one Number writes.
void MakeShortest(ui::PlainDecimal& decimal, char decimalSep) {
    // 12.500, stored as digits 12500 with 3 places, becomes 125 with 1 place. A zero loses its
    // minus sign.
    while (decimal.Places > 0 && decimal.Digits % 10 == 0) {
        decimal.Digits /= 10;
        --decimal.Places;
    }
    decimal.Negative = decimal.Negative && decimal.Digits != 0;
    decimal.Comma = decimalSep == ',';
}

// The cell of a stored decimal, made in place: copies of small structs written a field at a
// time would wait for their fields' stores.
SpssCell DecimalCell(const std::optional<ui::PlainDecimal>& stored, char decimalSep) {
    SpssCell cell{stored, {}, {}};
    ui::PlainDecimal& decimal = *cell.Decimal;
    MakeShortest(decimal, decimalSep);
    SpssCellShape& shape = cell.Shape;
    shape.Length = static_cast<int>(ui::PlainDecimalLength(decimal));
    shape.Negative = decimal.Negative;
    // The separator's index is the length less the places and the separator itself: "-12.5" has
    // length 5 and 1 place, giving 3.
    if (decimal.Places > 0) shape.Separator = shape.Length - decimal.Places - 1;
    return cell;
}

}  // namespace

// A numeric cell prefers the grid's stored number and parses the cell text only when there is
// none. The returned text views this object's buffers or the cell, and the next call may overwrite
// it.
SpssCell SpssExportCells::Undecimal(const ui::GridStore& data, std::size_t col, std::size_t row, bool numeric,
                                    char decimalSep) {
    std::string_view text;
    if (numeric) {
        std::optional<double> number = data.StoredNumber(col, row);
        if (!number) {
            cell_ = data.Get(col, row);
            number = table::ReadCellNumber(cell_, decimalSep);
        }
        if (number) text = Number(*number, decimalSep, number_);
    } else {
        cell_ = data.Get(col, row);
        text = Text(cell_, text_);
    }
    return {std::nullopt, text, ShapeOfText(text, numeric, decimalSep)};
}

template <typename Take>
void SpssExportCells::ForEachCell(const ui::GridStore& data, std::size_t col, std::size_t first, std::size_t end,
                                  bool numeric, char decimalSep, Take take) {
    // Cells are fetched kBatch at a time. Numeric columns ask the grid for stored decimals in one
    // call, and cells holding one take the DecimalCell path; all others go through Undecimal. take
    // receives a temporary and must not keep it.
    for (std::size_t from = first; from < end; from += kBatch) {
        const std::size_t count = std::min(kBatch, end - from);
        if (numeric) {
            data.StoredDecimals(col, from, count, decimals_.data());
        } else {
            // decimals_ is reused from batch to batch, so text columns must clear it explicitly.
            std::fill_n(decimals_.begin(), count, std::nullopt);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (decimals_[i]) {
                take(DecimalCell(decimals_[i], decimalSep));
            } else {
                take(Undecimal(data, col, from + i, numeric, decimalSep));
            }
        }
    }
}

std::string_view SpssExportCells::Text(std::string_view cell, std::string& room) {
    constexpr std::string_view kBreaks = "\r\n\t";
    // A cell without CR, LF or tab is returned as it is. Otherwise a copy in room has each of them
    // replaced by a blank, which keeps the record on one line with the same byte length.
    if (cell.find_first_of(kBreaks) == std::string_view::npos) return cell;
    room.assign(cell);
    std::replace_if(room.begin(), room.end(), [&](char c) { return kBreaks.find(c) != std::string_view::npos; }, ' ');
    return room;
}

std::string_view SpssExportCells::Number(double number, char decimalSep, char* buffer) {
    // Negative zero compares equal to 0 and is written as "0".
    const double value = number == 0 ? 0.0 : number;  // no "-0"
    const double magnitude = std::fabs(value);
    char* const end = buffer + kNumberRoom;
    // Plain fixed notation applies to 0 and to magnitudes from 1e-16 below 1e16 that need at most
    // 16 decimals: 1234.5 with ',' gives "1234,5". Anything else, such as 1.5e-16, falls through
    // to E notation.
    if (magnitude == 0 || (magnitude >= 1e-16 && magnitude < 1e16)) {
        const std::to_chars_result written = std::to_chars(buffer, end, value, std::chars_format::fixed);
        const std::string_view plain(buffer, static_cast<std::size_t>(written.ptr - buffer));
        const std::size_t point = plain.find('.');
        if (point == std::string_view::npos || plain.size() - point - 1 <= static_cast<std::size_t>(kMaxDecimals)) {
            if (point != std::string_view::npos) buffer[point] = decimalSep;
            return plain;
        }
    }
    // "E" notation with a separator in the mantissa, which no reader takes for implied decimals.
    char* stop = std::to_chars(buffer, end - 2, value, std::chars_format::scientific).ptr;
    char* const exponent = std::find(buffer, stop, 'e');
    *exponent = 'E';
    char* const point = std::find(buffer, exponent, '.');
    // A mantissa without a point gets the separator and a 0 inserted: 1e20 is written "1e+20" and
    // becomes "1,0E+20".
    if (point == exponent) {
        std::memmove(exponent + 2, exponent, static_cast<std::size_t>(stop - exponent));
        exponent[0] = decimalSep;
        exponent[1] = '0';
        stop += 2;
    } else {
        *point = decimalSep;
    }
    return {buffer, static_cast<std::size_t>(stop - buffer)};
}

void WidenField(SpssField& field, std::string_view text, char decimalSep) {
    WidenField(field, ShapeOfText(text, field.Numeric, decimalSep));
}

// Separate maxima are kept: the longest E-form text, the integer part (its '-' included, since
// Separator counts it) and the decimals. For example, "-12.5" makes IntegerWidth at least 3 and
// Decimals at least 1, and marks the field Signed.
void WidenField(SpssField& field, const SpssCellShape& shape) {
    const int length = shape.Length;
    field.Width = std::max(field.Width, length);
    if (!field.Numeric || length == 0) return;
    if (shape.Exponent) {
        field.ExponentWidth = std::max(field.ExponentWidth, length);
        return;
    }
    if (shape.Negative) field.Signed = true;
    // A whole number puts its full length, sign included, into IntegerWidth.
    if (shape.Separator < 0) {
        field.IntegerWidth = std::max(field.IntegerWidth, length);
        return;
    }
    field.IntegerWidth = std::max(field.IntegerWidth, shape.Separator);
    field.Decimals = std::max(field.Decimals, length - shape.Separator - 1);
}

void SettleWidth(SpssField& field) {
    if (field.Numeric && field.Decimals > 0) {
        // Only numeric fields with decimals are recomputed. For IntegerWidth 3, 1 decimal and
        // Signed, the width is 3+1+1+1 = 6, unless some E-form text was longer.
        field.Width = std::max(field.IntegerWidth + field.Decimals + (field.Signed ? 1 : 0) + 1, field.ExponentWidth);
    }
}

namespace {

// Where a cell's text goes in its field: after Lead blanks, followed by the decimal separator
// when Separator (a whole number of a variable with decimals); blanks fill the rest.
struct FieldPlace {
    std::size_t Lead = 0;
    bool Separator = false;
    std::size_t Used(const SpssCell& cell) const {
        return Lead + static_cast<std::size_t>(cell.Shape.Length) + (Separator ? 1 : 0);
    }
};

// Text fields and empty cells start at the field's first byte. With decimals, a whole number
// starts at the first byte and is followed by the separator. A decimal is right-aligned on its
// separator within IntegerWidth plus the sign: "-12.5" in a signed field of IntegerWidth 3 gets 1
// blank ahead. Other numeric cells are right-aligned in the whole width.
FieldPlace PlaceOf(const SpssField& field, const SpssCellShape& shape) {
    auto room = [](std::size_t used, int width) {
        return used < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - used : 0;
    };
    if (shape.Length == 0 || !field.Numeric) return {};
    if (field.Decimals > 0 && !shape.Exponent) {
        if (shape.Separator < 0) return {0, true};
        return {room(static_cast<std::size_t>(shape.Separator), field.IntegerWidth + (field.Signed ? 1 : 0)), false};
    }
    return {room(static_cast<std::size_t>(shape.Length), field.Width), false};
}

// Writes the cell at its place into field, whose bytes are blanks.
void PutField(char* field, const FieldPlace& place, const SpssCell& cell, char decimalSep) {
    char* const text = field + place.Lead;
    if (cell.Decimal) {
        // Stored decimals are written by WritePlainDecimal and all others copied from their text;
        // the blanks already there provide the padding.
        ui::WritePlainDecimal(*cell.Decimal, text);
    } else if (!cell.Text.empty()) {
        std::memcpy(text, cell.Text.data(), cell.Text.size());
    }
    if (place.Separator) text[cell.Shape.Length] = decimalSep;
}

}  // namespace

void AppendField(std::string& line, const SpssField& field, std::string_view text, char decimalSep) {
    const SpssCell cell{std::nullopt, text, ShapeOfText(text, field.Numeric, decimalSep)};
    const FieldPlace place = PlaceOf(field, cell.Shape);
    const std::size_t start = line.size();
    // Exactly max(used, width) bytes are appended, so a text wider than its field is written whole
    // rather than cut.
    line.append(std::max(place.Used(cell), static_cast<std::size_t>(field.Width)), ' ');
    PutField(line.data() + start, place, cell, decimalSep);
}

SpssExportTable SpssExportVariables(const ui::GridStore& data, const ui::GridStore& vars, char decimalSep) {
    // The fields' widths, each variable's cells read by one of the workers.
    const std::size_t count = vars.RowCount() > 0 ? vars.RowCount() - 1 : 0;
    std::vector<SpssField> fields(count);
    std::vector<SpssExportCells> cells(io::WorkerCount());
    io::RunInOrder(
        count,
        [&](std::size_t index, std::size_t worker) {
            // Measured apart from the fields the other workers measure, which share its cache lines.
            SpssField field;
            // Variable i is row i of vars and column i of data; a variable without a data column
            // keeps an unmeasured field.
            const std::size_t col = index + 1;
            field.Numeric = vars.Get(table::VarType, col).starts_with("num");
            if (col < data.ColCount()) {
                cells[worker].ForEachCell(data, col, 1, data.RowCount(), field.Numeric, decimalSep,
                                          [&](const SpssCell& cell) { WidenField(field, cell.Shape); });
            }
            fields[index] = field;
        },
        [](std::size_t) {});
    SpssExportTable table;
    ExportNames names;
    // Fields are laid end to end from column 1 in table order: widths 3 and 6 give starts 1 and 4.
    int start = 1;
    for (std::size_t i = 1; i < vars.RowCount(); ++i) {
        SpssVariable variable;
        variable.ShortName = std::string(vars.Get(table::VarShortName, i));
        const std::string safe = SpssExportName(variable.ShortName);
        variable.Name = names.UniqueExportName(safe);
        // Only changes made for distinctness are reported: "age" becoming "AGE" through
        // SpssExportName is not listed.
        if (variable.Name != safe) table.Renamed.emplace_back(variable.ShortName, variable.Name);
        variable.Label = std::string(vars.Get(table::VarLongName, i));
        SpssField& field = variable.Field;
        field = fields[i - 1];
        SettleWidth(field);
        field.Start = start;
        start += field.Width;
        const table::MissingSpec missing = table::ParseMissingSpec(vars.Get(table::VarMissing, i), decimalSep);
        variable.MissingKind = missing.Kind;
        variable.MissingValues = missing.Values;
        variable.Groups = table::GroupTypeOf(vars.Get(table::VarGroupKind, i));
        if (variable.Groups != table::GroupKind::None) {
            table::LabelParse parsed = table::ParseLabelText(vars.Get(table::VarLabels, i),
                                                             variable.Groups == table::GroupKind::Intervals, decimalSep);
            // Labels are parsed only for grouped variables, and each label name is cut to
            // kValueLabelLength UTF-8 characters.
            for (table::LabelEntry& entry : parsed.Entries) entry.Name = table::Utf8Prefix(entry.Name, kValueLabelLength);
            variable.Labels = std::move(parsed.Entries);
        }
        table.Variables.push_back(std::move(variable));
    }
    // Var<nnnnn>: the serials go on from 1, or from the number of the first free name of the
    // series Var0, Var1, ... when "Var" and "Var0" to "Var9" are all names of the table; a
    // serial whose name is taken is passed over.
    int serial = 1;
    if (names.Taken("Var")) {
        int free = 0;
        while (free < 100 && names.Taken("Var" + std::to_string(free))) ++free;
        // With "Var" and Var0 to Var11 all taken, free reaches 12 and the serials start at 12,
        // giving Var00012. With only Var0 to Var3 taken they start at 1.
        if (free > 9 && free < 100) serial = free;
    }
    for (SpssVariable& variable : table.Variables) {
        if (variable.Groups != table::GroupKind::Intervals || variable.Labels.empty()) continue;
        while (names.Taken(SerialName(serial))) ++serial;
        // Only interval variables that have labels get a serial; UniqueExportName records each
        // one, so later serials skip it.
        variable.RecodedName = names.UniqueExportName(SerialName(serial++));
    }
    return table;
}

namespace {

// The bytes of one record of the data file, its line end included.
std::size_t RecordSize(const std::vector<SpssVariable>& variables) {
    return (variables.empty() ? 0 : static_cast<std::size_t>(variables.back().Field.End())) + kLineEnd.size();
}

}  // namespace

void AppendSpssRecords(std::string& bytes, const ui::GridStore& data, std::size_t first, std::size_t end,
                       const std::vector<SpssVariable>& variables, char decimalSep, SpssExportCells& cells) {
    // An empty row range appends nothing.
    if (end <= first) return;
    const std::size_t recordSize = RecordSize(variables);
    const std::size_t start = bytes.size();
    // All records are pre-filled with blanks and get their line ends first, so each field then
    // writes only its text.
    bytes.append((end - first) * recordSize, ' ');
    char* const records = bytes.data() + start;
    for (char* lineEnd = records + recordSize - kLineEnd.size(); lineEnd < records + bytes.size() - start;
         lineEnd += recordSize) {
        std::memcpy(lineEnd, kLineEnd.data(), kLineEnd.size());
    }
    // Variable by variable, each field at its column of every record.
    for (std::size_t j = 0; j < variables.size(); ++j) {
        const SpssField& field = variables[j].Field;
        // The pointer steps one record per cell, so each variable fills its own columns down the
        // whole block; variable j is read from data column j+1.
        char* at = records + field.Start - 1;  // columns count from 1
        cells.ForEachCell(data, j + 1, first, end, field.Numeric, decimalSep, [&](const SpssCell& cell) {
            const FieldPlace place = PlaceOf(field, cell.Shape);
            // The fields were measured by these very cells.
            assert(place.Used(cell) <= static_cast<std::size_t>(field.Width));
            PutField(at, place, cell, decimalSep);
            at += recordSize;
        });
    }
}

// The writer is a temporary, so the references it holds cannot outlive the arguments.
std::string SpssSyntaxText(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options) {
    return SyntaxWriter(variables, options).Text();
}

}  // namespace tesmora::datamgmt
