#include "table/TextImport.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_set>

#include "io/OrderedBlocks.hpp"
#include "io/TextScan.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The mark of a missing value that statistics programs write into their texts.
constexpr std::string_view kNotAvailable = "NA";

bool AllStars(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; });
}

// Splits a line into at most maxFields fields and hands each, trimmed, to the sink. With quotes
// in force a quoted field runs to its closing quote; what follows the quote up to the separator
// belongs to it.
template <typename Sink>
void SplitFields(std::string_view line, char separator, bool quotes, int maxFields, std::string& scratch, Sink&& sink) {
    std::size_t pos = 0;
    for (int field = 0; field < maxFields && pos <= line.size(); ++field) {
        std::size_t start = pos;
        while (start < line.size() && line[start] == ' ') ++start;
        std::string_view text;
        if (quotes && start < line.size() && line[start] == '"') {
            scratch.clear();
            std::size_t at = start + 1;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        scratch += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                scratch += line[at++];
            }
            std::size_t end = line.find(separator, at);
            if (end == std::string_view::npos) end = line.size();
            scratch.append(line.substr(at, end - at));
            text = scratch;
            pos = end + 1;
        } else {
            std::size_t end = line.find(separator, pos);
            if (end == std::string_view::npos) end = line.size();
            text = line.substr(pos, end - pos);
            pos = end + 1;
        }
        text = TrimBlanks(text);
        if (AllStars(text)) text = {};
        sink(field, text);
    }
}

// What a line holds outside quotes: its separators (one in the last position does not count),
// and whether a quoted field is still open at its end. A quote opens a field only at its start.
struct QuoteScan {
    int Separators = 0;
    bool Open = false;
};

// The separators of a line read without quote rules.
QuoteScan ScanSeparators(std::string_view line, char separator) {
    return {static_cast<int>(io::CountBytesIn(line, io::ByteSet(separator))) - (line.ends_with(separator) ? 1 : 0), false};
}

QuoteScan ScanQuotes(std::string_view line, char separator, bool quoted) {
    // Most lines hold no quote at all: their separators are simply counted.
    if (!quoted && line.find('"') == std::string_view::npos) return ScanSeparators(line, separator);
    QuoteScan scan;
    bool fieldStart = !quoted;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == separator) {
            if (i + 1 < line.size()) ++scan.Separators;
            fieldStart = true;
        } else if (c == '"' && fieldStart) {
            quoted = true;
        } else if (c != ' ') {
            fieldStart = false;
        }
    }
    scan.Open = quoted;
    return scan;
}

// Lines looked over together for their quotes and separators.
constexpr std::size_t kLinesPerScan = 16384;

// The cases of the text: its lines, except that a quoted field running over line ends joins its
// lines into one, with "|" (a cell's line break) for each line end. A quote that the rest of the
// text never closes joins nothing. Without quote rules the cases are the lines. Empty lines at
// the end are no cases.
class ImportRecords {
public:
    ImportRecords(const io::TextLines& lines, char separator, bool quotes) : lines_(lines) {
        // The lines are looked over block by block on worker threads; the calling thread takes
        // the blocks in order and joins the lines of quoted fields that run over line ends.
        const std::size_t blocks = (lines.size() + kLinesPerScan - 1) / kLinesPerScan;
        std::vector<BlockScan> scans(blocks);
        // Once a quote has stayed open to the end of the text, every later one does too.
        bool unclosed = false;
        // The first line that no record holds yet.
        std::size_t next = 0;
        io::RunInOrder(
            blocks,
            [&](std::size_t block, std::size_t) {
                const std::size_t first = block * kLinesPerScan;
                const std::size_t last = std::min(first + kLinesPerScan, lines.size());
                BlockScan& scan = scans[block];
                scan.Lines.reserve(last - first);
                for (std::size_t i = first; i < last; ++i) {
                    const QuoteScan& line = scan.Lines.emplace_back(
                        quotes ? ScanQuotes(lines[i], separator, false) : ScanSeparators(lines[i], separator));
                    scan.Separators = std::max(scan.Separators, line.Separators);
                    scan.Open = scan.Open || line.Open;
                }
            },
            [&](std::size_t block) {
                const std::size_t first = block * kLinesPerScan;
                const std::size_t last = std::min(first + kLinesPerScan, lines.size());
                const BlockScan& scan = scans[block];
                if (!listed_ && !scan.Open) {
                    // As long as no record joins lines, the records are the lines themselves.
                    separators_ = std::max(separators_, scan.Separators);
                    next = last;
                } else if (!listed_) {
                    listed_ = true;
                    records_.reserve(lines.size());
                    linesEnd_.reserve(lines.size());
                    for (std::size_t i = 0; i < next; ++i) {
                        records_.emplace_back(lines[i]);
                        linesEnd_.push_back(i + 1);
                    }
                }
                for (std::size_t i = std::max(next, first); i < last; i = next) {
                    const QuoteScan& line = scan.Lines[i - first];
                    std::size_t end = i + 1;
                    if (!unclosed && line.Open) {
                        bool open = true;
                        while (open && end < lines.size()) open = ScanQuotes(lines[end++], separator, true).Open;
                        unclosed = open;
                        if (open) end = i + 1;
                    }
                    if (end == i + 1) {
                        records_.emplace_back(lines[i]);
                        separators_ = std::max(separators_, line.Separators);
                    } else {
                        std::string& record = joined_.emplace_back(lines[i]);
                        for (std::size_t j = i + 1; j < end; ++j) (record += '|') += lines[j];
                        records_.emplace_back(record);
                        separators_ = std::max(separators_, CountSeparators(record, separator));
                    }
                    linesEnd_.push_back(end);
                    next = end;
                }
                std::vector<QuoteScan>().swap(scans[block].Lines);
            });
        count_ = listed_ ? records_.size() : lines.size();
        while (count_ > 0 && Record(count_ - 1).empty()) --count_;
    }

    std::size_t Count() const { return count_; }
    std::string_view Record(std::size_t record) const { return listed_ ? records_[record] : lines_[record]; }
    // The most separators a record holds outside quotes (CountSeparators).
    int Separators() const { return separators_; }
    // The number of lines that the records up to this one (included) were made of.
    std::size_t LinesEnd(std::size_t record) const { return listed_ ? linesEnd_[record] : record + 1; }

private:
    // The lines of a block looked over, and what they hold together.
    struct BlockScan {
        std::vector<QuoteScan> Lines;
        int Separators = 0;
        bool Open = false;
    };

    const io::TextLines& lines_;
    std::size_t count_ = 0;
    // Whether the records are listed apart from the lines: once a quoted field may join lines.
    bool listed_ = false;
    std::vector<std::string_view> records_;
    std::vector<std::size_t> linesEnd_;
    std::deque<std::string> joined_;
    int separators_ = 0;
};

std::optional<double> ImportedNumber(std::string_view text, char decimalSep) {
    if (std::optional<double> value = ParseDecimalNumber(text, decimalSep)) return value;
    return ParseDecimalNumber(text, decimalSep == '.' ? ',' : '.');
}

std::string WholeNumberText(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    std::string text = buffer;
    return text == "-0" ? "0" : text;
}

// A whole number that a numeric column would change: written with leading zeros ("00123"), or
// with more digits than a double holds exactly. Such a column holds identifiers.
bool IsIdentifierText(std::string_view text) {
    if (text.size() < 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    if (text.front() == '0') return true;
    // Every whole number of up to 15 digits is exact in a double.
    if (text.size() <= static_cast<std::size_t>(std::numeric_limits<double>::digits10)) return false;
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return WholeNumberText(value) != text;
}

// A column is numeric while its share of cells that are no numbers stays below the percent.
struct TypeRule {
    std::size_t DataRows = 0;
    int TextPercent = 1;
};

// What the cells of one column say of its type, gathered block by block on the reading threads
// and joined in the order of the blocks. Rows are those of the data grid. Plain decimals are
// stored in their normal forms at once, as a numeric column keeps them; a column that turns out
// to be text gets back the forms they were written in.
class ColumnTally {
public:
    // A non-empty cell that is a plain decimal; gives the form to store.
    ui::PlainDecimal AddDecimal(std::size_t row, std::size_t length, const ui::PlainDecimal& written, char decimalSep) {
        // A plain decimal is ASCII, never an identifier, and its value is the one it holds.
        longest_ = std::max(longest_, length);
        AddValue(row, ui::PlainDecimalValue(written));
        ui::PlainDecimal normal = written;
        if (!NormalizeDecimal(normal, decimalSep)) {
            // Its normal form is not a plain decimal (1e-05).
            textRows_.push_back(static_cast<Row>(row));
            return written;
        }
        if (ui::SameDecimalText(normal, written)) return written;
        rewritten_.push_back({static_cast<Row>(row), static_cast<std::uint8_t>(written.Places - normal.Places), written.Comma});
        return normal;
    }

    // A cell "NA": missing in a numeric column, which it leaves numeric; text in a text column.
    void AddNotAvailable(std::size_t row) {
        longest_ = std::max<std::size_t>(longest_, 2);
        notAvailableRows_.push_back(static_cast<Row>(row));
    }

    // A non-empty cell that is no plain decimal, stored as it stands.
    void AddText(std::size_t row, std::string_view text, char decimalSep) {
        longest_ = std::max(longest_, Utf8Length(text));
        identifiers_ = identifiers_ || IsIdentifierText(text);
        textRows_.push_back(static_cast<Row>(row));
        AddValue(row, ImportedNumber(text, decimalSep));
    }

    // The tally of the rows below these. Once too many cells are no numbers for the column to
    // be numeric, the other cells that a numeric column would rewrite are no longer kept.
    void Join(ColumnTally&& later, const TypeRule& rule) {
        longest_ = std::max(longest_, later.longest_);
        identifiers_ = identifiers_ || later.identifiers_;
        if (later.any_) {
            lo_ = any_ ? std::min(lo_, later.lo_) : later.lo_;
            hi_ = any_ ? std::max(hi_, later.hi_) : later.hi_;
            any_ = true;
        }
        errorRows_.insert(errorRows_.end(), later.errorRows_.begin(), later.errorRows_.end());
        rewritten_.insert(rewritten_.end(), later.rewritten_.begin(), later.rewritten_.end());
        if (!Numeric(rule)) {
            std::vector<Row>().swap(textRows_);
            std::vector<Row>().swap(notAvailableRows_);
            return;
        }
        textRows_.insert(textRows_.end(), later.textRows_.begin(), later.textRows_.end());
        notAvailableRows_.insert(notAvailableRows_.end(), later.notAvailableRows_.begin(), later.notAvailableRows_.end());
    }

    // The cells "NA" that a numeric column reads as missing.
    std::size_t NotAvailableCells(const TypeRule& rule) const { return Numeric(rule) ? notAvailableRows_.size() : 0; }

    // A column of identifiers is text whatever share of it converts.
    bool Numeric(const TypeRule& rule) const {
        return !identifiers_ && (rule.DataRows == 0 || static_cast<double>(rule.TextPercent) * static_cast<double>(rule.DataRows) >
                                                           static_cast<double>(errorRows_.size()) * 100.0);
    }

    // "num=<floor of the smallest>_<ceiling of the largest>;", the values taken to 4 decimal
    // places, or "string=<longest length>;".
    std::string Type(const TypeRule& rule) const {
        if (!Numeric(rule)) return "string=" + std::to_string(longest_) + ";";
        return "num=" + WholeNumberText(std::floor(ToFourPlaces(lo_))) + "_" + WholeNumberText(std::ceil(ToFourPlaces(hi_))) +
               ";";
    }

    // A numeric column's other numbers in their normal forms (NormalizeNumberText) and its cells
    // "NA" empty; a text column's plain decimals back in the forms they were written in.
    void Finish(ui::GridStore& data, std::size_t col, char decimalSep, const TypeRule& rule) const {
        if (!Numeric(rule)) {
            for (const Rewritten& cell : rewritten_) {
                ui::PlainDecimal number = *data.StoredDecimal(col, cell.At);
                for (int i = 0; i < cell.Zeros; ++i) number.Digits *= 10;
                number.Places += cell.Zeros;
                number.Comma = cell.Comma;
                data.Set(col, cell.At, number);
            }
            return;
        }
        for (Row row : notAvailableRows_) data.Set(col, row, std::string_view());
        std::string text;
        for (Row row : textRows_) {
            const ui::CellText cell = data.Get(col, row);
            text.assign(cell);
            NormalizeNumberText(text, decimalSep);
            if (text != cell) data.Set(col, row, text);
        }
    }

    // "column=row;" for every cell that is not a number.
    void AppendErrors(std::size_t col, std::vector<std::string>& errors) const {
        for (Row row : errorRows_) errors.push_back(std::to_string(col) + "=" + std::to_string(row) + ";");
    }

private:
    // Rows of the table, which holds at most MaxCases cases.
    using Row = std::uint32_t;
    // A plain decimal stored in its normal form, and how it was written: with this many more
    // trailing zeros and with "," or ".".
    struct Rewritten {
        Row At;
        std::uint8_t Zeros;
        bool Comma;
    };

    void AddValue(std::size_t row, std::optional<double> value) {
        if (!value) {
            errorRows_.push_back(static_cast<Row>(row));
            return;
        }
        if (!any_) {
            lo_ = hi_ = *value;
            any_ = true;
        }
        lo_ = std::min(lo_, *value);
        hi_ = std::max(hi_, *value);
    }
    // Rounding keeps the order of values: the smallest and the largest value rounded are the
    // smallest and the largest of the values rounded.
    static double ToFourPlaces(double value) { return std::round(value * 10000.0) / 10000.0; }

    std::size_t longest_ = 0;
    bool identifiers_ = false;
    bool any_ = false;
    double lo_ = 0.0;
    double hi_ = 0.0;
    std::vector<Row> errorRows_;
    std::vector<Rewritten> rewritten_;
    // The cells that are no plain decimals in their normal forms, which a numeric column writes
    // in their normal forms.
    std::vector<Row> textRows_;
    std::vector<Row> notAvailableRows_;
};

constexpr std::size_t kRecordsPerBlock = 2048;
// A block holds little once its cells are in the table, so the workers may run well ahead of
// the calling thread.
constexpr std::size_t kBlocksAheadPerWorker = 8;

constexpr std::size_t kImportProgressStep = 50;

// The fields of the records into the data grid, which holds its title row: the first record's
// into that row when it names the variables, the others into rows of their own below it,
// numbered. The records are split in blocks on worker threads, which tally each column's cells
// as they store them; the tallies of the data rows come back, one for each variable.
std::vector<ColumnTally> StoreRecords(const ImportRecords& cases, io::TextLines& lines, const ImportOptions& options,
                                      const TypeRule& rule, ui::GridStore& data, const ImportProgress& progress) {
    const bool namesFirst = !options.DataInFirstRow;
    const char separator = options.Separator;
    const std::size_t records = cases.Count();
    const std::size_t cols = data.ColCount();
    const int fields = static_cast<int>(cols) - 1;
    std::string scratch;
    if (namesFirst) {
        if (progress) progress(0);
        SplitFields(cases.Record(0), separator, options.Quoted, fields, scratch, [&](int field, std::string_view text) {
            data.Set(static_cast<std::size_t>(field) + 1, 0, text);
        });
    }
    struct Block {
        ui::RowBlock Rows{0, 0};
        std::vector<ColumnTally> Tallies;
    };
    const std::size_t first = namesFirst ? 1 : 0;
    const std::size_t blocks = (records - first + kRecordsPerBlock - 1) / kRecordsPerBlock;
    ui::RowFill fill(data, records - first);
    std::vector<Block> parsed(blocks);
    std::vector<ColumnTally> tallies(static_cast<std::size_t>(fields));
    std::size_t nextProgress = first;
    io::RunInOrder(
        blocks,
        [&](std::size_t block, std::size_t) {
            const std::size_t start = first + block * kRecordsPerBlock;
            // The text of a quoted field, kept apart from the other workers' cache lines.
            std::string quoted;
            // The cells of fields a record lacks stay empty.
            Block done{fill.Block(block * kRecordsPerBlock, kRecordsPerBlock),
                       std::vector<ColumnTally>(static_cast<std::size_t>(fields))};
            const std::size_t count = done.Rows.RowCount();
            // The row a record takes is its place among the records when they hold no names.
            const std::size_t firstRow = start + (namesFirst ? 0 : 1);
            for (std::size_t i = 0; i < count; ++i) {
                done.Rows.Set(0, i, ui::PlainDecimal{firstRow + i});
                const std::string_view record = cases.Record(start + i);
                SplitFields(record, separator, options.Quoted, fields, quoted, [&](int field, std::string_view text) {
                    const auto col = static_cast<std::size_t>(field) + 1;
                    ColumnTally& tally = done.Tallies[col - 1];
                    if (text.empty()) {
                        done.Rows.Set(col, i, text);
                    } else if (text == kNotAvailable) {
                        done.Rows.Set(col, i, text);
                        tally.AddNotAvailable(firstRow + i);
                    } else if (std::optional<ui::PlainDecimal> number = ui::ReadPlainDecimal(text)) {
                        done.Rows.Set(col, i, tally.AddDecimal(firstRow + i, text.size(), *number, options.DecimalSep));
                    } else {
                        done.Rows.Set(col, i, text);
                        tally.AddText(firstRow + i, text, options.DecimalSep);
                    }
                });
            }
            parsed[block] = std::move(done);
        },
        [&](std::size_t block) {
            fill.Take(std::move(parsed[block].Rows));
            for (std::size_t k = 0; k < tallies.size(); ++k) tallies[k].Join(std::move(parsed[block].Tallies[k]), rule);
            parsed[block] = Block{};
            const std::size_t end = std::min(first + (block + 1) * kRecordsPerBlock, records);
            // The memory of the lines stored goes back to the system, so that the text and the
            // table are not held whole at once.
            lines.ReleaseBefore(cases.LinesEnd(end - 1));
            for (nextProgress += (kImportProgressStep - nextProgress % kImportProgressStep) % kImportProgressStep; progress && nextProgress < end;
                 nextProgress += kImportProgressStep) {
                progress(static_cast<int>(nextProgress));
            }
        },
        kBlocksAheadPerWorker);
    fill.Finish();
    return tallies;
}

}  // namespace

char GuessSeparator(std::string_view firstLine, char current) {
    const int t = CountChar(firstLine, '\t');
    const int s = CountChar(firstLine, ';');
    const int c = CountChar(firstLine, ',');
    if (t > s && t > c) return '\t';
    if (s > t && s > c) return ';';
    if (c > t && c > s) return ',';
    return current;
}

bool IsEmptyImportRow(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == ' '; });
}

int CountEmptyRowsAfterFirst(const io::TextLines& lines) {
    if (lines.empty()) return 0;
    return static_cast<int>(std::count_if(lines.begin() + 1, lines.end(), IsEmptyImportRow));
}

void DeleteEmptyRows(io::TextLines& lines) {
    io::TextLines kept;
    for (std::string_view line : lines) {
        if (!IsEmptyImportRow(line)) kept.push_back(line);
    }
    lines = std::move(kept);
}

int CountSeparators(std::string_view line, char separator) { return ScanQuotes(line, separator, false).Separators; }

ImportedTable BuildImportedMatrix(io::TextLines lines, const ImportOptions& options, const ImportProgress& progress) {
    const int mode = options.DataInFirstRow ? 1 : 0;
    const ImportRecords cases(lines, options.Separator, options.Quoted);
    const std::size_t used = cases.Count();
    ImportedTable result;
    if (used == 0) {
        result.Outcome = ImportOutcome::Empty;
        return result;
    }
    // The table's size is checked against its limits before any of it is allocated.
    const int variables = cases.Separators() + 1;
    result.Variables = variables;
    result.Cases = used + static_cast<std::size_t>(mode) - 1;
    if (variables > MaxVariables) result.Outcome = ImportOutcome::TooManyVariables;
    else if (result.Cases > static_cast<std::size_t>(MaxCases)) result.Outcome = ImportOutcome::TooManyCases;
    if (result.Outcome != ImportOutcome::Ok) return result;

    ui::GridStore& data = result.Model.Data;
    ui::GridStore& vars = result.Model.Vars;
    data.SetSize(static_cast<std::size_t>(variables) + 1, 1);
    vars.SetSize(VarColumnCount, static_cast<std::size_t>(variables) + 1);
    for (int i = 1; i <= variables; ++i) vars.Set(VarNumber, static_cast<std::size_t>(i), std::to_string(i) + ".");
    if (mode == 1) {
        for (int i = 1; i <= variables; ++i) {
            const std::string name = "var" + std::to_string(i);
            vars.Set(VarShortName, static_cast<std::size_t>(i), name);
            data.Set(static_cast<std::size_t>(i), 0, name);
        }
    }

    const TypeRule rule{result.Cases, options.TextPercent};
    const std::vector<ColumnTally> tallies = StoreRecords(cases, lines, options, rule, data, progress);
    io::ReturnFreedMemory();
    if (mode == 0) {
        // Names missing from the header line take the first var_<k> that no column before theirs
        // has; as the names before a column only grow, the search goes on from the last one taken.
        std::unordered_set<std::string> namesBefore;
        int k = 1;
        for (int i = 1; i <= variables; ++i) {
            const std::size_t col = static_cast<std::size_t>(i);
            if (data.Get(col, 0).empty()) {
                while (k <= 10000 && namesBefore.contains("var_" + std::to_string(k))) ++k;
                if (k <= 10000) data.Set(col, 0, "var_" + std::to_string(k));
            }
            namesBefore.insert(std::string(data.Get(col, 0)));
            vars.Set(VarShortName, col, data.Get(col, 0));
        }
    }

    for (std::size_t col = 1; col <= tallies.size(); ++col) {
        const ColumnTally& tally = tallies[col - 1];
        vars.Set(VarType, col, tally.Type(rule));
        vars.Set(VarGroupKind, col, "none");
        tally.AppendErrors(col, result.EntryErrors);
        result.NotAvailableCells += tally.NotAvailableCells(rule);
        tally.Finish(data, col, options.DecimalSep, rule);
    }
    return result;
}

}  // namespace tesmora::table
