#include "table/ResultVariable.hpp"

#include "frame/MainWindow.hpp"
#include "frame/TextHelpers.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {

std::optional<int> AddResultVariable(frame::Program& program, const ResultVariable& variable,
                                     std::span<const std::string> caseValues) {
    return AddResultVariable(program, variable, caseValues.size(),
                             [&](std::size_t k) { return std::string_view(caseValues[k]); });
}

std::optional<int> AddResultVariable(frame::Program& program, const ResultVariable& variable, std::size_t count,
                                     const std::function<std::string_view(std::size_t)>& caseValue) {
    frame::MainWindow& main = program.MainWindow();
    ui::StringGrid& vars = main.variableGrid;
    ui::StringGrid& data = main.dataGrid;
    int number = vars.RowCount();
    if (number - 1 >= MaxVariables) {
        std::string limit = std::to_string(MaxVariables);
        program.Message(
            "The table already holds " + limit + " variables; variable " + variable.ShortName + " cannot be added.",
            "A táblázatban már " + limit + " változó van, " + frame::HunArticleName(variable.ShortName, 'a') +
                " változó nem hozható létre.",
            ui::MessageKind::Error);
        return std::nullopt;
    }

    std::string shortName = frame::UniqueShortName(program, variable.ShortName);
    vars.SetRowCount(number + 1);
    vars.SetCell(VarNumber, number, std::to_string(number));
    vars.SetCell(VarShortName, number, shortName);
    vars.SetCell(VarLongName, number, variable.LongName);
    vars.SetCell(VarType, number,
                 "num=" + std::to_string(variable.Minimum) + "_" + std::to_string(variable.Maximum) + ";");
    if (variable.Kind != GroupKind::None) {
        vars.SetCell(VarLabels, number,
                     LabelTextOf(variable.Codes, variable.Kind == GroupKind::Intervals, program.Frame.DecimalSep));
    }
    vars.SetCell(VarGroupKind, number, GroupKindWord(variable.Kind, program.Frame.UiEnglish));

    int column = data.ColCount();
    data.SetColCount(column + 1);
    data.SetCell(column, 0, shortName);
    auto cases = static_cast<std::size_t>(data.RowCount() - 1);
    for (std::size_t k = 0; k < cases && k < count; ++k) data.SetCell(column, static_cast<int>(k) + 1, caseValue(k));
    return number;
}

}  // namespace tesmora::table
