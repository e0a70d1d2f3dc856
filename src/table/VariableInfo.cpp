/*
 * Shows one variable's definition in the main window's detail fields and keeps the variable list
 * in step with the definition grid. ShowVariableInfo reads one definition row and clears every
 * detail field. It then splits the type cell into its type word and value part, and fills limits,
 * labels and missing codes for "num" or the length for "string". It also stores the parsed limits
 * or length in the frame state. FillVariableListBox lists rows from 1 on, then selects and shows
 * the current row through ShowVariableInfo.
 */
#include "table/VariableInfo.hpp"

#include <charconv>

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/DataFileCommands.hpp"

namespace tesmora::table {

void LabelsToListBox(std::string_view labels, ui::ListBox& list) { SplitSlashList(labels, list); }

void ShowVariableInfo(frame::Program& program, int row) {
    frame::MainWindow& main = program.MainWindow();
    frame::FrameState& frame = program.Frame;
    const ui::StringGrid& vars = main.StringGrid2;
    main.RovNev.Text = vars.Cell(VarShortName, row);
    main.HosszuNev.Text = vars.Cell(VarLongName, row);
    const std::string type = vars.Cell(VarType, row);
    const std::string value = GetValuePart(type);
    // The fields are emptied first, so a variable of another type shows no limits, length, missing
    // codes or labels left from the previous one.
    main.Hossza.Text.clear();
    main.Min.Text.clear();
    main.Max.Text.clear();
    main.MisVal.Text.clear();
    main.CimkeLista.Clear();
    main.tipus.Text = GetKeyPart(type);
    main.CsopKij.Text = vars.Cell(VarGroupKind, row);

    if (main.tipus.Text == "num") {
        // The value is split at its last underscore: "10_99" gives minimum "10" and maximum "99".
        // With no underscore the whole value is the maximum and the minimum stays empty.
        const std::size_t underscore = value.rfind('_');
        if (underscore != std::string::npos) {
            main.Min.Text = value.substr(0, underscore);
            main.Max.Text = value.substr(underscore + 1);
        } else {
            main.Max.Text = value;
        }
        // Empty or unreadable limit text is stored as 0.0.
        frame.CurrentTypeMin = ParseRealValue(main.Min.Text).value_or(0.0);
        frame.CurrentTypeMax = ParseRealValue(main.Max.Text).value_or(0.0);
        if (GroupTypeOf(main.CsopKij.Text) != GroupKind::None)
            LabelsToListBox(vars.Cell(VarLabels, row), main.CimkeLista);
        main.MisVal.Text = vars.Cell(VarMissing, row);
    } else if (main.tipus.Text == "string") {
        int length = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The length counts only if the whole value reads as an integer: "12" gives 12, while
        // "12a" or an empty value gives "0" and length 0.
        const bool integer = error == std::errc() && end == value.data() + value.size() && !value.empty();
        main.Hossza.Text = integer ? value : "0";
        frame.CurrentStringLength = integer ? length : 0;
    }
    main.Sugo.Text = vars.Cell(VarHelp, row);
}

void FillVariableListBox(frame::Program& program) {
    const ui::StringGrid& vars = program.MainWindow().StringGrid2;
    ui::ListBox& list = program.VariableListWindow().shortNames;
    list.Clear();
    // List index i holds the name of definition row i + 1.
    for (int row = 1; row < vars.RowCount(); ++row) list.Add(vars.Cell(VarShortName, row));
    int current = program.Frame.CurrentCol;
    // CurrentCol is taken as a definition row, so the list index is one less than it.
    if (current >= 1 && current < vars.RowCount()) {
        list.ItemIndex = current - 1;
        ShowVariableInfo(program, current);
    }
}

}  // namespace tesmora::table
