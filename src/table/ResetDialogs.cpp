/*
 * Resets the analysis dialogs by looking up each listed form and control by name when it is
 * needed, and clicking every Reset button that exists. Forms or controls that are missing are
 * skipped. The group-definition caption reads the group-kind word from the variable grid. It picks
 * a text and a colour for that word and paints the group-definition labels of the four statistical
 * dialogs. The hover text puts the variable's long name above that caption.
 */
#include "table/ResetDialogs.hpp"

#include <span>
#include <string_view>

#include "frame/MainWindow.hpp"
#include "pattern/PatternDialog.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {

namespace {

// A form name and a control name that are looked up by name on each call, so a dialog can be built
// later and still be found.
struct DialogControl {
    std::string_view Form;
    const char* Control;
};

// The statistical dialogs come first.
constexpr DialogControl kResetButtons[] = {
    {"TKijelolForm", "Button2"},  {"TK20Form", "BitBtn4"},      {"TK31Form", "BitBtn4"},
    {"TTyrnaDesForm", "BitBtn5"}, {"TStatFuncForm", "BitBtn4"}, {"TUnivarForm", "BitBtn5"},
    {"TUnivar_2Form", "BitBtn5"}, {"TCountForm", "BitBtn5"},    {"TSameForm", "BitBtn5"},
    {"TR_rutForm", "BitBtn5"},
};
// The number of leading kResetButtons entries that ResetStatisticalDialogs presses. A new entry
// placed before them would change which dialogs it resets.
constexpr std::size_t kStatisticalDialogs = 4;

constexpr DialogControl kGroupDefinitionLabels[] = {
    {"TKijelolForm", "StaticText2"},
    {"TK20Form", "StaticText8"},
    {"TK31Form", "StaticText8"},
    {"TTyrnaDesForm", "StaticText8"},
};

// A dialog not built yet, or built without the control, has nothing to do.
template <ui::ControlKind... Kinds>
ui::Control* DialogControlOf(frame::Program& program, const DialogControl& wanted) {
    ui::Form* form = program.FindForm(wanted.Form);
    ui::Control* control = form != nullptr ? form->FindControl(wanted.Control) : nullptr;
    // The fold keeps the control only if its kind is one of Kinds. Passing Button and BitBtn is
    // what makes the cast to ui::Button in PressResetButtons sound.
    return control != nullptr && ((control->Kind() == Kinds) || ...) ? control : nullptr;
}

void PressResetButtons(frame::Program& program, std::span<const DialogControl> buttons) {
    for (const DialogControl& button : buttons) {
        ui::Control* control = DialogControlOf<ui::ControlKind::Button, ui::ControlKind::BitBtn>(program, button);
        // The buttons are clicked in table order, and each OnClick runs before the next one is
        // looked up.
        if (control != nullptr) ui::Fire(static_cast<ui::Button*>(control)->OnClick);
    }
}

}  // namespace

void ResetAnalysisDialogs(frame::Program& program) {
    PressResetButtons(program, kResetButtons);
    // The file name is cleared only after every Reset handler has run.
    program.PatternDialog().imputedDataFile.Text.clear();
}

void ResetStatisticalDialogs(frame::Program& program) {
    PressResetButtons(program, std::span(kResetButtons).first(kStatisticalDialogs));
}

std::string GroupDefinitionCaption(frame::Program& program, int row) {
    const ui::CellText word = program.MainWindow().variableGrid.CellView(VarGroupKind, row);
    std::string text = std::to_string(row) + ": ";
    ui::Color colour = 0;
    // The words for none are accepted in both languages, whatever the interface language is.
    if (word == "none" || word == "nincs") {
        text += program.Text("Group def.: none", "Csoportdef.: nincs");
        colour = ui::RgbColor(249, 249, 249);
    } else if (GroupTypeOf(word) == GroupKind::Codes) {
        text += program.Text("Group def. with codes", "Csoportdef. kódokkal");
        colour = ui::RgbColor(185, 255, 255);
    } else if (GroupTypeOf(word) == GroupKind::Intervals) {
        text += program.Text("Group def. with intervals", "Csoportdef. övezetekkel");
        colour = ui::RgbColor(255, 164, 209);
    } else {
        // An unknown word gives just "<row>: ", for example "7: ", and leaves the label colours
        // unchanged.
        return text;
    }
    // All four labels take the colour, whichever dialog asked for the caption.
    for (const DialogControl& label : kGroupDefinitionLabels) {
        ui::Control* control = DialogControlOf<ui::ControlKind::Label, ui::ControlKind::StaticText>(program, label);
        if (control != nullptr) control->ControlColor = colour;
    }
    return text;
}

std::string VariableHoverText(frame::Program& program, std::string_view shortName) {
    const int row = FindVariableRow(program, shortName);
    // A row of 0 gives empty text, so nothing is shown.
    if (row == 0) return {};
    // For example, row 3 with long name Age and a codes kind gives "Age\n3: Group def. with codes"
    // when the interface is English.
    return program.MainWindow().variableGrid.Cell(VarLongName, row) + "\n" + GroupDefinitionCaption(program, row);
}

}  // namespace tesmora::table
