#include "datamgmt/PortableFile.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "datamgmt/SpssDates.hpp"
#include "io/TextCodec.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/MissingSpec.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::datamgmt {

namespace {

constexpr std::size_t kLineLength = 80;
constexpr std::string_view kSplash = "ASCII SPSS PORT FILE";
// The five splash strings and the character table before the tag.
constexpr std::size_t kHeaderLength = 200 + 256;
constexpr std::string_view kTag = "SPSSPORT";
// The longest number field and string the format writes; anything longer is damage.
constexpr std::size_t kFieldLength = 200;
constexpr std::int64_t kStringLength = 32767;
constexpr std::size_t kNameLength = 8;
constexpr std::int64_t kProgressStep = 1000;

int Base30Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'T') return c - 'A' + 10;
    return -1;
}

// The value of a number field; nothing when it is not one. A value at or beyond the largest
// double is an infinity: the format's "highest" and "lowest", which writers put a hair beyond
// the largest double.
std::optional<double> PorNumber(std::string_view field) {
    std::size_t i = 0;
    const bool negative = i < field.size() && field[i] == '-';
    if (negative) ++i;
    // Up to 12 base-30 digits are exact in the mantissa; digits beyond them only scale it.
    constexpr std::uint64_t kMantissaRoom = std::numeric_limits<std::uint64_t>::max() / 30 - 30;
    std::uint64_t mantissa = 0;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    int digit = 0;
    for (; i < field.size() && (digit = Base30Digit(field[i])) >= 0; ++i) {
        anyDigit = true;
        if (mantissa < kMantissaRoom) mantissa = mantissa * 30 + static_cast<std::uint64_t>(digit);
        else ++exponent;
    }
    if (i < field.size() && field[i] == '.') {
        for (++i; i < field.size() && (digit = Base30Digit(field[i])) >= 0; ++i) {
            anyDigit = true;
            if (mantissa < kMantissaRoom) {
                mantissa = mantissa * 30 + static_cast<std::uint64_t>(digit);
                --exponent;
            }
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        const bool down = field[i] == '-';
        // Far beyond any finite double either way, and no overflow.
        constexpr std::int64_t kExponentCap = 100000;
        std::int64_t power = 0;
        bool anyExponentDigit = false;
        for (++i; i < field.size() && (digit = Base30Digit(field[i])) >= 0; ++i) {
            anyExponentDigit = true;
            power = std::min(power * 30 + digit, kExponentCap);
        }
        if (!anyExponentDigit) return std::nullopt;
        exponent += down ? -power : power;
    }
    if (i != field.size()) return std::nullopt;
    long double value = static_cast<long double>(mantissa);
    if (mantissa != 0 && exponent != 0) value *= std::pow(30.0L, static_cast<long double>(exponent));
    auto result = static_cast<double>(value);
    if (std::fabs(result) == std::numeric_limits<double>::max()) result = std::numeric_limits<double>::infinity();
    return negative ? -result : result;
}

// A value as a cell or a code holds it: "highest" and "lowest" as the largest doubles.
double CellValue(double value) {
    return std::clamp(value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

// The text of a number as the readers put numbers into the table: its shortest general form with
// at most 15 significant digits, or all the digits it needs where 15 would round it beyond the
// largest double.
std::string NumberText(double value, char decimalSep) {
    if (value == 0) return "0";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    double check = 0;
    if (std::from_chars(buffer, result.ptr, check).ec != std::errc()) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    std::string text(buffer, result.ptr);
    std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = decimalSep;
    return text;
}

// A finite number as its cell reads back, rounded as NumberText writes it; missing codes take
// this value, so that they meet the cells of their value.
double AsItsCellReads(double value) {
    const std::string text = NumberText(value, '.');
    double read = value;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// Recent SPSS versions write the format types of dates and times raised by this much.
constexpr std::int64_t kShiftedFormatTypes = 82;

// Published format type codes of dates and times; a type the reader does not know reads as a
// number.
std::optional<SpssDateKind> DateKindOfFormat(std::int64_t printType) {
    if (printType > kShiftedFormatTypes) printType -= kShiftedFormatTypes;
    switch (printType) {
        case 20: case 23: case 24: case 28: case 29: case 30: case 38: case 39: return SpssDateKind::Date;
        case 22: return SpssDateKind::DateTime;
        case 21: case 25: return SpssDateKind::Time;
        default: return std::nullopt;
    }
}

// The characters of the file as the format defines them: line ends are no characters, and a
// line shorter than 80 characters reads as padded with blanks to 80.
class PorCursor {
public:
    explicit PorCursor(std::string_view bytes) : bytes_(bytes) {}

    // The next character, -1 at the end of the file.
    int Peek() {
        while (pos_ < bytes_.size()) {
            const char c = bytes_[pos_];
            if (c != '\r' && c != '\n') return static_cast<unsigned char>(c);
            if (column_ < kLineLength) return ' ';
            pos_ += c == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n' ? 2 : 1;
            column_ = 0;
        }
        return -1;
    }
    // Moves past the character Peek gave.
    void Skip() {
        if (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
        ++column_;
    }
    int Get() {
        const int c = Peek();
        if (c >= 0) Skip();
        return c;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t column_ = 0;
};

enum class Field { Value, Missing, End, Bad };

struct PorVariable {
    std::string Name;  // as in the file
    std::string Label;
    std::int64_t Width = 0;  // 0 for a numeric variable
    std::optional<SpssDateKind> DateKind;  // of a numeric variable with a date or time format
    int Decimals = 0;  // of the print format
    // User-missing values as the file gives them: the first codes (enough to tell that there were
    // more than the table keeps) and the range.
    std::vector<double> Codes;
    bool HasMissing = false;
    enum class Range { None, Closed, LowThru, ThruHigh } RangeKind = Range::None;
    double Low = 0.0;
    double High = 0.0;
    std::string LabelText;  // column 4
    bool Labelled = false;

    bool TableNumeric() const { return Width == 0 && !DateKind; }
};

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// In a label "/" and ";", which end the entries of a label text, become ",".
std::string LabelEntryText(std::string_view label) {
    std::string out(label);
    std::replace(out.begin(), out.end(), '/', ',');
    std::replace(out.begin(), out.end(), ';', ',');
    return out;
}

// The bytes a UTF-8 character has by its first byte; 0 for a byte no character starts with.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Writers cut a text at this many bytes, sometimes inside a character.
constexpr std::size_t kCutLength = 255;

// The length of a text without the character cut short that ends it.
std::size_t LengthBeforeCutCharacter(std::string_view text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if (IsContinuationByte(c)) continue;
        return Utf8SequenceLength(c) > back ? size - back : size;
    }
    return size;
}

// Whether the file's text may be UTF-8: line ends aside (they may split a character), all of it is,
// but for characters cut short at the end of a text, which an ASCII byte follows. Whether each text
// is UTF-8 but for such an end is known only when the texts are read.
bool MayBeUtf8Text(std::string_view bytes) {
    if (io::IsValidUtf8(bytes)) return true;
    std::string joined;
    joined.reserve(bytes.size());
    for (char c : bytes) {
        if (c != '\r' && c != '\n') joined += c;
    }
    for (std::size_t i = 0; i < joined.size();) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(joined[i]));
        if (length == 0) return false;
        std::size_t next = i + 1;
        while (next < i + length && next < joined.size() && IsContinuationByte(static_cast<unsigned char>(joined[next]))) {
            ++next;
        }
        const bool cut = next < i + length;
        if (cut && next < joined.size() && static_cast<unsigned char>(joined[next]) >= 0x80) return false;
        i = next;
    }
    return true;
}

class PorReader {
public:
    PorReader(std::string_view bytes, const PorOptions& options, const PorProgress& progress, bool utf8)
        : bytes_(bytes), cursor_(bytes), options_(options), progress_(progress), utf8_(utf8) {}

    // Whether a text of a file read as UTF-8 was no UTF-8; the file is then Windows-1250, and the
    // reading stopped at that text.
    bool MetOtherThanUtf8() const { return otherThanUtf8_; }

    PorImport Read() {
        if (ReadHeader() && ReadIdentification() && ReadVariables() && ReadLabelRecords()) {
            BuildDictionary();
            ReadCases();
        }
        if (result_.FailedStep != PorRead) result_.Model = {};
        return std::move(result_);
    }

private:
    bool Fail(int step) {
        result_.FailedStep = step;
        return false;
    }

    // A number field: leading blanks, then "*" and one character for the system-missing value,
    // or the text up to "/". End when the data end ("Z" or the end of the file) where it starts.
    Field PorNextField(std::string& field) {
        while (cursor_.Peek() == ' ') cursor_.Skip();
        int c = cursor_.Peek();
        if (c < 0 || c == 'Z') return Field::End;
        if (c == '*') {
            cursor_.Skip();
            return cursor_.Get() < 0 ? Field::Bad : Field::Missing;
        }
        field.clear();
        while ((c = cursor_.Get()) != '/') {
            if (c < 0 || field.size() == kFieldLength) return Field::Bad;
            field += static_cast<char>(c);
        }
        return Field::Value;
    }

    std::optional<double> ReadNumber() {
        return PorNextField(field_) == Field::Value ? PorNumber(field_) : std::nullopt;
    }

    static std::optional<std::int64_t> WholeNumber(std::optional<double> value, std::int64_t low, std::int64_t high) {
        if (!value || *value != std::floor(*value) || *value < static_cast<double>(low) ||
            *value > static_cast<double>(high)) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*value);
    }

    std::optional<std::int64_t> ReadInteger(std::int64_t low, std::int64_t high) {
        return WholeNumber(ReadNumber(), low, high);
    }

    bool ReadCharacters(std::int64_t count, std::string& out) {
        out.clear();
        for (std::int64_t i = 0; i < count; ++i) {
            const int c = cursor_.Get();
            if (c < 0) return false;
            out += static_cast<char>(c);
        }
        return true;
    }

    // A counted string: its length as an integer field, then that many characters.
    bool ReadRawString(std::string& out) {
        std::optional<std::int64_t> length = ReadInteger(0, kStringLength);
        return length && ReadCharacters(*length, out);
    }

    std::optional<std::string> ReadString() {
        if (!ReadRawString(raw_)) return std::nullopt;
        return Decoded(raw_);
    }

    // A text in the file's encoding; a text of a UTF-8 file that the writer cut (one of
    // kCutLength bytes) keeps a character cut short at its end as the replacement character.
    // Nothing when a text of a file read as UTF-8 is not.
    std::optional<std::string> Decoded(const std::string& raw) {
        if (!utf8_) return io::Cp1250ToUtf8(raw);
        if (io::IsValidUtf8(raw)) return raw;
        if (raw.size() == kCutLength) {
            const std::string_view whole = std::string_view(raw).substr(0, LengthBeforeCutCharacter(raw));
            if (whole.size() < raw.size() && io::IsValidUtf8(whole)) return std::string(whole) + "\xEF\xBF\xBD";
        }
        otherThanUtf8_ = true;
        return std::nullopt;
    }

    bool ReadHeader() {
        const std::string_view firstLine = bytes_.substr(0, bytes_.find_first_of("\r\n"));
        if (firstLine.find(kSplash) == std::string_view::npos) return Fail(PorFirstLine);
        for (std::size_t i = 0; i < kHeaderLength; ++i) {
            if (cursor_.Get() < 0) return Fail(PorHeader);
        }
        for (char c : kTag) {
            if (cursor_.Get() != c) return Fail(PorTag);
        }
        return true;
    }

    // The version, the creation date and time, then the product, author and subproduct texts,
    // the variable count, the precision and the weight variable, up to the first variable record.
    bool ReadIdentification() {
        if (cursor_.Get() < 0 || !ReadString() || !ReadString()) return Fail(PorIdentification);
        std::optional<std::int64_t> count;
        while (true) {
            const int tag = cursor_.Get();
            switch (tag) {
                case '1': case '2': case '3':
                    if (!ReadString()) return Fail(PorIdentification);
                    break;
                case '4':
                    if (count) return Fail(PorHeaderRecords);
                    count = ReadInteger(0, std::numeric_limits<int>::max());
                    if (!count) return Fail(PorVariableCount);
                    if (*count == 0) return Fail(PorNoVariables);
                    break;
                case '5':
                    if (!ReadInteger(0, std::numeric_limits<int>::max())) return Fail(PorHeaderRecords);
                    break;
                case '6':
                    if (!ReadString()) return Fail(PorHeaderRecords);
                    break;
                case '7':
                    if (!count) return Fail(PorVariableCount);
                    result_.FileVariables = static_cast<int>(*count);
                    return true;
                default:
                    return Fail(count ? PorHeaderRecords : PorIdentification);
            }
        }
    }

    // One record per variable of the count, each "7" with the width, the name, the print and
    // the write format, and after it its missing values ("8" a code, "9" LO THRU x, "A" x THRU
    // HI, "B" a range) and its label ("C"). The tag of the first record has been read.
    bool ReadVariables() {
        for (int j = 0; j < result_.FileVariables; ++j) {
            if (j > 0 && tag_ != '7') return Fail(PorVariableRecord);
            if (!PorReadVariableRecord()) return Fail(PorVariableRecord);
        }
        return true;
    }

    bool PorReadVariableRecord() {
        PorVariable variable;
        std::optional<std::int64_t> width = ReadInteger(0, kStringLength);
        std::optional<std::string> name = width ? ReadString() : std::nullopt;
        if (!name || raw_.empty() || raw_.size() > kNameLength) return false;
        variable.Width = *width;
        variable.Name = std::move(*name);
        std::array<std::int64_t, 6> format{};
        for (std::int64_t& part : format) {
            std::optional<std::int64_t> value = ReadInteger(0, std::numeric_limits<int>::max());
            if (!value) return false;
            part = *value;
        }
        if (variable.Width == 0) {
            variable.DateKind = DateKindOfFormat(format[0]);
            variable.Decimals = static_cast<int>(std::min<std::int64_t>(format[2], 6));
        }
        constexpr std::size_t kCodesKept = 4;
        while (true) {
            tag_ = cursor_.Get();
            variable.HasMissing = variable.HasMissing || tag_ == '8' || tag_ == '9' || tag_ == 'A' || tag_ == 'B';
            if (tag_ == '8') {
                std::optional<double> code = ReadMissingValue(variable);
                if (!code) return false;
                if (!std::isnan(*code) && variable.Codes.size() < kCodesKept) variable.Codes.push_back(*code);
            } else if (tag_ == '9' || tag_ == 'A') {
                std::optional<double> end = ReadMissingValue(variable);
                if (!end) return false;
                variable.RangeKind = tag_ == '9' ? PorVariable::Range::LowThru : PorVariable::Range::ThruHigh;
                variable.Low = variable.High = *end;
            } else if (tag_ == 'B') {
                std::optional<double> low = ReadMissingValue(variable);
                std::optional<double> high = low ? ReadMissingValue(variable) : std::nullopt;
                if (!high) return false;
                variable.RangeKind = PorVariable::Range::Closed;
                variable.Low = std::min(*low, *high);
                variable.High = std::max(*low, *high);
            } else if (tag_ == 'C') {
                std::optional<std::string> label = ReadString();
                if (!label) return false;
                variable.Label = std::move(*label);
            } else {
                break;
            }
        }
        variables_.push_back(std::move(variable));
        return true;
    }

    // A missing value of a numeric variable, a finite one as its cells read; a string variable's
    // is read and stands as NaN.
    std::optional<double> ReadMissingValue(const PorVariable& variable) {
        if (variable.Width > 0) {
            if (!ReadRawString(raw_)) return std::nullopt;
            return std::numeric_limits<double>::quiet_NaN();
        }
        const Field field = PorNextField(field_);
        if (field == Field::Missing) return std::numeric_limits<double>::quiet_NaN();
        if (field != Field::Value) return std::nullopt;
        const std::optional<double> value = PorNumber(field_);
        return value && std::isfinite(*value) ? AsItsCellReads(*value) : value;
    }

    // Value labels ("D"), documents ("E"), then the data ("F"). The tag after the last variable
    // record has been read.
    bool ReadLabelRecords() {
        std::unordered_map<std::string, std::size_t> byName;
        for (std::size_t j = variables_.size(); j-- > 0;) byName[variables_[j].Name] = j;
        while (tag_ == 'D' || tag_ == 'E') {
            if (!(tag_ == 'D' ? PorReadValueLabels(byName) : ReadDocuments())) return Fail(PorLabelRecords);
            tag_ = cursor_.Get();
        }
        return tag_ == 'F' || Fail(PorLabelRecords);
    }

    bool PorReadValueLabels(const std::unordered_map<std::string, std::size_t>& byName) {
        std::optional<std::int64_t> count = ReadInteger(1, std::numeric_limits<int>::max());
        if (!count) return false;
        std::vector<std::size_t> listed;
        for (std::int64_t i = 0; i < *count; ++i) {
            std::optional<std::string> name = ReadString();
            if (!name) return false;
            auto found = byName.find(*name);
            if (found == byName.end()) return false;
            listed.push_back(found->second);
        }
        std::optional<std::int64_t> pairs = ReadInteger(0, std::numeric_limits<int>::max());
        if (!pairs) return false;
        // The last variable of the list decides how the values read.
        const bool numeric = variables_[listed.back()].Width == 0;
        std::string text;
        bool cut = false;
        for (std::int64_t i = 0; i < *pairs; ++i) {
            std::optional<std::string> value;
            if (numeric) {
                const Field field = PorNextField(field_);
                if (field == Field::Value) {
                    std::optional<double> number = PorNumber(field_);
                    if (!number) return false;
                    value = NumberText(CellValue(*number), options_.DecimalSep);
                } else if (field != Field::Missing) {
                    return false;
                }
            } else if (!ReadRawString(raw_)) {
                return false;
            }
            std::optional<std::string> label = ReadString();
            if (!label) return false;
            if (!value || i >= PorLabelsPerRecord) continue;
            std::string kept = table::Utf8Prefix(*label, PorLabelLength);
            cut = cut || kept.size() < label->size();
            text += *value + "=" + LabelEntryText(kept) + ";/";
        }
        for (std::size_t j : listed) {
            if (j >= static_cast<std::size_t>(table::MaxVariables)) continue;
            PorVariable& variable = variables_[j];
            if (!numeric || !variable.TableNumeric()) {
                labelLosses_.push_back({j, &PorLabelLosses::StringVariables});
                continue;
            }
            variable.LabelText += text;
            variable.Labelled = true;
            if (cut) labelLosses_.push_back({j, &PorLabelLosses::CutLabels});
            if (*pairs > PorLabelsPerRecord) labelLosses_.push_back({j, &PorLabelLosses::BeyondLimit});
        }
        return true;
    }

    bool ReadDocuments() {
        std::optional<std::int64_t> lines = ReadInteger(0, std::numeric_limits<int>::max());
        if (!lines) return false;
        for (std::int64_t i = 0; i < *lines; ++i) {
            if (!ReadRawString(raw_)) return false;
        }
        return true;
    }

    int LoadedVariables() const { return std::min(result_.FileVariables, table::MaxVariables); }

    // The variable grid and the head of the data grid, from the records.
    void BuildDictionary() {
        const int loaded = LoadedVariables();
        table::TableModel& model = result_.Model;
        model.Vars.SetSize(table::VarColumnCount, static_cast<std::size_t>(loaded) + 1);
        model.Data.SetSize(static_cast<std::size_t>(loaded) + 1, 1);
        result_.TypeMarks.assign(static_cast<std::size_t>(loaded) + 1, 0);
        for (int j = 1; j <= loaded; ++j) {
            const PorVariable& variable = variables_[static_cast<std::size_t>(j - 1)];
            const auto row = static_cast<std::size_t>(j);
            std::string name = variable.Name;
            if (table::Utf8Length(name) > 5) name = table::LowerCaseFrom(name, 2);
            names_.push_back(name);
            model.Data.Set(row, 0, name);
            model.Vars.Set(table::VarNumber, row, std::to_string(j));
            model.Vars.Set(table::VarShortName, row, name);
            model.Vars.Set(table::VarLongName, row, variable.Label);
            const bool numeric = variable.TableNumeric();
            model.Vars.Set(table::VarType, row, numeric ? "num=0_0;" : "string=0;");
            model.Vars.Set(table::VarLabels, row, variable.LabelText);
            model.Vars.Set(table::VarGroupKind, row,
                           table::GroupKindWord(variable.Labelled ? table::GroupKind::Codes : table::GroupKind::None,
                                                options_.English));
            result_.TypeMarks[row] = numeric ? 1 : 2;
        }
        for (const auto& [variable, list] : labelLosses_) AddOnce(result_.LabelLosses.*list, names_[variable]);
    }

    // A value of the variable, as its cell text. End when the data end where it starts.
    Field PorReadNumericValue(PorVariable& variable, std::string& cell) {
        const Field field = PorNextField(field_);
        cell.clear();
        if (field != Field::Value) return field;
        std::optional<double> value = PorNumber(field_);
        if (!value) return Field::Bad;
        std::optional<std::string> date;
        if (variable.DateKind) date = SpssDateText(CellValue(*value), *variable.DateKind, variable.Decimals);
        cell = date ? std::move(*date) : NumberText(CellValue(*value), options_.DecimalSep);
        return field;
    }

    // A counted string, or the system-missing mark, which gives an empty cell as it does for
    // numbers.
    Field PorReadStringValue(std::string& cell) {
        const Field field = PorNextField(field_);
        cell.clear();
        if (field != Field::Value) return field;
        std::optional<std::int64_t> length = WholeNumber(PorNumber(field_), 0, kStringLength);
        if (!length || !ReadCharacters(*length, raw_)) return Field::Bad;
        std::optional<std::string> text = Decoded(raw_);
        if (!text) return Field::Bad;
        // Strings are padded with blanks to their width; the padding is no part of the value.
        const std::size_t end = text->find_last_not_of(' ');
        text->resize(end == std::string::npos ? 0 : end + 1);
        cell = std::move(*text);
        return field;
    }

    void ReadCases() {
        const std::size_t loaded = static_cast<std::size_t>(LoadedVariables());
        ui::GridStore& data = result_.Model.Data;
        std::string cell;
        std::int64_t cases = 0;
        while (true) {
            const bool stored = cases < table::MaxCases;
            const auto row = static_cast<std::size_t>(cases) + 1;
            if (stored && row >= data.RowCount()) {
                data.SetSize(loaded + 1, std::min<std::size_t>(row + std::max<std::size_t>(row / 8, 1024),
                                                               table::MaxCases + 1));
            }
            for (std::size_t j = 0; j < variables_.size(); ++j) {
                PorVariable& variable = variables_[j];
                const Field field =
                    variable.Width > 0 ? PorReadStringValue(cell) : PorReadNumericValue(variable, cell);
                if (field == Field::End && j == 0) return FinishCases(cases);
                if (field == Field::End || field == Field::Bad) {
                    result_.CutCase = std::make_pair(cases, static_cast<int>(j) + 1);
                    return FinishCases(cases);
                }
                if (stored && j < loaded) data.Set(j + 1, row, cell);
            }
            if (stored) data.Set(0, row, std::to_string(row));
            ++cases;
            if (cases % kProgressStep == 0 && progress_) progress_(cases);
        }
    }

    void FinishCases(std::int64_t cases) {
        result_.FileCases = cases;
        result_.Model.Data.SetSize(static_cast<std::size_t>(LoadedVariables()) + 1,
                                   static_cast<std::size_t>(std::min<std::int64_t>(cases, table::MaxCases)) + 1);
        for (int j = 1; j <= LoadedVariables(); ++j) {
            const PorVariable& variable = variables_[static_cast<std::size_t>(j - 1)];
            const std::string& name = names_[static_cast<std::size_t>(j - 1)];
            if (!variable.TableNumeric()) {
                if (variable.HasMissing) result_.MissingLosses.TextVariables.push_back(name);
                continue;
            }
            const table::ForeignMissingSpec missing = MissingText(variable, options_.DecimalSep);
            result_.Model.Vars.Set(table::VarMissing, static_cast<std::size_t>(j), missing.Text);
            if (!missing.Held) result_.MissingLosses.NotHeld.push_back(name);
        }
    }

    // Column 6 of a numeric variable; LO THRU x and x THRU HI are open ranges, and so is a range
    // whose limit is "lowest" or "highest".
    static table::ForeignMissingSpec MissingText(const PorVariable& variable, char decimalSep) {
        constexpr double kOpen = std::numeric_limits<double>::infinity();
        std::optional<std::pair<double, double>> range;
        switch (variable.RangeKind) {
            case PorVariable::Range::None: break;
            case PorVariable::Range::Closed: range = {variable.Low, variable.High}; break;
            case PorVariable::Range::LowThru: range = {-kOpen, variable.High}; break;
            case PorVariable::Range::ThruHigh: range = {variable.Low, kOpen}; break;
        }
        return table::ForeignMissingText(variable.Codes, range, decimalSep);
    }

    std::string_view bytes_;
    PorCursor cursor_;
    const PorOptions& options_;
    const PorProgress& progress_;
    const bool utf8_;
    bool otherThanUtf8_ = false;
    PorImport result_;
    std::vector<PorVariable> variables_;
    std::vector<std::string> names_;  // of the loaded variables, as the table names them
    // Variables whose labels were not kept whole, and why.
    std::vector<std::pair<std::size_t, std::vector<std::string> PorLabelLosses::*>> labelLosses_;
    int tag_ = -1;       // the tag read last
    std::string field_;  // the number field read last
    std::string raw_;    // the counted string read last
};

}  // namespace

PorImport ParsePorFile(std::string_view bytes, const PorOptions& options, const PorProgress& progress) {
    if (MayBeUtf8Text(bytes)) {
        PorReader reader(bytes, options, progress, true);
        PorImport imported = reader.Read();
        if (!reader.MetOtherThanUtf8()) return imported;
    }
    return PorReader(bytes, options, progress, false).Read();
}

std::optional<std::string> PorNumberText(std::string_view field, char decimalSep) {
    std::optional<double> value = PorNumber(field);
    if (!value) return std::nullopt;
    return NumberText(CellValue(*value), decimalSep);
}

}  // namespace tesmora::datamgmt
