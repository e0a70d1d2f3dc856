#include "table/DefaultVariableDialog.hpp"

#include <string>
#include <vector>

#include "frame/MainWindow.hpp"
#include "io/FileIo.hpp"
#include "table/InsertVariablesDialog.hpp"
#include "table/ValueLabelsDialog.hpp"
#include "table/GroupKindDialog.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableTypeDialog.hpp"

namespace tesmora::table {

namespace {

const std::vector<std::string> kDefaultLines = {"num=0_0;", "", "nincs"};
// Items 3, 4 and 5 of the insert dialog's template are the type, the labels and the kind.
constexpr std::size_t kTemplateType = 3;

int KindIndex(std::string_view word) {
    if (word == "none" || word == "nincs") return 2;
    switch (GroupTypeOf(word)) {
        case GroupKind::Codes:
            return 0;
        case GroupKind::Intervals:
            return 1;
        case GroupKind::None:
            break;
    }
    return -1;
}

}  // namespace

DefaultVariableDialog::DefaultVariableDialog(frame::Program& program) : ui::Form("TDefaultForm"), program_(program) {
    Caption = "Properties of the default variable";
    tipus.ReadOnly = true;
    BitBtn5.Caption = "...";
    Edit1.ReadOnly = true;
    BitBtn6.Caption = "...";
    BitBtn1.Caption = "Save and exit";
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    BitBtn3.Caption = "Help";
    ioBox.Visible = false;
    SpeedButton23.Caption = "Hint edit";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    BitBtn6.OnClick = [this] { BitBtn6Click(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    ApplyKindWords();
}

void DefaultVariableDialog::ApplyKindWords() {
    const bool english = program_.Frame.UiEnglish;
    const int index = ComboBox1.ItemIndex;
    ComboBox1.Items = {GroupKindWord(GroupKind::Codes, english), GroupKindWord(GroupKind::Intervals, english),
                       GroupKindWord(GroupKind::None, english)};
    ComboBox1.SetItemIndex(index);
}

void DefaultVariableDialog::FormCreate() {
    const std::filesystem::path path = program_.Frame.BaseDir / "default.var";
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines) {
        lines = kDefaultLines;
        io::WriteResult written = io::WriteTextFile(path, *lines);
        if (!written) program_.Message(written.Error, written.Error, ui::MessageKind::Error);
    }
    for (std::size_t i = lines->size(); i < kDefaultLines.size(); ++i) lines->push_back(kDefaultLines[i]);
    lines->resize(kDefaultLines.size());
    ioBox.Items = *lines;
    tipus.Text = ioBox.Items[0];
    Edit1.Text = ioBox.Items[1];
    ComboBox1.SetItemIndex(KindIndex(ioBox.Items[2]));
    std::vector<std::string>& defaults = program_.InsertVariablesDialog().defaultTemplate.Items;
    std::copy(ioBox.Items.begin(), ioBox.Items.end(), defaults.begin() + kTemplateType);
}

void DefaultVariableDialog::BitBtn5Click() {
    program_.Frame.VarDialogMode = "DEFAULT";
    VariableTypeDialog& type = program_.VariableTypeDialog();
    type.Caption = "Type of the default variable";
    // The default variable is numeric or a separator, and has no missing-value codes.
    type.Preset(tipus.Text, "");
    program_.Host().ShowModal(type);
}

void DefaultVariableDialog::BitBtn6Click() {
    program_.Frame.VarDialogMode = "DEFAULT";
    ValueLabelsDialog& labels = program_.ValueLabelsDialog();
    labels.Caption = program_.Text("Value labels of the default variable", "Az alapértelmezett változó értékcimkéi");
    if (ComboBox1.Text == "none" || ComboBox1.Text == "nincs") {
        GroupKindDialog& kind = program_.GroupKindDialog();
        kind.RadioButton3.SetChecked(true);
        program_.Host().ShowModal(kind);
    }
    const GroupKind kind = GroupTypeOf(ComboBox1.Text);
    if (kind == GroupKind::None) return;
    labels.Open(kind, Edit1.Text, TypeMinPart(tipus.Text), TypeMaxPart(tipus.Text));
}

void DefaultVariableDialog::ComboBox1Change() {
    const std::string codes = GroupKindWord(GroupKind::Codes, program_.Frame.UiEnglish);
    const std::string intervals = GroupKindWord(GroupKind::Intervals, program_.Frame.UiEnglish);
    const std::string word = ComboBox1.Text;
    const bool hasIntervals = HasUnderscore(Edit1.Text);
    if ((word == codes && hasIntervals) || (word == intervals && !Edit1.Text.empty() && !hasIntervals)) {
        if (program_.Host().AskYesNo(program_.Text(
                "Value labels are not OK for a coded variable:\r\nDo you want to delete this list?",
                "Az értékcimkék nem megfelelőek egy kódolt változó esetén.\r\nAkarja törölni a listát?")) ==
            ui::Answer::Yes) {
            Edit1.Text.clear();
        } else {
            ComboBox1.SetItemIndex(word == codes ? 1 : 0);
            return;
        }
    }
    if (ComboBox1.ItemIndex == 2 && !Edit1.Text.empty()) {
        if (program_.Host().AskYesNo(program_.Text(
                "Default variable has redundant value labels.\r\nDo you want to delete it?",
                "Felesleges értékcimkéi vannak az alapértelmezett változónak.\r\nAkarja törölni ezeket?")) ==
            ui::Answer::Yes) {
            Edit1.Text.clear();
        } else {
            ComboBox1.SetItemIndex(0);
        }
    }
}

void DefaultVariableDialog::BitBtn1Click() {
    ioBox.Items = {tipus.Text, Edit1.Text, ComboBox1.Text};
    std::vector<std::string>& defaults = program_.InsertVariablesDialog().defaultTemplate.Items;
    std::copy(ioBox.Items.begin(), ioBox.Items.end(), defaults.begin() + kTemplateType);
    io::WriteResult written = io::WriteTextFile(program_.Frame.BaseDir / "default.var", ioBox.Items);
    if (!written) {
        program_.Message(written.Error, written.Error, ui::MessageKind::Error);
        return;
    }
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::table
