#pragma once
// Program-wide state of the program frame: folders, language, settings and the selectors that
// the menu hands to the dialogs. Owned by the Program.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/FileLock.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::run {

// The main window's font size as designed, used until r_path.cfg names another.
inline constexpr int DesignedFontSize = 10;
// The largest font size the program takes. Up to it every window fits a screen of 1280x800, the
// main window's bars folding and the controls that find no room scrolling; a size read from
// r_path.cfg is bounded to it.
inline constexpr int LargestFontSize = 20;

struct FrameState {
    // Folders.
    std::filesystem::path ProgDir;     // the executable's folder: stattab, language, shipped settings
    std::filesystem::path BaseDir;     // the work folder: dat, output, default.var, last.mod, settings
    std::filesystem::path DataDir;     // folder of the command-line file, else BaseDir
    std::filesystem::path OutputDir;   // BaseDir/output
    std::filesystem::path FileOutputDir;
    std::filesystem::path StatTabDir;  // ProgDir/stattab
    std::filesystem::path LangDir;     // ProgDir/language/angol or .../magyar
    std::filesystem::path HintFilePath;
    std::filesystem::path CapFilePath;
    std::filesystem::path LastOutputPath;
    std::filesystem::path TotalOutputPath;
    // Which of the copies of the program over OutputDir this one is (1 for the first, whose last
    // report is "vemi_akt.txt"; 0 while it holds no name), and the lock that keeps the name this
    // copy's from start-up to exit.
    int ProgramCopy = 0;
    std::shared_ptr<io::FileLock> LastOutputLock;
    std::filesystem::path RWorkFolder;  // BaseDir/aktualis: R's exchange files and Rreport.txt
    // The help topic that the help and notes window shows: the user's notes and the help file.
    std::filesystem::path NotesPath;
    std::filesystem::path HelpPath;
    // The web site that serves the program's own questionnaires (Tesmora.cfg "QuestionnaireSite");
    // empty until the user sets it.
    std::string QuestionnaireSite;

    // The report of the current or last run. Every program start writes text reports until the
    // output-format window says otherwise.
    ReportFormat OutputFormat = ReportFormat::Text;
    std::filesystem::path ReportPath;  // the file OpenOutput writes: LastOutputPath or its .html twin
    ReportWriter OutText;
    std::string ProgressLabel;         // prefix of a run's progress texts
    // The conditional groups of the run whose groups are being analysed (1 without a conditional
    // grouping variable); 0 outside a run's groups.
    int RunGroupCount = 0;

    // Language: UiEnglish is tested before every bilingual text.
    bool UiEnglish = false;
    std::string LangName;

    // Settings kept in Tesmora.cfg and r_path.cfg.
    std::string LastModEv;
    std::string LastModHo;
    std::string LastModNap;
    std::string VerNum;
    std::string RProgPath;
    int FontSize = DesignedFontSize;

    char DecimalSep = '.';
    // Selectors that a menu command stores before it shows its dialog.
    int AnalysisCode = 0;
    // Cleared when variables are moved in any analysis dialog.
    bool ListsUntouched = true;
    int StatFuncKind = 0;
    std::string RecodeMode;
    // The data file last opened through the open command or written by Save As.
    std::filesystem::path DataFilePath;
    bool FirstActivation = true;
    // Set when start-up has found the program cannot run; the front end then ends it.
    bool Terminating = false;
    std::string NewFileBase;
    std::string CurrentTable = "DataTabl";
    // Editing in the grids.
    bool CellControlOn = false;  // the entry check of typed values
    // While the current-case window is shown, a label chosen goes into its grid.
    bool CurrentCaseOpen = false;
    double CurrentTypeMin = 0.0;  // limits of the variable the entry check looked at
    double CurrentTypeMax = 0.0;
    int CurrentStringLength = 0;  // length of the current variable when it is a string
    std::string VariableSearchText;
    std::string ErrorListMode;
    int SelectedVarCount = 0;
    // Which list of the rename dialog the string-list dialog fills, and how many lines it needs.
    std::string StringListTarget;
    int StringListRequired = 0;
    std::string VarDialogMode;
    std::string LabelsAtOpen;
    std::vector<std::string> CommandLine;
};

}  // namespace tesmora::run
