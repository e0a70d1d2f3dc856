#pragma once
// The report viewer: the last run's report and the complete output, the user's own collection
// of reports, on two editable pages. From here a report is appended to the complete output, the
// complete output saved, text searched and replaced, and either page handed to a word processor
// (as an HTML copy) or a spreadsheet program (as a workbook).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "io/TextLines.hpp"
#include "run/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::app {

class ReportViewer : public ui::Form {
public:
    explicit ReportViewer(run::Program& program);

    ui::MainMenu mainMenu{*this, "MainMenu1"};
    ui::MenuItem searchItem{mainMenu, "Search1", 3163};
    ui::PopupMenu pageMenu{*this, "PopupMenu1"};
    ui::MenuItem selectAllItem{pageMenu, "SelectAll1", 3164};
    ui::MenuItem copyItem{pageMenu, "Copy1", 3165};
    ui::MenuItem pasteItem{pageMenu, "Paste1", 3166};

    // The find and replace bar above the pages.
    ui::Panel findBar{*this, "Panel3"};
    ui::Label findLabel{findBar, "Label1", 5760};
    ui::Edit findText{findBar, "Edit1"};
    ui::Button findNextButton{findBar, "Button7", 5761};
    ui::CheckBox caseSensitive{findBar, "CheckBox2", 2144};
    ui::Label replaceLabel{findBar, "Label2", 5762};
    ui::Edit replaceText{findBar, "Edit2"};
    ui::Button replaceButton{findBar, "Button8", 5763};
    ui::Button replaceAllButton{findBar, "Button9", 5764};
    ui::BitBtn closeFindBarButton{findBar, "BitBtn1"};

    ui::PageControl pages{*this, "PageControl1"};
    ui::TabSheet lastReportPage{pages, "TabSheet1", 3167};
    ui::RichEdit lastReportText{lastReportPage, "Memo1"};
    ui::Panel lastReportButtons{lastReportPage, "Panel1"};
    ui::Button appendButton{lastReportButtons, "Button5", 3168};
    ui::Button closeButton{lastReportButtons, "Button6", 3169};
    ui::Button lastReportWordButton{lastReportButtons, "Button11", 3170};
    ui::Button lastReportSpreadsheetButton{lastReportButtons, "Button12", 3171};
    ui::TabSheet completeOutputPage{pages, "TabSheet2", 3172};
    ui::RichEdit completeOutputText{completeOutputPage, "Memo2"};
    ui::Panel completeOutputButtons{completeOutputPage, "Panel2"};
    ui::Button completeOutputWordButton{completeOutputButtons, "Button2", 3170};
    ui::Button saveAndExitButton{completeOutputButtons, "Button1", 5765};
    ui::Button exitWithoutSavingButton{completeOutputButtons, "Button4", 5766};
    ui::Button completeOutputSpreadsheetButton{completeOutputButtons, "Button13", 3171};

    // Loads both pages afresh and shows the last report; runs at every showing.
    void FormActivate();
    // Shows the viewer modally on the complete output, as View > "Current output file" does.
    void ShowCompleteOutput();
    void PageChanged();

    // Append to complete output; Save output and exit; Exit without saving; Close.
    void AppendToCompleteOutput();
    void SaveOutputAndExit();
    void ExitWithoutSaving();
    void CloseViewer();
    // Asked before the viewer closes, whichever way it is closed (its buttons, Escape, the title
    // bar's close box): complete output that is not saved goes only when the user says so.
    void AskBeforeLosingCompleteOutput(bool& canClose);
    // Open with WinWord (both pages): an HTML copy opened with the desktop's program for it.
    void OpenInWordProcessor();
    // Open with EXCEL, page 1 and page 2: the page saved to its report file and written as a
    // numbered workbook, which is opened with the desktop's program for it.
    void OpenLastReportInSpreadsheet();
    void OpenCompleteOutputInSpreadsheet();

    // Search (Ctrl+F): shows the find bar.
    void ShowFindBar();
    // Find next, Replace, Replace all; the find bar's close button.
    void FindNext();
    void FindTextChanged();
    void Replace();
    void ReplaceAll();
    void HideFindBar();
    // Escape while the find bar shows closes the find bar, not the viewer.
    void EscapeFindBar(ui::Key key, bool& handled);

    // A click on the path of a figure file that a line of either page names opens the file with
    // the desktop's program for it.
    void OpenFigureAt(const ui::RichEdit& memo);

    // The pop-up menu on both pages, acting on the active page.
    void SelectWholePage();
    void CopySelection();
    void PasteClipboard();

private:
    ui::RichEdit& ActiveMemo();
    void ShowPage(int index);
    // Whether the complete output's page holds what was not saved: appended reports or edits.
    bool HoldsUnsavedCompleteOutput() const;
    void ReportNotFound(ui::RichEdit& memo);
    // Writes the complete output to its file. When another copy of the program has saved that file
    // since this one read it, both are kept: what this copy added is appended to the file's, the
    // page shows the whole, and the user is told. The lock is asked after the file is on disk, right
    // before it takes the complete output's place and once more after: a lock file removed by then
    // (by a cleaning tool) is taken again and the file read again. False after telling why it cannot
    // be written; a save that another copy's holds up for more than a short while is one. The page
    // stays either way, but for a file that took the complete output's place when the lock could not
    // be taken again: the page shows what it put there, and the next save puts in only what the
    // file then lacks.
    bool SaveCompleteOutput();
    // Tells why the complete output's lock was not taken: another copy holds it, or the lock file
    // cannot be used.
    void TellCompleteOutputNotLocked(const io::FileLockAttempt& lock, const std::filesystem::path& lockFile);
    // Tells, after the first line given, the complete output's lock file that cannot be used, why,
    // and, when something stands at its name, that it is to be removed.
    void TellUnusableCompleteOutputLock(const io::FileLockAttempt& lock, const std::filesystem::path& lockFile,
                                        const std::string& english, const std::string& hungarian);
    // Hands the page, whose report file has just been written (`written` tells how that went), to the
    // spreadsheet program as the next of this copy's numbered workbooks of the report.
    void SendToSpreadsheet(const ui::RichEdit& memo, std::string_view base, io::WriteResult written);
    // Opens a copy with the desktop's program for it; when there is none, says so after the first
    // line given and tells where the copy lies, so that it can be opened by hand.
    void OpenCopy(const std::filesystem::path& copy, const std::string& english, const std::string& hungarian);

    run::Program& program_;
    // The complete output's file as this copy last read or wrote it (after a save that it could not
    // make sure of, the file that save was made from); nothing when there was none.
    std::optional<io::TextLines> completeOutputRead_;
    // What this copy's save put in the complete output's place when its lock file went meanwhile, so
    // that it could not make sure that no other copy saved over it; nothing once a save has found out.
    std::optional<io::TextLines> unconfirmedSave_;
    // The complete output's page as it was last loaded from its file or saved to it; the two differ
    // where the file's code page cannot hold a character of the page.
    io::TextLines savedPage_;
    int startPage_ = 0;
    bool searchFailed_ = false;
};

}  // namespace tesmora::app
