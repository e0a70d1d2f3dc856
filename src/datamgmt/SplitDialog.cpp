/*
 * Builds and drives the split dialog. Each of the two SplitFile groups gets the same set of
 * controls from its own designed names, and one VariableSelection moves variables from the offered
 * list into the both-files list or into either file's list. Activating the form clears both files'
 * Created flags and resets the lists and ranges. Range edits are checked as they are typed, and
 * resetting_ keeps the reset's own text changes from being checked. CreateFile turns the chosen
 * variables and case range into a TablePart and writes it; the Open buttons are enabled only once
 * both files are written, and opening one ends the dialog with Ok.
 */
#include "datamgmt/SplitDialog.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "run/DataFiles.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/TextFileEditor.hpp"
#include "table/KvdFile.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// The designed names of the first file's controls, in SplitFileNames field order, plus its two
// range messages. kSecondFile differs only in these values, so both files are built by the same
// code.
constexpr SplitFileNames kFirstFile{"GroupBox1", "ListBox2",     "SpeedButton2", "Edit1",   "Button1",
                                    "GroupBox3", "RadioButton1", "RadioButton2", "Panel1",  "Edit3",
                                    "Edit4",     "Button4",      "Button5",      "Button3",
                                    {"You must select a serial number to begin!", "Meg kell adnia a kezdő sorszámot!"},
                                    {"You must select a serial number to end!", "Meg kell adnia az utolsó sorszámot!"}};
constexpr SplitFileNames kSecondFile{"GroupBox2", "ListBox3",     "SpeedButton3", "Edit2",   "Button2",
                                     "GroupBox4", "RadioButton3", "RadioButton4", "Panel2",  "Edit5",
                                     "Edit6",     "Button7",      "Button8",      "Button6",
                                     {"You must select a starting case index",
                                      "Meg kell adnia a kezdő eset sorszámát"},
                                     {"You must select an ending case index",
                                      "Meg kell adnia az utolsó eset sorszámát"}};

// The whole number the text holds when it is digits only.
std::optional<int> DigitsValue(const std::string& text) {
    // Empty text or any non-digit character, a sign or a blank included, gives nothing, so "-3"
    // and " 3" are refused alike.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text is digits only, so the only possible failure is a number too large for int. It is
    // read as int's maximum, which CheckRange then refuses as past the case count rather than as
    // not a number.
    if (error != std::errc()) return std::numeric_limits<int>::max();
    return value;
}

}  // namespace

// Each control is parented where the layout nests it: lists, file name and buttons in the box, the
// radio buttons and range panel in the cases box, and the from and to edits in the panel. Each
// caption label is named after its control plus "Caption". Names keeps its own copy of the names,
// so CreateFile can use that file's messages.
SplitFile::SplitFile(ui::Form& form, const SplitFileNames& names, int boxTag)
    : arrow(form, names.Arrow),
      box(form, names.Box, boxTag),
      variablesCaption(box, std::string(names.Variables) + "Caption", 3909),
      variables(box, names.Variables),
      fileNameCaption(box, std::string(names.FileName) + "Caption", 3910),
      fileName(box, names.FileName),
      chooseButton(box, names.Choose),
      casesBox(box, names.CasesBox, 3911),
      allCases(casesBox, names.All, 3912),
      rangeOfCases(casesBox, names.Range, 3913),
      rangePanel(casesBox, names.RangePanel),
      fromCaption(rangePanel, std::string(names.From) + "Caption", 3914),
      from(rangePanel, names.From),
      toCaption(rangePanel, std::string(names.To) + "Caption", 3915),
      to(rangePanel, names.To),
      createButton(box, names.Create, 3917),
      showButton(box, names.Show, 3918),
      openButton(box, names.Open, 3919),
      Names(names) {
    variablesCaption.Caption = "Variables:";
    fileNameCaption.Caption = "File name:";
    chooseButton.Caption = "...";
    casesBox.Caption = " Cases ";
    allCases.Caption = "All";
    rangeOfCases.Caption = "The next cases below";
    fromCaption.Caption = "from:";
    toCaption.Caption = "to:";
    createButton.Caption = "Create this file";
    showButton.Caption = "Show this file";
    openButton.Caption = "Open this file";
}

SplitDialog::SplitDialog(run::Program& program)
    : ui::Form("TSplitForm"),
      first(*this, kFirstFile, 3907),
      second(*this, kSecondFile, 3908),
      selection(program, offeredVariables, gridOrderKeys),
      program_(program) {
    Tag = 3905;
    Caption = "Split the current data table";
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    offeredCaption.Caption = "Variables:";
    bothCaption.Caption = "Variables in both files:";
    first.box.Caption = " First file";
    second.box.Caption = "Second file ";
    bothFiles.MultiSelect = true;
    selection.Role(bothFiles, bothArrow, run::VariableSelection::NoMark);
    // Both files are wired alike. Each lambda captures its own SplitFile pointer, so a handler
    // always acts on the file whose control fired.
    for (SplitFile* file : {&first, &second}) {
        file->variables.MultiSelect = true;
        selection.Role(file->variables, file->arrow, run::VariableSelection::NoMark);
        for (ui::RadioButton* choice : {&file->allCases, &file->rangeOfCases})
            choice->OnClick = [this, file] { ShowRange(*file); };
        // Each edit checks only itself; CheckRange alone decides when the first file's end moves
        // the second file's start.
        for (ui::Edit* edit : {&file->from, &file->to}) edit->OnChange = [this, edit] { CheckRange(*edit); };
        file->chooseButton.OnClick = [this, file] { ChooseFileName(*file); };
        file->createButton.OnClick = [this, file] { CreateFile(*file); };
        file->showButton.OnClick = [this, file] { ShowFile(*file); };
        file->openButton.OnClick = [this, file] { OpenFile(*file); };
    }
    closeButton.Caption = "Close this window";
    // Close and Exit get no click handler: each ends the dialog through its modal result alone,
    // and neither writes anything.
    closeButton.ModalResultValue = ui::ModalResult::Ok;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetDialog(); };
    exitButton.Caption = "Exit";
    exitButton.ModalResultValue = ui::ModalResult::Cancel;
    exitButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    // This runs on every activation, not only the first, so reopening the dialog starts from empty
    // lists with no file counted as created.
    OnActivate = [this] { FormActivate(); };

    // Both files share one layout, with each range edit eight characters wide.
    const auto fileLayout = [](SplitFile& file) {
        return ui::Group{
            file.box,
            ui::Row{ui::Labelled{file.variablesCaption, file.variables},
                    ui::Column{ui::Row{ui::Labelled{file.fileNameCaption, file.fileName}, file.chooseButton},
                               ui::Group{file.casesBox,
                                         ui::Column{file.allCases, file.rangeOfCases,
                                                    ui::Group{file.rangePanel,
                                                              ui::Row{ui::Labelled{file.fromCaption,
                                                                                   ui::Chars{8, file.from}},
                                                                      ui::Labelled{file.toCaption,
                                                                                   ui::Chars{8, file.to}}}}}},
                               ui::Buttons{file.createButton, file.showButton, file.openButton}}}};
    };
    // The picker pairs each target with its arrow: the both-files list four lines high, then each
    // file's whole group.
    Layout = ui::Column{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                                   {{bothArrow, ui::Labelled{bothCaption, ui::Lines{4, bothFiles}}},
                                    {first.arrow, fileLayout(first)},
                                    {second.arrow, fileLayout(second)}}},
                        ui::Buttons{hintEditSwitch, closeButton, resetButton, exitButton, helpButton}};
}

// The header row of the case grid is not counted, so cases are rows 1 to RowCount()-1. CreateFile
// clamps a negative count to 0.
int SplitDialog::CaseCount() const { return program_.Data.Cases.RowCount() - 1; }

void SplitDialog::FormActivate() {
    // The Created flags are cleared only here, not in ResetDialog. A reset therefore still counts
    // a file already written when it decides whether to enable Open.
    first.Created = second.Created = false;
    ResetDialog();
}

void SplitDialog::ResetDialog() {
    // While resetting_ is set, CheckRange ignores the texts set below. A table without cases thus
    // gets its "0" with no warning and no emptied edit.
    resetting_ = true;
    selection.Reset(table::PickerTypes::All);
    const std::string cases = std::to_string(CaseCount());
    for (SplitFile* file : {&first, &second}) {
        // Show and Open stay disabled until CreateFile writes again.
        file->showButton.Enabled = file->openButton.Enabled = false;
        file->allCases.SetChecked(true);
        // The range panel is hidden to match the All choice just ticked.
        ShowRange(*file);
        file->from.SetText("1");
        file->to.SetText(cases);
    }
    resetting_ = false;
}

// The from and to edits are visible only while "The next cases below" is chosen.
void SplitDialog::ShowRange(SplitFile& file) { file.rangePanel.Visible = file.rangeOfCases.Checked; }

void SplitDialog::CheckRange(ui::Edit& edit) {
    // Empty text passes, so the user can clear a field while typing. A refusal empties the edit
    // itself, and this return also stops that change from being checked again.
    if (resetting_ || edit.Text.empty()) return;
    const int cases = CaseCount();
    const std::optional<int> value = DigitsValue(edit.Text);
    const std::string count = std::to_string(cases);
    std::string refusal;
    // Example with 120 cases: "0" or "x1" gets the 1-to-120 message, "130" gets the row-count
    // message, and "45" passes.
    if (!value || *value < 1) {
        refusal = program_.Text("You can write integer (whole number) from 1 to " + count + "!",
                                "Csak 1 és " + count + " közötti egész számot írhat be!");
    } else if (*value > cases) {
        refusal = program_.Text("You have " + count + " rows (cases) in your current data table!",
                                "Az aktuális adattáblában " + count + " sor (eset) van!");
    }
    if (!refusal.empty()) {
        program_.Host().ShowMessage(refusal, ui::MessageKind::Warning);
        edit.SetText("");
        FocusRequest = &edit;
        return;
    }
    // Only the first file's end drives the second file's start: one past it, capped at N. With 120
    // cases, to=45 sets the second's from to 46, and to=120 sets it to 120. The new text is then
    // checked in turn and passes.
    if (&edit == &first.to) second.from.SetText(std::to_string(*value + 1 > cases ? cases : *value + 1));
}

void SplitDialog::ChooseFileName(SplitFile& file) {
    ui::FileDialogRequest request;
    request.Title = program_.Text("Select target file name", "Válassza ki a célfájl nevét");
    // The dialog starts in the dat folder under the data directory. Only the chosen path's text is
    // kept, and cancelling leaves the name as it was.
    request.InitialDir = program_.Frame.DataDir / "dat";
    request.Filter = "Tesmora (*.kvd)|*.kvd";
    request.DefaultExt = "kvd";
    if (std::optional<std::filesystem::path> chosen = program_.Host().SaveFileDialog(request))
        file.fileName.SetText(chosen->string());
}

void SplitDialog::CreateFile(SplitFile& file) {
    ui::Host& host = program_.Host();
    // refuse shows the message in the interface language and marks the control to focus. Returning
    // its void result ends CreateFile at the first problem found.
    const auto refuse = [&](const run::BilingualWord& text, ui::Control& focus) {
        host.ShowMessage(program_.Text(text.English, text.Hungarian), ui::MessageKind::Warning);
        FocusRequest = &focus;
    };
    if (file.fileName.Text.empty())
        return refuse({"You must select a target file name!", "Meg kell adnia a célfájl nevét!"}, file.fileName);
    table::TablePart part;
    if (file.allCases.Checked) {
        part.FirstRow = 1;
        // All cases means grid rows 1 to N; for a table without cases the count is clamped to 0.
        part.LastRow = static_cast<std::size_t>(std::max(CaseCount(), 0));
    } else {
        if (file.from.Text.empty()) return refuse(file.Names.NoStartMessage, file.from);
        if (file.to.Text.empty()) return refuse(file.Names.NoEndMessage, file.to);
        const std::optional<int> from = DigitsValue(file.from.Text);
        const std::optional<int> to = DigitsValue(file.to.Text);
        // The range edits only keep text that CheckRange accepted, but if either one still holds a
        // non-number, the start message is shown for both cases.
        if (!from || !to) return refuse(file.Names.NoStartMessage, file.from);
        // Equal ends are allowed and give a single case; from 50 to 40 is refused, quoting both
        // texts.
        if (*from > *to) {
            const std::string english =
                "The first case (" + file.from.Text + ") comes after the last one (" + file.to.Text + ")!";
            const std::string hungarian =
                "Az első eset (" + file.from.Text + ") az utolsó (" + file.to.Text + ") után következik!";
            return refuse({english, hungarian}, file.from);
        }
        part.FirstRow = static_cast<std::size_t>(*from);
        part.LastRow = static_cast<std::size_t>(*to);
    }
    // The both-files variables are gathered before the file's own, but the sort below puts every
    // column in table order. A name that FindVariableRow does not place above 0 is dropped.
    for (const ui::ListBox* list : {&bothFiles, &file.variables}) {
        for (const std::string& name : list->Items) {
            const int column = table::FindVariableRow(program_, name);
            if (column > 0) part.Columns.push_back(static_cast<std::size_t>(column));
        }
    }
    std::sort(part.Columns.begin(), part.Columns.end());
    if (&file == &second) {
        std::string columns;
        for (std::size_t column : part.Columns) columns += std::to_string(column) + "\n";
        host.ShowMessage(columns);
    }
    // The path is taken from the edit's text as typed, and the busy state brackets only the write.
    host.SetBusy(true);
    const io::WriteResult written = table::WriteDataFilePart(std::filesystem::path(file.fileName.Text),
                                                             program_.Data.Cases.Store(), program_.Data.Dictionary.Store(), part);
    host.SetBusy(false);
    // On failure, Created and the buttons are left as they were, so an earlier successful write of
    // this file still counts.
    if (!written) {
        program_.Message("The file could not be written:\n" + written.Error(true),
                         "A fájl nem írható:\n" + written.Error(false), ui::MessageKind::Error);
        return;
    }
    file.showButton.Enabled = true;
    file.Created = true;
    // Open is enabled for both files only when both have been written since activation. For
    // example, creating the second file after the first enables both Open buttons at once.
    first.openButton.Enabled = second.openButton.Enabled = first.Created && second.Created;
}

void SplitDialog::ShowFile(SplitFile& file) {
    const std::filesystem::path path(file.fileName.Text);
    std::error_code error;
    run::TextFileEditor& editor = program_.Window<run::TextFileEditor>();
    // No name, a path that is not a regular file, or an editor that fails to load the file all
    // give the same warning. The error_code overload keeps is_regular_file from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || !editor.LoadFile(path)) {
        program_.Message("The file not found!", "A fájl nem található!", ui::MessageKind::Warning);
        return;
    }
    program_.Host().ShowModal(editor);
}

void SplitDialog::OpenFile(SplitFile& file) {
    // A false answer from the save offer stops here and leaves the open table as it is.
    if (!run::SaveChangesBeforeLeaving(
            program_, program_.Text("Do you want to save the current project?", "El akarja menteni aktuális munkáját?")))
        return;
    // The dialog ends with Ok only when the file was read into the program; otherwise it stays
    // open.
    if (run::ReadDataFile(program_, std::filesystem::path(file.fileName.Text))) EndModal(ui::ModalResult::Ok);
}

void SplitDialog::ShowHelp() { run::ShowHelpTopic(program_, "split.hlp"); }

}  // namespace tesmora::datamgmt
