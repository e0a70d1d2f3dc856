/*
 * Runs the statistical-functions dialog, where the user picks one of eight statistics, moves
 * non-string variables into the chosen list and can keep a one-line note for each statistic.
 * Choosing an entry stores its statistic number in the frame's StatFuncKind and shows that entry's
 * note. On each activation the notes are read from a user copy of statfunc.inf in the language's
 * help folder, and Save writes them back. Run passes the program to RunStatisticalFunction.
 */
#include "datamgmt/StatisticalFunctionDialog.hpp"

#include <algorithm>

#include "datamgmt/StatisticalFunctions.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/UserCopies.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// The statistic (StatFuncKind) of each entry of the list.
constexpr int kStatisticOfEntry[] = {1, 6, 2, 3, 4, 5, 8, 7};

// The file holds one note per list entry, as the line at the entry's index.
std::filesystem::path InformationFile(const run::Program& program) {
    return program.Frame.LangDir / "help" / "statfunc.inf";
}

}  // namespace

StatisticalFunctionDialog::StatisticalFunctionDialog(run::Program& program)
    : ui::Form("TStatFuncForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 4124;
    Caption = "Statistical functions";
    englishStatistics.Items = {"Mean",    "Median",  "SD",             "Variance",
                               "Minimum", "Maximum", "Missing values", "Usable values"};
    hungarianStatistics.Items = {"Átlag",   "Medián",  "Szórás",          "Variancia",
                                 "Minimum", "Maximum", "Hiányzó értékek", "Érvényes értékek"};
    englishStatistics.Visible = false;
    hungarianStatistics.Visible = false;
    // The list shows the English names in either language.
    statistic.Items = englishStatistics.Items;
    statistic.SetItemIndex(0);
    statistic.OnChange = [this] { StatisticChosen(); };
    chosenVariables.MultiSelect = true;
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    // The message of counting and statistics is English in either language.
    selection.Role(chosenVariables, chosenArrow, 'X').AfterMove = [this](bool moved) {
        if (!moved) program_.Message("Nothing to move!", "Nothing to move!");
    };

    statisticCaption.Caption = "Statistic:";
    offeredCaption.Caption = "Variables";
    chosenCaption.Caption = "Selected variables";
    informationCaption.Caption = "Information:";
    information.OnChange = [this] { InformationChanged(); };
    saveButton.Caption = "Save";
    saveButton.OnClick = [this] { SaveInformation(); };
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { ResetLists(); };
    runButton.Caption = "&Run";
    runButton.OnClick = [this] { RunStatisticalFunction(program_); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { run::ShowHelpTopic(program_, "statfunc.hlp"); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{ui::Labelled{statisticCaption, statistic},
                        ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                                   {{chosenArrow, ui::Labelled{chosenCaption, chosenVariables}}}},
                        ui::Labelled{informationCaption, ui::Lines{3, information}},
                        ui::Buttons{saveButton},
                        ui::Buttons{hintEditSwitch, runButton, resetButton, cancelButton, helpButton}};
}

// The notes are read before StatisticChosen so that the note shown comes from the current file,
// and when no user copy can be read the notes already held stay. A failed name check stops here
// and leaves the list, the kind and the variables as they were.
void StatisticalFunctionDialog::FormActivate() {
    if (auto lines = run::ReadUserCopy(program_.Frame, InformationFile(program_))) informationLines = *lines;
    if (!run::CheckVariableNames(program_)) return;
    StatisticChosen();
    ResetLists();
}

void StatisticalFunctionDialog::ResetLists() { selection.Reset(table::PickerTypes::NotString); }

// The index is mapped through kStatisticOfEntry, so entry 1 (Median) sets kind 6 and entry 6
// (Missing values) sets 8. An index outside the eight entries, such as -1 with nothing chosen,
// changes nothing, and an entry past the last note shows an empty text.
void StatisticalFunctionDialog::StatisticChosen() {
    const int entry = statistic.ItemIndex;
    if (entry < 0 || entry >= static_cast<int>(std::size(kStatisticOfEntry))) return;
    program_.Frame.StatFuncKind = kStatisticOfEntry[entry];
    information.SetText(entry < static_cast<int>(informationLines.size())
                            ? informationLines[static_cast<std::size_t>(entry)]
                            : std::string());
}

// This only warns: line breaks stay in the box until SaveInformation strips them, since each note
// is one line of the file.
void StatisticalFunctionDialog::InformationChanged() {
    const std::string text = information.Text();
    if (text.find_first_of("\r\n") == std::string::npos) return;
    const std::string message = "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!";
    program_.Message(message, message);
}

void StatisticalFunctionDialog::SaveInformation() {
    const int entry = statistic.ItemIndex;
    if (entry < 0) return;
    std::string text = information.Text();
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    std::vector<std::string> lines = informationLines;
    // Missing entries are padded with empty notes, so with 3 notes and entry 5 the list grows to 6
    // and notes 3 and 4 are empty.
    if (static_cast<int>(lines.size()) <= entry) lines.resize(static_cast<std::size_t>(entry) + 1);
    lines[static_cast<std::size_t>(entry)] = text;
    const io::WriteResult written = run::WriteUserCopy(program_.Frame, InformationFile(program_), lines);
    // On failure the held notes and the box stay as they were, so nothing unsaved is adopted.
    if (!written.Ok) {
        program_.Message("The information file could not be saved: " + written.Error(true),
                         "Az információs fájlt nem sikerült menteni: " + written.Error(false), ui::MessageKind::Error);
        return;
    }
    informationLines = lines;
    information.SetText(text);
}

}  // namespace tesmora::datamgmt
