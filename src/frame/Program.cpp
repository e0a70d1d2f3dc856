/*
 * Builds every window once in a fixed order and registers each in forms_, then routes start-up,
 * bilingual text and messages through FrameState and the host. Start must follow construction,
 * because it stores the arguments in Frame and then runs the main window's creation. Text picks
 * the English or Hungarian string by Frame.UiEnglish, and Message shows that text through the
 * host.
 */
#include "frame/Program.hpp"

#include <type_traits>

#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "frame/AboutBox.hpp"
#include "frame/BrowserWindow.hpp"
#include "frame/CellCheckWindow.hpp"
#include "frame/CellEditor.hpp"
#include "frame/HelpNotesWindow.hpp"
#include "frame/HelpFileEditor.hpp"
#include "frame/HintEditor.hpp"
#include "frame/ListEditor.hpp"
#include "frame/MissingValueTestWindow.hpp"
#include "frame/Notepad.hpp"
#include "frame/ClipboardAnalyser.hpp"
#include "frame/PleaseWaitWindows.hpp"
#include "frame/MainWindow.hpp"
#include "frame/OutputFormatWindow.hpp"
#include "frame/RightClickHint.hpp"
#include "frame/ReportViewer.hpp"
#include "frame/TextFileEditor.hpp"
#include "frame/VariableHelpWindow.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunWindow.hpp"
#include "relations/RelationshipDialog.hpp"
#include "stats/KernelState.hpp"
#include "stats/DescriptivesDialog.hpp"
#include "table/CurrentCaseWindow.hpp"
#include "table/InsertCasesDialog.hpp"
#include "table/InsertVariablesDialog.hpp"
#include "table/ValueLabelsDialog.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/DuplicateNamesWindow.hpp"
#include "table/EntryCheckWindow.hpp"
#include "table/ErrorListWindow.hpp"
#include "table/DeleteCasesDialog.hpp"
#include "table/FindWindow.hpp"
#include "table/GroupKindDialog.hpp"
#include "table/MissingValuesDialog.hpp"
#include "table/PasteBeyondDialog.hpp"
#include "table/StringListDialog.hpp"
#include "table/HelpTextEditor.hpp"
#include "table/VariableTypeDialog.hpp"
#include "table/DeleteVariablesDialog.hpp"
#include "table/RecentFiles.hpp"
#include "table/TextImportDialog.hpp"
#include "table/NewTableDialog.hpp"
#include "table/DataFileCommands.hpp"
#include "table/RenameDialog.hpp"

namespace tesmora::frame {

// Picks the constructor at compile time: a window whose constructor takes a Program& gets *this,
// and the rest, such as the two please-wait windows, are default-constructed. Each call appends
// one pointer to forms_, so creating the same type twice would register two windows.
template <typename T>
std::unique_ptr<T> Program::Create() {
    std::unique_ptr<T> form;
    if constexpr (std::is_constructible_v<T, Program&>) form = std::make_unique<T>(*this);
    else form = std::make_unique<T>();
    // The raw pointer is taken before the unique_ptr is returned. Moving the unique_ptr into its
    // member keeps the same object, so the pointer in forms_ stays valid.
    forms_.push_back(form.get());
    return form;
}

// The windows are made in the order the program has always made them, the main window first.
Program::Program(ui::Host& host, std::filesystem::path progDir) : host_(host) {
    // Set before any window is built, so a window constructor that reads Frame.ProgDir already
    // sees the folder.
    Frame.ProgDir = std::move(progDir);
    // The kernel's last-p-value state is process-wide; a new program starts it afresh.
    stats::ResetKernelState();
    // Created first, so the main window is forms_[0] and heads Forms().
    mainWindow_ = Create<frame::MainWindow>();
    aboutBox_ = Create<frame::AboutBox>();
    variableListWindow_ = Create<table::VariableListWindow>();
    variableHelpWindow_ = Create<frame::VariableHelpWindow>();
    helpNotesWindow_ = Create<frame::HelpNotesWindow>();
    newTableDialog_ = Create<table::NewTableDialog>();
    notepad_ = Create<frame::Notepad>();
    descriptivesDialog_ = Create<stats::DescriptivesDialog>();
    hintEditor_ = Create<frame::HintEditor>();
    listEditor_ = Create<frame::ListEditor>();
    helpFileEditor_ = Create<frame::HelpFileEditor>();
    findWindow_ = Create<table::FindWindow>();
    // Constructing this window sets Frame.OutputFormat to Text, so each new Program starts with
    // text reports.
    outputFormatWindow_ = Create<frame::OutputFormatWindow>();
    patternDialog_ = Create<pattern::PatternDialog>();
    randomVariableDialog_ = Create<datamgmt::RandomVariableDialog>();
    comparisonDialog_ = Create<comparisons::ComparisonDialog>();
    recodeDialog_ = Create<datamgmt::RecodeDialog>();
    oldAndNewValuesDialog_ = Create<datamgmt::OldAndNewValuesDialog>();
    countValuesDialog_ = Create<datamgmt::CountValuesDialog>();
    univariateFunctionDialog_ = Create<datamgmt::UnivariateFunctionDialog>();
    reportViewer_ = Create<frame::ReportViewer>();
    textFileEditor_ = Create<frame::TextFileEditor>();
    relationshipDialog_ = Create<relations::RelationshipDialog>();
    statisticalFunctionDialog_ = Create<datamgmt::StatisticalFunctionDialog>();
    recentFilesWindow_ = Create<table::RecentFilesWindow>();
    mergeWindow_ = Create<datamgmt::MergeWindow>();
    rRunWindow_ = Create<rbridge::RRunWindow>();
    rAnalysisDialog_ = Create<rbridge::RAnalysisDialog>();
    bivariateFunctionDialog_ = Create<datamgmt::BivariateFunctionDialog>();
    duplicateNamesWindow_ = Create<table::DuplicateNamesWindow>();
    textImportDialog_ = Create<table::TextImportDialog>();
    insertCasesDialog_ = Create<table::InsertCasesDialog>();
    deleteCasesDialog_ = Create<table::DeleteCasesDialog>();
    deleteVariablesDialog_ = Create<table::DeleteVariablesDialog>();
    insertVariablesDialog_ = Create<table::InsertVariablesDialog>();
    defaultVariableDialog_ = Create<table::DefaultVariableDialog>();
    variableTypeDialog_ = Create<table::VariableTypeDialog>();
    missingValuesDialog_ = Create<table::MissingValuesDialog>();
    valueLabelsDialog_ = Create<table::ValueLabelsDialog>();
    groupKindDialog_ = Create<table::GroupKindDialog>();
    currentCaseWindow_ = Create<table::CurrentCaseWindow>();
    entryCheckWindow_ = Create<table::EntryCheckWindow>();
    errorListWindow_ = Create<table::ErrorListWindow>();
    renameDialog_ = Create<table::RenameDialog>();
    stringListDialog_ = Create<table::StringListDialog>();
    helpTextEditor_ = Create<table::HelpTextEditor>();
    pasteBeyondDialog_ = Create<table::PasteBeyondDialog>();
    browserWindow_ = Create<frame::BrowserWindow>();
    runWaitWindow_ = Create<frame::RunWaitWindow>();
    clipboardAnalyser_ = Create<frame::ClipboardAnalyser>();
    loadingWaitWindow_ = Create<frame::LoadingWaitWindow>();
    missingValueTestWindow_ = Create<frame::MissingValueTestWindow>();
    cellEditor_ = Create<frame::CellEditor>();
    cellCheckWindow_ = Create<frame::CellCheckWindow>();
    // Runs after every window exists, so it can reach any of them through the accessors or
    // Forms().
    BindRightClickHints(*this);
}

// Defined here, where every window's header is included, because a unique_ptr member can only
// delete a complete type. The window members are destroyed before Frame, Table and StatTables,
// which are declared earlier in the class.
Program::~Program() = default;

bool Program::Start(const std::vector<std::string>& args) {
    // Stored before FormCreate runs, so the main window's creation can read the command line.
    Frame.CommandLine = args;
    mainWindow_->FormCreate();
    // The result is read from Frame.Terminating after FormCreate: when it is set, Start returns
    // false and the front end must end the program.
    return !Frame.Terminating;
}

std::string Program::Text(std::string_view english, std::string_view hungarian) const {
    // Copies the chosen view into a std::string, so the result does not depend on the caller's
    // buffers. For example, with UiEnglish false, NotAvailableYet's pair yields the Hungarian
    // sentence.
    return std::string(Frame.UiEnglish ? english : hungarian);
}

void Program::Message(std::string_view english, std::string_view hungarian, ui::MessageKind kind) {
    // Only the text is chosen here; kind passes through to the host unchanged.
    host_.ShowMessage(Text(english, hungarian), kind);
}

void Program::NotAvailableYet() {
    // Shows a notice and returns without changing any state.
    Message("This command is not available yet.", "Ez a parancs még nem érhető el.");
}

ui::Form* Program::FindForm(std::string_view className) const {
    for (ui::Form* form : forms_) {
        // Checks forms_ in creation order and stops at the first window whose Name() equals
        // className; returns nullptr when none matches.
        if (form->Name() == className) return form;
    }
    return nullptr;
}

}  // namespace tesmora::frame
