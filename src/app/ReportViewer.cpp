#include "app/ReportViewer.hpp"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "io/FileIo.hpp"
#include "run/ReportCopies.hpp"
#include "run/ReportFigures.hpp"
#include "run/ReportTexts.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::app {

namespace {

// Finds a text again and again in one text, with or without regard to case.
class TextFinder {
public:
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

ReportViewer::ReportViewer(run::Program& program) : ui::Form("TTextEdForm"), program_(program) {
    Tag = 3162;
    Caption = "Text Editor";
    Maximized = true;
    OnActivate = [this] { FormActivate(); };
    OnKeyPreview = [this](ui::Key key, bool& handled) { EscapeFindBar(key, handled); };

    searchItem.Caption = "Search";
    searchItem.ShortCut = "Ctrl+F";
    searchItem.OnClick = [this] { ShowFindBar(); };
    selectAllItem.Caption = "Select all";
    selectAllItem.OnClick = [this] { SelectWholePage(); };
    copyItem.Caption = "Copy";
    copyItem.OnClick = [this] { CopySelection(); };
    pasteItem.Caption = "Paste";
    pasteItem.OnClick = [this] { PasteClipboard(); };

    findBar.Visible = false;
    findLabel.Caption = "Text to find:";
    findText.OnChange = [this] { FindTextChanged(); };
    findNextButton.Caption = "Find next";
    // Enter in the text to find runs the search.
    findNextButton.Default = true;
    findNextButton.OnClick = [this] { FindNext(); };
    caseSensitive.Caption = "Case sensitive";
    replaceLabel.Caption = "Replace with:";
    replaceButton.Caption = "Replace";
    replaceButton.Enabled = false;
    replaceButton.OnClick = [this] { Replace(); };
    replaceAllButton.Caption = "Replace all";
    replaceAllButton.Enabled = false;
    replaceAllButton.OnClick = [this] { ReplaceAll(); };
    // A sign, no word: the same in both languages.
    closeFindBarButton.Caption = "×";
    closeFindBarButton.OnClick = [this] { HideFindBar(); };

    pages.OnChange = [this] { PageChanged(); };
    lastReportPage.Caption = "Output of last analysis";
    completeOutputPage.Caption = "Complete output file";
    for (ui::RichEdit* memo : {&lastReportText, &completeOutputText}) {
        memo->ContextMenu = &pageMenu;
        // The tables of the reports stand in columns, every number under its heading.
        memo->AlignsTabBlocks = true;
        memo->WordWrap = false;
        memo->LinkStart = [](std::string_view line) {
            const std::optional<run::NamedFigure> figure = run::FigureNamedIn(line);
            return figure ? figure->Start : std::string_view::npos;
        };
        memo->OnMouseUp = [this, memo](ui::MouseButton button, ui::ShiftState shift) {
            if (button == ui::MouseButton::Left && !shift.Ctrl && !shift.Shift && !shift.Alt) OpenFigureAt(*memo);
        };
    }
    completeOutputText.ControlColor = ui::clInfoBk;

    appendButton.Caption = "Append to complete output";
    appendButton.OnClick = [this] { AppendToCompleteOutput(); };
    closeButton.Caption = "Close";
    closeButton.OnClick = [this] { CloseViewer(); };
    for (ui::Button* word : {&lastReportWordButton, &completeOutputWordButton}) {
        word->Caption = "Open with WinWord";
        word->OnClick = [this] { OpenInWordProcessor(); };
    }
    lastReportSpreadsheetButton.Caption = "Open with EXCEL";
    lastReportSpreadsheetButton.OnClick = [this] { OpenLastReportInSpreadsheet(); };
    saveAndExitButton.Caption = "Save output and exit";
    saveAndExitButton.OnClick = [this] { SaveOutputAndExit(); };
    exitWithoutSavingButton.Caption = "Exit without saving";
    exitWithoutSavingButton.OnClick = [this] { ExitWithoutSaving(); };
    completeOutputSpreadsheetButton.Caption = "Open with EXCEL";
    completeOutputSpreadsheetButton.OnClick = [this] { OpenCompleteOutputInSpreadsheet(); };

    Layout = ui::Column{
        ui::Group{findBar, ui::Row{ui::Labelled{findLabel, findText}, findNextButton, caseSensitive,
                                   ui::Labelled{replaceLabel, replaceText}, replaceButton, replaceAllButton,
                                   closeFindBarButton}},
        ui::Pages{pages,
                  {ui::Group{lastReportPage,
                             ui::Column{lastReportText,
                                        ui::Group{lastReportButtons,
                                                  ui::Buttons{appendButton, lastReportWordButton,
                                                              lastReportSpreadsheetButton, closeButton}}}},
                   ui::Group{completeOutputPage,
                             ui::Column{completeOutputText,
                                        ui::Group{completeOutputButtons,
                                                  ui::Buttons{completeOutputWordButton, completeOutputSpreadsheetButton,
                                                              saveAndExitButton, exitWithoutSavingButton}}}}}}};
}

void ReportViewer::FormActivate() {
    run::FrameState& frame = program_.Frame;
    program_.Host().SetBusy(false);
    findBar.Visible = false;
    lastReportPage.Caption = program_.Text("Output of last analysis", "Utolsó elemzés outputja");
    completeOutputPage.Caption = program_.Text("Complete output file", "Teljes output fájl");
    LoadMemo(lastReportText, frame.LastOutputPath);
    LoadMemo(completeOutputText, frame.TotalOutputPath);
    if (frame.DecimalSep != '.') {
        io::TextLines shown;
        for (std::string_view line : lastReportText.Lines) {
            // The path of a figure file stays as it is.
            const std::optional<run::NamedFigure> figure = run::FigureNamedIn(line);
            const std::size_t end = figure ? figure->Start : line.size();
            shown.push_back(run::DecimalCommaText(line.substr(0, end), frame.DecimalSep) + std::string(line.substr(end)));
        }
        lastReportText.Lines = std::move(shown);
    }
    ShowPage(startPage_);
}

void ReportViewer::ShowCompleteOutput() {
    startPage_ = 1;
    program_.Host().ShowModal(*this);
    startPage_ = 0;
}

void ReportViewer::PageChanged() { ShowPage(pages.ActivePageIndex); }

ui::RichEdit& ReportViewer::ActiveMemo() { return pages.ActivePageIndex == 0 ? lastReportText : completeOutputText; }

void ReportViewer::ShowPage(int index) {
    pages.ActivePageIndex = index;
    const run::FrameState& frame = program_.Frame;
    Caption = (index == 0 ? frame.LastOutputPath : frame.TotalOutputPath).string();
}

void ReportViewer::AppendToCompleteOutput() {
    const bool appending = !completeOutputText.Lines.empty();
    if (appending) {
        completeOutputText.Lines.push_back(std::string(56, '_'));
        completeOutputText.Lines.push_back("");
    }
    for (std::string_view line : lastReportText.Lines) {
        // The banner heads the complete output only once.
        if (appending && line.starts_with("|| ")) continue;
        completeOutputText.Lines.push_back(line);
    }
    ShowPage(1);
    findBar.Visible = false;
}

void ReportViewer::SaveOutputAndExit() {
    const std::filesystem::path& path = program_.Frame.TotalOutputPath;
    io::WriteResult written = io::WriteTextFile(path, completeOutputText.Lines.Strings());
    if (!written) {
        program_.Message("The complete output cannot be saved:\n" + written.Error,
                         "A teljes output nem menthető:\n" + written.Error, ui::MessageKind::Error);
        return;
    }
    Close();
}

// Only the edits go: the complete output saved before stays on disk.
void ReportViewer::ExitWithoutSaving() {
    lastReportText.SetText("");
    completeOutputText.SetText("");
    Close();
}

void ReportViewer::CloseViewer() { Close(); }

void ReportViewer::OpenInWordProcessor() {
    const run::FrameState& frame = program_.Frame;
    ui::Host& host = program_.Host();
    // Named after the page's own file, so that another copy of the program never writes over it.
    const std::filesystem::path& page = pages.ActivePageIndex == 0 ? frame.LastOutputPath : frame.TotalOutputPath;
    const std::filesystem::path copy = frame.OutputDir / (page.stem().string() + "_doc.html");
    host.SetBusy(true);
    io::WriteResult written = run::WriteReportHtmlCopy(copy, ActiveMemo().Lines.Strings(), frame.BaseDir / "charts", Caption);
    if (!written) {
        program_.Message("The copy for the word processor cannot be written:\n" + written.Error,
                         "A szövegszerkesztőnek szánt másolat nem írható:\n" + written.Error, ui::MessageKind::Error);
    } else {
        OpenCopy(copy, "WinWord disabled, error on connecting.", "Nincs Word feltelepítve, hiba a kapcsolódáskor!");
    }
    host.SetBusy(false);
}

void ReportViewer::OpenLastReportInSpreadsheet() {
    SendToSpreadsheet(lastReportText, program_.Frame.LastOutputPath, "vemi_akt");
}

void ReportViewer::OpenCompleteOutputInSpreadsheet() {
    SendToSpreadsheet(completeOutputText, program_.Frame.TotalOutputPath, "vemi_tot");
}

void ReportViewer::SendToSpreadsheet(ui::RichEdit& memo, const std::filesystem::path& reportFile,
                                    const std::string& stem) {
    const run::FrameState& frame = program_.Frame;
    io::WriteResult written = io::WriteTextFile(reportFile, memo.Lines.Strings());
    std::filesystem::path workbook;
    if (written) {
        workbook = run::FreeWorkbookPath(frame.OutputDir, stem);
        if (workbook.empty()) {
            const std::string copies = stem + "1.xlsx ... " + stem + std::to_string(run::MaxReportCopies) + ".xlsx";
            written = {false, program_.Text("the copies " + copies + " all exist",
                                            "a(z) " + copies + " másolatok mind léteznek")};
        } else {
            written = run::WriteReportWorkbook(workbook, memo.Lines.Strings(), stem, frame.DecimalSep);
        }
    }
    if (!written) {
        program_.Message("The report cannot be handed to the spreadsheet program:\n" + written.Error,
                         "Az output nem adható át a táblázatkezelőnek:\n" + written.Error, ui::MessageKind::Error);
    } else {
        OpenCopy(workbook, "The spreadsheet program cannot be started.", "A táblázatkezelő program nem indítható el.");
    }
}

void ReportViewer::OpenCopy(const std::filesystem::path& copy, const std::string& english,
                            const std::string& hungarian) {
    if (program_.Host().OpenDocument(copy)) return;
    const std::string path = copy.string();
    program_.Message(english + "\nNo program opened the copy written to:\n" + path,
                     hungarian + "\nEgy program sem nyitotta meg az elkészült másolatot:\n" + path,
                     ui::MessageKind::Error);
}

void ReportViewer::OpenFigureAt(const ui::RichEdit& memo) {
    if (memo.SelLength != 0) return;
    std::size_t lineStart = 0;
    for (std::string_view line : memo.Lines) {
        const std::size_t lineEnd = lineStart + line.size();
        if (memo.SelStart > lineEnd) {
            lineStart = lineEnd + 1;
            continue;
        }
        const std::optional<run::NamedFigure> figure = run::FigureNamedIn(line);
        if (!figure || memo.SelStart < lineStart + figure->Start) return;
        std::error_code error;
        if (!std::filesystem::is_regular_file(figure->Path, error)) {
            program_.Message("The figure file is not there (any more):\n" + figure->Path.string(),
                             "Az ábra fájlja nincs meg (már):\n" + figure->Path.string(), ui::MessageKind::Warning);
        } else if (!program_.Host().OpenDocument(figure->Path)) {
            program_.Message("No program opened the figure file:\n" + figure->Path.string(),
                             "Egy program sem nyitotta meg az ábra fájlját:\n" + figure->Path.string(),
                             ui::MessageKind::Error);
        }
        return;
    }
}

void ReportViewer::ShowFindBar() {
    findBar.Visible = true;
    FocusRequest = &findText;
    lastReportText.Select(0, 0);
    completeOutputText.Select(0, 0);
}

void ReportViewer::ReportNotFound(ui::RichEdit& memo) {
    program_.Message("Could not find (more) \"" + findText.Text + "\" in this text.",
                     "Nem található (több) \"" + findText.Text + "\" ebben a szövegben.");
    searchFailed_ = true;
    memo.Select(0, 0);
}

void ReportViewer::FindNext() {
    ui::RichEdit& memo = ActiveMemo();
    TextFinder finder(memo.Text(), findText.Text, caseSensitive.Checked);
    std::size_t found = finder.Next(memo.SelStart + memo.SelLength);
    if (found == std::string::npos) {
        ReportNotFound(memo);
    } else {
        searchFailed_ = false;
        memo.Select(found, finder.Length());
        FocusRequest = &memo;
    }
    replaceButton.Enabled = found != std::string::npos;
    replaceAllButton.Enabled = replaceButton.Enabled;
}

void ReportViewer::FindTextChanged() {
    searchFailed_ = false;
    replaceButton.Enabled = false;
    replaceAllButton.Enabled = false;
}

void ReportViewer::Replace() {
    if (!searchFailed_) {
        ui::RichEdit& memo = ActiveMemo();
        std::size_t start = memo.SelStart;
        memo.SetSelText(replaceText.Text);
        memo.Select(start, replaceText.Text.size());
    }
    replaceButton.Enabled = false;
}

// The same as Find next and Replace in turn until a search fails, in one pass over the text:
// each search starts after the text put in, so it sees what is left of the original.
void ReportViewer::ReplaceAll() {
    ui::RichEdit& memo = ActiveMemo();
    const std::string text = memo.Text();
    TextFinder finder(text, findText.Text, caseSensitive.Checked);
    std::string replaced;
    std::size_t copied = 0;
    int count = 0;
    for (std::size_t found = finder.Next(memo.SelStart + memo.SelLength); found != std::string::npos;
         found = finder.Next(copied)) {
        replaced.append(text, copied, found - copied);
        replaced += replaceText.Text;
        copied = found + finder.Length();
        ++count;
    }
    if (count > 0) memo.SetText(replaced + text.substr(copied));
    ReportNotFound(memo);
    replaceButton.Enabled = false;
    replaceAllButton.Enabled = false;
    program_.Message("Replaced: " + std::to_string(count), "Cserék száma: " + std::to_string(count));
}

void ReportViewer::HideFindBar() { findBar.Visible = false; }

void ReportViewer::EscapeFindBar(ui::Key key, bool& handled) {
    if (key != ui::Key::Escape || !findBar.Visible) return;
    HideFindBar();
    FocusRequest = &ActiveMemo();
    handled = true;
}

void ReportViewer::SelectWholePage() { ActiveMemo().SelectAll(); }

void ReportViewer::CopySelection() {
    std::string selected = ActiveMemo().SelText();
    if (!selected.empty()) program_.Host().SetClipboardText(selected);
}

void ReportViewer::PasteClipboard() { ActiveMemo().SetSelText(program_.Host().ClipboardText()); }

}  // namespace tesmora::app
