/*
 * Reads the count dialog's state into CountOptions, refuses incomplete options and runs the count.
 * Count first parses the rules and checks that one more variable fits. It then tallies, for every
 * case, how many of the chosen variables match, keeping the tallies in a vector. Only after every
 * tally succeeds does it insert the numeric variable, fill its column and renumber the rows. A
 * failing rule or cell therefore leaves the table as it was.
 */
#include "datamgmt/Counting.hpp"

#include <algorithm>

#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/NewVariables.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RuleMatching.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"
#include "table/GroupKinds.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

CountOptions ReadCountOptions(run::Program& program) {
    const CountValuesDialog& dialog = program.Window<CountValuesDialog>();
    return {dialog.countedVariables.Items, program.Window<OldAndNewValuesDialog>().ruleList.Items,
            dialog.newShortName.Text, dialog.newLongName.Text, dialog.CountTargetColumn};
}

std::vector<std::string> CountDescription(const CountOptions& options) {
    // With rules {"1","2"} and variables {"a","b"}, the lines are "Count values...", "1", "2", "in
    // cases...", "a", "b".
    std::vector<std::string> lines = {"Count values..."};
    lines.insert(lines.end(), options.RuleLines.begin(), options.RuleLines.end());
    lines.emplace_back("in cases...");
    lines.insert(lines.end(), options.Variables.begin(), options.Variables.end());
    return lines;
}

bool Count(run::Program& program, const CountOptions& options) {
    const auto refuse = [&program](const ConversionFailure& failure) {
        ShowConversionFailure(program, failure);
        return false;
    };
    const CountRules rules(options.RuleLines);
    if (rules.Failure()) return refuse(*rules.Failure());
    if (!table::RoomForVariables(program, 1)) return false;

    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    // There is one tally per case, and data row k + 1 gets counts[k], so row 0 is not counted. On
    // an empty table, max gives a vector of size 0 instead of a negative size.
    std::vector<int> counts(static_cast<std::size_t>(std::max(data.RowCount() - 1, 0)), 0);
    for (const std::string& name : options.Variables) {
        const int column = table::FindVariableRow(program, name);
        // A name that no longer matches any variable is skipped rather than refused.
        if (column < 1) continue;
        // Each variable adds its matches into the shared tallies. Returning here happens before
        // any insertion, so the table stays unchanged.
        if (std::optional<ConversionFailure> failure = rules.Count(data, column, counts)) return refuse(*failure);
    }

    // A column past the end lands after the last variable: with five variables (RowCount 6), a
    // column of 9 becomes 6.
    const int at = std::clamp(options.TargetColumn, 1, vars.RowCount());
    // The count variable's group kind reads "none" in either language.
    InsertNumericVariable(program, at,
                          {options.ShortName, options.LongName, table::GroupKindWord(table::GroupKind::None, true),
                           table::HelpTextCell(CountDescription(options))});
    for (std::size_t k = 0; k < counts.size(); ++k)
        data.SetCell(at, static_cast<int>(k) + 1, std::to_string(counts[k]));
    // Renumbering comes last, after the new column holds every count.
    table::RenumberRows(data, vars);
    return true;
}

void RunCounting(run::Program& program) {
    // The count variable is told once it is made.
    table::ChangeWatch changes(program.Data);
    CountValuesDialog& dialog = program.Window<CountValuesDialog>();
    const CountOptions options = ReadCountOptions(program);
    if (options.Variables.empty()) {
        return program.Message("Select variables to count!", "Válassza ki a változókat, amelyekben számlálni akar!");
    }
    if (options.RuleLines.empty()) {
        return program.Message("The \"values to count\" list is empty!", "A „Számlálandó értékek” listája üres!");
    }
    if (options.ShortName.empty()) {
        dialog.FocusRequest = &dialog.newShortName;
        return program.Message("Give a name to new variable!", "Adjon nevet az új változónak!");
    }
    // The dialog closes only on success. After a refusal it stays open with its entries, so the
    // user can correct them.
    if (Count(program, options)) dialog.EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
