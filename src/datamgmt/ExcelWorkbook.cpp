#include "datamgmt/ExcelWorkbook.hpp"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "datamgmt/IsoDateText.hpp"
#include "datamgmt/WorkbookCells.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

Refusal Damaged(const std::string& what, const std::string& mi) {
    return {"The workbook cannot be read: " + what, "A munkafüzet nem olvasható: " + mi};
}

SheetText Refused(const Refusal& refusal) { return {std::nullopt, refusal.English, refusal.Hungarian, {}}; }

// ---------------------------------------------------------------------------------------------
// The sheet's cells and their text.

namespace {

// A cell's name as the user knows it, such as B3, from its row and column counted from 0.
std::string CellName(std::size_t row, std::size_t col) {
    std::string letters;
    for (std::size_t n = col + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(row + 1);
}

}  // namespace

void NamedCells::Add(std::size_t row, std::size_t col) { names_.Add(CellName(row, col)); }

WorkbookWarning CellsLeftEmpty(const NamedCells& cells, const std::string& what, const std::string& mi) {
    return {what + " are left empty: " + cells.English() + ".", mi + ", üresen maradnak: " + cells.Hungarian() + "."};
}

WorkbookWarning MissingSharedTexts(const NamedCells& cells) {
    return CellsLeftEmpty(cells, "Cells that name a shared text the workbook lacks",
                          "Azok a cellák, amelyek a munkafüzetből hiányzó közös szövegre hivatkoznak");
}

namespace {

// The longest start of the text that a cell holds: up to kMaxCellChars UTF-16 code units, ending
// where a character ends (a character of four UTF-8 bytes takes two units, any other one).
std::string_view HeldInCell(std::string_view text) {
    if (text.size() <= kMaxCellChars) return text;  // no fewer bytes than units
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // within a character
        units += byte >= 0xF0 ? 2 : 1;
        if (units > kMaxCellChars) return text.substr(0, i);
    }
    return text;
}

// What to do with a sheet too large to open, in both languages.
const std::string kSmallerParts =
    " Save the sheet in smaller parts, each as a workbook of its own, and open them one by one.";
const std::string kKisebbReszek =
    " Mentse a munkalapot kisebb részekben, mindegyiket külön munkafüzetként, és nyissa meg őket egyenként.";

}  // namespace

Refusal SheetTooLarge(std::uint64_t limit, const std::string& part) {
    const std::string bytes = std::to_string(limit);
    const std::string most =
        "Reading the sheet would take more than " + bytes + " bytes of memory, the most that is read from one sheet";
    const std::string legfeljebb = "A munkalap beolvasása " + bytes +
                                   " bájtnál több memóriát foglalna, legfeljebb ennyit olvasunk be egy munkalapból";
    if (part.empty()) return {most + "." + kSmallerParts, legfeljebb + "." + kKisebbReszek};
    return {most + "; the workbook's part " + part + " takes it past that." + kSmallerParts,
            legfeljebb + "; a munkafüzet " + part + " része viszi túl ezen." + kKisebbReszek};
}

Refusal SheetTextTooLarge(std::uint64_t textBytes, std::uint64_t limit) {
    const std::string text = std::to_string(textBytes);
    const std::string bytes = std::to_string(limit);
    return {"The sheet's text would take " + text + " bytes; opening it as a table holds it twice over, as the lines "
                "read and as the table's cells, which is more than the " + bytes +
                " bytes of memory that are read from one sheet." + kSmallerParts,
            "A munkalap szövege " + text + " bájtot foglalna; táblázatként megnyitva kétszer is a memóriában van, "
                "beolvasott sorokként és a táblázat celláiként, ami több, mint az egy munkalapból beolvasható " + bytes +
                " bájt." + kKisebbReszek};
}

std::optional<Refusal> SheetCells::Set(std::uint64_t row, std::uint64_t col, std::string_view text) {
    if (text.empty()) {
        // An empty cell beyond the limits is no cell: no text can lie there.
        const bool inside = row >= 1 && row <= limits_.MaxRows && col >= 1 && col <= limits_.MaxColumns;
        if (!inside || !MayHoldText(static_cast<std::uint32_t>(row - 1), static_cast<std::uint32_t>(col - 1))) {
            return std::nullopt;
        }
    }
    if (row == 0 || row > limits_.MaxRows) {
        const std::string limit = std::to_string(limits_.MaxRows);
        return Refusal{"The sheet has more rows than the table can hold (" + limit + ").",
                       "A munkalapnak több sora van, mint amennyit a táblázat befogad (" + limit + ")."};
    }
    if (col == 0 || col > limits_.MaxColumns) {
        const std::string limit = std::to_string(limits_.MaxColumns);
        return Refusal{"The sheet has more columns than the table can hold (" + limit + ").",
                       "A munkalapnak több oszlopa van, mint amennyit a táblázat befogad (" + limit + ")."};
    }
    const auto r = static_cast<std::uint32_t>(row - 1);
    const auto c = static_cast<std::uint32_t>(col - 1);
    const std::string_view held = HeldInCell(text);
    if (held.size() < text.size()) cutCells_.Add(r, c);
    const bool newRun = runs_.empty() || runs_.back().Row != r || c <= lastCol_;
    // A cell keeps its column, its text and the NUL that ends it, a run its place.
    if (!kept_.Keep(sizeof c + held.size() + 1 + (newRun ? sizeof(Run) : 0))) return SheetTooLarge(kept_.Limit());
    if (newRun) {
        runs_.push_back({r, 0, cells_.size()});
        lastRunStartedRow_ = r >= rowsWithCells_;
    }
    ++runs_.back().Cells;
    lastCol_ = c;
    rowsWithCells_ = std::max(rowsWithCells_, r + 1);
    cells_.append(reinterpret_cast<const char*>(&c), sizeof c);
    const std::size_t at = cells_.size();
    cells_ += held;
    std::replace_if(
        cells_.begin() + static_cast<std::ptrdiff_t>(at), cells_.end(),
        [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n' || ch == '\0'; }, ' ');
    cells_ += '\0';
    return std::nullopt;
}

bool SheetCells::MayHoldText(std::uint32_t row, std::uint32_t col) const {
    if (row >= rowsWithCells_) return false;
    return !(runs_.back().Row == row && lastRunStartedRow_ && col > lastCol_);
}

std::uint32_t SheetCells::ColumnAt(std::uint64_t at) const {
    std::uint32_t col = 0;
    std::memcpy(&col, cells_.data() + at, sizeof col);
    return col;
}

std::string_view SheetCells::TextAt(std::uint64_t at) const { return cells_.data() + at + sizeof(std::uint32_t); }

std::size_t SheetCells::RowCells(std::size_t first, std::vector<Cell>& cells) const {
    cells.clear();
    std::size_t end = first;
    std::size_t count = 0;
    for (; end < runs_.size() && runs_[end].Row == runs_[first].Row; ++end) count += runs_[end].Cells;
    cells.reserve(count);
    for (end = first; end < runs_.size() && runs_[end].Row == runs_[first].Row; ++end) {
        std::uint64_t at = runs_[end].At;
        for (std::uint32_t k = 0; k < runs_[end].Cells; ++k) {
            cells.push_back({ColumnAt(at), at});
            at += sizeof(std::uint32_t) + TextAt(at).size() + 1;
        }
    }
    // By column, then in the order given.
    const auto before = [](const Cell& a, const Cell& b) { return a.Col != b.Col ? a.Col < b.Col : a.At < b.At; };
    if (!std::is_sorted(cells.begin(), cells.end(), before)) std::sort(cells.begin(), cells.end(), before);
    // Of a cell given more than once, the text given last stands, and an empty one empties it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && cells[i + 1].Col == cells[i].Col) continue;
        if (!TextAt(cells[i].At).empty()) cells[kept++] = cells[i];
    }
    cells.resize(kept);
    return end;
}

std::optional<SheetCells::Corner> SheetCells::TextCorner() const {
    std::optional<Corner> corner;
    std::vector<Cell> rowCells;
    for (std::size_t first = 0; first < runs_.size();) {
        const std::uint32_t row = runs_[first].Row;
        first = RowCells(first, rowCells);
        if (rowCells.empty()) continue;
        if (!corner) corner = Corner{row, rowCells.front().Col};
        corner->Col = std::min(corner->Col, rowCells.front().Col);
    }
    return corner;
}

template <class Out>
void SheetCells::Write(Out& out, Corner corner) const {
    std::vector<Cell> rowCells;
    std::uint32_t row = corner.Row;
    for (std::size_t first = 0; first < runs_.size();) {
        const std::uint32_t cellsRow = runs_[first].Row;
        first = RowCells(first, rowCells);
        if (rowCells.empty()) continue;
        for (; row < cellsRow; ++row) out.append("\r\n");
        std::uint32_t col = corner.Col;
        for (const Cell& cell : rowCells) {
            out.append(cell.Col - col, '\t');
            out.append(TextAt(cell.At));
            col = cell.Col;
        }
    }
    out.append("\r\n");
}

namespace {

// Counts the bytes of a text instead of writing it.
struct TextLength {
    std::size_t Bytes = 0;
    void append(std::string_view piece) { Bytes += piece.size(); }
    void append(std::size_t count, char) { Bytes += count; }
};

}  // namespace

SheetText SheetCells::Sheet(std::string name, std::vector<WorkbookWarning> warnings) {
    // By row, then as given.
    const auto before = [](const Run& a, const Run& b) { return a.Row != b.Row ? a.Row < b.Row : a.At < b.At; };
    if (!std::is_sorted(runs_.begin(), runs_.end(), before)) std::sort(runs_.begin(), runs_.end(), before);
    std::string text;
    if (const std::optional<Corner> corner = TextCorner()) {
        // The TABs of the empty cells between those that hold texts take room too.
        TextLength length;
        Write(length, *corner);
        if (length.Bytes > kept_.Limit() / kTextCopiesInImport) {
            return Refused(SheetTextTooLarge(length.Bytes, kept_.Limit()));
        }
        text.reserve(length.Bytes);
        Write(text, *corner);
    }
    if (!cutCells_.Empty()) {
        const std::string most = std::to_string(kMaxCellChars);
        warnings.push_back(
            {"Texts longer than " + most + " characters, the most a cell holds, are cut to their first " + most + ": " +
                 cutCells_.English() + ".",
             "A " + most + " karakternél (ennyi fér egy cellába) hosszabb szövegekből az első " + most +
                 " karakter marad meg: " + cutCells_.Hungarian() + "."});
    }
    return {std::move(text), {}, {}, std::move(name), std::move(warnings)};
}

// ---------------------------------------------------------------------------------------------
// Numbers, dates and booleans: a date is a serial number of days (and fractions of a day) since the
// workbook's epoch.

namespace {

namespace fs = std::filesystem;

std::optional<double> NumberValue(std::string_view text) {
    double value = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void AppendTwoDigits(std::string& out, long long value) {
    if (value < 10) out += '0';
    out += std::to_string(value);
}

// Nothing for a serial that is no date of the kind: a negative one, unless it is a duration, or
// one past 9999-12-31.
std::optional<std::string> SerialDateText(double serial, DateKind kind, bool from1904) {
    using namespace std::chrono;
    if ((serial < 0 && kind != DateKind::Duration) || std::abs(serial) > 2958466) return std::nullopt;
    auto seconds = static_cast<long long>(std::llround(std::abs(serial) * 86400.0));
    long long days = seconds / 86400;
    seconds %= 86400;
    std::string text;
    if (kind == DateKind::Duration) {
        if (serial < 0 && days + seconds > 0) text += '-';
        AppendTwoDigits(text, days * 24 + seconds / 3600);
    } else if (kind == DateKind::Time && days == 0) {
        AppendTwoDigits(text, seconds / 3600);
    } else {
        // The 1900 system counts a 29 February 1900 that never was: serials up to 60 start a day
        // later.
        const sys_days epoch = from1904 ? sys_days{1904y / 1 / 1} : sys_days{1899y / 12 / (serial < 61 ? 31 : 30)};
        const year_month_day date{epoch + std::chrono::days{days}};
        // Rounded to the second, the last moments of the last day would fall on the day after it.
        if (date > 9999y / 12 / 31) return std::nullopt;
        AppendIsoDate(text, date);
        if (seconds == 0) return text;
        text += ' ';
        AppendTwoDigits(text, seconds / 3600);
    }
    text += ':';
    AppendTwoDigits(text, seconds / 60 % 60);
    text += ':';
    AppendTwoDigits(text, seconds % 60);
    return text;
}

}  // namespace

std::string NumberCellText(double value, DateKind kind, bool date1904) {
    if (!std::isfinite(value)) return {};
    if (kind != DateKind::None) {
        if (std::optional<std::string> date = SerialDateText(value, kind, date1904)) return *date;
    }
    return table::RoundTripText(value, '.');
}

namespace {

// ISO 8601 values, as the Strict form of .xlsx stores the cells of dates, times and durations:
// a date (2017-01-01), a time of day (08:30:00), both (2017-01-01T08:30:00.000, perhaps with a
// final Z), or a duration in days, hours, minutes and seconds (PT24H0M0.000S, P1DT12H).
struct IsoValue {
    double Serial = 0;  // as a number cell of the workbook would hold it
    DateKind Kind = DateKind::None;  // what the value is by itself
};

// Reads the front of a text, taking off what it reads.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }
    bool Take(char c) {
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }
    // Exactly `width` digits.
    std::optional<int> Digits(std::size_t width) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            if (i >= rest_.size() || rest_[i] < '0' || rest_[i] > '9') return std::nullopt;
            value = value * 10 + (rest_[i] - '0');
        }
        rest_.remove_prefix(width);
        return value;
    }
    // Digits, perhaps with a fraction after a point: 0.000 or 24.
    std::optional<double> Decimal() {
        std::size_t length = DigitRun(0);
        if (length == 0 || length > 15) return std::nullopt;
        if (length < rest_.size() && rest_[length] == '.') length = DigitRun(length + 1);
        double value = 0;
        std::from_chars(rest_.data(), rest_.data() + length, value);
        rest_.remove_prefix(length);
        return value;
    }

private:
    std::size_t DigitRun(std::size_t from) const {
        while (from < rest_.size() && rest_[from] >= '0' && rest_[from] <= '9') ++from;
        return from;
    }
    std::string_view rest_;
};

// hh:mm, hh:mm:ss or hh:mm:ss.fff, as a fraction of a day.
std::optional<double> IsoTimeOfDay(IsoReader& in) {
    const std::optional<int> hours = in.Digits(2);
    if (!hours || *hours > 23 || !in.Take(':')) return std::nullopt;
    const std::optional<int> minutes = in.Digits(2);
    if (!minutes || *minutes > 59) return std::nullopt;
    double seconds = 0;
    if (in.Take(':')) {
        const std::optional<double> read = in.Decimal();
        if (!read || *read >= 60) return std::nullopt;
        seconds = *read;
    }
    return (*hours * 3600 + *minutes * 60 + seconds) / 86400;
}

// The serial number of a day: days since the epoch of the 1904 system, or of the 1900 system,
// which counts a 29 February 1900 that never was. Nothing before the epoch.
std::optional<double> SerialDay(std::chrono::sys_days date, bool from1904) {
    using namespace std::chrono;
    long long serial = (date - (from1904 ? sys_days{1904y / 1 / 1} : sys_days{1899y / 12 / 30})).count();
    if (!from1904 && serial < 61) --serial;
    if (serial < 0) return std::nullopt;
    return static_cast<double>(serial);
}

std::optional<IsoValue> IsoDuration(IsoReader& in) {
    const double sign = in.Take('-') ? -1 : 1;
    if (!in.Take('P')) return std::nullopt;
    double days = 0;
    bool any = false;
    // Each part once, in this order: days, then after a T hours, minutes and seconds.
    constexpr std::array<std::pair<char, double>, 4> kParts{{{'D', 1}, {'H', 24}, {'M', 1440}, {'S', 86400}}};
    std::size_t next = 0;
    bool time = false;
    while (!in.AtEnd()) {
        if (!time && in.Take('T')) {
            time = true;
            next = std::max<std::size_t>(next, 1);
            continue;
        }
        const std::optional<double> number = in.Decimal();
        if (!number) return std::nullopt;
        while (next < kParts.size() && !in.Take(kParts[next].first)) ++next;
        // Years and months are of no fixed length, and a part of the time needs the T before it.
        if (next == kParts.size() || (next > 0) != time) return std::nullopt;
        days += *number / kParts[next++].second;
        any = true;
    }
    if (!any) return std::nullopt;
    return IsoValue{sign * days, DateKind::Duration};
}

// The value of an ISO 8601 text; nothing when the text is none, or a date lies before the epoch.
std::optional<IsoValue> ParseIsoValue(std::string_view text, bool from1904) {
    using namespace std::chrono;
    IsoReader in(text);
    if (text.find('P') != std::string_view::npos) return IsoDuration(in);
    IsoValue value;
    if (text.size() >= 10 && text[4] == '-') {
        const std::optional<int> y = in.Digits(4);
        const std::optional<int> m = in.Take('-') ? in.Digits(2) : std::nullopt;
        const std::optional<int> d = m && in.Take('-') ? in.Digits(2) : std::nullopt;
        if (!y || !d) return std::nullopt;
        const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
        if (!date.ok()) return std::nullopt;
        const std::optional<double> serial = SerialDay(sys_days{date}, from1904);
        if (!serial) return std::nullopt;
        value = {*serial, DateKind::Date};
        if (!in.Take('T')) return in.AtEnd() ? std::optional<IsoValue>(value) : std::nullopt;
    } else {
        value.Kind = DateKind::Time;
    }
    const std::optional<double> time = IsoTimeOfDay(in);
    if (!time) return std::nullopt;
    value.Serial += *time;
    in.Take('Z');
    if (!in.AtEnd()) return std::nullopt;
    return value;
}

}  // namespace

std::string IsoCellText(std::string_view text, DateKind kind, bool date1904) {
    const std::optional<IsoValue> value = ParseIsoValue(text, date1904);
    if (!value) return std::string(text);
    // A negative duration is no date or time of day, whatever the format.
    const bool negativeDuration = value->Kind == DateKind::Duration && value->Serial < 0;
    const DateKind shown = negativeDuration || kind == DateKind::None ? value->Kind : kind;
    return SerialDateText(value->Serial, shown, date1904).value_or(std::string(text));
}

std::string BooleanCellText(bool value) { return value ? "TRUE" : "FALSE"; }

namespace {

// A bracket of elapsed time, such as [h] or [MM]: one of the letters h, m and s, repeated, in either
// case. Colours ([Red], [Magenta], [Color12]), conditions ([>100]) and locale or currency codes
// ([$-409]) are other brackets.
bool ElapsedTimeBracket(std::string_view inside) {
    if (inside.empty()) return false;
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const char letter = lower(inside.front());
    return (letter == 'h' || letter == 'm' || letter == 's') &&
           std::all_of(inside.begin(), inside.end(), [&](char c) { return lower(c) == letter; });
}

}  // namespace

// Quoted texts, escaped characters and colour or locale brackets are no part of what a format
// shows; [h], [m] and [s] are durations.
DateKind FormatDateKind(std::string_view code) {
    bool date = false;
    bool time = false;
    bool elapsed = false;
    bool month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == ';') break;
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (ElapsedTimeBracket(inside)) elapsed = true;
            i = close;
        } else if (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm") {
            time = true;
            i += 4;
        } else if (c == 'd' || c == 'y') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        }
    }
    if (date) return DateKind::Date;
    if (elapsed) return DateKind::Duration;
    if (time) return DateKind::Time;
    return month ? DateKind::Date : DateKind::None;
}

DateKind BuiltInDateKind(int id) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return DateKind::Date;
    if ((id >= 18 && id <= 21) || id == 45 || id == 47) return DateKind::Time;
    if (id == 46) return DateKind::Duration;  // [h]:mm:ss
    return DateKind::None;
}

std::size_t ActiveSheetIndex(std::size_t activeTab, std::size_t sheetCount, const std::string& firstSheetName,
                             std::vector<WorkbookWarning>& warnings) {
    if (activeTab < sheetCount) return activeTab;
    const std::string tab = std::to_string(activeTab + 1);
    const std::string count = std::to_string(sheetCount);
    warnings.push_back({"The workbook's active tab (" + tab + ") lies past its sheets (" + count +
                            "): the first sheet (" + firstSheetName + ") opens.",
                        "A munkafüzet aktív füle (" + tab + ".) túl van a lapjain (" + count +
                            "): az első lap (" + firstSheetName + ") nyílik meg."});
    return 0;
}

namespace {

// ---------------------------------------------------------------------------------------------
// XML parts, parsed by expat as they are inflated.

// The local part and the namespace of a name that expat gives as "namespace|local".
std::string_view LocalName(const XML_Char* name) {
    std::string_view text(name);
    const std::size_t bar = text.rfind('|');
    return bar == std::string_view::npos ? text : text.substr(bar + 1);
}
std::string_view NamespaceOf(const XML_Char* name) {
    std::string_view text(name);
    const std::size_t bar = text.rfind('|');
    return bar == std::string_view::npos ? std::string_view() : text.substr(0, bar);
}

std::optional<std::string_view> Attribute(const XML_Char** attributes, std::string_view name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == name) return std::string_view(attributes[1]);
    }
    return std::nullopt;
}

// Receives a part's elements and texts.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // An element by its local name, and the namespace it is in.
    virtual void Start(std::string_view name, const XML_Char** attributes, std::string_view space) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view) {}
    // A handler that found the part unusable stops the parsing with its reason.
    std::optional<Refusal> Problem;
    // Set, which stops the parsing too, once what the handler keeps of its part takes reading the
    // sheet past its limit.
    bool KeptTooMuch = false;

protected:
    // Counts the room of what the handler keeps.
    void Keep(KeptBytes& kept, std::uint64_t bytes) {
        if (!kept.Keep(bytes)) KeptTooMuch = true;
    }
};

// Why a part cannot be read whole.
struct PartProblem {
    enum class Kind {
        Limit,    // it passes a limit, or holds what is not read: the workbook is refused
        Broken,   // it is missing, or its XML breaks off or goes wrong: what came before is whole
        Unsound,  // its bytes fail their check: nothing of it can be trusted
    };
    Kind Harm;
    Refusal Reason;  // as the workbook's refusal
    Refusal Damage;  // of damage, what it is, without the refusal's words
};

PartProblem DamagedPart(PartProblem::Kind harm, const std::string& what, const std::string& mi) {
    return {harm, Damaged(what, mi), {what, mi}};
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct XmlParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

class XlsxPackage {
public:
    XlsxPackage(std::string_view bytes, const WorkbookLimits& limits) : limits_(limits) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            // Without a check of the local headers against the central directory, which some
            // writers do not keep in step; every part's CRC is still checked as it is inflated.
            archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
            if (!archive_) zip_source_free(source);
        }
        zip_error_fini(&error);
    }

    bool Open() const { return archive_ != nullptr; }
    bool Has(const std::string& part) const { return Open() && zip_name_locate(archive_.get(), part.c_str(), 0) >= 0; }

    // Parses the part with the handler; why not, when it cannot be read whole.
    std::optional<PartProblem> Parse(const std::string& part, XmlHandler& handler) const {
        using enum PartProblem::Kind;
        const zip_int64_t index = zip_name_locate(archive_.get(), part.c_str(), 0);
        zip_stat_t stat;
        if (index < 0 || zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            return DamagedPart(Broken, part + " is missing", "hiányzik: " + part);
        }
        if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > limits_.MaxPartBytes) return OverLimit(TooLarge(part));
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, XmlParserFree> parser(XML_ParserCreateNS(nullptr, '|'));
        if (!file || !parser) return DamagedPart(Broken, part + " cannot be opened", "nem nyitható meg: " + part);
        Session session{handler, parser.get()};
        XML_SetUserData(parser.get(), &session);
        XML_SetElementHandler(parser.get(), &Session::OnStart, &Session::OnEnd);
        XML_SetCharacterDataHandler(parser.get(), &Session::OnText);
        XML_SetStartDoctypeDeclHandler(parser.get(), &Session::OnDoctype);
        // Comments, processing instructions and the XML declaration.
        XML_SetDefaultHandlerExpand(parser.get(), &Session::OnOther);
        constexpr std::size_t kPiece = 1 << 16;
        std::vector<char> buffer;
        std::uint64_t total = 0;
        while (true) {
            // What the parser was given past the end of what it handled waits in a tag not yet
            // ended, which is longer than the limit once as much waits.
            const std::uint64_t waiting = total - session.Passed;
            if (waiting >= limits_.MaxTagBytes) {
                const std::string limit = std::to_string(limits_.MaxTagBytes);
                return OverLimit(Damaged(part + " holds a tag or comment longer than " + limit + " bytes",
                                         limit + " bájtnál hosszabb címke vagy megjegyzés van benne: " + part));
            }
            // The parser scans a tag from its start again each time more of it comes: given at least
            // as much again as waits, a long tag costs a few scans of itself, not one for every
            // piece. No more than the limit lets a tag end unseen past it.
            buffer.resize(std::min(std::max<std::uint64_t>(kPiece, waiting), limits_.MaxTagBytes - waiting));
            const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
            if (read < 0) return DamagedPart(Unsound, part + " cannot be inflated", "nem bontható ki: " + part);
            total += static_cast<std::uint64_t>(read);
            if (total > limits_.MaxPartBytes) return OverLimit(TooLarge(part));
            const bool last = read == 0;
            if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(read), last) != XML_STATUS_OK) {
                if (handler.Problem) return OverLimit(*handler.Problem);
                if (handler.KeptTooMuch) return OverLimit(SheetTooLarge(limits_.MaxKeptBytes, part));
                if (session.Doctype) {
                    return OverLimit(
                        {"The workbook holds a document type declaration, which is not read: " + part,
                         "A munkafüzet dokumentumtípus-deklarációt tartalmaz, ezt nem olvassuk be: " + part});
                }
                const std::string error = XML_ErrorString(XML_GetErrorCode(parser.get()));
                return DamagedPart(Broken, part + ": " + error, "hibás XML: " + part + ": " + error);
            }
            if (last) return std::nullopt;
        }
    }

private:
    struct Session {
        XmlHandler& Handler;
        XML_Parser Parser;
        bool Doctype = false;
        std::uint64_t Passed = 0;  // the bytes of the part up to the end of what was handled last

        static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* session = static_cast<Session*>(data);
            session->Pass();
            session->Handler.Start(LocalName(name), attributes, NamespaceOf(name));
            session->StopOnProblem();
        }
        static void OnEnd(void* data, const XML_Char* name) {
            auto* session = static_cast<Session*>(data);
            session->Pass();
            session->Handler.End(LocalName(name));
            session->StopOnProblem();
        }
        static void OnText(void* data, const XML_Char* text, int length) {
            auto* session = static_cast<Session*>(data);
            session->Pass();
            session->Handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
            session->StopOnProblem();
        }
        static void OnOther(void* data, const XML_Char*, int) { static_cast<Session*>(data)->Pass(); }
        void Pass() {
            const XML_Index end = XML_GetCurrentByteIndex(Parser) + XML_GetCurrentByteCount(Parser);
            Passed = std::max(Passed, static_cast<std::uint64_t>(std::max<XML_Index>(end, 0)));
        }
        static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            auto* session = static_cast<Session*>(data);
            session->Doctype = true;
            XML_StopParser(session->Parser, XML_FALSE);
        }
        void StopOnProblem() const {
            if (Handler.Problem || Handler.KeptTooMuch) XML_StopParser(Parser, XML_FALSE);
        }
    };

    static PartProblem OverLimit(Refusal reason) { return {PartProblem::Kind::Limit, std::move(reason), {}}; }

    Refusal TooLarge(const std::string& part) const {
        const std::string limit = std::to_string(limits_.MaxPartBytes);
        return {"A part of the workbook is larger than " + limit + " bytes: " + part,
                "A munkafüzet egy része nagyobb " + limit + " bájtnál: " + part};
    }

    const WorkbookLimits& limits_;
    std::unique_ptr<zip_t, ZipCloser> archive_;
};

// A part's path from a relationship's target, relative to the folder of the part that names it.
std::string ResolvePart(const std::string& from, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::vector<std::string> segments;
    const std::size_t slash = from.rfind('/');
    std::string path = (slash == std::string::npos ? "" : from.substr(0, slash + 1)) + std::string(target);
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

// The relationships file of a part: _rels/<name>.rels in its folder.
std::string RelationshipsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// The targets of the relationships a reader asks for: those of some types (by the type's last
// segment, such as "styles") and the one of an Id, the first of each. No other is kept.
class Relationships : public XmlHandler {
public:
    explicit Relationships(std::vector<std::string_view> types, std::optional<std::string_view> id = std::nullopt)
        : types_(std::move(types)), id_(id) {}

    std::optional<std::string> OfType(std::string_view type) const {
        const auto found = ofType_.find(type);
        return found != ofType_.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    const std::optional<std::string>& OfId() const { return ofId_; }

    void Start(std::string_view name, const XML_Char** attributes, std::string_view) override {
        if (name != "Relationship") return;
        const auto target = Attribute(attributes, "Target");
        if (!target) return;
        if (id_ && !ofId_ && Attribute(attributes, "Id") == id_) ofId_ = std::string(*target);
        if (const auto type = Attribute(attributes, "Type")) {
            const std::string_view kind = type->substr(type->rfind('/') + 1);
            if (std::ranges::find(types_, kind) != types_.end()) ofType_.try_emplace(std::string(kind), *target);
        }
    }
    void End(std::string_view) override {}

private:
    std::vector<std::string_view> types_;
    std::optional<std::string_view> id_;
    std::map<std::string, std::string, std::less<>> ofType_;
    std::optional<std::string> ofId_;
};

// The workbook's sheets, its date system and its active tab.
class WorkbookPart : public XmlHandler {
public:
    struct Sheet {
        std::string_view Id;  // of its relationship
        std::string_view Name;
    };

    explicit WorkbookPart(KeptBytes& kept) : kept_(kept) {}

    std::size_t SheetCount() const { return count_; }
    // The sheet at the place (below the count) in the workbook's order.
    Sheet SheetAt(std::size_t index) const {
        std::string_view rest = sheets_;
        const auto next = [&rest] {
            const std::string_view field = rest.substr(0, rest.find('\0'));
            rest.remove_prefix(field.size() + 1);
            return field;
        };
        for (std::size_t i = 0; i < index; ++i) next(), next();
        const std::string_view id = next();
        return {id, next()};
    }

    std::size_t ActiveTab = 0;
    bool Date1904 = false;
    bool SheetsEnded = false;  // the list of sheets was read to its end

    void Start(std::string_view name, const XML_Char** attributes, std::string_view space) override {
        if (!mainNamespace_) mainNamespace_ = std::string(space);
        if (name == "sheet") {
            const std::string_view id = Attribute(attributes, "id").value_or("");
            const std::string_view sheetName = Attribute(attributes, "name").value_or("");
            Keep(kept_, id.size() + sheetName.size() + 2);
            sheets_.append(id).append(1, '\0').append(sheetName).append(1, '\0');
            ++count_;
        } else if (name == "workbookView") {
            const std::string_view tab = Attribute(attributes, "activeTab").value_or("0");
            std::from_chars(tab.data(), tab.data() + tab.size(), ActiveTab);
        } else if (name == "workbookPr" && space == *mainNamespace_) {
            if (const auto flag = Attribute(attributes, "date1904")) Date1904 = *flag == "1" || *flag == "true";
        }
    }
    void End(std::string_view name) override {
        if (name == "sheets") SheetsEnded = true;
    }

private:
    KeptBytes& kept_;
    // The relationship and the name of each sheet, each ended by a NUL, which XML cannot hold.
    std::string sheets_;
    std::size_t count_ = 0;
    // The workbook's own elements are in the namespace of its root; extensions of later Excel
    // versions reuse names such as workbookPr in namespaces of their own.
    std::optional<std::string> mainNamespace_;
};

// The date kind of every cell style, by its index.
class StylesPart : public XmlHandler {
public:
    explicit StylesPart(KeptBytes& kept) : kept_(kept) {}

    std::vector<DateKind> StyleKinds;

    void Start(std::string_view name, const XML_Char** attributes, std::string_view) override {
        if (name == "numFmt") {
            int id = -1;
            const std::string_view text = Attribute(attributes, "numFmtId").value_or("");
            std::from_chars(text.data(), text.data() + text.size(), id);
            const auto [format, added] = customFormats_.try_emplace(id);
            // A node of the map: its key and value, and three links and a colour.
            if (added) Keep(kept_, sizeof(*format) + 4 * sizeof(void*));
            format->second = FormatDateKind(Attribute(attributes, "formatCode").value_or(""));
        } else if (name == "cellXfs") {
            inCellXfs_ = true;
        } else if (name == "xf" && inCellXfs_) {
            int id = 0;
            const std::string_view text = Attribute(attributes, "numFmtId").value_or("0");
            std::from_chars(text.data(), text.data() + text.size(), id);
            const auto custom = customFormats_.find(id);
            Keep(kept_, sizeof(DateKind));
            StyleKinds.push_back(custom != customFormats_.end() ? custom->second : BuiltInDateKind(id));
        }
    }
    void End(std::string_view name) override {
        if (name == "cellXfs") inCellXfs_ = false;
    }

private:
    KeptBytes& kept_;
    std::map<int, DateKind> customFormats_;
    bool inCellXfs_ = false;
};

// A text with its escaped characters: Excel writes a character that XML cannot hold (a carriage
// return, say) as _xHHHH_, its UTF-16 code unit in hex, and the "_" that begins a text looking
// like such an escape as _x005F_.
std::string DecodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    // The code unit of an escape at the start of the text.
    const auto escapedUnit = [](std::string_view at) -> std::optional<std::uint16_t> {
        std::uint16_t unit = 0;
        if (at.size() < 7 || !at.starts_with("_x") || at[6] != '_') return std::nullopt;
        const auto [end, error] = std::from_chars(at.data() + 2, at.data() + 6, unit, 16);
        if (error != std::errc() || end != at.data() + 6) return std::nullopt;
        return unit;
    };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of escapes is UTF-16, where two of them may make one character.
        std::string units;
        while (const std::optional<std::uint16_t> unit = escapedUnit(text.substr(i))) {
            units += static_cast<char>(*unit & 0xFF);
            units += static_cast<char>(*unit >> 8);
            i += 7;
        }
        if (units.empty()) {
            out += text[i++];
        } else {
            out += io::Utf16ToUtf8(units, false);
        }
    }
    return out;
}

// The text of every shared string: its runs joined, phonetic hints left out, its escapes decoded.
// The texts lie one after another, each ended by a NUL (a NUL within one is a blank, as it is in
// the cells), and are found by where each begins.
class SharedTexts : public XmlHandler {
public:
    explicit SharedTexts(KeptBytes& kept) : kept_(kept) {}

    // Finds where each text begins, once the part has been read as far as it could be: a text that
    // the part broke off in is none.
    void Index() {
        texts_.resize(whole_);
        starts_.reserve(count_);
        for (std::size_t at = 0; at < texts_.size(); at = texts_.find('\0', at) + 1) starts_.push_back(at);
    }
    // The text at the index; nothing when the workbook has none there.
    std::optional<std::string_view> At(std::uint64_t index) const {
        if (index >= starts_.size()) return std::nullopt;
        return std::string_view(texts_.data() + starts_[index]);
    }

    void Start(std::string_view name, const XML_Char**, std::string_view) override {
        if (name == "si") {
            Close();
            open_ = true;
            // The NUL that ends it, and where it begins.
            Keep(kept_, 1 + sizeof(std::uint64_t));
        }
        if (name == "rPh") ++phonetic_;
        if (name == "t" && phonetic_ == 0 && open_) inText_ = true;
    }
    void End(std::string_view name) override {
        if (name == "rPh") --phonetic_;
        if (name == "t") inText_ = false;
        if (name == "si") Close();
    }
    void Text(std::string_view text) override {
        if (!inText_) return;
        Keep(kept_, text.size());
        texts_ += text;
    }

private:
    // Ends the text being read. Its escapes take no more room decoded.
    void Close() {
        if (!open_) return;
        open_ = inText_ = false;
        if (std::string_view(texts_).substr(whole_).find("_x") != std::string_view::npos) {
            const std::string decoded = DecodeEscapes(std::string_view(texts_).substr(whole_));
            texts_.replace(whole_, std::string::npos, decoded);
        }
        std::replace(texts_.begin() + static_cast<std::ptrdiff_t>(whole_), texts_.end(), '\0', ' ');
        texts_ += '\0';
        whole_ = texts_.size();
        ++count_;
    }

    KeptBytes& kept_;
    std::string texts_;
    std::size_t whole_ = 0;  // the end of the texts read whole
    std::size_t count_ = 0;
    std::vector<std::uint64_t> starts_;
    bool open_ = false;
    bool inText_ = false;
    int phonetic_ = 0;
};

// The cells of a worksheet.
class WorksheetPart : public XmlHandler {
public:
    WorksheetPart(SheetCells& cells, const SharedTexts& strings, const std::vector<DateKind>& styles, bool date1904)
        : cells_(cells), strings_(strings), styles_(styles), date1904_(date1904) {}

    // The cells that name a shared text the workbook lacks.
    const NamedCells& MissingTexts() const { return missingTexts_; }
    // Whether the sheet's cells were read to their end.
    bool CellsEnded() const { return cellsEnded_; }

    void Start(std::string_view name, const XML_Char** attributes, std::string_view) override {
        if (name == "row") {
            row_ = Index(Attribute(attributes, "r"), row_ + 1);
            col_ = 0;
            inRow_ = true;
        } else if (name == "c") {
            const CellPlace place = Place(Attribute(attributes, "r").value_or(""));
            col_ = place.Col != 0 ? place.Col : col_ + 1;
            // A cell outside any row lies where its reference says.
            cellRow_ = inRow_ ? row_ : place.Row;
            type_ = Attribute(attributes, "t").value_or("n");
            style_ = Index(Attribute(attributes, "s"), 0);
            value_.clear();
            inline_.clear();
        } else if (name == "v") {
            target_ = &value_;
        } else if (name == "is") {
            inInline_ = true;
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && inInline_ && phonetic_ == 0) {
            target_ = &inline_;
        }
    }

    void End(std::string_view name) override {
        if (name == "v" || name == "t") {
            target_ = nullptr;
        } else if (name == "is") {
            inInline_ = false;
        } else if (name == "rPh") {
            --phonetic_;
        } else if (name == "row") {
            inRow_ = false;
        } else if (name == "sheetData") {
            cellsEnded_ = true;
        } else if (name == "c") {
            // A shared text goes to the cell as it is: many cells may name one long text.
            const std::string own = type_ == "s" ? std::string() : CellText();
            const std::string_view text = type_ == "s" ? SharedText() : std::string_view(own);
            if (cellRow_ == 0 && !text.empty()) {
                Problem = Damaged("a cell lies outside the sheet's rows, without a reference that places it",
                                  "egy cella a munkalap sorain kívül áll, és nincs hivatkozása, amely elhelyezné");
            } else if (std::optional<Refusal> refused = cells_.Set(cellRow_, col_, text)) {
                Problem = std::move(refused);
            }
        }
    }

    void Text(std::string_view text) override {
        if (target_ != nullptr) *target_ += text;
    }

private:
    static std::uint64_t Index(std::optional<std::string_view> text, std::uint64_t otherwise) {
        if (!text) return otherwise;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        return error == std::errc() && end == text->data() + text->size() ? value : otherwise;
    }

    // The place of a reference such as "AB12", whose letters may be of either case: A is column
    // 1, and either is 0 where the reference lacks it. Kept small, so that a long run of letters or
    // digits cannot overflow.
    struct CellPlace {
        std::uint64_t Col = 0;
        std::uint64_t Row = 0;
    };
    static CellPlace Place(std::string_view reference) {
        constexpr std::uint64_t kLarge = std::uint64_t{1} << 40;
        CellPlace place;
        std::size_t i = 0;
        for (; i < reference.size(); ++i) {
            const char c = reference[i] >= 'a' && reference[i] <= 'z' ? static_cast<char>(reference[i] - 'a' + 'A')
                                                                       : reference[i];
            if (c < 'A' || c > 'Z') break;
            place.Col = std::min<std::uint64_t>(place.Col * 26 + static_cast<std::uint64_t>(c - 'A' + 1), kLarge);
        }
        for (; i < reference.size() && reference[i] >= '0' && reference[i] <= '9'; ++i) {
            place.Row = std::min<std::uint64_t>(place.Row * 10 + static_cast<std::uint64_t>(reference[i] - '0'), kLarge);
        }
        return place;
    }

    // The text of a cell of shared text; empty, and the cell named, when the workbook lacks it.
    std::string_view SharedText() {
        if (value_.empty()) return {};
        const std::optional<std::string_view> text =
            strings_.At(Index(value_, std::numeric_limits<std::uint64_t>::max()));
        if (!text && cellRow_ > 0 && col_ > 0) missingTexts_.Add(cellRow_ - 1, col_ - 1);
        return text.value_or(std::string_view());
    }

    // The text of a cell of any other type.
    std::string CellText() const {
        if (type_ == "inlineStr") return DecodeEscapes(inline_);
        if (type_ == "b") return BooleanCellText(value_ == "1" || value_ == "true");
        if (type_ == "str" || type_ == "e") return value_;
        const DateKind kind = style_ < styles_.size() ? styles_[style_] : DateKind::None;
        if (type_ == "d") return IsoCellText(value_, kind, date1904_);
        const std::optional<double> number = NumberValue(value_);
        if (!number) return value_;
        return NumberCellText(*number, kind, date1904_);
    }

    SheetCells& cells_;
    const SharedTexts& strings_;
    const std::vector<DateKind>& styles_;
    const bool date1904_;
    std::uint64_t row_ = 0;
    bool inRow_ = false;
    std::uint64_t cellRow_ = 0;  // of the cell being read
    std::uint64_t col_ = 0;
    std::string type_;
    std::uint64_t style_ = 0;
    std::string value_;
    std::string inline_;
    std::string* target_ = nullptr;
    bool inInline_ = false;
    int phonetic_ = 0;
    NamedCells missingTexts_;
    bool cellsEnded_ = false;
};

// What damage costs where it is read past.
const Refusal kFormatsLost{
    " Cells whose number formats were lost show their numbers, not dates or times.",
    " Azok a cellák, amelyeknek a számformátuma elveszett, a számukat mutatják, nem dátumot vagy "
    "időt."};

// The active sheet of a workbook of parts: the package's relationships lead to the workbook part,
// whose own lead to its sheets, its shared texts and its styles.
class XlsxReader {
public:
    XlsxReader(std::string_view bytes, const WorkbookLimits& limits) : package_(bytes, limits), cells_(limits) {}

    SheetText Read() {
        if (!package_.Open()) return Refused(Damaged("not a valid zip archive", "nem érvényes zip-archívum"));
        // Without the package's relationships, or broken before they name it, the workbook part
        // lies where writers put it.
        Relationships root({"officeDocument"});
        std::optional<PartProblem> rootProblem;
        if (package_.Has("_rels/.rels")) rootProblem = package_.Parse("_rels/.rels", root);
        const std::string workbook = ResolvePart("", root.OfType("officeDocument").value_or("xl/workbook.xml"));
        if (rootProblem && !ReadPast(*rootProblem, package_.Has(workbook))) return Refused(rootProblem->Reason);

        WorkbookPart book(cells_.Kept());
        // Broken after the list of sheets, the workbook still tells which is the active one.
        if (auto problem = package_.Parse(workbook, book); problem && !ReadPast(*problem, book.SheetsEnded)) {
            return Refused(problem->Reason);
        }
        if (book.SheetCount() == 0) return Refused(Damaged("it has no worksheet", "nincs munkalapja"));
        const std::size_t active =
            ActiveSheetIndex(book.ActiveTab, book.SheetCount(), std::string(book.SheetAt(0).Name), warnings_);
        const WorkbookPart::Sheet sheet = book.SheetAt(active);

        Relationships links({"sharedStrings", "styles"}, sheet.Id);
        const auto linksProblem = package_.Parse(RelationshipsOf(workbook), links);
        const bool formatsLost = !links.OfType("styles");
        if (linksProblem &&
            !ReadPast(*linksProblem, links.OfId().has_value(), formatsLost ? kFormatsLost : Refusal{})) {
            return Refused(linksProblem->Reason);
        }
        if (!links.OfId()) return Refused(Damaged("the active sheet is missing", "hiányzik az aktív munkalap"));

        // Texts the damage took are told by the cells that name them.
        SharedTexts strings(cells_.Kept());
        if (const auto target = links.OfType("sharedStrings")) {
            if (auto problem = package_.Parse(ResolvePart(workbook, *target), strings);
                problem && !ReadPast(*problem, problem->Harm == PartProblem::Kind::Broken)) {
                return Refused(problem->Reason);
            }
        }
        strings.Index();
        StylesPart styles(cells_.Kept());
        if (const auto target = links.OfType("styles")) {
            if (auto problem = package_.Parse(ResolvePart(workbook, *target), styles);
                problem && !ReadPast(*problem, true, kFormatsLost)) {
                return Refused(problem->Reason);
            }
        }

        WorksheetPart worksheet(cells_, strings, styles.StyleKinds, book.Date1904);
        // Broken after its cells, the sheet is read whole.
        if (auto problem = package_.Parse(ResolvePart(workbook, *links.OfId()), worksheet);
            problem && !ReadPast(*problem, problem->Harm == PartProblem::Kind::Broken && worksheet.CellsEnded())) {
            return Refused(problem->Reason);
        }
        if (!worksheet.MissingTexts().Empty()) warnings_.push_back(MissingSharedTexts(worksheet.MissingTexts()));
        return cells_.Sheet(std::string(sheet.Name), std::move(warnings_));
    }

private:
    // Damage that leaves what the sheet needs is read past, and named in a warning with what it
    // costs; false for a limit, or for damage where the sheet needs what it took.
    bool ReadPast(const PartProblem& problem, bool sheetFound, const Refusal& cost = {}) {
        if (problem.Harm == PartProblem::Kind::Limit || !sheetFound) return false;
        warnings_.push_back(
            {"The workbook is damaged outside the sheet's cells, which are read: " + problem.Damage.English + "." +
                 cost.English,
             "A munkafüzet a munkalap celláin kívül sérült, a cellákat beolvastuk: " + problem.Damage.Hungarian + "." +
                 cost.Hungarian});
        return true;
    }

    XlsxPackage package_;
    SheetCells cells_;
    std::vector<WorkbookWarning> warnings_;
};

}  // namespace

SheetText ReadXlsxSheet(std::string_view bytes, const WorkbookLimits& limits) {
    return XlsxReader(bytes, limits).Read();
}

bool IsWorkbookFile(const fs::path& file) {
    const std::string extension = table::UpperCaseAscii(file.extension().string());
    std::string_view patterns = kWorkbookPatterns;
    while (!patterns.empty()) {
        const std::string_view pattern = patterns.substr(0, patterns.find(';'));
        patterns.remove_prefix(std::min(patterns.size(), pattern.size() + 1));
        if (extension == table::UpperCaseAscii(pattern.substr(1))) return true;  // the pattern after its "*"
    }
    return false;
}

SheetText ReadWorkbookSheet(const fs::path& workbook, const WorkbookLimits& limits) {
    const std::optional<std::string> bytes = io::ReadFileBytes(workbook);
    if (!bytes) {
        return Refused(Damaged("the file is missing or cannot be opened", "a fájl hiányzik vagy nem nyitható meg"));
    }
    if (bytes->starts_with(std::string_view("PK\x03\x04", 4))) return ReadXlsxSheet(*bytes, limits);
    return ReadXlsSheet(*bytes, limits);
}

ExcelConversion ExcelToTabText(const fs::path& workbook, const fs::path& textFile, const WorkbookLimits& limits) {
    SheetText sheet = ReadWorkbookSheet(workbook, limits);
    if (!sheet.Text) {
        // The refusal names the workbook it is about.
        const std::string named = workbook.string() + ":\n";
        return {false, named + sheet.English, named + sheet.Hungarian, {}};
    }
    if (const io::WriteResult written = io::WriteFileAtomically(textFile, *sheet.Text); !written) {
        return {false, "The text of the sheet cannot be written: " + written.Error(true),
                "A munkalap szövege nem írható: " + written.Error(false), {}};
    }
    return {true, {}, {}, sheet.SheetName, std::move(sheet.Warnings)};
}

}  // namespace tesmora::datamgmt
