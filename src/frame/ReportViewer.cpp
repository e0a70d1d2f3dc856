/*
 * Runs a two-page report window, with the last analysis on the first page and the complete output
 * on the second. Both pages are reloaded from their files each time the window is activated. Edits
 * stay in the memos until Save output and exit writes the second page back, or until a spreadsheet
 * copy writes a page to its report file. A find bar searches the active page from the end of its
 * selection onward. Replace and Replace all act only after a successful find; searchFailed_ and
 * the replace buttons' enabled state carry that between clicks.
 */
#include "frame/ReportViewer.hpp"

#include <optional>
#include <vector>

#include "frame/ReportCopies.hpp"
#include "frame/TextHelpers.hpp"
#include "io/FileIo.hpp"
#include "table/TextParts.hpp"

namespace tesmora::frame {

namespace {

// Finds a text again and again in one text, with or without regard to case.
class TextFinder {
public:
    // Without case sensitivity both sides are folded with table::LowerCaseHu up front, so each
    // search is a plain find on the folded copies.
    TextFinder(std::string_view text, std::string_view pattern, bool caseSensitive)
        : text_(caseSensitive ? std::string(text) : table::LowerCaseHu(text)),
          pattern_(caseSensitive ? std::string(pattern) : table::LowerCaseHu(pattern)) {}

    // Where the pattern next begins at or after `from`; npos when nowhere, and always for an
    // empty pattern, which would be found without end.
    std::size_t Next(std::size_t from) const {
        return pattern_.empty() || from > text_.size() ? std::string::npos : text_.find(pattern_, from);
    }
    // Case folding keeps every character's length, so a match is as long as the pattern.
    std::size_t Length() const { return pattern_.size(); }

private:
    std::string text_;
    std::string pattern_;
};

// A file that cannot be read leaves the page as it was.
void LoadMemo(ui::Memo& memo, const std::filesystem::path& path) {
    if (std::optional<std::vector<std::string>> lines = io::ReadTextFile(path)) memo.SetLines(std::move(*lines));
}

}  // namespace

ReportViewer::ReportViewer(Program& program) : ui::Form("TTextEdForm"), program_(program) {
    Caption = "Text Editor";
    Maximized = true;
    OnActivate = [this] { FormActivate(); };

    Search1.Caption = "Search";
    Search1.ShortCut = "Ctrl+F";
    Search1.OnClick = [this] { Search1Click(); };
    SelectAll1.Caption = "Select all";
    SelectAll1.OnClick = [this] { SelectAll1Click(); };
    Copy1.Caption = "Copy";
    Copy1.OnClick = [this] { Copy1Click(); };
    Paste1.Caption = "Paste";
    Paste1.OnClick = [this] { Paste1Click(); };

    Panel3.Visible = false;
    Label1.Caption = "Text to find:";
    Edit1.OnChange = [this] { Edit1Change(); };
    Button7.Caption = "Find next";
    // Enter in the text to find runs the search.
    Button7.Default = true;
    Button7.OnClick = [this] { Button7Click(); };
    CheckBox2.Caption = "Case sensitive";
    Label2.Caption = "Replace with:";
    Button8.Caption = "Replace";
    // Replace and Replace all start disabled and are enabled only by a successful Find next.
    Button8.Enabled = false;
    Button8.OnClick = [this] { Button8Click(); };
    Button9.Caption = "Replace all";
    Button9.Enabled = false;
    Button9.OnClick = [this] { Button9Click(); };
    BitBtn1.Caption = "X";
    BitBtn1.OnClick = [this] { BitBtn1Click(); };

    PageControl1.OnChange = [this] { PageControl1Change(); };
    TabSheet1.Caption = "Output of last analysis";
    TabSheet2.Caption = "Complete output file";
    for (ui::RichEdit* memo : {&Memo1, &Memo2}) memo->ContextMenu = &PopupMenu1;
    Memo2.ControlColor = ui::clInfoBk;

    Button5.Caption = "Append to complete output";
    Button5.OnClick = [this] { Button5Click(); };
    Button6.Caption = "Close";
    Button6.OnClick = [this] { Button6Click(); };
    // Both pages' Open with WinWord buttons share one handler, which picks the page by the active
    // tab.
    for (ui::Button* word : {&Button11, &Button2}) {
        word->Caption = "Open with WinWord";
        word->OnClick = [this] { Button2Click(); };
    }
    Button12.Caption = "Open with EXCEL";
    Button12.OnClick = [this] { Button12Click(); };
    Button1.Caption = "Save output and exit";
    Button1.OnClick = [this] { Button1Click(); };
    Button4.Caption = "Exit without saving";
    Button4.OnClick = [this] { Button4Click(); };
    Button13.Caption = "Open with EXCEL";
    Button13.OnClick = [this] { Button13Click(); };
}

void ReportViewer::FormActivate() {
    FrameState& frame = program_.Frame;
    program_.Host().SetBusy(false);
    Panel3.Visible = false;
    TabSheet1.Caption = program_.Text("Output of last analysis", "Utolsó elemzés outputja");
    TabSheet2.Caption = program_.Text("Complete output file", "Teljes output fájl");
    // Both pages are read from disk at each activation, so edits left in the memos when the window
    // last closed give way to the files' contents.
    LoadMemo(Memo1, frame.LastOutputPath);
    LoadMemo(Memo2, frame.TotalOutputPath);
    // Only the last report is shown with the program's decimal separator; the complete output is
    // left as saved.
    if (frame.DecimalSep != '.') {
        for (std::string& line : Memo1.Lines) line = DecimalCommaText(line, frame.DecimalSep);
    }
    ShowPage(startPage_);
}

void ReportViewer::ShowCompleteOutput() {
    startPage_ = 1;
    program_.Host().ShowModal(*this);
    // Reset after the modal showing, so that other showings open on the last report.
    startPage_ = 0;
}

void ReportViewer::PageControl1Change() { ShowPage(PageControl1.ActivePageIndex); }

ui::RichEdit& ReportViewer::ActiveMemo() { return PageControl1.ActivePageIndex == 0 ? Memo1 : Memo2; }

void ReportViewer::ShowPage(int index) {
    PageControl1.ActivePageIndex = index;
    const FrameState& frame = program_.Frame;
    // The caption is the shown page's file path, and the HTML copy uses it as its title.
    Caption = (index == 0 ? frame.LastOutputPath : frame.TotalOutputPath).string();
}

void ReportViewer::Button5Click() {
    const bool appending = !Memo2.Lines.empty();
    if (appending) {
        // Between the earlier collection and the new report go a rule of 56 underscores and a
        // blank line; an empty complete output gets neither.
        Memo2.Lines.push_back(std::string(56, '_'));
        Memo2.Lines.push_back("");
    }
    for (const std::string& line : Memo1.Lines) {
        // The banner heads the complete output only once.
        if (appending && line.starts_with("|| ")) continue;
        Memo2.Lines.push_back(line);
    }
    ShowPage(1);
    Panel3.Visible = false;
}

void ReportViewer::Button1Click() {
    const std::filesystem::path& path = program_.Frame.TotalOutputPath;
    // Append writes nothing to disk; only this handler writes the second page back, and on failure
    // the window stays open with the edits kept.
    io::WriteResult written = io::WriteTextFile(path, Memo2.Lines);
    if (!written) {
        program_.Message("The complete output cannot be saved:\n" + written.Error,
                         "A teljes output nem menthető:\n" + written.Error, ui::MessageKind::Error);
        return;
    }
    Close();
}

// Only the edits go: the complete output saved before stays on disk.
void ReportViewer::Button4Click() {
    Memo1.SetText("");
    Memo2.SetText("");
    Close();
}

void ReportViewer::Button6Click() { Close(); }

void ReportViewer::Button2Click() {
    const FrameState& frame = program_.Frame;
    ui::Host& host = program_.Host();
    const bool lastReport = PageControl1.ActivePageIndex == 0;
    // Each page has a fixed copy name in the output folder, overwritten at every use; pictures are
    // looked up in the charts folder under the base directory.
    std::filesystem::path copy = frame.OutputDir / (lastReport ? "vemi_akt_doc.html" : "vemi_tot_doc.html");
    host.SetBusy(true);
    io::WriteResult written = WriteReportHtmlCopy(copy, ActiveMemo().Lines, frame.BaseDir / "charts", Caption);
    if (!written) {
        program_.Message("The copy for the word processor cannot be written:\n" + written.Error,
                         "A szövegszerkesztőnek szánt másolat nem írható:\n" + written.Error, ui::MessageKind::Error);
    } else if (!host.OpenDocument(copy)) {
        program_.Message("WinWord disabled, error on connecting.", "Nincs Word feltelepítve, hiba a kapcsolódáskor!",
                         ui::MessageKind::Error);
    }
    host.SetBusy(false);
}

void ReportViewer::Button12Click() { SendToSpreadsheet(Memo1, program_.Frame.OutputDir / "vemi_akt.txt", "vemi_akt"); }

// The second page is written to the complete output file itself, so opening it in the spreadsheet
// also saves its edits to disk, as Save output and exit would.
void ReportViewer::Button13Click() { SendToSpreadsheet(Memo2, program_.Frame.TotalOutputPath, "vemi_tot"); }

void ReportViewer::SendToSpreadsheet(ui::RichEdit& memo, const std::filesystem::path& reportFile,
                                    const std::string& stem) {
    const FrameState& frame = program_.Frame;
    // The report file is written first, and the workbook only after that succeeds; the stem also
    // names the workbook's single worksheet.
    io::WriteResult written = io::WriteTextFile(reportFile, memo.Lines);
    std::filesystem::path workbook;
    if (written) {
        workbook = FreeWorkbookPath(frame.OutputDir, stem);
        if (workbook.empty()) {
            // With every number taken, the message names the whole range, from the stem with 1 to
            // the stem with MaxReportCopies.
            const std::string copies = stem + "1.xlsx ... " + stem + std::to_string(MaxReportCopies) + ".xlsx";
            written = {false, program_.Text("the copies " + copies + " all exist",
                                            "a(z) " + copies + " másolatok mind léteznek")};
        } else {
            written = WriteReportWorkbook(workbook, memo.Lines, stem, frame.DecimalSep);
        }
    }
    if (!written) {
        program_.Message("The report cannot be handed to the spreadsheet program:\n" + written.Error,
                         "Az output nem adható át a táblázatkezelőnek:\n" + written.Error, ui::MessageKind::Error);
    } else if (!program_.Host().OpenDocument(workbook)) {
        program_.Message("The spreadsheet program cannot be started:\n" + workbook.string(),
                         "A táblázatkezelő program nem indítható el:\n" + workbook.string(), ui::MessageKind::Error);
    }
}

void ReportViewer::Search1Click() {
    Panel3.Visible = true;
    FocusRequest = &Edit1;
    // Both selections move to the start, so the first Find next searches a page from its top.
    Memo1.Select(0, 0);
    Memo2.Select(0, 0);
}

void ReportViewer::ReportNotFound(ui::RichEdit& memo) {
    program_.Message("Could not find (more) \"" + Edit1.Text + "\" in this text.",
                     "Nem található (több) \"" + Edit1.Text + "\" ebben a szövegben.");
    // searchFailed_ keeps Replace from writing at the reset selection, and moving the selection to
    // the start makes the next Find next begin again from the top.
    searchFailed_ = true;
    memo.Select(0, 0);
}

void ReportViewer::Button7Click() {
    ui::RichEdit& memo = ActiveMemo();
    TextFinder finder(memo.Text(), Edit1.Text, CheckBox2.Checked);
    // The search starts where the selection ends, so each click moves on: a match selected at 10
    // with length 4 makes the next search begin at 14.
    std::size_t found = finder.Next(memo.SelStart + memo.SelLength);
    if (found == std::string::npos) {
        ReportNotFound(memo);
    } else {
        searchFailed_ = false;
        memo.Select(found, finder.Length());
        FocusRequest = &memo;
    }
    Button8.Enabled = found != std::string::npos;
    Button9.Enabled = Button8.Enabled;
}

void ReportViewer::Edit1Change() {
    // A new pattern makes the selected match stale, so both replace buttons wait for the next
    // find.
    searchFailed_ = false;
    Button8.Enabled = false;
    Button9.Enabled = false;
}

void ReportViewer::Button8Click() {
    // After a failed find the selection sits at the start and is no match, so nothing is replaced.
    if (!searchFailed_) {
        ui::RichEdit& memo = ActiveMemo();
        std::size_t start = memo.SelStart;
        memo.SetSelText(Edit2.Text);
        // The inserted text is selected, so the next Find next begins after it and never matches
        // inside the replacement.
        memo.Select(start, Edit2.Text.size());
    }
    Button8.Enabled = false;
}

// The same as Find next and Replace in turn until a search fails, in one pass over the text:
// each search starts after the text put in, so it sees what is left of the original.
void ReportViewer::Button9Click() {
    ui::RichEdit& memo = ActiveMemo();
    const std::string text = memo.Text();
    TextFinder finder(text, Edit1.Text, CheckBox2.Checked);
    std::string replaced;
    std::size_t copied = 0;
    int count = 0;
    // Example: text "a-a-a", pattern "a", replacement "bb", selection at 0. Matches at 0, 2 and 4
    // give "bb-bb-bb" and a count of 3. Text before the first search start is copied unchanged.
    for (std::size_t found = finder.Next(memo.SelStart + memo.SelLength); found != std::string::npos;
         found = finder.Next(copied)) {
        replaced.append(text, copied, found - copied);
        replaced += Edit2.Text;
        copied = found + finder.Length();
        ++count;
    }
    // The text is set only when something was replaced, so a count of 0 leaves the page's text as
    // it was.
    if (count > 0) memo.SetText(replaced + text.substr(copied));
    // The pass always ends as a failed search: the not-found message is shown, the selection
    // returns to the top and Replace stays blocked.
    ReportNotFound(memo);
    Button8.Enabled = false;
    Button9.Enabled = false;
    program_.Message("Replaced: " + std::to_string(count), "Cserék száma: " + std::to_string(count));
}

void ReportViewer::BitBtn1Click() { Panel3.Visible = false; }

void ReportViewer::SelectAll1Click() { ActiveMemo().SelectAll(); }

void ReportViewer::Copy1Click() {
    std::string selected = ActiveMemo().SelText();
    // An empty selection leaves the clipboard as it was.
    if (!selected.empty()) program_.Host().SetClipboardText(selected);
}

void ReportViewer::Paste1Click() { ActiveMemo().SetSelText(program_.Host().ClipboardText()); }

}  // namespace tesmora::frame
