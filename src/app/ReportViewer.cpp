#include "app/ReportViewer.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "io/TextCodec.hpp"
#include "run/ReportCopies.hpp"
#include "run/ReportFigures.hpp"
#include "run/ReportTexts.hpp"
#include "run/WorkFolders.hpp"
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
void LoadMemo(ui::Memo& memo, const std::optional<io::TextLines>& lines) {
    if (lines) memo.SetLines(*lines);
}

const std::string kReportSeparator(56, '_');

// The report's lines appended to the complete output: after a separator line and an empty line
// when it holds lines already, and then without the banner, which heads it only once.
void AppendReport(io::TextLines& completeOutput, const io::TextLines& report) {
    const bool appending = !completeOutput.empty();
    if (appending) {
        completeOutput.push_back(kReportSeparator);
        completeOutput.push_back("");
    }
    for (std::string_view line : report) {
        if (appending && line.starts_with("|| ")) continue;
        completeOutput.push_back(line);
    }
}

// The complete output that keeps both another copy's file (`onDisk`) and what this copy added to
// the file it read (`read`): this copy's page is the file it read and then its appended reports, so
// those are appended to the other copy's file as Append does. A page that no longer begins with
// the file it read (edited above the appended reports) is appended whole, but for the banner that
// heads the file already.
struct KeptBoth {
    io::TextLines Lines;
    bool WholePage = false;  // the page was appended whole
};

bool BeginsWith(const io::TextLines& lines, const io::TextLines& start) {
    return lines.size() >= start.size() && std::equal(start.begin(), start.end(), lines.begin());
}

KeptBoth KeepBoth(const io::TextLines& onDisk, const io::TextLines& read, const io::TextLines& page) {
    std::size_t own = 0;
    const bool pageBeginsWithRead = BeginsWith(page, read);
    if (pageBeginsWithRead) {
        own = read.size();
        // The separator Append put after the file's lines comes again from AppendReport.
        if (own > 0 && page.size() >= own + 2 && page[own] == kReportSeparator && page[own + 1].empty()) own += 2;
    }
    io::TextLines added;
    for (std::size_t line = own; line < page.size(); ++line) added.push_back(page[line]);
    KeptBoth kept{onDisk, !pageBeginsWithRead};
    if (!added.empty()) AppendReport(kept.Lines, added);
    return kept;
}

// The lock that makes a save of the complete output, from reading the file to writing it, one step
// that no other copy of the program's save comes between.
std::filesystem::path CompleteOutputLockPath(const std::filesystem::path& completeOutput) {
    return completeOutput.parent_path() / ("." + completeOutput.filename().string() + ".lock");
}

// How long a save waits on the window's thread while another copy of the program saves the complete
// output, far longer than a save takes, and how often it looks meanwhile.
constexpr std::chrono::seconds kSaveLockWait{5};
constexpr std::chrono::milliseconds kSaveLockLook{20};

// Takes the lock without waiting; while another holder owns it, waits a short while with the busy
// sign, the windows' events processed meanwhile (Escape ends the wait). Owned when it stays owned.
io::FileLockAttempt LockSoon(ui::Host& host, const std::filesystem::path& lockFile) {
    io::FileLockAttempt attempt = io::TryLockFile(lockFile);
    if (!attempt.Owned()) return attempt;
    host.SetBusy(true);
    const auto limit = std::chrono::steady_clock::now() + kSaveLockWait;
    host.WaitUntil(
        [&] {
            attempt = io::TryLockFile(lockFile);
            return !attempt.Owned() || std::chrono::steady_clock::now() >= limit;
        },
        kSaveLockLook, nullptr);
    host.SetBusy(false);
    return attempt;
}

// How a save of the complete output went under its lock, told once the lock is let go.
enum class LockedSave { Written, NotLocked, LockRemoved, NotWritten };

}  // namespace

ReportViewer::ReportViewer(run::Program& program) : ui::Form("TTextEdForm"), program_(program) {
    Tag = 3162;
    Caption = "Text Editor";
    Maximized = true;
    OnActivate = [this] { FormActivate(); };
    OnCloseQuery = [this](bool& canClose) { AskBeforeLosingCompleteOutput(canClose); };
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
    // Under a name just claimed in place of one another copy may have taken, the page keeps the
    // report it showed: that copy's file holds none of this copy's.
    if (run::LastOutputNameKept(program_)) LoadMemo(lastReportText, io::ReadTextLines(frame.LastOutputPath));
    // The saved complete output, or none: what the page held unsaved was given up when it closed.
    completeOutputRead_ = io::ReadTextLines(frame.TotalOutputPath);
    unconfirmedSave_.reset();
    completeOutputText.SetLines(completeOutputRead_.value_or(io::TextLines()));
    savedPage_ = completeOutputText.Lines;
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
    AppendReport(completeOutputText.Lines, lastReportText.Lines);
    ShowPage(1);
    findBar.Visible = false;
}

bool ReportViewer::SaveCompleteOutput() {
    const std::filesystem::path& path = program_.Frame.TotalOutputPath;
    const std::filesystem::path lockFile = CompleteOutputLockPath(path);
    const io::TextLines& page = completeOutputText.Lines;
    io::FileLockAttempt lock;
    io::WriteResult written;
    io::TextLines saved;     // what the file holds once saved, as the page shows it
    bool appended = false;   // this copy's reports were appended to another copy's save
    bool wholePage = false;  // and the whole page was (KeptBoth)
    // What this copy's file held when it took the complete output's place after its lock file was
    // removed (by a cleaning tool): another copy may have read the file before and saved over it.
    std::optional<io::TextLines> placed;
    io::TextLines placedPage;
    std::optional<io::TextLines> placedOn;  // the file that this copy's placed save was made from
    LockedSave outcome = LockedSave::LockRemoved;
    // The file is read and written under the lock. A lock file removed meanwhile lets another copy
    // save in between: then the lock is taken and the file read once more.
    for (int round = 0; round < 2 && outcome == LockedSave::LockRemoved; ++round) {
        lock = LockSoon(program_.Host(), lockFile);
        if (!lock.Lock) {
            outcome = LockedSave::NotLocked;
            break;
        }
        std::optional<io::TextLines> onDisk = io::ReadTextLines(path);
        // This copy's earlier save, which it could not make sure of, stands: the file holds what this
        // copy wrote, and perhaps what another copy appended after reading it.
        if (unconfirmedSave_ && onDisk && BeginsWith(*onDisk, *unconfirmedSave_)) completeOutputRead_ = unconfirmedSave_;
        unconfirmedSave_.reset();
        if (placed && onDisk && BeginsWith(*onDisk, *placed)) {
            // This copy's file stands, alone or with what another copy that read it appended.
            saved = std::move(placedPage);
            for (std::size_t line = placed->size(); line < onDisk->size(); ++line) saved.push_back((*onDisk)[line]);
            completeOutputRead_ = std::move(onDisk);
            outcome = LockedSave::Written;
            break;
        }
        const bool changedOnDisk = onDisk != completeOutputRead_;
        KeptBoth kept = changedOnDisk ? KeepBoth(onDisk.value_or(io::TextLines()),
                                                 completeOutputRead_.value_or(io::TextLines()), page)
                                      : KeptBoth{page};
        appended = changedOnDisk && kept.Lines != onDisk.value_or(io::TextLines());
        wholePage = appended && kept.WholePage;
        const std::string bytes = io::EncodeFileLines(kept.Lines.Strings());
        io::AtomicFileWriter writer(path);
        writer.Write(bytes);
        // The flush may take long (a slow stick, a network folder): the lock is asked after it, right
        // before the file takes the complete output's place, and once more after.
        writer.Flush();
        if (!lock.Lock->StillNamed()) continue;
        written = writer.Commit();
        if (!written) {
            outcome = LockedSave::NotWritten;
            break;
        }
        if (!lock.Lock->StillNamed()) {
            placed = io::TextLines::Split(io::DecodeFileText(bytes));
            placedPage = std::move(kept.Lines);
            placedOn = std::move(onDisk);
            continue;
        }
        outcome = LockedSave::Written;
        saved = std::move(kept.Lines);
        // As the file holds it, which is what a later save compares with; read while no other copy
        // can save.
        completeOutputRead_ = io::ReadTextLines(path);
    }
    // Nothing is told while the lock is held: another copy's save would wait for the user.
    lock.Lock.reset();
    const std::string name = lockFile.string();
    // This copy's file took the complete output's place, but it cannot tell whether it stays there.
    const bool unconfirmed = placed && outcome != LockedSave::Written;
    if (unconfirmed) {
        // The page shows what this copy's save put in the file's place, and remembers what that was
        // made from and what it was: the next save finds out whether the file still holds it, and puts
        // in only what it lacks.
        completeOutputRead_ = std::move(placedOn);
        unconfirmedSave_ = std::move(placed);
        if (page != placedPage) completeOutputText.SetLines(std::move(placedPage));
    }
    if (unconfirmed && outcome == LockedSave::NotLocked && lock.Unusable()) {
        TellUnusableCompleteOutputLock(lock, lockFile,
                                       "This copy's save took the complete output's place, but its lock file went "
                                       "meanwhile and cannot be made or used again:",
                                       "Ennek a példánynak a mentése a teljes output helyére került, de a "
                                       "zárolófájlja közben eltűnt, és újra nem hozható létre, vagy nem használható:");
        return false;
    }
    if (unconfirmed && outcome != LockedSave::NotWritten) {
        program_.Message("The complete output's lock file " + name +
                             ", which keeps copies of the program from saving it at the same time, was removed while "
                             "this copy saved it. This copy's save took the file's place, but another copy of the "
                             "program may have saved over it since. The page shows what this copy saved: look at the "
                             "file, and save again if it lacks the reports of this page.",
                         "A teljes output " + name +
                             " zárolófájlját, amely megakadályozza, hogy a program példányai egyszerre mentsék, a "
                             "mentés közben törölték. Ennek a példánynak a mentése a fájl helyére került, de azóta a "
                             "program egy másik példánya felülírhatta. A lap azt mutatja, amit ez a példány mentett: "
                             "nézze meg a fájlt, és mentsen újra, ha hiányoznak belőle ennek a lapnak az eredményei.",
                         ui::MessageKind::Error);
        return false;
    }
    switch (outcome) {
        case LockedSave::Written:
            break;
        case LockedSave::NotLocked:
            TellCompleteOutputNotLocked(lock, lockFile);
            return false;
        case LockedSave::LockRemoved:
            program_.Message("The complete output was not saved: its lock file " + name +
                                 ", which keeps copies of the program from saving it at the same time, was removed "
                                 "twice while this copy saved it. Nothing was saved here, and the page stays as it "
                                 "is: save it again.",
                             "A teljes output nem lett mentve: a(z) " + name +
                                 " zárolófájlt, amely megakadályozza, hogy a program példányai egyszerre mentsék, a "
                                 "mentés közben kétszer is törölték. Itt nem történt mentés, a lap tartalma megmaradt: "
                                 "mentse újra.",
                             ui::MessageKind::Error);
            return false;
        case LockedSave::NotWritten:
            program_.Message("The complete output cannot be saved:\n" + written.Error(true),
                             "A teljes output nem menthető:\n" + written.Error(false), ui::MessageKind::Error);
            return false;
    }
    savedPage_ = saved;
    // The page shows what the file holds now.
    if (page != saved) completeOutputText.SetLines(std::move(saved));
    if (!appended) return true;
    const std::string shown = path.string();
    if (wholePage) {
        program_.Message("Another copy of the program saved the complete output after this copy had read it, and lines "
                         "read from it were changed here. Both are kept: this copy's whole page, the lines it read "
                         "as changed here and the reports added here, was appended to that copy's in\n" + shown,
                         "A program egy másik példánya azóta mentette a teljes outputot, hogy ez a példány "
                         "beolvasta, és a beolvasott sorok közül itt néhány megváltozott. Mindkettő megmarad: ennek a "
                         "példánynak a teljes lapja, a beolvasott sorok az itteni változtatásokkal és az itt "
                         "hozzáfűzött eredmények, annak a végére került:\n" + shown);
    } else {
        program_.Message("Another copy of the program saved the complete output after this copy had read it. Both "
                         "are kept: the reports added here were appended to that copy's in\n" + shown,
                         "A program egy másik példánya azóta mentette a teljes outputot, hogy ez a példány "
                         "beolvasta. Mindkettő megmarad: az itt hozzáfűzött eredmények annak a végére kerültek:\n" +
                             shown);
    }
    return true;
}

void ReportViewer::TellCompleteOutputNotLocked(const io::FileLockAttempt& lock, const std::filesystem::path& lockFile) {
    if (lock.Owned()) {
        program_.Message("Another copy of the program is saving the complete output. Nothing was saved here, and the "
                         "page stays as it is: save it again in a moment.",
                         "A program egy másik példánya éppen a teljes outputot menti. Itt nem történt mentés, a lap "
                         "tartalma megmaradt: mentse újra egy kis idő múlva.",
                         ui::MessageKind::Warning);
        return;
    }
    TellUnusableCompleteOutputLock(lock, lockFile,
                                   "The complete output cannot be saved: its lock file cannot be made or used:",
                                   "A teljes output nem menthető: a zárolófájlja nem hozható létre, vagy nem "
                                   "használható:");
}

void ReportViewer::TellUnusableCompleteOutputLock(const io::FileLockAttempt& lock, const std::filesystem::path& lockFile,
                                                  const std::string& english, const std::string& hungarian) {
    const io::BilingualCause cause = io::LockFileCause(lock);
    const bool occupied = lock.Occupant != io::LockNameOccupant::Nothing;
    const std::string name = lockFile.string();
    program_.Message(english + "\n" + name + "\nThe cause: " + cause.English +
                         (occupied ? "\nThis lock file keeps copies of the program from saving the complete output at "
                                     "the same time. Remove what stands in its place, and save again."
                                   : ""),
                     hungarian + "\n" + name + "\nAz oka: " + cause.Hungarian +
                         (occupied ? "\nEz a zárolófájl akadályozza meg, hogy a program példányai egyszerre mentsék a "
                                     "teljes outputot. Távolítsa el, ami a helyén áll, és mentsen újra."
                                   : ""),
                     ui::MessageKind::Error);
}

void ReportViewer::SaveOutputAndExit() {
    if (SaveCompleteOutput()) Close();
}

// Only the edits go: the complete output saved before stays on disk.
void ReportViewer::ExitWithoutSaving() {
    if (!Close()) return;
    lastReportText.SetText("");
    completeOutputText.SetText("");
}

void ReportViewer::CloseViewer() { Close(); }

bool ReportViewer::HoldsUnsavedCompleteOutput() const {
    return completeOutputText.Lines != savedPage_;
}

void ReportViewer::AskBeforeLosingCompleteOutput(bool& canClose) {
    canClose = !HoldsUnsavedCompleteOutput() ||
               program_.Host().AskYesNo(program_.Text(
                   "The complete output holds reports that are not saved.\nDo you want to exit without saving them?",
                   "A teljes output még nem mentett eredményeket tartalmaz.\nTényleg ki akar lépni mentés "
                   "nélkül?"),
                                        ui::YesRisk::LosesWork) == ui::Answer::Yes;
}

void ReportViewer::OpenInWordProcessor() {
    // The copy carries this copy of the program's number, so that another copy never writes over it.
    if (!run::HoldLastOutputName(program_)) return;
    const run::FrameState& frame = program_.Frame;
    ui::Host& host = program_.Host();
    const std::filesystem::path copy =
        frame.OutputDir / run::WordCopyName(run::WorkbookBases[pages.ActivePageIndex == 0 ? 0 : 1], frame.ProgramCopy);
    host.SetBusy(true);
    io::WriteResult written = run::WriteReportHtmlCopy(copy, ActiveMemo().Lines.Strings(), frame.BaseDir / "charts", Caption);
    if (!written) {
        program_.Message("The copy for the word processor cannot be written:\n" + written.Error(true),
                         "A szövegszerkesztőnek szánt másolat nem írható:\n" + written.Error(false),
                         ui::MessageKind::Error);
    } else {
        OpenCopy(copy, "WinWord disabled, error on connecting.", "Nincs Word feltelepítve, hiba a kapcsolódáskor!");
    }
    host.SetBusy(false);
}

void ReportViewer::OpenLastReportInSpreadsheet() {
    if (!run::HoldLastOutputName(program_)) return;
    SendToSpreadsheet(lastReportText, run::WorkbookBases[0],
                      io::WriteTextFile(program_.Frame.LastOutputPath, lastReportText.Lines.Strings()));
}

void ReportViewer::OpenCompleteOutputInSpreadsheet() {
    if (!run::HoldLastOutputName(program_) || !SaveCompleteOutput()) return;
    SendToSpreadsheet(completeOutputText, run::WorkbookBases[1], {true, {}});
}

void ReportViewer::SendToSpreadsheet(const ui::RichEdit& memo, std::string_view base, io::WriteResult written) {
    const run::FrameState& frame = program_.Frame;
    std::filesystem::path workbook;
    if (written) {
        workbook = run::FreeWorkbookPath(frame.OutputDir, base, frame.ProgramCopy);
        if (workbook.empty()) {
            const std::string copies = run::NumberedWorkbookPath({}, base, frame.ProgramCopy, 1).string() + " ... " +
                                       run::NumberedWorkbookPath({}, base, frame.ProgramCopy, run::MaxReportCopies).string();
            written = {false, {{}, 0, io::OwnCause("the copies " + copies + " all exist.",
                                                   "a(z) " + copies + " másolatok mind léteznek.")}};
        } else {
            written = run::WriteReportWorkbook(workbook, memo.Lines.Strings(), std::string(base), frame.DecimalSep);
        }
    }
    if (!written) {
        program_.Message("The report cannot be handed to the spreadsheet program:\n" + written.Error(true),
                         "Az output nem adható át a táblázatkezelőnek:\n" + written.Error(false),
                         ui::MessageKind::Error);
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
