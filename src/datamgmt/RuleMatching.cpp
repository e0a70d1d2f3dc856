/*
 * Parses the rule lines once into RecodeRules or CountRules, reading range bounds as numbers up
 * front, and then applies them to one grid column case by case. ForEachCase walks the column in
 * blocks, getting each block's stored numbers in one call, and passes each row to a per-cell
 * matcher. The matcher's first failure ends the walk and is returned. Recoding builds a
 * RecodedCell that reads the text only when needed, while counting always reads the text and
 * parses whole numbers. Both try the rules in list order and stop at the first match.
 */
#include "datamgmt/RuleMatching.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "datamgmt/WholeNumber.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/NumericColumnCache.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::datamgmt {

namespace {

// Cells are fetched this many at a time: the numbers the grid holds come in one call.
constexpr int kBlock = 4096;

bool IsRangeLetter(char letter) { return letter == 'c' || letter == 'd' || letter == 'e'; }

// One cell as the recoding rules see it: its text, fetched only when a rule compares it, and
// its number rounded to four decimals. A cell the grid holds as a number is never parsed.
class RecodedCell {
public:
    // A stored number is only rounded and the text is left unfetched, so Empty() is false for that
    // cell. Otherwise the text is fetched and parsed, and text that is not a number leaves
    // Number() empty.
    RecodedCell(const ui::CellTable& data, int column, int row, double stored, char decimalSep)
        : data_(data), column_(column), row_(row) {
        if (!std::isnan(stored)) {
            number_ = table::RoundToFourDecimals(stored);
            return;
        }
        Fetch();
        if (!text_.empty()) number_ = table::ReadFourDecimalNumber(text_, decimalSep);
    }
    bool Empty() const { return fetched_ && text_.empty(); }
    const std::optional<double>& Number() const { return number_; }
    // The text is fetched at most once. For a stored-number cell, only an (a) comparison or a
    // failure message asks for it.
    const ui::CellText& Text() {
        if (!fetched_) Fetch();
        return text_;
    }

private:
    void Fetch() {
        text_ = data_.CellView(column_, row_);
        fetched_ = true;
    }
    // This is a reference, so the cell must not outlive the table it reads.
    const ui::CellTable& data_;
    int column_;
    int row_;
    ui::CellText text_;
    bool fetched_ = false;
    std::optional<double> number_;
};

// Calls visit(row, stored) for the cases of a column, stored being the number the grid holds
// for the cell or NaN; stops at the first failure visit returns.
template <typename Visit>
std::optional<ConversionFailure> ForEachCase(const ui::CellTable& data, int column, Visit visit) {
    std::array<double, kBlock> stored{};
    // Row 0 is not a case. A grid with RowCount() of 1 or less visits nothing.
    const int cases = data.RowCount() - 1;
    for (int first = 1; first <= cases; first += kBlock) {
        // With 10000 cases, the blocks start at rows 1, 4097 and 8193, and the last block holds
        // 1808 cells.
        const int count = std::min(kBlock, cases - first + 1);
        data.StoredNumbers(column, first, count, stored.data());
        for (int i = 0; i < count; ++i) {
            if (std::optional<ConversionFailure> failure = visit(first + i, stored[static_cast<std::size_t>(i)]))
                return failure;
        }
    }
    return std::nullopt;
}

// The bounds of a range rule (c, d or e) read by `read`: a bound the letter uses and `read`
// cannot read is the failure; an unused one is 0.
template <typename Number, typename Read>
std::optional<ConversionFailure> ReadBounds(char letter, const std::string& low, const std::string& high, Read read,
                                            Number& lowOut, Number& highOut) {
    // Both bounds are read whatever the letter, so an unused bound falls back to Number{}.
    const std::optional<Number> lower = read(low);
    const std::optional<Number> upper = read(high);
    lowOut = lower.value_or(Number{});
    highOut = upper.value_or(Number{});
    constexpr bool integer = std::is_integral_v<Number>;
    // (d) needs no lower bound and (e) no upper one, and the lower bound is reported first. The
    // Integer flag follows Number, which tells the message which conversion failed.
    if (letter != 'd' && !lower) return ConversionFailure{low, integer};
    if (letter != 'e' && !upper) return ConversionFailure{high, integer};
    return std::nullopt;
}

// Whether x lies in the range of a rule: lo .. hi (c), up to hi (d), from lo (e).
template <typename Number>
bool InRange(char letter, Number x, Number low, Number high) {
    switch (letter) {
        // Both ends count, so 5 lies in 0 .. 5.
        case 'c': return low <= x && x <= high;
        case 'd': return x <= high;
        case 'e': return x >= low;
        default: return false;
    }
}

}  // namespace

void ShowConversionFailure(run::Program& program, const ConversionFailure& failure) {
    const std::string message =
        "'" + failure.Text + "' is not a valid " + (failure.Integer ? "integer" : "floating point") + " value";
    program.Message(message, message, ui::MessageKind::Error);
}

RecodeRules::RecodeRules(const std::vector<std::string>& lines, char decimalSep) : decimalSep_(decimalSep) {
    for (const std::string& line : lines) {
        Rule rule;
        rule.Letter = RuleLetter(line);
        rule.Value = RuleValueField(line);
        // Only the first bad bound is kept. Later lines are still parsed but their bounds stay at
        // 0, and Failure() then keeps the rules from being applied.
        if (IsRangeLetter(rule.Letter) && !failure_) {
            const auto read = [decimalSep](const std::string& bound) {
                return table::ReadFourDecimalNumber(bound, decimalSep);
            };
            failure_ = ReadBounds(rule.Letter, rule.Value, RuleRangeField(line), read, rule.Low, rule.High);
        }
        // The word after the last blank picks the result. SYSMIS empties the cell, either copy
        // word keeps the old text, and any other word is written as the new text.
        rule.NewText = RuleLastField(line);
        if (rule.NewText == SystemMissingWord) rule.Gives = Result::Empty;
        else if (IsCopyWord(rule.NewText)) rule.Gives = Result::Copy;
        rules_.push_back(std::move(rule));
    }
}

std::optional<ConversionFailure> RecodeRules::Decide(const ui::CellTable& data, int column,
                                                     const table::TableState& table,
                                                     std::vector<std::int32_t>& decided) const {
    // Every case starts undecided. A RowCount() of 0 gives -1, which is clamped to an empty
    // vector.
    decided.assign(static_cast<std::size_t>(std::max(data.RowCount() - 1, 0)), NoRule);
    return ForEachCase(data, column, [&](int row, double stored) -> std::optional<ConversionFailure> {
        RecodedCell cell(data, column, row, stored, decimalSep_);
        const std::optional<double>& x = cell.Number();
        // A user-missing code returns before any rule is tried, so even an Else rule does not
        // reach it.
        if (x && table::IsUserMissing(table, column, *x)) return std::nullopt;
        for (std::size_t r = 0; r < rules_.size(); ++r) {
            const Rule& rule = rules_[r];
            // Missing rules look only at empty cells, and every other rule only at non-empty ones.
            // A cell the grid stores as a number is never empty here.
            if (rule.Letter == 'b' ? !cell.Empty() : cell.Empty()) continue;
            // Text that is not a number fails only on reaching a range rule. With rules "(a) abc"
            // then "(c) 1 ... 5", the cell "abc" is decided by (a) first.
            if (IsRangeLetter(rule.Letter) && !x) return ConversionFailure{std::string(cell.Text().View()), false};
            // (a) compares texts, so a cell "5.0" does not match "(a) 5". (b) and (f) match any
            // cell that passed the empty test above.
            const bool matches = rule.Letter == 'a'   ? cell.Text() == rule.Value
                                 : IsRangeLetter(rule.Letter) ? InRange(rule.Letter, *x, rule.Low, rule.High)
                                                              : rule.Letter == 'b' || rule.Letter == 'f';
            if (matches) {
                // The cell at grid row r is entry r - 1.
                decided[static_cast<std::size_t>(row - 1)] = static_cast<std::int32_t>(r);
                break;
            }
        }
        return std::nullopt;
    });
}

// For (a) the last field is the compared value. For (c), (d) and (e) it is the upper bound, and
// the lower bound is the field at the fifth character.
CountRules::CountRules(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        Rule rule;
        rule.Letter = RuleLetter(line);
        rule.Value = RuleLastField(line);
        // As in recoding, only the first bad bound is kept.
        if (IsRangeLetter(rule.Letter) && !failure_)
            failure_ = ReadBounds(rule.Letter, RuleValueField(line), rule.Value, ReadWholeNumber, rule.Low, rule.High);
        rules_.push_back(std::move(rule));
    }
}

std::optional<ConversionFailure> CountRules::Count(const ui::CellTable& data, int column,
                                                   std::vector<int>& counts) const {
    // Counting ignores the stored numbers and reads each cell's text.
    return ForEachCase(data, column, [&](int row, double) -> std::optional<ConversionFailure> {
        const ui::CellText text = data.CellView(column, row);
        std::optional<int> value;
        // A cell is parsed at most once, at the first range rule it reaches.
        bool valueRead = false;
        for (const Rule& rule : rules_) {
            if (rule.Letter == 'b' ? !text.empty() : text.empty()) continue;
            if (IsRangeLetter(rule.Letter) && !valueRead) {
                value = ReadWholeNumber(text);
                valueRead = true;
                if (!value) return ConversionFailure{std::string(text.View()), true};
            }
            const bool matches = rule.Letter == 'a'   ? text == rule.Value
                                 : IsRangeLetter(rule.Letter) ? InRange(rule.Letter, *value, rule.Low, rule.High)
                                                              : rule.Letter == 'b';
            if (matches) {
                // counts must hold an entry for every case. At most one is added per cell, because
                // the first matching rule ends the loop.
                ++counts[static_cast<std::size_t>(row - 1)];
                break;
            }
        }
        return std::nullopt;
    });
}

}  // namespace tesmora::datamgmt
