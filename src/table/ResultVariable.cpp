/*
 * Appends a computed variable in two stages. A shared helper first writes the definition row and
 * adds a data column whose row 0 holds the short name. One of the two overloads then fills that
 * column below row 0, either from a span of texts or by moving in row blocks. After the helper
 * returns, the new column is ColCount() - 1, and both overloads rely on that.
 */
#include "table/ResultVariable.hpp"

#include <utility>

#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/ShortNames.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

namespace {

// The definition row and, as the last column, the data column with its name: the new variable's
// number, or nothing after the message when the table is full.
std::optional<int> AppendResultDefinition(TableOwner& owner, const ResultVariable& variable) {
    ui::CellTable& vars = owner.Data.Dictionary;
    ui::CellTable& data = owner.Data.Cases;
    // Row 0 is the header, so with 10 variables RowCount() is 11. That 11 becomes the new
    // variable's number, and number - 1 is the count of variables already present.
    int number = vars.RowCount();
    if (number - 1 >= MaxVariables) {
        std::string limit = std::to_string(MaxVariables);
        owner.Message(
            "The table already holds " + limit + " variables; variable " + variable.ShortName + " cannot be added.",
            "A táblázatban már " + limit + " változó van, " + table::HunArticleName(variable.ShortName, 'a') +
                " változó nem hozható létre.",
            ui::MessageKind::Error);
        return std::nullopt;
    }

    // The name is made unique before the row is added, so it is checked only against the existing
    // variables.
    std::string shortName = table::UniqueShortName(owner, variable.ShortName);
    vars.SetRowCount(number + 1);
    vars.SetCell(VarNumber, number, std::to_string(number));
    vars.SetCell(VarShortName, number, shortName);
    vars.SetCell(VarLongName, number, variable.LongName);
    vars.SetCell(VarType, number,
                 "num=" + std::to_string(variable.Minimum) + "_" + std::to_string(variable.Maximum) + ";");
    // The labels cell is written only for a real group definition. With GroupKind::None it stays
    // empty.
    if (variable.Kind != GroupKind::None) {
        vars.SetCell(VarLabels, number,
                     LabelTextOf(variable.Codes, variable.Kind == GroupKind::Intervals, owner.DecimalSep()));
    }
    // The kind word is always written, including for None, in the interface language.
    vars.SetCell(VarGroupKind, number, GroupKindWord(variable.Kind, owner.UiEnglish()));

    int column = data.ColCount();
    data.SetColCount(column + 1);
    data.SetCell(column, 0, shortName);
    return number;
}

}  // namespace

std::optional<int> AddResultVariable(TableOwner& owner, const ResultVariable& variable,
                                     std::span<const std::string> caseValues) {
    const std::optional<int> number = AppendResultDefinition(owner, variable);
    if (!number) return std::nullopt;
    ui::CellTable& data = owner.Data.Cases;
    const int column = data.ColCount() - 1;
    // The number of cases, which is the row count without the header. Values past it are dropped,
    // and cases with no value stay empty. For example, with 3 cases and 5 values, rows 1..3 get
    // values 0..2.
    auto cases = static_cast<std::size_t>(data.RowCount() - 1);
    for (std::size_t k = 0; k < cases && k < caseValues.size(); ++k) {
        data.SetCell(column, static_cast<int>(k) + 1, caseValues[k]);
    }
    return number;
}

std::optional<int> AddResultVariable(TableOwner& owner, const ResultVariable& variable,
                                     std::vector<ui::RowBlock>&& caseBlocks) {
    const std::optional<int> number = AppendResultDefinition(owner, variable);
    if (!number) return std::nullopt;
    ui::CellTable& data = owner.Data.Cases;
    const int column = data.ColCount() - 1;
    // Blocks are placed one after another from row 1. Blocks of 100 and 50 rows fill rows 1..100,
    // then 101..150.
    int first = 1;
    for (ui::RowBlock& block : caseBlocks) {
        // The row count is read before the move, because the block is left moved-from afterwards.
        const auto rows = static_cast<int>(block.RowCount());
        data.SetColumnRows(column, first, std::move(block));
        first += rows;
    }
    return number;
}

}  // namespace tesmora::table
