/*
 * Declares Program, which owns one instance of each window through a unique_ptr member and hands
 * out references to them. It also holds the shared FrameState, TableState and critical tables that
 * windows built with a Program& reach through that reference. The windows are only
 * forward-declared, so including this header pulls in none of their headers. The private Create<T>
 * builds each window and records it in forms_, which Forms() and FindForm expose in creation
 * order.
 */
#pragma once
// The program: the host it talks through, the program-wide state of every subsystem and one
// instance of every window, created in start-up order. A test makes a fresh Program.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameState.hpp"
#include "stats/CriticalTables.hpp"
#include "table/TableState.hpp"
#include "ui/Host.hpp"

namespace tesmora::table {
// Forward declarations are enough because the header holds these types only through unique_ptr and
// returns references to them. Any file that calls a window's members must include that window's
// header, as Program.cpp does.
class VariableListWindow;
class NewTableDialog;
class RecentFilesWindow;
class DuplicateNamesWindow;
class TextImportDialog;
class InsertCasesDialog;
class DeleteCasesDialog;
class DeleteVariablesDialog;
class InsertVariablesDialog;
class DefaultVariableDialog;
class VariableTypeDialog;
class MissingValuesDialog;
class ValueLabelsDialog;
class GroupKindDialog;
class CurrentCaseWindow;
class EntryCheckWindow;
class ErrorListWindow;
class RenameDialog;
class StringListDialog;
class HelpTextEditor;
class PasteBeyondDialog;
}  // namespace tesmora::table
namespace tesmora::stats {
class DescriptivesDialog;
}
namespace tesmora::pattern {
class PatternDialog;
}
namespace tesmora::comparisons {
class ComparisonDialog;
}
namespace tesmora::relations {
class RelationshipDialog;
}
namespace tesmora::rbridge {
class RRunWindow;
class RAnalysisDialog;
}  // namespace tesmora::rbridge
namespace tesmora::datamgmt {
class RecodeDialog;
class CountValuesDialog;
class UnivariateFunctionDialog;
class BivariateFunctionDialog;
class StatisticalFunctionDialog;
class MergeWindow;
class RandomVariableDialog;
class OldAndNewValuesDialog;
}  // namespace tesmora::datamgmt

namespace tesmora::table {
class FindWindow;
}

namespace tesmora::frame {

class MainWindow;
class AboutBox;
class HelpNotesWindow;
class Notepad;
class ListEditor;
class HelpFileEditor;
class BrowserWindow;
class RunWaitWindow;
class ClipboardAnalyser;
class LoadingWaitWindow;
class CellEditor;
class CellCheckWindow;
class MissingValueTestWindow;
class HintEditor;
class OutputFormatWindow;
class ReportViewer;
class TextFileEditor;
class VariableHelpWindow;

// Members are constructed in declaration order: Frame, Table and StatTables first, then host_,
// forms_ and the empty window pointers. The constructor body then fills the window pointers.
class Program {
public:
    // progDir is the executable's folder, where stattab/ and language/ lie.
    Program(ui::Host& host, std::filesystem::path progDir);
    // Defined in Program.cpp, not inline, so files that see only the forward declarations never
    // instantiate the window deleters.
    ~Program();
    // The unique_ptr members already forbid copying. A copy would also be wrong for the windows,
    // because each one built with a Program& keeps referring to the Program it was built with.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the main window's creation with the command-line arguments (the program's own name
    // not among them). False: the program cannot run and must end; the reason has been shown.
    // Afterwards the front end shows MainWindow(), whose activation opens the command-line file.
    bool Start(const std::vector<std::string>& args);

    // The host given to the constructor. It is held by reference, so the host must outlive this
    // Program.
    ui::Host& Host() { return host_; }

    // Shared program-wide state that windows read and write: OutputFormatWindow stores the report
    // format here, and Text() reads UiEnglish. Because it is declared before the window members,
    // it exists before any window is created and is destroyed only after every window is gone.
    FrameState Frame;
    // Table-wide state, with the same lifetime order as Frame with respect to the windows.
    table::TableState Table;
    // The critical-value tables an analysis loads at the start of its run.
    stats::CriticalTables StatTables;
    // Where those tables lie and the language of their messages.
    stats::TableSource StatTableSource() const { return {Frame.StatTabDir, Frame.UiEnglish}; }

    // The text of the interface language, and a message box in it.
    std::string Text(std::string_view english, std::string_view hungarian) const;
    // Shows Text(english, hungarian) through the host's ShowMessage with the given kind, which is
    // Information unless another is passed.
    void Message(std::string_view english, std::string_view hungarian,
                 ui::MessageKind kind = ui::MessageKind::Information);
    // Tells the user that a command's window or routine is not part of the program yet; the
    // command changes nothing.
    void NotAvailableYet();

    // Each accessor dereferences its unique_ptr without a check. The constructor creates every
    // window before it returns, so these references are valid from construction until the Program
    // is destroyed, and they dangle after that.
    frame::MainWindow& MainWindow() { return *mainWindow_; }
    table::VariableListWindow& VariableListWindow() { return *variableListWindow_; }
    frame::VariableHelpWindow& VariableHelpWindow() { return *variableHelpWindow_; }
    table::NewTableDialog& NewTableDialog() { return *newTableDialog_; }
    stats::DescriptivesDialog& DescriptivesDialog() { return *descriptivesDialog_; }
    frame::HintEditor& HintEditor() { return *hintEditor_; }
    frame::AboutBox& AboutBox() { return *aboutBox_; }
    frame::HelpNotesWindow& HelpNotesWindow() { return *helpNotesWindow_; }
    frame::Notepad& Notepad() { return *notepad_; }
    frame::ListEditor& ListEditor() { return *listEditor_; }
    frame::HelpFileEditor& HelpFileEditor() { return *helpFileEditor_; }
    table::FindWindow& FindWindow() { return *findWindow_; }
    frame::BrowserWindow& BrowserWindow() { return *browserWindow_; }
    frame::RunWaitWindow& RunWaitWindow() { return *runWaitWindow_; }
    frame::ClipboardAnalyser& ClipboardAnalyser() { return *clipboardAnalyser_; }
    frame::LoadingWaitWindow& LoadingWaitWindow() { return *loadingWaitWindow_; }
    frame::CellEditor& CellEditor() { return *cellEditor_; }
    frame::CellCheckWindow& CellCheckWindow() { return *cellCheckWindow_; }
    frame::MissingValueTestWindow& MissingValueTestWindow() { return *missingValueTestWindow_; }
    frame::OutputFormatWindow& OutputFormatWindow() { return *outputFormatWindow_; }
    pattern::PatternDialog& PatternDialog() { return *patternDialog_; }
    datamgmt::RandomVariableDialog& RandomVariableDialog() { return *randomVariableDialog_; }
    comparisons::ComparisonDialog& ComparisonDialog() { return *comparisonDialog_; }
    datamgmt::RecodeDialog& RecodeDialog() { return *recodeDialog_; }
    datamgmt::OldAndNewValuesDialog& OldAndNewValuesDialog() { return *oldAndNewValuesDialog_; }
    datamgmt::CountValuesDialog& CountValuesDialog() { return *countValuesDialog_; }
    datamgmt::UnivariateFunctionDialog& UnivariateFunctionDialog() { return *univariateFunctionDialog_; }
    frame::ReportViewer& ReportViewer() { return *reportViewer_; }
    frame::TextFileEditor& TextFileEditor() { return *textFileEditor_; }
    relations::RelationshipDialog& RelationshipDialog() { return *relationshipDialog_; }
    datamgmt::StatisticalFunctionDialog& StatisticalFunctionDialog() { return *statisticalFunctionDialog_; }
    table::RecentFilesWindow& RecentFilesWindow() { return *recentFilesWindow_; }
    datamgmt::MergeWindow& MergeWindow() { return *mergeWindow_; }
    rbridge::RRunWindow& RRunWindow() { return *rRunWindow_; }
    rbridge::RAnalysisDialog& RAnalysisDialog() { return *rAnalysisDialog_; }
    datamgmt::BivariateFunctionDialog& BivariateFunctionDialog() { return *bivariateFunctionDialog_; }
    table::DuplicateNamesWindow& DuplicateNamesWindow() { return *duplicateNamesWindow_; }
    table::TextImportDialog& TextImportDialog() { return *textImportDialog_; }
    table::InsertCasesDialog& InsertCasesDialog() { return *insertCasesDialog_; }
    table::DeleteCasesDialog& DeleteCasesDialog() { return *deleteCasesDialog_; }
    table::DeleteVariablesDialog& DeleteVariablesDialog() { return *deleteVariablesDialog_; }
    table::InsertVariablesDialog& InsertVariablesDialog() { return *insertVariablesDialog_; }
    table::DefaultVariableDialog& DefaultVariableDialog() { return *defaultVariableDialog_; }
    table::VariableTypeDialog& VariableTypeDialog() { return *variableTypeDialog_; }
    table::MissingValuesDialog& MissingValuesDialog() { return *missingValuesDialog_; }
    table::ValueLabelsDialog& ValueLabelsDialog() { return *valueLabelsDialog_; }
    table::GroupKindDialog& GroupKindDialog() { return *groupKindDialog_; }
    table::CurrentCaseWindow& CurrentCaseWindow() { return *currentCaseWindow_; }
    table::EntryCheckWindow& EntryCheckWindow() { return *entryCheckWindow_; }
    table::ErrorListWindow& ErrorListWindow() { return *errorListWindow_; }
    table::RenameDialog& RenameDialog() { return *renameDialog_; }
    table::StringListDialog& StringListDialog() { return *stringListDialog_; }
    table::HelpTextEditor& HelpTextEditor() { return *helpTextEditor_; }
    table::PasteBeyondDialog& PasteBeyondDialog() { return *pasteBeyondDialog_; }

    // Every window in creation order, and one by its class name ("TK20Form").
    const std::vector<ui::Form*>& Forms() const { return forms_; }
    // Linear search over forms_; returns the first window whose Name() equals className, or
    // nullptr when none does.
    ui::Form* FindForm(std::string_view className) const;

private:
    // Builds one window, passing *this when T has a Program& constructor, and appends it to forms_
    // before handing over ownership.
    template <typename T>
    std::unique_ptr<T> Create();

    // Bound once in the constructor and never reseated.
    ui::Host& host_;
    // Non-owning pointers to every window, in creation order. The unique_ptr members own the
    // windows, and the pointers stay valid because the objects never move while owned.
    std::vector<ui::Form*> forms_;
    // Owners of the windows. Their declaration order differs from the creation order in the
    // constructor: creation order decides only the order of forms_, while destruction runs in
    // reverse declaration order, pasteBeyondDialog_ first and mainWindow_ last.
    std::unique_ptr<frame::MainWindow> mainWindow_;
    std::unique_ptr<table::VariableListWindow> variableListWindow_;
    std::unique_ptr<frame::VariableHelpWindow> variableHelpWindow_;
    std::unique_ptr<table::NewTableDialog> newTableDialog_;
    std::unique_ptr<stats::DescriptivesDialog> descriptivesDialog_;
    std::unique_ptr<frame::HintEditor> hintEditor_;
    std::unique_ptr<frame::AboutBox> aboutBox_;
    std::unique_ptr<frame::HelpNotesWindow> helpNotesWindow_;
    std::unique_ptr<frame::Notepad> notepad_;
    std::unique_ptr<frame::ListEditor> listEditor_;
    std::unique_ptr<frame::HelpFileEditor> helpFileEditor_;
    std::unique_ptr<table::FindWindow> findWindow_;
    std::unique_ptr<frame::BrowserWindow> browserWindow_;
    std::unique_ptr<frame::RunWaitWindow> runWaitWindow_;
    std::unique_ptr<frame::ClipboardAnalyser> clipboardAnalyser_;
    std::unique_ptr<frame::LoadingWaitWindow> loadingWaitWindow_;
    std::unique_ptr<frame::CellEditor> cellEditor_;
    std::unique_ptr<frame::CellCheckWindow> cellCheckWindow_;
    std::unique_ptr<frame::MissingValueTestWindow> missingValueTestWindow_;
    std::unique_ptr<frame::OutputFormatWindow> outputFormatWindow_;
    std::unique_ptr<pattern::PatternDialog> patternDialog_;
    std::unique_ptr<datamgmt::RandomVariableDialog> randomVariableDialog_;
    std::unique_ptr<comparisons::ComparisonDialog> comparisonDialog_;
    std::unique_ptr<datamgmt::RecodeDialog> recodeDialog_;
    std::unique_ptr<datamgmt::OldAndNewValuesDialog> oldAndNewValuesDialog_;
    std::unique_ptr<datamgmt::CountValuesDialog> countValuesDialog_;
    std::unique_ptr<datamgmt::UnivariateFunctionDialog> univariateFunctionDialog_;
    std::unique_ptr<frame::ReportViewer> reportViewer_;
    std::unique_ptr<frame::TextFileEditor> textFileEditor_;
    std::unique_ptr<relations::RelationshipDialog> relationshipDialog_;
    std::unique_ptr<datamgmt::StatisticalFunctionDialog> statisticalFunctionDialog_;
    std::unique_ptr<table::RecentFilesWindow> recentFilesWindow_;
    std::unique_ptr<datamgmt::MergeWindow> mergeWindow_;
    std::unique_ptr<rbridge::RRunWindow> rRunWindow_;
    std::unique_ptr<rbridge::RAnalysisDialog> rAnalysisDialog_;
    std::unique_ptr<datamgmt::BivariateFunctionDialog> bivariateFunctionDialog_;
    std::unique_ptr<table::DuplicateNamesWindow> duplicateNamesWindow_;
    std::unique_ptr<table::TextImportDialog> textImportDialog_;
    std::unique_ptr<table::InsertCasesDialog> insertCasesDialog_;
    std::unique_ptr<table::DeleteCasesDialog> deleteCasesDialog_;
    std::unique_ptr<table::DeleteVariablesDialog> deleteVariablesDialog_;
    std::unique_ptr<table::InsertVariablesDialog> insertVariablesDialog_;
    std::unique_ptr<table::DefaultVariableDialog> defaultVariableDialog_;
    std::unique_ptr<table::VariableTypeDialog> variableTypeDialog_;
    std::unique_ptr<table::MissingValuesDialog> missingValuesDialog_;
    std::unique_ptr<table::ValueLabelsDialog> valueLabelsDialog_;
    std::unique_ptr<table::GroupKindDialog> groupKindDialog_;
    std::unique_ptr<table::CurrentCaseWindow> currentCaseWindow_;
    std::unique_ptr<table::EntryCheckWindow> entryCheckWindow_;
    std::unique_ptr<table::ErrorListWindow> errorListWindow_;
    std::unique_ptr<table::RenameDialog> renameDialog_;
    std::unique_ptr<table::StringListDialog> stringListDialog_;
    std::unique_ptr<table::HelpTextEditor> helpTextEditor_;
    std::unique_ptr<table::PasteBeyondDialog> pasteBeyondDialog_;
};

}  // namespace tesmora::frame
