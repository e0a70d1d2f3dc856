#pragma once
// The old-and-new-values list read for a run, and its rules applied to the cells of a data-grid
// column: which rule decides each cell of a recoded variable, and in which cases a counted
// variable holds a listed value. Nothing here changes the table: a run computes every result
// first and writes only when all of them could be computed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datamgmt/RuleLines.hpp"

namespace tesmora::run {
class Program;
}
namespace tesmora::ui {
class CellTable;
}
namespace tesmora::table {
struct TableState;
}

namespace tesmora::datamgmt {

// A text that a run had to read as a number and could not: the run stops and changes nothing.
struct ConversionFailure {
    std::string Text;
    bool Integer = false;  // read as an integer, else as a real
};
// Shows "'2.5' is not a valid integer value" or "'abc' is not a valid floating point value": the
// conversion's own message, in English whatever the interface language.
void ShowConversionFailure(run::Program& program, const ConversionFailure& failure);

// The place of the rule that decides a cell; NoRule where none does.
inline constexpr std::int32_t NoRule = -1;

// The lines read as recoding rules. A cell is read as a number rounded to four decimals (with
// either decimal separator); a user-missing code is decided by no rule; otherwise the first line
// that matches decides.
class RecodeRules {
public:
    enum class Result { Text, Empty, Copy };
    struct Rule {
        char Letter = '\0';
        std::string Value;  // of (a), compared as text
        double Low = 0.0;   // of (c) and (e)
        double High = 0.0;  // of (c) and (d)
        Result Gives = Result::Text;
        std::string NewText;  // of Result::Text
    };

    RecodeRules(const std::vector<std::string>& lines, char decimalSep);
    // The first range bound that is not a number; the rules must not be applied then.
    const std::optional<ConversionFailure>& Failure() const { return failure_; }
    const std::vector<Rule>& Rules() const { return rules_; }

    // decided[k] becomes the place of the rule that decides the cell of case k + 1 of the column,
    // or NoRule. Fails at the first cell that is not a number and reaches a range rule.
    std::optional<ConversionFailure> Decide(const ui::CellTable& data, int column, const table::TableState& table,
                                            std::vector<std::int32_t>& decided) const;

private:
    char decimalSep_;
    std::vector<Rule> rules_;
    std::optional<ConversionFailure> failure_;
};

// The lines read as counting rules: the value of (a) compared as text, the bounds of (c), (d)
// and (e) and the cells they test read as integers. A recoding line left in the list counts the
// text after its last blank, its new value.
class CountRules {
public:
    explicit CountRules(const std::vector<std::string>& lines);
    // The first bound that is not an integer; the rules must not be applied then.
    const std::optional<ConversionFailure>& Failure() const { return failure_; }

    // Adds 1 to counts[k] when a rule matches the cell of case k + 1 of the column. Fails at the
    // first cell that is not an integer and reaches a range rule.
    std::optional<ConversionFailure> Count(const ui::CellTable& data, int column, std::vector<int>& counts) const;

private:
    struct Rule {
        char Letter = '\0';
        std::string Value;
        int Low = 0;
        int High = 0;
    };
    std::vector<Rule> rules_;
    std::optional<ConversionFailure> failure_;
};

}  // namespace tesmora::datamgmt
