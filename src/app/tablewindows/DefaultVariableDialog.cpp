/*
 * Edits the default variable's type, value labels and group kind, and keeps them in two places:
 * default.var in the work folder and items 3 to 5 of the insert dialog's template. FormCreate
 * reads the file, or writes the defaults when it cannot be read, and fills the hidden fileLines
 * list and the three fields from it. SaveAndExit writes the fields back to both places. The type
 * and labels fields are read-only, so they change only through the shared type and value-labels
 * dialogs, and each change of group kind is checked at once against the labels.
 */
#include "app/tablewindows/DefaultVariableDialog.hpp"

#include <string>
#include <vector>

#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "io/FileIo.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::tablewindows {

namespace {

// The lines of default.var in file order: type, value labels, group kind. The whole list is used
// when the file cannot be read, and single lines fill in a file that is too short.
const std::vector<std::string> kDefaultLines = {"num=0_0;", "", "nincs"};
// Items 3, 4 and 5 of the insert dialog's template are the type, the labels and the kind.
constexpr std::size_t kTemplateType = 3;

// The kind's place in the list; none for a word that names no kind.
int KindIndex(std::string_view word) {
    // GroupTypeOf yields None both for the none words and for words it does not know, and the
    // explicit word test tells these apart. Example: "nincs" gets the list index of None, while an
    // unknown word gets -1.
    const table::GroupKind kind = table::GroupTypeOf(word);
    const bool named = kind != table::GroupKind::None || word == "none" || word == "nincs";
    return named ? table::GroupKindListIndex(kind) : -1;
}

}  // namespace

DefaultVariableDialog::DefaultVariableDialog(run::Program& program) : ui::Form("TDefaultForm"), program_(program) {
    Tag = 3195;
    Caption = "Properties of the default variable";
    defaultType.ReadOnly = true;
    editTypeButton.Caption = "...";
    defaultLabels.ReadOnly = true;
    editLabelsButton.Caption = "...";
    saveButton.Caption = "Save and exit";
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    fileLines.Visible = false;
    hintEditButton.Caption = "Hint edit";
    editTypeButton.OnClick = [this] { EditType(); };
    editLabelsButton.OnClick = [this] { EditLabels(); };
    defaultLabels.OnClick = [this] { EditLabels(); };
    groupKind.OnChange = [this] { CheckKindAgainstLabels(); };
    saveButton.OnClick = [this] { SaveAndExit(); };
    ApplyKindWords();

    typeCaption.Caption = "Type:";
    groupKindCaption.Caption = "Group definition:";
    labelsCaption.Caption = "Value labels:";
    Layout = ui::Column{ui::Labelled{typeCaption, ui::Row{defaultType, editTypeButton}},
                        ui::Labelled{groupKindCaption, groupKind},
                        ui::Labelled{labelsCaption, ui::Row{defaultLabels, editLabelsButton}},
                        ui::Buttons{hintEditButton, saveButton, cancelButton, helpButton}};
}

void DefaultVariableDialog::ApplyKindWords() {
    // The selection is read before Items is replaced and put back by position, so the same row
    // stays selected when the words change language.
    const bool english = program_.Frame.UiEnglish;
    const int index = groupKind.ItemIndex;
    groupKind.Items = table::GroupKindListItems(english);
    groupKind.SetItemIndex(index);
}

void DefaultVariableDialog::FormCreate() {
    const std::filesystem::path path = program_.Frame.BaseDir / "default.var";
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    // A file that cannot be read is replaced by the defaults; a failed write is only reported, and
    // the dialog goes on with the defaults in memory.
    if (!lines) {
        lines = kDefaultLines;
        io::WriteResult written = io::WriteTextFile(path, *lines);
        if (!written) program_.Message(written.Error(true), written.Error(false), ui::MessageKind::Error);
    }
    // Pads a short file with the defaults for the lines it lacks and drops any line past the
    // third. Example: a file holding only "num=1_5;" ends as that line, an empty labels line and
    // "nincs".
    for (std::size_t i = lines->size(); i < kDefaultLines.size(); ++i) lines->push_back(kDefaultLines[i]);
    lines->resize(kDefaultLines.size());
    fileLines.Items = *lines;
    defaultType.Text = fileLines.Items[0];
    defaultLabels.Text = fileLines.Items[1];
    groupKind.SetItemIndex(KindIndex(fileLines.Items[2]));
    // Keeps the insert dialog's template in step with the file as read.
    std::vector<std::string>& defaults = program_.Window<InsertVariablesDialog>().defaultTemplate.Items;
    std::copy(fileLines.Items.begin(), fileLines.Items.end(), defaults.begin() + kTemplateType);
}

void DefaultVariableDialog::EditType() {
    // Set before the modal call, so the mode is in place while the shared type dialog runs.
    program_.Frame.VarDialogMode = "DEFAULT";
    VariableTypeDialog& type = program_.Window<VariableTypeDialog>();
    type.Caption = "Type of the default variable";
    // The default variable is numeric or a separator, and has no missing-value codes.
    type.Preset(defaultType.Text, "");
    program_.Host().ShowModal(type);
}

void DefaultVariableDialog::EditLabels() {
    program_.Frame.VarDialogMode = "DEFAULT";
    ValueLabelsDialog& labels = program_.Window<ValueLabelsDialog>();
    labels.Caption = program_.Text("Value labels of the default variable", "Az alapértelmezett változó értékcímkéi");
    // With kind none, the group-kind dialog is shown first with its without-groups box checked.
    // The kind is then read again from the combo, and if it is still none the labels dialog is not
    // opened.
    if (groupKind.Text == "none" || groupKind.Text == "nincs") {
        GroupKindDialog& kind = program_.Window<GroupKindDialog>();
        kind.withoutGroups.SetChecked(true);
        program_.Host().ShowModal(kind);
    }
    const table::GroupKind kind = table::GroupTypeOf(groupKind.Text);
    if (kind == table::GroupKind::None) return;
    labels.Open(kind, defaultLabels.Text, table::TypeMinPart(defaultType.Text), table::TypeMaxPart(defaultType.Text));
}

void DefaultVariableDialog::CheckKindAgainstLabels() {
    // Both kind words are built in the interface language, so they match the combo's text
    // whichever language it shows.
    const std::string codes = table::GroupKindWord(table::GroupKind::Codes, program_.Frame.UiEnglish);
    const std::string intervals = table::GroupKindWord(table::GroupKind::Intervals, program_.Frame.UiEnglish);
    const std::string word = groupKind.Text;
    const bool hasIntervals = table::HasUnderscore(defaultLabels.Text);
    // A mismatch is a codes kind with labels containing an underscore, or an intervals kind with
    // non-empty labels that contain none. Yes clears the labels. No selects index 1 when codes was
    // chosen and 0 otherwise, and ends the check.
    if ((word == codes && hasIntervals) || (word == intervals && !defaultLabels.Text.empty() && !hasIntervals)) {
        if (program_.Host().AskYesNo(program_.Text(
                "Value labels are not OK for a coded variable:\r\nDo you want to delete this list?",
                "Az értékcímkék nem megfelelőek egy kódolt változó esetén.\r\nAkarja törölni a listát?"),
                ui::YesRisk::LosesWork) ==
            ui::Answer::Yes) {
            defaultLabels.Text.clear();
        } else {
            groupKind.SetItemIndex(word == codes ? 1 : 0);
            return;
        }
    }
    // List index 2 with any labels left asks again; No selects index 0 and keeps the labels.
    if (groupKind.ItemIndex == 2 && !defaultLabels.Text.empty()) {
        if (program_.Host().AskYesNo(program_.Text(
                "Default variable has redundant value labels.\r\nDo you want to delete it?",
                "Felesleges értékcímkéi vannak az alapértelmezett változónak.\r\nAkarja törölni ezeket?"),
                ui::YesRisk::LosesWork) ==
            ui::Answer::Yes) {
            defaultLabels.Text.clear();
        } else {
            groupKind.SetItemIndex(0);
        }
    }
}

void DefaultVariableDialog::SaveAndExit() {
    // The kind is saved as the combo shows it, in the interface language.
    fileLines.Items = {defaultType.Text, defaultLabels.Text, groupKind.Text};
    std::vector<std::string>& defaults = program_.Window<InsertVariablesDialog>().defaultTemplate.Items;
    std::copy(fileLines.Items.begin(), fileLines.Items.end(), defaults.begin() + kTemplateType);
    io::WriteResult written = io::WriteTextFile(program_.Frame.BaseDir / "default.var", fileLines.Items);
    // On a failed write the template has already been updated, but the dialog stays open after the
    // message.
    if (!written) {
        program_.Message(written.Error(true), written.Error(false), ui::MessageKind::Error);
        return;
    }
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::tablewindows
