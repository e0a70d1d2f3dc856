/*
 * Builds the table of an SPSS import from the files R writes. ParseSavFeatures turns the features
 * text into SavVariable records, and BuildSavTable passes them with the cells to SavTableBuilder.
 * The builder splits the variables into those stored as doubles (numbers, dates, times) and the
 * text ones, reads the cases in blocks on worker threads, and merges each block's rows, value
 * ranges and longest cell lengths in a second callback. Only after all cases are read does
 * WriteDictionary fill the variable grid, because its type column needs the merged ranges and
 * lengths. Any failure yields a default SavTable whose Read is false.
 */
#include "datamgmt/SavFile.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "datamgmt/SpssDates.hpp"
#include "io/OrderedBlocks.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"
#include "table/MissingSpec.hpp"

namespace tesmora::datamgmt {

namespace {

// Progress is reported at each multiple of this many cases, as the SavProgress comment in the
// header promises.
constexpr std::int64_t kSavProgressStep = 1000;
constexpr std::size_t kShortNameLength = 8;
// SPSS formats show at most this many decimals.
constexpr std::size_t kMostDecimals = 16;

// The fields of a features record, each unescaped ("\\", "\t", "\r", "\n"); nothing for an
// escape the writer does not make.
std::optional<std::vector<std::string>> SplitRecord(std::string_view line) {
    // Starts with one empty field, so an empty line gives one empty field and "a\t" gives "a" and
    // "".
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c != '\\') {
            fields.back() += c;
        } else {
            // A backslash as the last character has nothing to escape, so the whole record is
            // refused.
            if (++i == line.size()) return std::nullopt;
            switch (line[i]) {
                case '\\': fields.back() += '\\'; break;
                case 't': fields.back() += '\t'; break;
                case 'r': fields.back() += '\r'; break;
                case 'n': fields.back() += '\n'; break;
                default: return std::nullopt;
            }
        }
    }
    return fields;
}

// Accepts only plain decimal digits: an empty text, a sign, trailing characters or a value beyond
// size_t all give nothing.
std::optional<std::size_t> CountField(const std::string& text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return count;
}

std::optional<SavKind> KindField(std::string_view text) {
    if (text == "numeric") return SavKind::Numeric;
    if (text == "string") return SavKind::String;
    if (text == "date") return SavKind::Date;
    if (text == "datetime") return SavKind::DateTime;
    if (text == "time") return SavKind::Time;
    return std::nullopt;
}

std::optional<SpssDateKind> DateKindOf(SavKind kind) {
    switch (kind) {
        case SavKind::Date: return SpssDateKind::Date;
        case SavKind::DateTime: return SpssDateKind::DateTime;
        case SavKind::Time: return SpssDateKind::Time;
        default: return std::nullopt;
    }
}

// Field layout: number, name, kind, decimals, label, label count L, L code/label pairs,
// missing-code count M, M codes, range low, range high, so a record has exactly 9 + 2L + M fields;
// e.g. L = 1, M = 0 gives 11.
std::optional<SavVariable> ParseRecord(std::string_view line, std::size_t index) {
    std::optional<std::vector<std::string>> fields = SplitRecord(line);
    // The record's own number must equal its position, counted from 1, which catches lost or
    // reordered lines.
    if (!fields || fields->size() < 8 || CountField((*fields)[0]) != index) return std::nullopt;
    const std::vector<std::string>& f = *fields;
    SavVariable variable;
    variable.Name = f[1];
    const std::optional<SavKind> kind = KindField(f[2]);
    const std::optional<std::size_t> decimals = CountField(f[3]);
    if (!kind || !decimals || variable.Name.empty()) return std::nullopt;
    variable.Kind = *kind;
    // A larger decimal count is clamped to kMostDecimals rather than refused.
    variable.Decimals = static_cast<int>(std::min<std::size_t>(*decimals, kMostDecimals));
    variable.Label = f[4];
    std::size_t at = 5;
    const std::optional<std::size_t> labels = CountField(f[at++]);
    // Bounds the label count by the fields left, so the pairs read below never run past the end.
    if (!labels || *labels > (f.size() - at) / 2) return std::nullopt;
    for (std::size_t k = 0; k < *labels; ++k, at += 2) variable.ValueLabels.emplace_back(f[at], f[at + 1]);
    const std::optional<std::size_t> codes = at < f.size() ? CountField(f[at++]) : std::nullopt;
    // Requires exactly M codes plus the two range fields after the count, so extra or missing
    // fields refuse the record.
    if (!codes || f.size() != at + *codes + 2) return std::nullopt;
    variable.MissingCodes.assign(f.begin() + static_cast<std::ptrdiff_t>(at),
                                 f.begin() + static_cast<std::ptrdiff_t>(at + *codes));
    variable.RangeLow = f[at + *codes];
    variable.RangeHigh = f[at + *codes + 1];
    return variable;
}

// A number as R wrote it, "." its decimal mark, "Inf" and "-Inf" the open ends of a range.
std::optional<double> RNumberValue(std::string_view text) {
    // Checked before from_chars so R's spelling of the open range ends is read exactly as written.
    if (text == "Inf") return std::numeric_limits<double>::infinity();
    if (text == "-Inf") return -std::numeric_limits<double>::infinity();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text and trailing characters, such as a decimal comma, instead of reading a
    // prefix.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string WithSeparator(std::string text, char decimalSep) {
    std::replace(text.begin(), text.end(), '.', decimalSep);
    return text;
}

// A value label as the label entries hold it: trimmed, without the entries' separators.
std::string EntryLabel(std::string_view label) {
    // The label text joins entries as "code=label;/", so ';' and '/' inside a label would split
    // it; e.g. " a/b;c " becomes "a,b,c".
    std::string text = table::TrimSpaces(label);
    std::replace(text.begin(), text.end(), ';', ',');
    std::replace(text.begin(), text.end(), '/', ',');
    return text;
}

// What the table keeps of a numeric variable while its cells are read.
struct Range {
    // Starts inverted, so Any() is false until a value is seen and min/max merging of an empty
    // Range changes nothing.
    double Smallest = std::numeric_limits<double>::infinity();
    double Largest = -std::numeric_limits<double>::infinity();
    bool Any() const { return Smallest <= Largest; }
};

// Column 6 of a numeric variable from its codes and range as R wrote them.
table::ForeignMissingSpec MissingText(const SavVariable& variable, char decimalSep) {
    std::vector<double> codes;
    for (const std::string& code : variable.MissingCodes) {
        // A code that does not parse as a number is dropped rather than refusing the variable.
        if (std::optional<double> value = RNumberValue(code)) codes.push_back(*value);
    }
    std::optional<std::pair<double, double>> range;
    const std::optional<double> low = RNumberValue(variable.RangeLow);
    const std::optional<double> high = RNumberValue(variable.RangeHigh);
    // A range is passed only when both ends parse; an open end parses as an infinity.
    if (low && high) range = {*low, *high};
    return table::ForeignMissingText(std::move(codes), range, decimalSep);
}

// What a block of cases found: the range of each numeric variable and the longest text of each
// other one.
struct SavBlockFigures {
    std::vector<Range> Ranges;
    std::vector<std::size_t> Longest;
    bool Complete = true;
};

// The lines of the texts, up to `cases` of them, each without its line end.
std::vector<std::string_view> SplitTextLines(std::string_view texts, std::size_t cases) {
    std::vector<std::string_view> lines;
    lines.reserve(cases);
    std::size_t pos = 0;
    while (pos < texts.size() && lines.size() < cases) {
        std::size_t end = texts.find('\n', pos);
        if (end == std::string_view::npos) end = texts.size();
        std::string_view line = texts.substr(pos, end - pos);
        pos = end + 1;
        // Strips a CR so CRLF line ends give the same cells as LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

class SavTableBuilder {
public:
    // Keeps references to variables, options and progress, so all three must outlive the builder;
    // BuildSavTable meets this with a temporary.
    SavTableBuilder(const std::vector<SavVariable>& variables, const SavOptions& options, const SavProgress& progress)
        : variables_(variables), options_(options), progress_(progress), ranges_(variables.size()),
          longest_(variables.size(), 0) {
        for (std::size_t j = 0; j < variables.size(); ++j) {
            (variables[j].Kind == SavKind::String ? texts_ : numbers_).push_back(j);
        }
    }

    SavTable Build(const SavCells& cells) {
        const std::size_t count = variables_.size();
        table::TableModel& model = result_.Model;
        // One column per variable after column 0, and a single header row; the cases' rows are
        // added by the fill.
        model.Data.SetSize(count + 1, 1);
        // On failure the partly built result_ is dropped and a default SavTable, with Read false,
        // is returned.
        if (!ReadCases(cells)) return {};
        WriteDictionary();
        result_.Read = true;
        return std::move(result_);
    }

private:
    static constexpr std::size_t kCasesPerBlock = 8192;

    bool ReadCases(const SavCells& cells) {
        // The case count is clamped to [0, MaxCases] before any size is derived from it.
        const auto cases = static_cast<std::size_t>(std::clamp<std::int64_t>(cells.Cases, 0, table::MaxCases));
        // The numbers file must be exactly cases × numeric-column count × 8 bytes, e.g. 10 cases
        // and 3 such variables need 240 bytes; any other size refuses the import.
        if (cells.NumbersSize != static_cast<std::uint64_t>(cases) * numbers_.size() * sizeof(double)) return false;
        const std::vector<std::string_view> lines =
            texts_.empty() ? std::vector<std::string_view>{} : SplitTextLines(cells.Texts, cases);
        if (!texts_.empty() && lines.size() < cases) return false;

        ui::GridStore& grid = result_.Model.Data;
        ui::RowFill fill(grid, cases);
        // Rounds up, e.g. 20000 cases give 3 blocks of 8192, 8192 and 3616 rows.
        const std::size_t blocks = (cases + kCasesPerBlock - 1) / kCasesPerBlock;
        std::vector<ui::RowBlock> filled(blocks, ui::RowBlock(0, 0));
        std::vector<SavBlockFigures> figures(blocks);
        // One buffer per worker, sized for a full block of one column, which ReadBlock reuses for
        // every column it reads.
        std::vector<std::string> buffers = io::WorkerReadBuffers(kCasesPerBlock * sizeof(double));
        bool complete = true;
        std::int64_t nextProgress = kSavProgressStep;
        io::RunInOrder(
            blocks,
            [&](std::size_t block, std::size_t worker) {
                const std::size_t first = block * kCasesPerBlock;
                ui::RowBlock rows = fill.Block(first, std::min(kCasesPerBlock, cases - first));
                figures[block] = ReadBlock(cells, cases, lines, first, rows, buffers[worker]);
                filled[block] = std::move(rows);
            },
            [&](std::size_t block) {
                const std::size_t end = block * kCasesPerBlock + filled[block].RowCount();
                fill.Take(std::move(filled[block]));
                complete = complete && figures[block].Complete;
                for (std::size_t j = 0; j < variables_.size(); ++j) {
                    ranges_[j].Smallest = std::min(ranges_[j].Smallest, figures[block].Ranges[j].Smallest);
                    ranges_[j].Largest = std::max(ranges_[j].Largest, figures[block].Ranges[j].Largest);
                    longest_[j] = std::max(longest_[j], figures[block].Longest[j]);
                }
                // Reports each multiple of 1000 up to the cases done so far, e.g. after block 0
                // (end 8192) calls 1000 … 8000, and after block 1 (end 16384) calls 9000 … 16000.
                for (; progress_ && nextProgress <= static_cast<std::int64_t>(end); nextProgress += kSavProgressStep) {
                    progress_(nextProgress);
                }
            });
        // A short read in any block or a failed numbers source refuses the table before the fill
        // is finished.
        if (!complete || cells.Numbers.Failed()) return false;
        fill.Finish();
        // Numbers the rows from row 1, below the header row, in column 0.
        grid.NumberRows(0, 1);
        io::ReturnFreedMemory();
        return true;
    }

    // The cells of rows [first, first + rows.RowCount()) into the block.
    SavBlockFigures ReadBlock(const SavCells& cells, std::size_t cases, const std::vector<std::string_view>& lines,
                              std::size_t first, ui::RowBlock& rows, std::string& buffer) const {
        SavBlockFigures figures{std::vector<Range>(variables_.size()), std::vector<std::size_t>(variables_.size(), 0)};
        const std::size_t count = rows.RowCount();
        for (std::size_t k = 0; k < numbers_.size(); ++k) {
            const std::size_t j = numbers_[k];
            // Columns are stored one after another, so column k's rows start at (k × cases +
            // first) × 8; e.g. 20000 cases, k = 2, first = 8192 gives byte 385536.
            const std::string_view bytes =
                cells.Numbers.Read((static_cast<std::uint64_t>(k) * cases + first) * sizeof(double),
                                   count * sizeof(double), buffer);
            // A short read marks the block incomplete and stops at once; ReadCases then refuses
            // the table.
            if (bytes.size() != count * sizeof(double)) {
                figures.Complete = false;
                return figures;
            }
            const std::optional<SpssDateKind> dateKind = DateKindOf(variables_[j].Kind);
            Range& range = figures.Ranges[j];
            char text[table::kLongestRoundTripText];
            for (std::size_t row = 0; row < count; ++row) {
                double value = 0;
                std::memcpy(&value, bytes.data() + row * sizeof(double), sizeof(double));
                // NaN and infinities leave the cell empty and do not widen the range.
                if (!std::isfinite(value)) continue;
                if (dateKind) {
                    // Dates and times become text; they add to the longest length, not to the
                    // numeric range.
                    StoreDate(j, row, value, *dateKind, rows, figures);
                    continue;
                }
                range.Smallest = std::min(range.Smallest, value);
                range.Largest = std::max(range.Largest, value);
                if (const std::optional<ui::PlainDecimal> whole = table::WholeNumberDecimal(value)) {
                    // Whole numbers are stored as decimals without text formatting; other values
                    // are written as round-trip text with the chosen decimal separator.
                    rows.Set(j + 1, row, *whole);
                    continue;
                }
                const std::size_t length = table::WriteRoundTripText(value, options_.DecimalSep, text);
                rows.Set(j + 1, row, std::string_view(text, length));
            }
        }
        if (texts_.empty()) return figures;
        for (std::size_t row = 0; row < count; ++row) {
            const std::string_view line = lines[first + row];
            std::size_t start = 0;
            for (std::size_t k = 0; k < texts_.size(); ++k) {
                // The last text variable takes the rest of the line, tabs included; the earlier
                // ones end at the next tab.
                const std::size_t tab = k + 1 < texts_.size() ? line.find('\t', start) : line.size();
                // A line with too few tabs for the text variables marks the block incomplete.
                if (tab == std::string_view::npos) {
                    figures.Complete = false;
                    return figures;
                }
                StoreText(texts_[k], row, line.substr(start, tab - start), rows, figures);
                start = tab + 1;
            }
        }
        return figures;
    }

    // A date or time as its ISO text, or as the number where it has none.
    void StoreDate(std::size_t j, std::size_t row, double value, SpssDateKind kind, ui::RowBlock& rows,
                   SavBlockFigures& figures) const {
        char number[table::kLongestRoundTripText];
        const std::optional<std::string> date = SpssDateText(value, kind, variables_[j].Decimals);
        const std::string_view cell =
            date ? std::string_view(*date)
                 : std::string_view(number, table::WriteRoundTripText(value, options_.DecimalSep, number));
        // Dates and times are described as text in the dictionary, so their longest cell length is
        // kept.
        figures.Longest[j] = std::max(figures.Longest[j], cell.size());
        rows.Set(j + 1, row, cell);
    }

    // A text cell without the blanks around it; blanks alone are an empty cell.
    static void StoreText(std::size_t j, std::size_t row, std::string_view raw, ui::RowBlock& rows,
                          SavBlockFigures& figures) {
        // Only spaces are trimmed; a cell of spaces alone stays unset, which leaves it empty.
        const std::size_t first = raw.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        const std::string_view cell = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
        // The length is counted in UTF-8 characters, not bytes.
        figures.Longest[j] = std::max(figures.Longest[j], table::Utf8Length(cell));
        rows.Set(j + 1, row, cell);
    }

    void WriteDictionary() {
        table::TableModel& model = result_.Model;
        const std::size_t count = variables_.size();
        model.Vars.SetSize(table::VarColumnCount, count + 1);
        int longNames = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const SavVariable& variable = variables_[j];
            const std::size_t row = j + 1;
            std::string shortName = variable.Name;
            std::string label = variable.Label;
            if (table::Utf8Length(variable.Name) > kShortNameLength) {
                // Long names get numbered short names in the order they occur, e.g. the second
                // becomes "V1002***"; the full name moves into the label, so "household_income"
                // labelled "Income" gets "household_income***Income".
                shortName = "V" + std::to_string(1000 + ++longNames) + "***";
                label = variable.Name + (label.empty() ? "" : "***" + label);
            }
            // The short name goes in header row 0 of the variable's data column.
            model.Data.Set(row, 0, shortName);
            model.Vars.Set(table::VarNumber, row, std::to_string(row));
            model.Vars.Set(table::VarShortName, row, shortName);
            model.Vars.Set(table::VarLongName, row, label);
            const bool numeric = variable.Kind == SavKind::Numeric;
            // Only the Numeric kind gets a "num=" range type; text, date and time variables get
            // "string=<longest length>;".
            model.Vars.Set(table::VarType, row, numeric ? TypeText(ranges_[j]) : "string=" + std::to_string(longest_[j]) + ";");
            const bool labelled = numeric && !variable.ValueLabels.empty();
            if (labelled) model.Vars.Set(table::VarLabels, row, LabelText(variable, shortName));
            // Value labels are kept only for the Numeric kind; any other labelled variable is
            // listed as not kept.
            if (!numeric && !variable.ValueLabels.empty()) result_.UnkeptLabels.push_back(shortName);
            model.Vars.Set(table::VarGroupKind, row,
                           table::GroupKindWord(labelled ? table::GroupKind::Codes : table::GroupKind::None,
                                                options_.English));
            if (numeric) {
                const table::ForeignMissingSpec missing = MissingText(variable, options_.DecimalSep);
                model.Vars.Set(table::VarMissing, row, missing.Text);
                // Held false means the table cannot hold these codes as they are, so the variable
                // is listed for a warning.
                if (!missing.Held) result_.UnheldMissingCodes.push_back(shortName);
            } else if (!variable.MissingCodes.empty() || !variable.RangeLow.empty()) {
                result_.UnkeptMissingCodes.push_back(shortName);
            }
        }
        result_.LongNames = longNames > 0;
    }

    std::string TypeText(const Range& range) const {
        // A variable with no finite value gets a fixed 0-to-0 range.
        if (!range.Any()) return "num=0_0;";
        return "num=" + table::FourDecimalText(range.Smallest, options_.DecimalSep) + "_" +
               table::FourDecimalText(range.Largest, options_.DecimalSep) + ";";
    }

    // The value-label text of a variable, whose first label longer than SavLongGroupLabel is named.
    std::string LabelText(const SavVariable& variable, const std::string& shortName) {
        std::string text;
        std::string longLabel;
        for (const auto& [code, label] : variable.ValueLabels) {
            const std::string entry = EntryLabel(label);
            if (longLabel.empty() && table::Utf8Length(entry) > SavLongGroupLabel) longLabel = entry;
            const std::optional<double> value = RNumberValue(code);
            // A code that parses to a finite number is rewritten as round-trip text; otherwise,
            // e.g. "Inf" or a non-numeric code, its text is kept with '.' replaced by the
            // separator.
            text += (value && std::isfinite(*value) ? table::RoundTripText(*value, options_.DecimalSep)
                                                    : WithSeparator(code, options_.DecimalSep)) +
                    "=" + entry + ";/";
        }
        // Only the first long label per variable is named, as `short ("label")`.
        if (!longLabel.empty()) result_.LongGroupLabels.Add(shortName + " (\"" + longLabel + "\")");
        return text;
    }

    const std::vector<SavVariable>& variables_;
    const SavOptions& options_;
    const SavProgress& progress_;
    // Merged per-variable ranges across all blocks; used only for Numeric variables.
    std::vector<Range> ranges_;
    // Merged longest cell length per variable; used for the "string=" type.
    std::vector<std::size_t> longest_;
    std::vector<std::size_t> numbers_;  // the numeric variables, in the order of the numbers file
    std::vector<std::size_t> texts_;    // the others, in the order of the cells of a text line
    SavTable result_;
};

}  // namespace

std::optional<std::vector<SavVariable>> ParseSavFeatures(std::string_view text, int maxVariables) {
    std::vector<SavVariable> variables;
    std::size_t pos = 0;
    // Records beyond maxVariables are ignored, not refused.
    while (pos < text.size() && variables.size() < static_cast<std::size_t>(maxVariables)) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // A CR before the line end is dropped, so CRLF files parse the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::optional<SavVariable> variable = ParseRecord(line, variables.size() + 1);
        // An empty or damaged line anywhere refuses all records, because its number cannot match
        // its position.
        if (!variable) return std::nullopt;
        variables.push_back(std::move(*variable));
    }
    return variables;
}

SavTable BuildSavTable(const std::vector<SavVariable>& variables, const SavCells& cells, const SavOptions& options,
                       const SavProgress& progress) {
    return SavTableBuilder(variables, options, progress).Build(cells);
}

}  // namespace tesmora::datamgmt
