/*
 * Builds the main window and runs its lifecycle. The constructor wires the form events, shows the
 * case and variable tables in two paged grids, subscribes to table changes and builds the menus.
 * FormCreate checks the program folder and prepares work folders, dialogs and configuration. The
 * first FormActivate names a new data file, applies the language, then opens either the single
 * command-line file or the recent-files list. Table change notices reset undo, analysis dialogs
 * and column widths. Closing asks before unsaved changes are lost. Font size and the R program
 * choice are stored through WriteRPathCfg.
 */
#include "app/MainWindow.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "app/Language.hpp"
#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "datamgmt/ExcelWorkbook.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RRunWindow.hpp"
#include "rbridge/RWorkFolder.hpp"
#include "run/Config.hpp"
#include "run/DataFiles.hpp"
#include "run/WorkFolders.hpp"
#include "table/DataTable.hpp"
#include "table/FileNameParts.hpp"

namespace tesmora::app {

namespace {

// A file type the open dialog offers: its name in either language and its patterns.
struct OpenFileType {
    // The names shown in the dialog for each language; Patterns may hold several patterns
    // separated by ';'.
    const char* English;
    const char* Hungarian;
    std::string_view Patterns;
};

// The order of this array is the order of the dialog's list, with the Tesmora type first.
constexpr OpenFileType kOpenFileTypes[] = {
    {"Tesmora (*.kvd)", "Tesmora (*.kvd)", "*.kvd;*.KVD"},
    {"Text file (*.txt)", "Szövegfájl (*.txt)", "*.txt"},
    {"Text file (*.csv)", "Szövegfájl (*.csv)", "*.csv"},
    {"SPSS portable (*.por)", "SPSS hordozható fájl (*.por)", "*.por"},
    {"SPSS system file (*.sav, *.zsav)", "SPSS rendszerfájl (*.sav, *.zsav)", "*.sav;*.zsav"},
    {"EXCEL (*.xls, *.xlsx)", "EXCEL (*.xls, *.xlsx)", datamgmt::kWorkbookPatterns},
    {"All files (*.*)", "Minden fájl (*.*)", "*.*"},
};

// The whole text must be digits that fit an int, and the value must be above zero. "12" gives 12.
// "12pt" fails because parsing stops before the end. "-3" parses but is rejected as not positive.
// "" and "+5" fail to parse.
std::optional<int> PositiveInteger(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

// Joins name|patterns pairs with '|'. In English it starts "Tesmora (*.kvd)|*.kvd;*.KVD|Text file
// (*.txt)|*.txt|…".
std::string OpenFileFilter(bool english) {
    std::string filter;
    for (const OpenFileType& type : kOpenFileTypes) {
        if (!filter.empty()) filter += '|';
        filter += std::string(english ? type.English : type.Hungarian) + "|" + std::string(type.Patterns);
    }
    return filter;
}

MainWindow::MainWindow(run::Program& program) : ui::Form("TMainForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this] { FormClose(); };

    // The menus are built before the grids are shown and the table subscription is made.
    SetUpMainMenu();
    dataGrid.ShowTable(program.Data.Cases);
    variableGrid.ShowTable(program.Data.Dictionary);
    // The subscription is kept in the tableNotices_ member, so notices reach ShowTableChange for
    // as long as the window holds it.
    tableNotices_ = program.Data.Subscribe([this](const table::TableChange& change) { ShowTableChange(change); });
    SetUpGrids();
    gridPages.OnChange = [this] { PageChanged(); };
    groupKindBox.Visible = false;
    currentVariableFields.Visible = false;

    // A hidden one-row grid that is TemplateColumnCount columns wide, with no fixed rows or
    // columns.
    defaultVariableRow.SetSize(table::TemplateColumnCount, 1);
    defaultVariableRow.FixedCols = 0;
    defaultVariableRow.FixedRows = 0;
    defaultVariableRow.Visible = false;
    statusBar.ControlColor = ui::clInfoBk;
    // The front end puts the toolbar and the status bar into the window's own bars.
    Layout = ui::Column{toolbar,
                        ui::Pages{gridPages, {ui::Group{dataPage, dataGrid},
                                              ui::Group{variablesPage,
                                                        ui::InCell{variableGrid, {groupKindBox, cellDialogButton}}}}},
                        statusBar};
}

MainWindow::~MainWindow() = default;

void MainWindow::ShowTableChange(const table::TableChange& change) {
    // When the table is replaced, both undo histories are reset; a change that keeps the table
    // leaves them in place.
    if (change.Replaced) {
        // The edits of a table that is gone cannot be undone.
        dataGridUndo.Reset();
        variableGridUndo.Reset();
    }
    // A variable change resets the analysis dialogs and refits all grid columns. A cell-only
    // change just widens the data columns those cells need.
    if (change.ChangesVariables()) tablewindows::ResetAnalysisDialogs(program_);
    if (change.Replaced) tablewindows::FillVariableListBox(program_);
    if (change.ChangesVariables()) {
        FitGridColumns();
    } else if (change.Cells) {
        tablewindows::WidenDataColumnsToCells(program_, *change.Cells);
    }
    // Rewritten cases (sorted, merged, scored) leave the grid's cursor in place: its cell is the
    // current one again.
    if (change.Cells) RememberDataCell();
}

void MainWindow::FormCreate() {
    run::FrameState& frame = program_.Frame;
    ui::Host& host = program_.Host();
    statisticalAnalysesMenu.Visible = true;

    // With "stattab" missing, both messages are shown because the language is not read until
    // later. Terminating is then set, and every later setup step is skipped.
    frame.BaseDir = frame.ProgDir;
    std::filesystem::path statTab = frame.ProgDir / "stattab";
    std::error_code error;
    // The error_code overload does not throw; a failed check counts as "not a directory".
    if (!std::filesystem::is_directory(statTab, error)) {
        std::string folder = frame.ProgDir.string();
        host.ShowMessage(folder + " The tesmora.exe is not in its natural place!\nMove it to the tesmora folder!\n"
                                  "The Tesmora terminates.",
                         ui::MessageKind::Error);
        host.ShowMessage(folder + " Nincs a helyén a tesmora.exe!\nMozgassa vissza a tesmora mappába!\nA program kilép.",
                         ui::MessageKind::Error);
        frame.Terminating = true;
        return;
    }

    run::SetUpWorkFolders(program_);
    // A folder that cannot serve is told when an R analysis runs.
    (void)rbridge::OpenPrivateFolder(frame.RWorkFolder);
    run::DeleteLeftoverReportCopies(program_);
    run::DeleteAbandonedScratchFolders(program_);
    std::filesystem::path dataFolder = frame.BaseDir / "dat";
    openDataFileDialog.InitialDir = dataFolder;
    frame.StatTabDir = statTab;
    program_.Data.Current = {};
    frame.FirstActivation = true;
    // NewFileBase names the default save file here and the new document and output folder in
    // FormActivate.
    frame.NewFileBase = run::FindNewFileBase(frame.BaseDir);
    saveDataFileDialog.FileName = (dataFolder / (frame.NewFileBase + ".kvd")).string();
    saveDataFileDialog.InitialDir = dataFolder;

    table::SetUntouchedTable(program_.Data.Cases, program_.Data.Dictionary);
    program_.Window<tablewindows::DefaultVariableDialog>().FormCreate();
    dataGrid.SelectCell(1, 1);
    frame.DecimalSep = host.DecimalSeparator();
    program_.Window<pattern::PatternDialog>().FormCreate();
    gridPages.ActivePageIndex = 0;

    // The configuration is read before the font size and language are applied. Any LangName other
    // than "angol" gives the Hungarian UI.
    run::ReadConfiguration(program_);
    ApplyFontSize();
    frame.UiEnglish = frame.LangName == "angol";
    SetLanguagePaths(program_);
    program_.Window<rbridge::RRunWindow>().rProgramPath.Text = frame.RProgPath;
    // Runs after RProgPath is known, so the R items show whether R was found.
    ShowRAvailability();

    frame.AnalysisCode = 0;
    EnterEditMode();
    // Marks the data unchanged last, so the setup steps above do not count as unsaved edits.
    program_.Data.MarkUnchanged();
}

void MainWindow::FormActivate() {
    run::FrameState& frame = program_.Frame;
    // Busy is cleared and CurrentTable is set on every activation; the rest runs only on the first
    // one.
    program_.Host().SetBusy(false);
    frame.CurrentTable = gridPages.ActivePageIndex == 0 ? "DataTabl" : "VarTabl";
    if (!frame.FirstActivation) return;

    tablewindows::ResetAnalysisDialogs(program_);
    ToggleHintEditButtons(program_);
    dataGrid.SetCell(0, 0, "");
    program_.Table.EntryCheckCol = 1;
    program_.Table.EntryCheckRow = 1;
    std::filesystem::path newFile = frame.BaseDir / "dat" / (frame.NewFileBase + ".kvd");
    frame.FileOutputDir = frame.BaseDir / "output" / frame.NewFileBase;
    saveDataFileDialog.FileName = newFile.string();
    program_.Window<pattern::PatternDialog>().imputedDataFile.Text = table::ReplaceExtension(newFile.string(), "_imp");
    Caption = "Tesmora: " + newFile.string();
    program_.Table.DocumentPath = newFile;
    program_.Table.DataFileFolder = newFile.parent_path();
    tablewindows::FillVariableListBox(program_);
    gridPages.ActivePageIndex = 0;
    frame.CurrentTable = "DataTabl";
    frame.FirstActivation = false;
    ApplyLanguage(program_);
    program_.Data.MarkUnchanged();

    // Exactly one command-line argument opens that file. With none or several, the recent-files
    // list appears only if it has entries.
    if (frame.CommandLine.size() == 1) {
        run::ReadDataFile(program_, frame.CommandLine.front());
    } else {
        tablewindows::RecentFilesWindow& recentFilesWindow = program_.Window<tablewindows::RecentFilesWindow>();
        recentFilesWindow.FormActivate();
        if (recentFilesWindow.recentFiles.Count() > 0) program_.Host().ShowModal(recentFilesWindow);
    }
}

void MainWindow::FormCloseQuery(bool& canClose) {
    // An empty table closes without a question.
    if (table::DataTableIsEmpty(program_.Data.Cases, program_.Data.Dictionary)) return;
    // Answering No, or a save step that returns false, sets canClose to false. Output folders are
    // cleaned only when closing goes ahead.
    if (!program_.Data.Unchanged()) {
        // Leaving a table with unsaved changes is confirmed, and the table is saved or kept.
        if (program_.Host().AskYesNo(
                program_.Text("Do you want to leave Tesmora?", "Tényleg ki akar lépni a Tesmora-ból?"),
                ui::YesRisk::LosesWork) != ui::Answer::Yes ||
            !run::SaveChangesBeforeLeaving(program_, program_.Text("Do you want to save the current data file?",
                                                                   "El akarja menteni a jelenlegi adatfájlt?"))) {
            canClose = false;
            return;
        }
    }
    run::DeleteEmptyOutputFolders(program_);
}

void MainWindow::ChangeFontSize() {
    run::FrameState& frame = program_.Frame;
    std::string answer = program_.Host()
                             .InputBox(program_.Text("Change font size ...", "Betűméret módosítása ..."),
                                       program_.Text("Enter a new font size", "Adja meg az új betűméretet"),
                                       std::to_string(frame.FontSize))
                             .value_or(std::to_string(frame.FontSize));
    std::optional<int> size = PositiveInteger(answer);
    if (!size) {
        program_.Message("You can only enter a positive integer.", "Csak pozitív egész számot írhat be.");
        return;
    }
    // A size above LargestFontSize is refused, and FontSize stays as it was.
    if (*size > run::LargestFontSize) {
        const std::string largest = std::to_string(run::LargestFontSize);
        program_.Message("The font size can be at most " + largest +
                             ": with larger letters the windows do not fit the screen. The font size stays " +
                             std::to_string(frame.FontSize) + ".",
                         "A betűméret legfeljebb " + largest +
                             " lehet: nagyobb betűkkel az ablakok nem férnek el a képernyőn. A betűméret " +
                             std::to_string(frame.FontSize) + " marad.");
        return;
    }
    frame.FontSize = *size;
    ApplyFontSize();
    // The font size is written through WriteRPathCfg together with the R path. A failed write is
    // reported, and the new size stays in effect.
    io::WriteResult written = run::WriteRPathCfg(program_, frame.FontSize);
    if (!written) program_.Message(written.Error(true), written.Error(false), ui::MessageKind::Error);
}

void MainWindow::ApplyFontSize() {
    FontSize = program_.Frame.FontSize;
    FitGridColumns();
}

void MainWindow::FitGridColumns() {
    tablewindows::AutoSizeDataColumns(program_);
    tablewindows::FitVariableGridColumns(program_);
}

void MainWindow::ChooseRProgram() {
    run::FrameState& frame = program_.Frame;
    ui::FileDialogRequest request;
    request.Title = program_.Text("Show the R program (\"R\").", "Mutassa meg az R programot (\"R\")!");
    // Without a stored path the dialog starts in /usr/bin; otherwise it starts in the folder of
    // the current R program.
    request.InitialDir = frame.RProgPath.empty() ? std::filesystem::path("/usr/bin")
                                                 : std::filesystem::path(frame.RProgPath).parent_path();
    request.FileName = frame.RProgPath;
    request.Filter = program_.Text("All files", "Minden fájl") + "|*";
    std::optional<std::filesystem::path> chosen = program_.Host().OpenFileDialog(request);
    if (!chosen) return;
    // Each failed check returns before anything is stored, so RProgPath keeps its old value. A
    // cancelled version run returns without any message.
    if (std::optional<rbridge::RProgramProblem> problem = rbridge::CheckRProgramChoice(*chosen)) {
        program_.Message(problem->English, problem->Hungarian, ui::MessageKind::Error);
        return;
    }
    const rbridge::RVersionCheck check = rbridge::RVersionOf(program_, *chosen);
    if (check.Cancelled) return;
    const std::optional<std::string>& version = check.Version;
    if (!version) {
        const std::string why = check.Why.empty() ? std::string() : "\n" + check.Why;
        program_.Message("This program did not run as R does (it gave no R version):\n" + chosen->string() + why,
                         "Ez a program nem úgy futott, ahogy az R (nem adta meg az R verzióját):\n" + chosen->string() + why,
                         ui::MessageKind::Error);
        return;
    }
    program_.Window<rbridge::RRunWindow>().rProgramPath.Text = chosen->string();
    // RProgPath is taken from the run window's field, so the two always hold the same text after a
    // successful choice.
    frame.RProgPath = program_.Window<rbridge::RRunWindow>().rProgramPath.Text;
    ShowRAvailability();
    io::WriteResult written = run::WriteRPathCfg(program_, frame.FontSize);
    // A failed config write is reported, but the new path is kept and the success message still
    // follows.
    if (!written) program_.Message(written.Error(true), written.Error(false), ui::MessageKind::Error);
    program_.Message("R was found: " + *version + "\n" + chosen->string() + "\nThe R analyses can be run.",
                     "Az R program megvan: " + *version + "\n" + chosen->string() + "\nAz R-elemzések futtathatók.");
}

void MainWindow::SwitchToEnglish() {
    program_.Frame.UiEnglish = true;
    ApplyLanguage(program_);
}

void MainWindow::SwitchToHungarian() {
    program_.Frame.UiEnglish = false;
    ApplyLanguage(program_);
}

// Unsaved changes add a leading "*", so "Tesmora: /d/a.kvd" becomes "*Tesmora: /d/a.kvd".
std::string MainWindow::Title() const { return program_.Data.Unchanged() ? Caption : "*" + Caption; }

}  // namespace tesmora::app
