/*
 * Runs a recode: reads the chosen variables and the rule lines from the two dialogs, checks them,
 * and decides every case of every chosen variable with RecodeRules before anything is written.
 * Only after all variables are decided does it write the results, either back into the old columns
 * or into newly inserted numeric variables. RunRecoding does the checks and shows the messages,
 * and Recode does the deciding and writing and returns the number of decided cells.
 * DecidedVariable carries each variable's rule choices from the deciding pass to the writing pass
 * and points into the options, so the options must outlive it.
 */
#include "datamgmt/Recoding.hpp"

#include <algorithm>

#include "datamgmt/NewVariables.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/RuleMatching.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// A variable's cells as the rules decided them.
struct DecidedVariable {
    const RecodedVariable* Variable = nullptr;
    int Column = 0;  // of the old variable in the data grid
    // One entry per case, where entry k belongs to grid row k + 1. Each entry holds the place of
    // the deciding rule in RecodeRules::Rules(), or NoRule.
    std::vector<std::int32_t> Rules;
};

// The old cells keep their text where no rule decides them and where the rule copies it.
void WriteInPlace(ui::CellTable& data, const RecodeRules& rules, const DecidedVariable& decided) {
    for (std::size_t k = 0; k < decided.Rules.size(); ++k) {
        // An undecided cell keeps its text. This includes a user-missing one, which Decide leaves
        // at NoRule.
        if (decided.Rules[k] == NoRule) continue;
        const RecodeRules::Rule& rule = rules.Rules()[static_cast<std::size_t>(decided.Rules[k])];
        // Row 0 of the grid is not a case, so case k sits at row k + 1.
        const int row = static_cast<int>(k) + 1;
        if (rule.Gives == RecodeRules::Result::Text)
            data.SetCell(decided.Column, row, rule.NewText);
        else if (rule.Gives == RecodeRules::Result::Empty)
            data.SetCell(decided.Column, row, "");
    }
}

// The new variable's cells stay empty where no rule decides them.
void WriteNewVariable(ui::CellTable& data, int column, const RecodeRules& rules, const DecidedVariable& decided) {
    for (std::size_t k = 0; k < decided.Rules.size(); ++k) {
        if (decided.Rules[k] == NoRule) continue;
        const RecodeRules::Rule& rule = rules.Rules()[static_cast<std::size_t>(decided.Rules[k])];
        const int row = static_cast<int>(k) + 1;
        // A SYSMIS rule writes nothing here, so the new cell stays empty.
        if (rule.Gives == RecodeRules::Result::Text) {
            data.SetCell(column, row, rule.NewText);
        } else if (rule.Gives == RecodeRules::Result::Copy) {
            // The old cells are read through decided.Column, which InsertNewVariables has already
            // moved on when the new variable went in before the old one.
            const ui::CellText old = data.CellView(decided.Column, row);
            data.SetCell(column, row, old);
        }
    }
}

// Each new variable goes before its old one, after it or to the end of the table, in list order.
void InsertNewVariables(run::Program& program, const RecodeRules& rules, std::vector<DecidedVariable>& decided) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const bool english = program.Frame.UiEnglish;
    for (DecidedVariable& variable : decided) {
        const int old = variable.Column;
        const char place = variable.Variable->Place;
        // The insert column depends on the place digit and the old variable's current column, and
        // earlier insertions in this loop may already have moved that column.
        const int at = NewVariablePlace(place, old, vars.RowCount() - 1);
        // The long name is read before the insertion, while `old` still indexes the old variable's
        // own row.
        const std::string longName = vars.Cell(table::VarLongName, old);
        // The old variables at and after the place move one on.
        for (DecidedVariable& other : decided) {
            if (other.Column >= at) ++other.Column;
        }
        // The new variable gets the old long name plus " recoded" (or its Hungarian form), with
        // the group kind None.
        InsertNumericVariable(program, at,
                              {variable.Variable->NewName, longName + (english ? " recoded" : " átkódolva"),
                               table::GroupKindWord(table::GroupKind::None, english), ""});
        WriteNewVariable(data, at, rules, variable);
    }
    // The variables are numbered "1.", "2.", ... after recoding into new variables.
    NumberVariablesWithDots(program);
}

}  // namespace

RecodeOptions ReadRecodeOptions(run::Program& program) {
    RecodeOptions options;
    // Any mode other than "different" recodes in place.
    options.IntoNewVariables = program.Frame.RecodeMode == "different";
    for (const std::string& entry : program.Window<RecodeDialog>().recodedVariables.Items) {
        if (options.IntoNewVariables)
            options.Variables.push_back({FirstWord(entry), LastWord(entry), RuleModeChar(entry)});
        else
            options.Variables.push_back({entry, "", '3'});
    }
    options.RuleLines = program.Window<OldAndNewValuesDialog>().ruleList.Items;
    return options;
}

std::optional<int> Recode(run::Program& program, const RecodeOptions& options) {
    // Each refusal made through this shows the failure's message and returns nothing. The table
    // stays unchanged because all writing comes after the deciding loop.
    const auto refuse = [&program](const ConversionFailure& failure) {
        ShowConversionFailure(program, failure);
        return std::nullopt;
    };
    const RecodeRules rules(options.RuleLines, program.Frame.DecimalSep);
    // A range bound that is not a number stops the run before any cell is read.
    if (rules.Failure()) return refuse(*rules.Failure());
    if (options.IntoNewVariables && !table::RoomForVariables(program, static_cast<int>(options.Variables.size())))
        return std::nullopt;

    const ui::CellTable& data = program.Data.Cases;
    std::vector<DecidedVariable> decided;
    int written = 0;
    for (const RecodedVariable& variable : options.Variables) {
        const int column = table::FindVariableRow(program, variable.OldName);
        // A name that no variable has is skipped, adding no DecidedVariable and no cells.
        if (column < 1) continue;
        DecidedVariable& cells = decided.emplace_back(DecidedVariable{&variable, column, {}});
        // The first cell that reaches a range rule and is not a number aborts the whole run, even
        // after other variables have been decided.
        if (std::optional<ConversionFailure> failure = rules.Decide(data, column, program.Table, cells.Rules))
            return refuse(*failure);
        // This counts every decided cell, Copy rules included. For example, 10 cases with 3
        // undecided give 7, even where a copied cell keeps the same text.
        written += static_cast<int>(cells.Rules.size()) -
                   static_cast<int>(std::count(cells.Rules.begin(), cells.Rules.end(), NoRule));
    }

    // The table changes only from here on.
    if (options.IntoNewVariables) {
        InsertNewVariables(program, rules, decided);
    } else {
        for (const DecidedVariable& variable : decided) WriteInPlace(program.Data.Cases, rules, variable);
    }
    return written;
}

void RunRecoding(run::Program& program) {
    // The cells recoded, and the new variables, are told once the recoding is done.
    table::ChangeWatch changes(program.Data);
    table::LoadMissingSpecs(program);
    const RecodeOptions options = ReadRecodeOptions(program);
    // Each of these three checks shows a message in both languages and returns before Recode, so
    // nothing is written.
    if (options.Variables.empty()) {
        program.Message("Select variable(s) to recode", "Válasszon változó(ka)t átkódolásra!");
        return;
    }
    if (options.IntoNewVariables) {
        // A new name still equal to UnnamedVariable blocks the run, and the message gives the
        // count, as in "Rename 2 variable(s) named "?".".
        const auto unnamed = std::count_if(options.Variables.begin(), options.Variables.end(),
                                           [](const RecodedVariable& v) { return v.NewName == UnnamedVariable; });
        if (unnamed > 0) {
            const std::string count = std::to_string(unnamed);
            program.Message("Rename " + count + " variable(s) named \"?\".",
                            "Nevezzen át " + count + " változót, melynek neve most \"?\"!");
            return;
        }
    }
    if (options.RuleLines.empty()) {
        program.Message("The \"Old and new values\" list is empty.", "A \"Régi és új értékek\" lista üres.");
        return;
    }
    const std::optional<int> written = Recode(program, options);
    // A refused run ends here without the summary.
    if (!written) return;
    // Only recoding into new variables clears the dialog's lists.
    if (options.IntoNewVariables) program.Window<RecodeDialog>().ResetLists();
    const std::string cells = std::to_string(*written);
    program.Message("Recoding of " + cells + " cell(s) succesfully performed.",
                    cells + " cella átkódolása sikeresen elvégezve.");
}

}  // namespace tesmora::datamgmt
