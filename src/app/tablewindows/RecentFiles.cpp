/*
 * Keeps the recent-files list in last.mod under the base folder, plus the window that shows it.
 * FormActivate reads the file, drops entries that no longer exist or repeat an earlier one
 * (ignoring ASCII case), and writes the cleaned list back. OpenSelectedFile hands the chosen entry
 * to OpenDataFile. RecordNewestFile puts a path first and refills the window's list box;
 * RecordLoadedFile appends a path and removes its earlier copies.
 */
#include "app/tablewindows/RecentFiles.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "io/FileIo.hpp"
#include "run/Config.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

std::filesystem::path LastModPath(const run::Program& program) { return program.Frame.BaseDir / "last.mod"; }

std::vector<std::string> ReadLastMod(const run::Program& program) {
    // A missing or unreadable last.mod gives an empty list.
    return run::ReadSettingsLines(LastModPath(program)).value_or(std::vector<std::string>{});
}

// A broken recent-files list costs the user nothing but convenience, so a failed write is
// not reported.
void WriteLastMod(const run::Program& program, const std::vector<std::string>& entries) {
    io::WriteTextFile(LastModPath(program), entries);
}

bool SamePath(const std::string& a, const std::string& b) {
    // Compares only after ASCII lower-casing, so "C:\Data\A.sav" matches "c:\data\a.SAV". Paths
    // are not normalised, so "x\..\a.sav" differs from "a.sav".
    return table::LowerCaseAscii(a) == table::LowerCaseAscii(b);
}

}  // namespace

RecentFilesWindow::RecentFilesWindow(run::Program& program) : ui::Form("TLastEdForm"), program_(program) {
    Tag = 3177;
    Caption = "Last edited files";
    okButton.Caption = "OK";
    okButton.OnClick = [this] { OpenSelectedFile(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { run::ShowHelpTopic(program_, "LastEd.hlp"); };
    recentFiles.ItemsWhole = true;
    recentFiles.OnDblClick = [this] { OpenSelectedFile(); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{recentFiles, ui::Buttons{okButton, cancelButton, helpButton}};
}

void RecentFilesWindow::FormActivate() {
    recentFiles.Clear();
    for (const std::string& entry : ReadLastMod(program_)) {
        std::error_code error;
        // With the error_code overload, a path that cannot be checked counts as missing instead of
        // throwing.
        if (!std::filesystem::exists(entry, error)) continue;
        // The first occurrence wins, so the newest-first order of the file is kept.
        bool listed = std::any_of(recentFiles.Items.begin(), recentFiles.Items.end(),
                                  [&](const std::string& item) { return SamePath(item, entry); });
        if (!listed) recentFiles.Add(entry);
    }
    if (recentFiles.Count() > 0) recentFiles.ItemIndex = 0;
    // Writing back means every opening of the window removes missing and repeated entries from
    // last.mod for good.
    WriteLastMod(program_, recentFiles.Items);
    okButton.Enabled = true;
}

void RecentFilesWindow::OpenSelectedFile() {
    // With nothing chosen the window stays and says what to do.
    if (recentFiles.Count() == 0) {
        program_.Message(
            "The list of last edited files is empty: there is no file to open here. Cancel closes "
            "this window.",
            "A legutóbb szerkesztett fájlok listája üres: itt nincs megnyitható fájl. A Mégse gomb "
            "bezárja az ablakot.");
        return;
    }
    if (recentFiles.ItemIndex < 0) {
        program_.Message("Select a file in the list, then press OK.",
                         "Jelöljön ki egy fájlt a listában, majd nyomja meg az OK gombot!");
        return;
    }
    // The window is hidden before OpenDataFile shows its own dialogs. It ends with Ok whether or
    // not the file was read.
    Visible = false;
    if (OpenDataFile(program_, recentFiles.CurrentText())) ShowGroupKindsInLanguage(program_);
    EndModal(ui::ModalResult::Ok);
}

void RecordNewestFile(run::Program& program, const std::filesystem::path& file) {
    // The list shown may never have been filled in this run; start from the file, not from it.
    std::vector<std::string> entries = ReadLastMod(program);
    // No duplicate check here; the next FormActivate drops any repeats.
    entries.insert(entries.begin(), file.string());
    ui::ListBox& shown = program.Window<RecentFilesWindow>().recentFiles;
    shown.Clear();
    for (const std::string& entry : entries) shown.Add(entry);
    WriteLastMod(program, entries);
}

void RecordLoadedFile(run::Program& program, const std::filesystem::path& file) {
    std::vector<std::string> entries = ReadLastMod(program);
    entries.push_back(file.string());
    // i runs from size()-2 down to 0, so the entry just appended is kept and every earlier match
    // is erased. Walking backwards keeps the indexes still to visit valid. Example: [a,b,A] plus a
    // becomes [a,b,A,a]; i=2 erases A, i=1 keeps b, i=0 erases a, leaving [b,a]. After push_back
    // the size is at least 1, so size()-1 cannot wrap.
    for (std::size_t i = entries.size() - 1; i-- > 0;) {
        if (SamePath(entries[i], file.string())) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    WriteLastMod(program, entries);
}

}  // namespace tesmora::tablewindows
