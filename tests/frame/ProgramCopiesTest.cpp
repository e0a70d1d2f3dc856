// Two copies of the program started from one program folder: each keeps its own last report, so
// that what one copy does with its report after the other has run (the viewer shown again, the
// word-processor and spreadsheet copies, Append) uses its own report; a report name whose lock
// file cannot be used is passed over; a copy's start deletes only the spreadsheet copies and the
// scratch folders of copies that have ended; and the complete output saved by one copy survives the
// other's save.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "frame/WorkbookCells.hpp"
#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "run/ReportCopies.hpp"
#include "pattern/PatternDialog.hpp"
#include "support/OutsideLock.hpp"
#include "support/ProgramFixture.hpp"
#include "table/TestTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using Lines = std::vector<std::string>;

// Starts a program as the user does, with one variable in its table.
void StartWithVariable(Program& program, const std::string& variable) {
    ASSERT_TRUE(program.Start({}));
    program.Window<app::MainWindow>().FormActivate();
    program.Frame.UiEnglish = true;
    test::FillTable(program, {{variable, {"1", "2", "4", "8"}}});
    tablewindows::ResetAnalysisDialogs(program);
}

// Runs DESCRIBE on the table's variable from the menu, as the user does; the copy's viewer shows
// the report.
void RunDescribe(Program& program, ui::HeadlessHost& host) {
    host.OnShowModal("TTyrnaDesForm", [](ui::Form& form) {
        auto& dialog = static_cast<pattern::PatternDialog&>(form);
        dialog.offeredVariables.SetSelected(0, true);
        dialog.offeredVariables.ItemIndex = 0;
        dialog.analysedArrow.Click();
        dialog.runButton.Click();
        return ui::ModalResult::Cancel;
    });
    program.Window<app::MainWindow>().patternDescriptionItem.Click();
}

bool Holds(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

Lines Read(const std::filesystem::path& path) { return io::ReadTextFile(path).value_or(Lines{"<none>"}); }

// A further copy of the program over the fixture's program folder, with a host of its own.
struct OtherCopy {
    explicit OtherCopy(const ProgramFixture& f) {
        host.SetUserDataDir(f.UserDataDir());
        host.SetTempDir(f.Path("tmp"));
        program = std::make_unique<Program>(host, f.ProgDir());
    }
    ui::HeadlessHost host;
    std::unique_ptr<Program> program;
};

// While it lives, the calling thread is refused what the modes of files refuse, as every user but
// root is: root's power to pass over them leaves the thread's effective capabilities, and comes
// back afterwards. The program's start-up and runs in a test happen on this thread.
class FileModesBind {
public:
    FileModesBind() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ok_ = ::syscall(SYS_capget, &header, saved_) == 0;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ok_ = ok_ && ::syscall(SYS_capset, &header, bound) == 0;
    }
    ~FileModesBind() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (ok_) ::syscall(SYS_capset, &header, saved_);
    }
    FileModesBind(const FileModesBind&) = delete;
    FileModesBind& operator=(const FileModesBind&) = delete;
    bool Ok() const { return ok_; }

private:
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
};

// A user other than the one the tests run as.
constexpr uid_t kOtherUser = 65534;

// The ways a lock file cannot be used. Each makes the file at `lock`; false when the test's user
// cannot make it so (only root can give a file to another user).
struct UnusableLock {
    const char* Way;
    std::function<bool(const std::filesystem::path& lock, const std::filesystem::path& elsewhere)> Make;
};

// Another user's copy of the program holds the lock: the file is that user's, mode 0600, locked.
int otherUsersLock = -1;

const UnusableLock kUnusableLocks[] = {
    {"another user's, mode 0600, locked by that user's copy",
     [](const std::filesystem::path& lock, const std::filesystem::path&) {
         otherUsersLock = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         return otherUsersLock >= 0 && ::flock(otherUsersLock, LOCK_EX | LOCK_NB) == 0 &&
                ::fchown(otherUsersLock, kOtherUser, kOtherUser) == 0;
     }},
    {"mode 000",
     [](const std::filesystem::path& lock, const std::filesystem::path&) {
         ProgramFixture::WriteFile(lock, "");
         return ::chmod(lock.c_str(), 0) == 0;
     }},
    {"a symbolic link to a file that could be locked",
     [](const std::filesystem::path& lock, const std::filesystem::path& elsewhere) {
         ProgramFixture::WriteFile(elsewhere, "");
         std::filesystem::create_symlink(elsewhere, lock);
         return true;
     }},
    {"a folder in its place",
     [](const std::filesystem::path& lock, const std::filesystem::path&) {
         return std::filesystem::create_directory(lock);
     }},
};

void ReleaseOtherUsersLock() {
    if (otherUsersLock >= 0) ::close(otherUsersLock);
    otherUsersLock = -1;
}

// Starts the fixture's program with the variable "alpha" and runs DESCRIBE on it; the report, as
// the viewer shows it.
Lines StartAndDescribeAlpha(ProgramFixture& f) {
    StartWithVariable(*f.program, "alpha");
    RunDescribe(*f.program, f.host);
    Lines report = f.program->Window<app::ReportViewer>().lastReportText.Lines.Strings();
    EXPECT_TRUE(Holds(report, "alpha"));
    return report;
}

TEST(ProgramCopies, EachCopyKeepsItsOwnLastReportWhateverItDoesWithItLater) {
    ProgramFixture f;
    Program& first = *f.program;
    const Lines firstReport = StartAndDescribeAlpha(f);
    app::ReportViewer& viewer = first.Window<app::ReportViewer>();
    EXPECT_EQ(first.Frame.LastOutputPath, first.Frame.OutputDir / "vemi_akt.txt") << "a copy alone keeps the name";

    // A second copy from the same program folder runs another analysis.
    OtherCopy other(f);
    ui::HeadlessHost& secondHost = other.host;
    std::unique_ptr<Program>& second = other.program;
    StartWithVariable(*second, "omega");
    RunDescribe(*second, secondHost);
    const std::filesystem::path secondFile = second->Frame.LastOutputPath;
    EXPECT_EQ(secondFile, first.Frame.OutputDir / "vemi_akt_2.txt");
    const Lines secondReport = Read(secondFile);
    ASSERT_TRUE(Holds(secondReport, "omega"));
    EXPECT_EQ(second->Window<app::ReportViewer>().Caption, secondFile.string());

    // The file the first copy's viewer names still holds its report, and the viewer shown again
    // (View > "Current output file") shows it.
    EXPECT_EQ(viewer.Caption, first.Frame.LastOutputPath.string());
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    viewer.ShowCompleteOutput();
    viewer.pages.SelectPage(0);
    EXPECT_EQ(viewer.lastReportText.Lines, firstReport);

    // The word processor's copy and the spreadsheet's workbook hold the first copy's report; the
    // second copy's report stays as it was.
    viewer.lastReportWordButton.Click();
    const std::string page = ProgramFixture::ReadFile(f.host.OpenedDocuments().back());
    EXPECT_NE(page.find("alpha"), std::string::npos);
    EXPECT_EQ(page.find("omega"), std::string::npos);
    second->Window<app::ReportViewer>().lastReportWordButton.Click();
    EXPECT_NE(secondHost.OpenedDocuments().back(), f.host.OpenedDocuments().back()) << "a copy of its own";
    EXPECT_EQ(ProgramFixture::ReadFile(f.host.OpenedDocuments().back()), page);

    viewer.lastReportSpreadsheetButton.Click();
    const std::filesystem::path workbook = f.host.OpenedDocuments().back();
    ASSERT_EQ(workbook.extension(), ".xlsx");
    std::string cells;
    for (const auto& [address, cell] : test::ReadWorkbookCells(workbook, f.Path("unpacked"))) cells += cell.Value + "\n";
    EXPECT_NE(cells.find("alpha"), std::string::npos);
    EXPECT_EQ(cells.find("omega"), std::string::npos);
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    EXPECT_EQ(Read(secondFile), secondReport);

    // The second copy's spreadsheet button hands on its own report, and the first copy's report
    // file stays as it was.
    second->Window<app::ReportViewer>().lastReportSpreadsheetButton.Click();
    const std::filesystem::path secondWorkbook = secondHost.OpenedDocuments().back();
    ASSERT_EQ(secondWorkbook.extension(), ".xlsx");
    EXPECT_NE(secondWorkbook, workbook) << "a workbook of its own";
    std::string secondCells;
    for (const auto& [address, cell] : test::ReadWorkbookCells(secondWorkbook, f.Path("unpacked2")))
        secondCells += cell.Value + "\n";
    EXPECT_NE(secondCells.find("omega"), std::string::npos);
    EXPECT_EQ(secondCells.find("alpha"), std::string::npos);
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    EXPECT_EQ(Read(secondFile), secondReport);

    // Append collects the first copy's report.
    viewer.AppendToCompleteOutput();
    EXPECT_EQ(viewer.completeOutputText.Lines, firstReport);

    // When the first copy has ended, a copy started then writes the designed file again; the
    // second copy keeps its own.
    f.Recreate();
    StartWithVariable(*f.program, "beta");
    EXPECT_EQ(f.Frame().LastOutputPath, f.Frame().OutputDir / "vemi_akt.txt");
    RunDescribe(*f.program, f.host);
    EXPECT_EQ(Read(secondFile), secondReport);
}

TEST(ProgramCopies, AReportNameWhoseLockFileCannotBeUsedIsPassedOverNeverShared) {
    for (const UnusableLock& unusable : kUnusableLocks) {
        SCOPED_TRACE(unusable.Way);
        ProgramFixture f;
        if (!unusable.Make(f.ProgDir() / ".owner-vemi_akt.lock", f.Path("elsewhere.lock"))) {
            ReleaseOtherUsersLock();
            std::printf("left out: a lock file %s (the tests do not run as root)\n", unusable.Way);
            continue;
        }
        FileModesBind bind;
        ASSERT_TRUE(bind.Ok());
        Program& first = *f.program;
        StartWithVariable(first, "alpha");
        RunDescribe(first, f.host);
        const std::filesystem::path output = first.Frame.OutputDir;
        EXPECT_EQ(first.Frame.LastOutputPath, output / "vemi_akt_2.txt");
        const Lines firstReport = Read(first.Frame.LastOutputPath);
        ASSERT_TRUE(Holds(firstReport, "alpha"));

        OtherCopy second(f);
        StartWithVariable(*second.program, "omega");
        RunDescribe(*second.program, second.host);
        EXPECT_EQ(second.program->Frame.LastOutputPath, output / "vemi_akt_3.txt");
        ASSERT_TRUE(Holds(Read(second.program->Frame.LastOutputPath), "omega"));
        EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport) << "the first copy's report is its own";
        EXPECT_FALSE(std::filesystem::exists(output / "vemi_akt.txt")) << "no copy writes the name it cannot lock";
        EXPECT_TRUE(f.host.Messages().empty());
        ReleaseOtherUsersLock();
    }
}

TEST(ProgramCopies, ACopyWithNoReportNameOfItsOwnSaysSoAndWritesNoReport) {
    ProgramFixture f;
    for (int copy = 1; copy <= 100; ++copy) {
        const std::string suffix = copy == 1 ? "" : "_" + std::to_string(copy);
        std::filesystem::create_directory(f.ProgDir() / (".owner-vemi_akt" + suffix + ".lock"));
    }
    StartWithVariable(*f.program, "alpha");
    f.host.ClearMessages();
    RunDescribe(*f.program, f.host);
    EXPECT_TRUE(f.host.MessageShown("This copy of the program has no report file of its own in the folder"));
    EXPECT_TRUE(f.host.MessageShown("vemi_akt.txt ... vemi_akt_100.txt"));
    EXPECT_TRUE(f.host.MessageShown("Is a directory"));
    EXPECT_EQ(f.host.ShownForms(), Lines{"TTyrnaDesForm"}) << "no report is shown";
    // Nor is a copy of the last report written for the word processor or the spreadsheet program.
    app::ReportViewer& viewer = f.program->Window<app::ReportViewer>();
    for (ui::Button* button : {&viewer.lastReportWordButton, &viewer.lastReportSpreadsheetButton}) {
        f.host.ClearMessages();
        button->Click();
        EXPECT_TRUE(f.host.MessageShown("This copy of the program has no report file of its own"));
    }
    for (const auto& entry : std::filesystem::directory_iterator(f.Frame().OutputDir)) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    }

    // A name set free later serves the next run.
    std::filesystem::remove(f.ProgDir() / ".owner-vemi_akt_7.lock");
    f.host.ClearMessages();
    RunDescribe(*f.program, f.host);
    EXPECT_TRUE(f.host.Messages().empty());
    EXPECT_TRUE(Holds(Read(f.Frame().OutputDir / "vemi_akt_7.txt"), "alpha"));
}

// A spreadsheet copy of the first copy's last report, as the first copy's viewer makes it.
std::filesystem::path SpreadsheetCopy(Program& program, ui::HeadlessHost& host) {
    program.Window<app::ReportViewer>().lastReportSpreadsheetButton.Click();
    return host.OpenedDocuments().empty() ? std::filesystem::path() : host.OpenedDocuments().back();
}

TEST(ProgramCopies, AStartingCopyDeletesOnlyTheSpreadsheetCopiesOfCopiesThatHaveEnded) {
    ProgramFixture f;
    Program& first = *f.program;
    StartWithVariable(first, "alpha");
    RunDescribe(first, f.host);
    const std::filesystem::path output = first.Frame.OutputDir;
    const std::filesystem::path workbook = SpreadsheetCopy(first, f.host);
    EXPECT_EQ(workbook, output / "vemi_akt1.xlsx") << "a copy alone keeps the designed names";
    first.Window<app::ReportViewer>().completeOutputSpreadsheetButton.Click();
    const std::filesystem::path totalWorkbook = f.host.OpenedDocuments().back();
    EXPECT_EQ(totalWorkbook, output / "vemi_tot1.xlsx");
    // Copies that ended left theirs.
    for (const char* left : {"vemi_akt_5_1.xlsx", "vemi_tot_5_101.xlsx"}) ProgramFixture::WriteFile(output / left, "x");

    OtherCopy second(f);
    StartWithVariable(*second.program, "omega");
    EXPECT_TRUE(std::filesystem::exists(workbook)) << "the live copy's workbook may be open in the spreadsheet program";
    EXPECT_TRUE(std::filesystem::exists(totalWorkbook));
    EXPECT_FALSE(std::filesystem::exists(output / "vemi_akt_5_1.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(output / "vemi_tot_5_101.xlsx"));
    RunDescribe(*second.program, second.host);
    const std::filesystem::path secondWorkbook = SpreadsheetCopy(*second.program, second.host);
    EXPECT_EQ(secondWorkbook, output / "vemi_akt_2_1.xlsx") << "numbered after the copy's own report";

    // The first copy ends; a copy started then deletes its workbooks and keeps the second's.
    f.Recreate();
    StartWithVariable(*f.program, "beta");
    EXPECT_FALSE(std::filesystem::exists(workbook));
    EXPECT_FALSE(std::filesystem::exists(totalWorkbook));
    EXPECT_TRUE(std::filesystem::exists(secondWorkbook));
}

TEST(ProgramCopies, TheSpreadsheetCopiesOfACopyWhoseLockCannotBeUsedStay) {
    for (const UnusableLock& unusable : kUnusableLocks) {
        SCOPED_TRACE(unusable.Way);
        ProgramFixture f;
        const std::filesystem::path output = f.ProgDir() / "output";
        if (!unusable.Make(f.ProgDir() / ".owner-vemi_akt.lock", f.Path("elsewhere.lock"))) {
            ReleaseOtherUsersLock();
            continue;
        }
        // What the copy that held the first name wrote, perhaps another user's live copy.
        ProgramFixture::WriteFile(output / "vemi_akt1.xlsx", "x");
        FileModesBind bind;
        ASSERT_TRUE(bind.Ok());
        Program& first = *f.program;
        StartWithVariable(first, "alpha");
        RunDescribe(first, f.host);
        const std::filesystem::path workbook = SpreadsheetCopy(first, f.host);
        EXPECT_EQ(workbook, output / "vemi_akt_2_1.xlsx");

        OtherCopy second(f);
        StartWithVariable(*second.program, "omega");
        EXPECT_TRUE(std::filesystem::exists(workbook));
        EXPECT_TRUE(std::filesystem::exists(output / "vemi_akt1.xlsx"));
        ReleaseOtherUsersLock();
    }
}

TEST(ProgramCopies, LeftoverCopiesThatCannotBeDeletedAreToldOnce) {
    ProgramFixture f;
    const std::filesystem::path output = f.ProgDir() / "output";
    for (int n = 1; n <= 101; ++n) ProgramFixture::WriteFile(output / ("vemi_akt" + std::to_string(n) + ".xlsx"), "x");
    ProgramFixture::WriteFile(output / "vemi_tot1.xlsx", "x");
    ASSERT_EQ(::chmod(output.c_str(), 0555), 0);
    {
        FileModesBind bind;
        ASSERT_TRUE(bind.Ok());
        ASSERT_TRUE(f.Start());
    }
    ASSERT_EQ(::chmod(output.c_str(), 0755), 0);
    EXPECT_EQ(f.host.Messages().size(), 1u);
    EXPECT_TRUE(f.host.MessageShown("Egy törlésre kijelölt fájl nyitva van, ezért nem törölhető"));
    EXPECT_TRUE(std::filesystem::exists(output / "vemi_akt101.xlsx"));
}

// Both copies collect a report in the complete output; the one that saves later keeps the first
// one's too, whichever button writes the file.
TEST(ProgramCopies, TheLaterSaveOfTheCompleteOutputKeepsTheOtherCopysReports) {
    for (bool throughSpreadsheet : {false, true}) {
        SCOPED_TRACE(throughSpreadsheet ? "Open with EXCEL" : "Save output and exit");
        ProgramFixture f;
        Program& first = *f.program;
        StartWithVariable(first, "alpha");
        RunDescribe(first, f.host);
        OtherCopy second(f);
        StartWithVariable(*second.program, "omega");
        RunDescribe(*second.program, second.host);
        app::ReportViewer& firstViewer = first.Window<app::ReportViewer>();
        app::ReportViewer& secondViewer = second.program->Window<app::ReportViewer>();
        const Lines firstReport = firstViewer.lastReportText.Lines.Strings();
        const Lines secondReport = secondViewer.lastReportText.Lines.Strings();
        firstViewer.AppendToCompleteOutput();
        secondViewer.AppendToCompleteOutput();

        firstViewer.saveAndExitButton.Click();
        const std::filesystem::path total = first.Frame.TotalOutputPath;
        ASSERT_EQ(Read(total), firstReport);
        if (throughSpreadsheet) {
            secondViewer.completeOutputSpreadsheetButton.Click();
        } else {
            secondViewer.saveAndExitButton.Click();
        }
        Lines both = firstReport;
        both.push_back(std::string(56, '_'));
        both.push_back("");
        for (const std::string& line : secondReport) {
            if (!line.starts_with("|| ")) both.push_back(line);
        }
        EXPECT_EQ(Read(total), both);
        EXPECT_EQ(secondViewer.completeOutputText.Lines, both);
        EXPECT_TRUE(second.host.MessageShown("Another copy of the program saved the complete output"));

        // A save with nothing changed on disk since writes the page as it stands.
        second.host.ClearMessages();
        secondViewer.FormActivate();
        secondViewer.completeOutputText.Lines.push_back("note");
        secondViewer.saveAndExitButton.Click();
        both.push_back("note");
        EXPECT_EQ(Read(total), both);
        EXPECT_TRUE(second.host.Messages().empty());
    }
}


// A copy of the program as a process of its own over the fixture's program folder (see
// support/ProgramCopy.cpp), named `me` at the barriers, where it meets `other`: its process id,
// -1 when it could not start.
pid_t StartCopy(const ProgramFixture& f, const std::string& me, const std::string& other, const Lines& action) {
    const std::filesystem::path barriers = f.Path("barriers");
    std::filesystem::create_directories(barriers);
    Lines args{TESMORA_COPY_PROGRAM, f.ProgDir().string(), barriers.string(), me, other};
    args.insert(args.end(), action.begin(), action.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The exit status of a copy once it has ended; -1 when it did not end by itself.
int ExitStatusOf(pid_t pid) {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two copies of the program as processes of their own over the fixture's program folder, started
// at once: copy "A" with the arguments `a`, copy "B" with `b`. Each copy's exit status, once both
// have ended.
std::array<int, 2> RunTwoCopies(const ProgramFixture& f, const Lines& a, const Lines& b) {
    const std::array<pid_t, 2> pids{StartCopy(f, "A", "B", a), StartCopy(f, "B", "A", b)};
    return {ExitStatusOf(pids[0]), ExitStatusOf(pids[1])};
}

// Two copies open a workbook each, and each copy's information box stands open while the other
// converts its sheet: each table saved holds its own workbook's sheet.
TEST(ProgramCopies, TwoCopiesOpeningWorkbooksAtOnceEachImportTheirOwnSheet) {
    ProgramFixture f;
    const std::filesystem::path x = f.Path("X.xlsx");
    const std::filesystem::path y = f.Path("Y.xlsx");
    std::filesystem::copy_file(test::FixturePath("excel/two-sheets.xlsx"), x);
    std::filesystem::copy_file(test::FixturePath("excel/one-column.xlsx"), y);
    EXPECT_EQ(RunTwoCopies(f, {"import", x.string()}, {"import", y.string()}), (std::array<int, 2>{0, 0}));
    const Lines xTable = Read(f.Path("X.kvd"));
    const Lines yTable = Read(f.Path("Y.kvd"));
    EXPECT_TRUE(Holds(xTable, "plain"));
    EXPECT_FALSE(Holds(xTable, "Budapest"));
    EXPECT_TRUE(Holds(yTable, "Budapest"));
    EXPECT_FALSE(Holds(yTable, "plain"));
    for (const auto& entry : std::filesystem::directory_iterator(f.ProgDir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("_provi")) << "no work file is left";
}

// Far above what a copy's start and work need on a loaded machine.
constexpr std::chrono::seconds kCopyLimit{600};

// Waits until the copy `who`, process `pid`, has come to the barrier `name`; false when it ended
// first or did not come within the limit.
bool CameToBarrier(const ProgramFixture& f, const std::string& name, const std::string& who, pid_t pid) {
    const std::filesystem::path mark = f.Path("barriers") / (name + "." + who);
    const auto limit = std::chrono::steady_clock::now() + kCopyLimit;
    while (!std::filesystem::exists(mark)) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != 0 || std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The test, as the copy `who` that a copy started with StartCopy meets, comes to the barrier `name`.
void ArriveAt(const ProgramFixture& f, const std::string& name, const std::string& who) {
    ProgramFixture::WriteFile(f.Path("barriers") / (name + "." + who), "");
}

// The names in the folder that hold `part`.
std::set<std::string> NamesHolding(const std::filesystem::path& folder, const std::string& part) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(part) != std::string::npos) names.insert(name);
    }
    return names;
}

// A copy of the program ended by the system while it holds a scratch folder in the work folder (an
// Excel sheet's text, the files of the check of what R accepts) cannot remove it: the next start
// does, and its lock file. A start never removes the folder of a copy that still runs, which uses
// it to its end.
TEST(ProgramCopies, AStartRemovesTheScratchFoldersOfKilledCopiesOnly) {
    struct Use {
        const char* Prefix;
        const char* Barrier;  // where the copy waits while it holds the folder
        const char* Inside;   // a file the folder then holds
        std::function<Lines(const ProgramFixture&)> Action;
        std::function<void(const ProgramFixture&)> CheckDone;  // once the live copy has ended
    };
    const Use uses[] = {
        {"_provi-", "information", "_provi.txt",
         [](const ProgramFixture& f) {
             std::filesystem::copy_file(test::FixturePath("excel/two-sheets.xlsx"), f.Path("X.xlsx"));
             return Lines{"import", f.Path("X.xlsx").string()};
         },
         [](const ProgramFixture& f) { EXPECT_TRUE(Holds(Read(f.Path("X.kvd")), "plain")) << "the sheet was read"; }},
        {"Rchk_", "probe", "Rchk.r", [](const ProgramFixture&) { return Lines{"probe"}; },
         [](const ProgramFixture&) {}},
    };
    for (const Use& use : uses) {
        for (const bool killed : {true, false}) {
            SCOPED_TRACE(std::string(use.Prefix) + (killed ? " killed" : " still running"));
            ProgramFixture f;
            const pid_t copy = StartCopy(f, "A", "T", use.Action(f));
            ASSERT_GT(copy, 0);
            if (!CameToBarrier(f, use.Barrier, "A", copy)) {
                ::kill(copy, SIGKILL);
                ExitStatusOf(copy);
                FAIL() << "the copy did not come to the barrier " << use.Barrier;
            }
            const std::set<std::string> made = NamesHolding(f.ProgDir(), use.Prefix);
            ASSERT_EQ(made.size(), 2u) << "the folder and its lock file";
            const auto folderName = std::find_if(made.begin(), made.end(), [&](const std::string& name) {
                return std::filesystem::is_directory(f.ProgDir() / name);
            });
            ASSERT_NE(folderName, made.end());
            const std::filesystem::path folder = f.ProgDir() / *folderName;
            ASSERT_TRUE(std::filesystem::exists(folder / use.Inside)) << folder;
            if (killed) {
                ASSERT_EQ(::kill(copy, SIGKILL), 0);
                EXPECT_EQ(ExitStatusOf(copy), -1);
                EXPECT_TRUE(std::filesystem::exists(folder / use.Inside)) << "the killed copy left its folder";
                ASSERT_TRUE(f.Start());
                EXPECT_EQ(NamesHolding(f.ProgDir(), use.Prefix), std::set<std::string>{});
                continue;
            }
            ASSERT_TRUE(f.Start());
            EXPECT_TRUE(std::filesystem::exists(folder / use.Inside)) << "a live copy's folder stays";
            ArriveAt(f, use.Barrier, "T");
            EXPECT_EQ(ExitStatusOf(copy), 0);
            use.CheckDone(f);
            EXPECT_EQ(NamesHolding(f.ProgDir(), use.Prefix), std::set<std::string>{}) << "the copy removed its folder";
        }
    }
}

// A folder named like a scratch folder that no copy made is the user's own: one with no lock file
// beside it (a copy makes its lock file before its folder), or with a hidden file of its lock file's
// name that holds what no copy writes there (a backup or sync tool restores such files), or that
// holds files no copy puts in such a folder. A start keeps it with everything in it, leaves the file
// beside it as it was and makes no lock file for it; it keeps a lone such file holding text too,
// while it removes what a copy that was ended left: its folder holding the copy's files, beside its
// lock file holding the copy's process id, or a lone lock file holding nothing yet.
TEST(ProgramCopies, AStartKeepsTheUsersFoldersNamedLikeScratchFolders) {
    struct Named {
        const char* Name;
        std::optional<std::string> Lock;  // the hidden file of the lock file's name; none when there is none
        Lines Files;                      // in the folder of the name; none: no folder
        bool Removed;
    };
    const Lines usersFiles{"inner/months of work.kvd", "notes.txt"};
    const Named named[] = {
        {"Rchk_2024q1", std::nullopt, usersFiles, false},
        {"_provi-backup", std::nullopt, usersFiles, false},
        {"_provi-2024q1", "my notes on the first quarter\n", usersFiles, false},
        {"Rchk_backup", "", usersFiles, false},
        {"_provi-summer", "4242\n", {"_provi.txt", "notes.txt"}, false},
        {"_provi-abcdef", "my notes\n", {}, false},
        {"_provi-Gone01", "4242\n", {"_provi.txt"}, true},
        {"Rchk_Gone01", "4242\n", {"Rchk.r", "dt.txt", "Rchk.r.Rout"}, true},
        {"Rchk_Gone02", "", {}, true},
    };
    ProgramFixture f;
    const auto lockOf = [&](const Named& n) { return f.ProgDir() / ("." + std::string(n.Name) + ".lock"); };
    for (const Named& n : named) {
        if (n.Lock) ProgramFixture::WriteFile(lockOf(n), *n.Lock);
        for (const std::string& file : n.Files) ProgramFixture::WriteFile(f.ProgDir() / n.Name / file, file);
    }
    ASSERT_TRUE(f.Start());
    for (const Named& n : named) {
        SCOPED_TRACE(n.Name);
        if (n.Removed) {
            EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / n.Name));
            EXPECT_FALSE(std::filesystem::exists(lockOf(n)));
            continue;
        }
        for (const std::string& file : n.Files)
            EXPECT_EQ(ProgramFixture::ReadFile(f.ProgDir() / n.Name / file), file) << file;
        if (n.Lock)
            EXPECT_EQ(ProgramFixture::ReadFile(lockOf(n)), *n.Lock) << "the file beside the folder stays as it was";
        else
            EXPECT_FALSE(std::filesystem::exists(lockOf(n))) << "no lock file is made";
    }
}

// The messages a copy started with StartCopy showed, once it has ended.
std::string MessagesOf(const ProgramFixture& f, const std::string& who) {
    return ProgramFixture::ReadFile(f.Path("barriers") / ("messages." + who));
}

// A scratch folder's lock file, or the folder itself, removed (by hand, or by a cleaning tool) while
// an Excel import's information box stands open: another copy's start keeps what stays, and the
// import reads nothing more from the folder and says why, instead of failing without a cause.
TEST(ProgramCopies, AnExcelImportWhoseScratchFolderOrLockFileWentSaysWhyAndNoStartRemovesWhatStays) {
    for (const bool folderGoes : {false, true}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(folderGoes ? "folder" : "lock file") + (english ? " English" : " Hungarian"));
            ProgramFixture f;
            std::filesystem::copy_file(test::FixturePath("excel/two-sheets.xlsx"), f.Path("X.xlsx"));
            Lines action{"import", f.Path("X.xlsx").string()};
            if (!english) action.push_back("hu");
            const pid_t copy = StartCopy(f, "A", "T", action);
            ASSERT_GT(copy, 0);
            if (!CameToBarrier(f, "information", "A", copy)) {
                ::kill(copy, SIGKILL);
                ExitStatusOf(copy);
                FAIL() << "the copy did not come to the barrier information";
            }
            std::filesystem::path folder;
            for (const std::string& name : NamesHolding(f.ProgDir(), "_provi-")) {
                if (std::filesystem::is_directory(f.ProgDir() / name)) folder = f.ProgDir() / name;
            }
            const std::string lock = (f.ProgDir() / ("." + folder.filename().string() + ".lock")).string();
            const bool removed = !folder.empty() && (folderGoes ? std::filesystem::remove_all(folder) > 0
                                                                : std::filesystem::remove(lock));
            const bool started = removed && f.Start();
            const bool stays = std::filesystem::exists(folderGoes ? std::filesystem::path(lock) : folder / "_provi.txt");
            ArriveAt(f, "information", "T");
            EXPECT_EQ(ExitStatusOf(copy), 0);
            ASSERT_TRUE(removed) << "the copy held a folder with its lock file";
            ASSERT_TRUE(started);
            EXPECT_TRUE(stays) << "a start keeps what stays of a live copy's folder";
            const std::string cause =
                folderGoes ? (english ? "the folder " + folder.string() +
                                            ", which held its text for this copy of the program, was removed while "
                                            "the workbook was being opened."
                                      : "a(z) " + folder.string() +
                                            " mappát, amely a szövegét a program ezen példánya számára tartalmazta, "
                                            "a munkafüzet megnyitása közben törölték.")
                           : (english ? "the lock file " + lock + ", which kept the folder " + folder.string() +
                                            " of its text for this copy of the program, was removed while the "
                                            "workbook was being opened, so the folder may no longer hold this copy's "
                                            "text."
                                      : "a(z) " + lock + " zárolófájlt, amely a szövegét tartalmazó " +
                                            folder.string() +
                                            " mappát a program ezen példányának tartotta fenn, a munkafüzet "
                                            "megnyitása közben törölték, így lehet, hogy a mappában már nem ennek a "
                                            "példánynak a szövege van.");
            const std::string told =
                english ? "The sheet of X.xlsx cannot be read: " + cause +
                              " Open the workbook again.\nUnsuccessful data input."
                        : "A munkafüzet (X.xlsx) munkalapja nem olvasható be: " + cause +
                              " Nyissa meg újra a munkafüzetet.\nSikertelen adatfájl input.";
            EXPECT_NE(MessagesOf(f, "A").find(told), std::string::npos) << MessagesOf(f, "A");
            EXPECT_FALSE(std::filesystem::exists(f.Path("X.kvd")));
            EXPECT_EQ(NamesHolding(f.ProgDir(), "_provi-"), std::set<std::string>{}) << "the copy removed what stayed";
        }
    }
}

// The copy of the pasted rows that a paste writes into the work folder's undo folder is each copy's
// own.
TEST(ProgramCopies, EachCopyWritesTheUndoCopyOfItsPasteUnderItsOwnName) {
    ProgramFixture f;
    StartWithVariable(*f.program, "alpha");
    OtherCopy second(f);
    StartWithVariable(*second.program, "omega");
    for (auto [program, host, text] : {std::tuple{f.program.get(), &f.host, "first"},
                                       std::tuple{second.program.get(), &second.host, "second"}}) {
        host->SetClipboardText(text);
        app::MainWindow& main = program->Window<app::MainWindow>();
        main.dataGrid.SelectCell(1, 1);
        main.pasteItem.Click();
    }
    const std::filesystem::path undo = f.ProgDir() / "undo";
    EXPECT_EQ(ProgramFixture::ReadFile(undo / "undo.txt"), "first|\r\n");
    EXPECT_EQ(ProgramFixture::ReadFile(undo / "undo_2.txt"), "second|\r\n");
}

// A workbook whose sheet cannot be converted in the work folder is not opened, and the user is
// told why; the table stays as it was.
TEST(ProgramCopies, AWorkbookIsNotOpenedWhenItsSheetCannotBeConvertedInTheWorkFolder) {
    ProgramFixture f;
    StartWithVariable(*f.program, "alpha");
    f.program->Data.MarkUnchanged();
    const std::filesystem::path x = f.Path("X.xlsx");
    std::filesystem::copy_file(test::FixturePath("excel/two-sheets.xlsx"), x);
    ASSERT_EQ(::chmod(f.ProgDir().c_str(), 0555), 0);
    bool opened = true;
    {
        FileModesBind bind;
        ASSERT_TRUE(bind.Ok());
        f.host.ClearMessages();
        opened = tablewindows::OpenDataFile(*f.program, x);
    }
    ASSERT_EQ(::chmod(f.ProgDir().c_str(), 0755), 0);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(f.host.MessageShown("The sheet cannot be converted in the work folder:\n" + f.ProgDir().string() +
                                    ": there is no permission for it. System message: Permission denied\nMake room "
                                    "in the work folder, or make it writable"));
    EXPECT_EQ(f.program->Window<app::MainWindow>().dataGrid.Cell(0, 1), "1") << "the table stays";
    EXPECT_EQ(f.program->Window<app::MainWindow>().dataGrid.Cell(1, 0), "alpha");
    EXPECT_FALSE(std::filesystem::exists(f.Path("X.kvd")));
}

// Two copies save the complete output at the same moment, round after round, over a complete
// output large enough that a save takes a while: every report of both copies is kept, once.
TEST(ProgramCopies, TwoCopiesSavingTheCompleteOutputAtOnceKeepEveryReport) {
    ProgramFixture f;
    const std::filesystem::path total = f.ProgDir() / "output" / "vemi_tot.txt";
    Lines earlier;
    for (int line = 0; line < 50000; ++line) earlier.push_back("an earlier report's line " + std::to_string(line));
    std::filesystem::create_directories(total.parent_path());
    ASSERT_TRUE(io::WriteTextFile(total, earlier));
    constexpr int kRounds = 12;
    const std::string rounds = std::to_string(kRounds);
    EXPECT_EQ(RunTwoCopies(f, {"save", rounds}, {"save", rounds}), (std::array<int, 2>{0, 0}));
    const Lines saved = Read(total);
    for (const char* copy : {"A", "B"}) {
        for (int round = 1; round <= kRounds; ++round) {
            const std::string report = std::string("report ") + copy + " " + std::to_string(round);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), report), 1) << report;
        }
    }
    EXPECT_EQ(std::count(saved.begin(), saved.end(), earlier.back()), 1);
}

// The complete output's lock file and what keeps a save from using it.
struct SaveLockProblem {
    const char* What;
    // Makes the problem for the lock file `lock`; false when the test's user cannot make it.
    std::function<bool(const std::filesystem::path& lock, const std::filesystem::path& elsewhere)> Make;
    std::string EnglishCause;
    std::string HungarianCause;
    // Something stands at the lock file's name, which the user is asked to remove.
    bool Occupied = true;
};

const SaveLockProblem kSaveLockProblems[] = {
    {"a folder", [](const std::filesystem::path& lock, const std::filesystem::path&) { return std::filesystem::create_directory(lock); },
     "it is a folder. System message: Is a directory", "az egy mappa. A rendszer üzenete: Is a directory"},
    {"a symbolic link",
     [](const std::filesystem::path& lock, const std::filesystem::path& elsewhere) {
         ProgramFixture::WriteFile(elsewhere, "months of work");
         std::filesystem::create_symlink(elsewhere, lock);
         return true;
     },
     "it is a symbolic link, or its path holds too many of them. System message: Too many levels of symbolic links",
     "az szimbolikus link, vagy az elérési útjában túl sok szimbolikus link van. A rendszer üzenete: Too many levels "
     "of symbolic links"},
    {"a file with a further name (a hard link)",
     [](const std::filesystem::path& lock, const std::filesystem::path& elsewhere) {
         ProgramFixture::WriteFile(elsewhere, "months of work");
         std::filesystem::create_hard_link(elsewhere, lock);
         return true;
     },
     "it is a file that has further names (hard links).", "az egy olyan fájl, amelynek további nevei (hard linkjei) is vannak."},
    {"a FIFO", [](const std::filesystem::path& lock, const std::filesystem::path&) { return ::mkfifo(lock.c_str(), 0600) == 0; },
     "it is a device, a FIFO or a socket, not a file.", "az egy eszköz, FIFO vagy socket, nem fájl."},
    {"a device node",
     [](const std::filesystem::path& lock, const std::filesystem::path&) {
         return ::mknod(lock.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
     },
     "it is a device, a FIFO or a socket, not a file.", "az egy eszköz, FIFO vagy socket, nem fájl."},
    {"nothing, in an output folder that may only be read",
     [](const std::filesystem::path& lock, const std::filesystem::path&) {
         return ::chmod(lock.parent_path().c_str(), 0555) == 0;
     },
     "there is no permission for it. System message: Permission denied",
     "nincs hozzá jogosultság. A rendszer üzenete: Permission denied", false},
};

// A save of the complete output that cannot use its lock file writes nothing, keeps the page and
// says why, in the user's language; what stands at the lock file's name stays as it was.
TEST(ProgramCopies, ACompleteOutputWhoseLockCannotBeTakenIsNotSaved) {
    for (const SaveLockProblem& problem : kSaveLockProblems) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(problem.What) + (english ? " English" : " Hungarian"));
            ProgramFixture f;
            StartWithVariable(*f.program, "alpha");
            f.Frame().UiEnglish = english;
            const std::filesystem::path total = f.Frame().TotalOutputPath;
            const std::filesystem::path lock = total.parent_path() / ".vemi_tot.txt.lock";
            ASSERT_TRUE(io::WriteTextFile(total, {"saved before"}));
            if (!problem.Make(lock, f.Path("work.txt"))) {
                std::printf("left out: %s (only root makes one)\n", problem.What);
                break;
            }
            struct stat before {};
            const bool stood = ::lstat(lock.c_str(), &before) == 0;
            app::ReportViewer& viewer = f.program->Window<app::ReportViewer>();
            viewer.FormActivate();
            viewer.completeOutputText.Lines.push_back("added");
            f.host.ClearMessages();
            {
                FileModesBind bind;
                ASSERT_TRUE(bind.Ok());
                viewer.saveAndExitButton.Click();
            }
            ASSERT_EQ(::chmod(total.parent_path().c_str(), 0755), 0);

            const std::string told =
                english ? "The complete output cannot be saved: its lock file cannot be made or used:\n" + lock.string() +
                              "\nThe cause: " + problem.EnglishCause
                        : "A teljes output nem menthető: a zárolófájlja nem hozható létre, vagy nem használható:\n" +
                              lock.string() + "\nAz oka: " + problem.HungarianCause;
            const std::string remove =
                english ? "\nThis lock file keeps copies of the program from saving the complete output at the same "
                          "time. Remove what stands in its place, and save again."
                        : "\nEz a zárolófájl akadályozza meg, hogy a program példányai egyszerre mentsék a teljes "
                          "outputot. Távolítsa el, ami a helyén áll, és mentsen újra.";
            ASSERT_EQ(f.host.Messages().size(), 1u);
            EXPECT_EQ(f.host.Messages()[0].Text, told + (problem.Occupied ? remove : ""));
            EXPECT_EQ(Read(total), Lines{"saved before"});
            EXPECT_EQ(viewer.completeOutputText.Lines, (Lines{"saved before", "added"})) << "the page stays as it was";
            struct stat after {};
            EXPECT_EQ(::lstat(lock.c_str(), &after) == 0, stood) << "what stood there stays; nothing is made";
            if (stood) {
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode, before.st_mode);
            }
            if (std::filesystem::exists(f.Path("work.txt"))) {
                EXPECT_EQ(ProgramFixture::ReadFile(f.Path("work.txt")), "months of work");
            }
        }
    }
}

// A save meets the complete output's lock held by another program (here the system's flock
// command): it waits a short while with the busy sign, processing events meanwhile, and saves as
// soon as the lock is free; when it stays held, it says that another copy is saving, keeps the page,
// and the next save, once the lock is free, writes it.
TEST(ProgramCopies, ASaveWaitsAShortWhileForALockHeldElsewhereThenSaysSoAndKeepsThePage) {
    for (const bool freedWhileWaiting : {true, false}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(freedWhileWaiting ? "freed while waiting" : "held on") + (english ? " English" : " Hungarian"));
            ProgramFixture f;
            StartWithVariable(*f.program, "alpha");
            f.Frame().UiEnglish = english;
            const std::filesystem::path total = f.Frame().TotalOutputPath;
            ASSERT_TRUE(io::WriteTextFile(total, {"saved before"}));
            test::OutsideLock holder(total.parent_path() / ".vemi_tot.txt.lock");
            ASSERT_TRUE(holder.Held());
            app::ReportViewer& viewer = f.program->Window<app::ReportViewer>();
            viewer.FormActivate();
            viewer.completeOutputText.Lines.push_back("added");
            bool busyWhileHeld = false;
            f.host.WhileWaiting([&] {
                if (!holder.Holding()) return;
                busyWhileHeld = f.host.Busy();
                if (freedWhileWaiting) holder.Release();
            });
            f.host.ClearMessages();
            viewer.saveAndExitButton.Click();

            EXPECT_TRUE(busyWhileHeld) << "the wait processes events, with the busy sign";
            EXPECT_FALSE(f.host.Busy());
            if (freedWhileWaiting) {
                EXPECT_TRUE(f.host.Messages().empty());
                EXPECT_EQ(Read(total), (Lines{"saved before", "added"}));
                continue;
            }
            const std::string told =
                english ? "Another copy of the program is saving the complete output. Nothing was saved here, and the "
                          "page stays as it is: save it again in a moment."
                        : "A program egy másik példánya éppen a teljes outputot menti. Itt nem történt mentés, a lap "
                          "tartalma megmaradt: mentse újra egy kis idő múlva.";
            EXPECT_EQ(f.host.Messages().size(), 1u);
            EXPECT_TRUE(f.host.MessageShown(told));
            EXPECT_EQ(Read(total), Lines{"saved before"});
            EXPECT_EQ(viewer.completeOutputText.Lines, (Lines{"saved before", "added"}));

            holder.Release();
            f.host.ClearMessages();
            viewer.saveAndExitButton.Click();
            EXPECT_TRUE(f.host.Messages().empty());
            EXPECT_EQ(Read(total), (Lines{"saved before", "added"}));
        }
    }
}

// A copy's save tells what it did (another copy saved the complete output after this one read it)
// after it has let go of the lock: another copy saves meanwhile at once, and keeps both copies'
// reports.
TEST(ProgramCopies, AnotherCopySavesWhileASavesMessageIsOpen) {
    ProgramFixture f;
    const std::filesystem::path total = f.ProgDir() / "output" / "vemi_tot.txt";
    std::filesystem::create_directories(total.parent_path());
    ASSERT_TRUE(io::WriteTextFile(total, {"saved before"}));
    const pid_t a = StartCopy(f, "A", "B", {"savetold"});
    ASSERT_TRUE(CameToBarrier(f, "read", "A", a));
    // The copy in this process saves after A has read the complete output, so that A's save says so.
    Program& b = *f.program;
    StartWithVariable(b, "omega");
    app::ReportViewer& viewer = b.Window<app::ReportViewer>();
    auto saveReport = [&](const std::string& report) {
        viewer.FormActivate();
        viewer.lastReportText.SetText(report);
        viewer.AppendToCompleteOutput();
        viewer.saveAndExitButton.Click();
    };
    saveReport("report B 1");
    ArriveAt(f, "read", "B");
    const bool told = CameToBarrier(f, "told", "A", a);
    f.host.ClearMessages();
    if (told) saveReport("report B 2");
    ArriveAt(f, "told", "B");
    EXPECT_EQ(ExitStatusOf(a), 0);
    ASSERT_TRUE(told);
    EXPECT_TRUE(f.host.Messages().empty()) << f.host.Messages().front().Text;
    const Lines saved = Read(total);
    for (const char* report : {"saved before", "report A", "report B 1", "report B 2"}) {
        EXPECT_EQ(std::count(saved.begin(), saved.end(), report), 1) << report;
    }
}

// Whether the process waits in reading the FIFO: its main thread is in the system's read call on it.
bool WaitsReading(pid_t pid, const std::filesystem::path& fifo) {
    const std::filesystem::path process = "/proc/" + std::to_string(pid);
    std::ifstream call(process / "syscall");
    long number = -1;
    std::string descriptor;
    if (!(call >> number >> descriptor) || number != SYS_read) return false;
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::read_symlink(process / "fd" / std::to_string(std::stol(descriptor, nullptr, 16)), error);
    return !error && file == fifo;
}

// The complete output of the fixture's program folder, holding "saved before".
std::filesystem::path CompleteOutputSavedBefore(const ProgramFixture& f) {
    const std::filesystem::path total = f.ProgDir() / "output" / "vemi_tot.txt";
    std::filesystem::create_directories(total.parent_path());
    EXPECT_TRUE(io::WriteTextFile(total, {"saved before"}));
    return total;
}

// The fixture's program, started as another copy, saves the report "report B" in the complete
// output with nothing to tell.
void SaveReportB(ProgramFixture& f) {
    Program& b = *f.program;
    StartWithVariable(b, "omega");
    app::ReportViewer& viewer = b.Window<app::ReportViewer>();
    viewer.FormActivate();
    viewer.lastReportText.SetText("report B");
    viewer.AppendToCompleteOutput();
    viewer.saveAndExitButton.Click();
    EXPECT_TRUE(f.host.Messages().empty());
}

// The complete output's lock file removed while a copy saves (by a cleaning tool) lets another copy
// take a new one and save in between: the first copy learns it before its file takes the complete
// output's place, takes the lock again and reads the file again, so both copies' reports are kept.
// The first copy is held in its save, lock taken, by reading the complete output through a FIFO
// that this test writes once the other copy has saved.
TEST(ProgramCopies, ASaveWhoseLockFileWentReadsAgainAndKeepsTheOtherCopysSave) {
    ProgramFixture f;
    const std::filesystem::path total = CompleteOutputSavedBefore(f);
    const std::filesystem::path output = total.parent_path();
    const pid_t a = StartCopy(f, "A", "B", {"save", "1"});
    ASSERT_TRUE(CameToBarrier(f, "round1", "A", a));
    const std::filesystem::path fifo = f.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::remove(total);
    std::filesystem::create_symlink(fifo, total);
    ArriveAt(f, "round1", "B");
    // Opened for writing once A opens it for reading, then A reads it until this test writes it.
    int writer = -1;
    bool waits = false;
    for (const auto limit = std::chrono::steady_clock::now() + kCopyLimit; !waits;) {
        if (writer < 0) writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        waits = writer >= 0 && WaitsReading(a, fifo);
        if (std::chrono::steady_clock::now() > limit) break;
        if (!waits) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!waits) {
        ::kill(a, SIGKILL);
        ExitStatusOf(a);
    }
    ASSERT_TRUE(waits) << "copy A never read the complete output";

    std::filesystem::remove(output / ".vemi_tot.txt.lock");
    std::filesystem::remove(total);
    ASSERT_TRUE(io::WriteTextFile(total, {"saved before"}));
    SaveReportB(f);

    ASSERT_EQ(::fcntl(writer, F_SETFL, 0), 0);
    const std::string read = "saved before\r\n";
    EXPECT_EQ(::write(writer, read.data(), read.size()), static_cast<ssize_t>(read.size()));
    ::close(writer);
    EXPECT_EQ(ExitStatusOf(a), 0);
    const Lines saved = Read(total);
    for (const char* report : {"saved before", "report A 1", "report B"}) {
        EXPECT_EQ(std::count(saved.begin(), saved.end(), report), 1) << report;
    }
}

// The reports of the complete output that the copies "A" and "B" saved over "saved before": each
// once.
void ExpectEveryReportOnce(const std::filesystem::path& total) {
    const Lines saved = Read(total);
    for (const char* report : {"saved before", "report A", "report B"}) {
        EXPECT_EQ(std::count(saved.begin(), saved.end(), report), 1) << report;
    }
}

// The complete output's lock file removed while a copy's file is being forced to disk (a slow stick
// or a network folder), and another copy saves meanwhile: the first copy asks its lock after the
// flush, finds it gone, takes the lock again and reads the file again, so both copies' reports are
// kept. The first copy is held after its flush until the other has saved.
TEST(ProgramCopies, ASaveWhoseLockFileWentDuringItsFlushKeepsTheOtherCopysSave) {
    ProgramFixture f;
    const std::filesystem::path total = CompleteOutputSavedBefore(f);
    const std::filesystem::path output = total.parent_path();
    const pid_t a = StartCopy(f, "A", "T", {"saveheld", "flush"});
    const bool flushed = CameToBarrier(f, "flushed", "A", a);
    if (flushed) {
        std::filesystem::remove(output / ".vemi_tot.txt.lock");
        SaveReportB(f);
    }
    ArriveAt(f, "flushed", "T");
    EXPECT_EQ(ExitStatusOf(a), 0);
    ASSERT_TRUE(flushed) << "copy A never flushed the complete output";
    ExpectEveryReportOnce(total);
    EXPECT_NE(MessagesOf(f, "A").find("Another copy of the program saved the complete output after this copy had read "
                                      "it. Both are kept"),
              std::string::npos)
        << MessagesOf(f, "A");
}

// The complete output's lock file removed just before a copy's file takes the complete output's
// place, after the copy last asked: the copy asks once more after, takes the lock again and reads
// the file again. Another copy that read the file before and saved over it afterwards gets this
// copy's reports appended to its own; one that read it after keeps them itself, and with no other
// save the file stands as it was written: every report is kept once.
TEST(ProgramCopies, ASaveWhoseLockFileWentAsItsFileTookThePlaceKeepsEveryReportOnce) {
    enum class Other { None, ReadBefore, ReadAfter };
    for (const Other other : {Other::None, Other::ReadBefore, Other::ReadAfter}) {
        SCOPED_TRACE(other == Other::None ? "no other save" : other == Other::ReadBefore ? "read before" : "read after");
        ProgramFixture f;
        const std::filesystem::path total = CompleteOutputSavedBefore(f);
        const std::filesystem::path output = total.parent_path();
        const pid_t a = StartCopy(f, "A", "T", {"saveheld", "rename"});
        pid_t b = -1;
        // Copy B takes the lock file made anew, reads the complete output and writes its file, held
        // before that file takes the complete output's place.
        auto startB = [&] {
            b = StartCopy(f, "B", "T", {"saveheld", "flush"});
            return CameToBarrier(f, "flushed", "B", b);
        };
        bool held = CameToBarrier(f, "renaming", "A", a);
        if (held) std::filesystem::remove(output / ".vemi_tot.txt.lock");
        if (held && other == Other::ReadBefore) held = startB();
        ArriveAt(f, "renaming", "T");
        held = held && CameToBarrier(f, "renamed", "A", a);
        if (held && other == Other::ReadAfter) held = startB();
        ArriveAt(f, "flushed", "T");
        if (b > 0) {
            EXPECT_EQ(ExitStatusOf(b), 0);
        }
        ArriveAt(f, "renamed", "T");
        EXPECT_EQ(ExitStatusOf(a), 0);
        ASSERT_TRUE(held) << "a copy did not come to its barrier";
        if (other == Other::None) {
            EXPECT_EQ(Read(total), (Lines{"saved before", std::string(56, '_'), "", "report A"}));
        } else {
            ExpectEveryReportOnce(total);
        }
        const bool toldKeptBoth = MessagesOf(f, "A").find("Both are kept") != std::string::npos;
        EXPECT_EQ(toldKeptBoth, other == Other::ReadBefore) << MessagesOf(f, "A");
    }
}

// The complete output's lock file removed as a copy's file takes the complete output's place, and
// the lock file made anew held elsewhere while the copy would take it again: the copy cannot tell
// whether another copy saved over its file, says so, and keeps its page.
TEST(ProgramCopies, ASaveThatCannotRetakeALockLostAsItsFileTookThePlaceSaysSo) {
    ProgramFixture f;
    const std::filesystem::path total = CompleteOutputSavedBefore(f);
    const std::filesystem::path lock = total.parent_path() / ".vemi_tot.txt.lock";
    const pid_t a = StartCopy(f, "A", "T", {"saveheld", "rename"});
    bool held = CameToBarrier(f, "renaming", "A", a);
    if (held) std::filesystem::remove(lock);
    ArriveAt(f, "renaming", "T");
    held = held && CameToBarrier(f, "renamed", "A", a);
    std::optional<test::OutsideLock> elsewhere;
    if (held) elsewhere.emplace(lock);
    held = held && elsewhere->Held();
    ArriveAt(f, "renamed", "T");
    EXPECT_EQ(ExitStatusOf(a), 0);
    ASSERT_TRUE(held) << "copy A did not come to its barriers, or the lock was not held elsewhere";
    EXPECT_NE(MessagesOf(f, "A").find("The complete output's lock file " + lock.string() +
                                      ", which keeps copies of the program from saving it at the same time, was "
                                      "removed while this copy saved it. This copy's save took the file's place, but "
                                      "another copy of the program may have saved over it since. The page shows what "
                                      "this copy saved: look at the file, and save again if it lacks the reports of this "
                                      "page."),
              std::string::npos)
        << MessagesOf(f, "A");
    EXPECT_EQ(Read(total), (Lines{"saved before", std::string(56, '_'), "", "report A"}));
}

// After a save whose lock file went as its file took the complete output's place, and which could
// not take the lock again, the next save finds in the file whether that save stands: this copy's
// report goes in once, whether the file is as this copy wrote it or another copy, which had read it
// before, saved over it. Copy A's first save gives up waiting for the lock (held elsewhere, or by
// copy B) and tells so; then the lock is free, and A saves again.
TEST(ProgramCopies, SavingAgainAfterASaveThatCouldNotRetakeItsLockPutsItsReportInOnce) {
    for (const bool otherSavedOver : {false, true}) {
        SCOPED_TRACE(otherSavedOver ? "another copy saved over it" : "no other save");
        ProgramFixture f;
        const std::filesystem::path total = CompleteOutputSavedBefore(f);
        const std::filesystem::path lock = total.parent_path() / ".vemi_tot.txt.lock";
        const pid_t a = StartCopy(f, "A", "T", {"saveheld", "rename", "again"});
        pid_t b = -1;
        std::optional<test::OutsideLock> elsewhere;
        bool held = CameToBarrier(f, "renaming", "A", a);
        if (held) std::filesystem::remove(lock);
        if (held && otherSavedOver) {
            // Copy B takes the lock file made anew and reads the complete output before A's file
            // takes its place; it holds the lock until A has told that it gave up.
            b = StartCopy(f, "B", "T", {"saveheld", "flush"});
            held = CameToBarrier(f, "flushed", "B", b);
        }
        ArriveAt(f, "renaming", "T");
        held = held && CameToBarrier(f, "renamed", "A", a);
        if (held && !otherSavedOver) {
            elsewhere.emplace(lock);
            held = elsewhere->Held();
        }
        ArriveAt(f, "renamed", "T");
        held = held && CameToBarrier(f, "told", "A", a);
        ArriveAt(f, "flushed", "T");
        if (b > 0) {
            EXPECT_EQ(ExitStatusOf(b), 0);
        }
        if (elsewhere) elsewhere->Release();
        ArriveAt(f, "told", "T");
        EXPECT_EQ(ExitStatusOf(a), 0);
        ASSERT_TRUE(held) << "a copy did not come to its barrier, or the lock was not held elsewhere";
        EXPECT_NE(MessagesOf(f, "A").find("another copy of the program may have saved over it since"), std::string::npos)
            << MessagesOf(f, "A");
        if (otherSavedOver) {
            ExpectEveryReportOnce(total);
        } else {
            EXPECT_EQ(Read(total), (Lines{"saved before", std::string(56, '_'), "", "report A"}));
        }
    }
}

// The complete output's lock file replaced, as a copy's file takes the complete output's place, by
// something that cannot be a lock file: the copy says what stands at the lock file's name, not that
// another copy may have saved over its file, which no copy can while it stands. Once the user has
// removed it, saving again puts the copy's report in once.
TEST(ProgramCopies, ASaveWhoseLockNameIsTakenAsItsFileTookThePlaceSaysWhatStandsThere) {
    for (const SaveLockProblem& problem : kSaveLockProblems) {
        if (!problem.Occupied) continue;
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(problem.What) + (english ? " English" : " Hungarian"));
            ProgramFixture f;
            const std::filesystem::path total = CompleteOutputSavedBefore(f);
            const std::filesystem::path lock = total.parent_path() / ".vemi_tot.txt.lock";
            Lines action{"saveheld", "rename", "again"};
            if (!english) action.push_back("hu");
            const pid_t a = StartCopy(f, "A", "T", action);
            bool held = CameToBarrier(f, "renaming", "A", a);
            if (held) std::filesystem::remove(lock);
            ArriveAt(f, "renaming", "T");
            held = held && CameToBarrier(f, "renamed", "A", a);
            const bool made = held && problem.Make(lock, f.Path("work.txt"));
            ArriveAt(f, "renamed", "T");
            // Without the problem A saves at once and shows nothing.
            held = held && (!made || CameToBarrier(f, "told", "A", a));
            std::filesystem::remove(lock);
            ArriveAt(f, "told", "T");
            EXPECT_EQ(ExitStatusOf(a), 0);
            ASSERT_TRUE(held) << "copy A did not come to its barriers";
            if (!made) {
                std::printf("left out: %s (only root makes one)\n", problem.What);
                break;
            }
            const std::string told =
                english ? "This copy's save took the complete output's place, but its lock file went meanwhile and "
                          "cannot be made or used again:\n" + lock.string() + "\nThe cause: " + problem.EnglishCause +
                              "\nThis lock file keeps copies of the program from saving the complete output at the "
                              "same time. Remove what stands in its place, and save again."
                        : "Ennek a példánynak a mentése a teljes output helyére került, de a zárolófájlja közben "
                          "eltűnt, és újra nem hozható létre, vagy nem használható:\n" + lock.string() + "\nAz oka: " +
                              problem.HungarianCause +
                              "\nEz a zárolófájl akadályozza meg, hogy a program példányai egyszerre mentsék a teljes "
                              "outputot. Távolítsa el, ami a helyén áll, és mentsen újra.";
            EXPECT_EQ(MessagesOf(f, "A"), told + "\n--\n");
            EXPECT_EQ(Read(total), (Lines{"saved before", std::string(56, '_'), "", "report A"}));
            if (std::filesystem::exists(f.Path("work.txt"))) {
                EXPECT_EQ(ProgramFixture::ReadFile(f.Path("work.txt")), "months of work");
            }
        }
    }
}

// A copy whose report name's lock file was removed while it ran (by hand, or by a cleaning tool)
// may find that a copy started later took the name and wrote its report under it. It takes a new
// name and says so, once; what it shows, appends and hands on is its own report, never the other
// copy's, whose file it leaves alone.
TEST(ProgramCopies, ACopyWhoseReportNamesLockWentTakesANewNameAndSaysSo) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        ProgramFixture f;
        Program& first = *f.program;
        const Lines firstReport = StartAndDescribeAlpha(f);
        app::ReportViewer& viewer = first.Window<app::ReportViewer>();
        const std::filesystem::path output = first.Frame.OutputDir;
        ASSERT_EQ(first.Frame.LastOutputPath, output / "vemi_akt.txt");
        const std::filesystem::path lock = f.ProgDir() / ".owner-vemi_akt.lock";
        std::filesystem::remove(lock);

        OtherCopy second(f);
        StartWithVariable(*second.program, "omega");
        RunDescribe(*second.program, second.host);
        const Lines secondReport = Read(output / "vemi_akt.txt");
        ASSERT_TRUE(Holds(secondReport, "omega"));

        // The first copy's viewer shown again (View > "Current output file").
        first.Frame.UiEnglish = english;
        f.host.ClearMessages();
        viewer.ShowCompleteOutput();
        const std::string now = (output / "vemi_akt_2.txt").string();
        const std::string told =
            english ? "The lock file " + lock.string() +
                          ", which kept the report name vemi_akt.txt for this copy of the program, was removed while "
                          "the copy ran, so another copy may have taken that name and written its report under it. "
                          "This copy now writes its reports to " + now + "."
                    : "A(z) " + lock.string() +
                          " zárolófájlt, amely a vemi_akt.txt outputnevet a program ezen példányának tartotta fenn, "
                          "törölték, miközben a példány futott, így a program egy másik példánya is használhatja ezt a "
                          "nevet, és oda írhatta az outputját. Ez a példány mostantól ide írja az outputjait: " + now + ".";
        EXPECT_EQ(f.host.Messages().size(), 1u);
        EXPECT_TRUE(f.host.MessageShown(told));
        EXPECT_EQ(first.Frame.LastOutputPath, output / "vemi_akt_2.txt");
        viewer.pages.SelectPage(0);
        EXPECT_EQ(viewer.lastReportText.Lines, firstReport) << "its own report, not the other copy's";
        viewer.AppendToCompleteOutput();
        EXPECT_EQ(viewer.completeOutputText.Lines, firstReport);
        viewer.pages.SelectPage(0);
        viewer.lastReportSpreadsheetButton.Click();
        ASSERT_FALSE(f.host.OpenedDocuments().empty());
        const std::filesystem::path workbook = f.host.OpenedDocuments().back();
        EXPECT_EQ(workbook, output / "vemi_akt_2_1.xlsx");
        std::string cells;
        for (const auto& [address, cell] : test::ReadWorkbookCells(workbook, f.Path("unpacked"))) cells += cell.Value + "\n";
        EXPECT_NE(cells.find("alpha"), std::string::npos);
        EXPECT_EQ(cells.find("omega"), std::string::npos);
        EXPECT_EQ(Read(output / "vemi_akt_2.txt"), firstReport);
        EXPECT_EQ(Read(output / "vemi_akt.txt"), secondReport) << "the other copy's report stays";

        // The next run writes under the new name, and nothing more is told.
        f.host.ClearMessages();
        RunDescribe(first, f.host);
        EXPECT_TRUE(Holds(Read(output / "vemi_akt_2.txt"), "alpha"));
        EXPECT_EQ(Read(output / "vemi_akt.txt"), secondReport);
        EXPECT_TRUE(f.host.Messages().empty());
        EXPECT_TRUE(io::TryLockFile(f.ProgDir() / ".owner-vemi_akt_2.lock").Owned()) << "the new name is held";
    }
}

// Two copies running at once each write the word processor's copy of their complete output under
// a name of their own.
TEST(ProgramCopies, TwoCopiesWriteWordCopiesOfTheCompleteOutputOfTheirOwn) {
    ProgramFixture f;
    EXPECT_EQ(RunTwoCopies(f, {"word"}, {"word"}), (std::array<int, 2>{0, 0}));
    const std::filesystem::path output = f.ProgDir() / "output";
    const std::filesystem::path a = ProgramFixture::ReadFile(f.Path("barriers") / "word.A");
    const std::filesystem::path b = ProgramFixture::ReadFile(f.Path("barriers") / "word.B");
    EXPECT_EQ((std::set<std::filesystem::path>{a, b}),
              (std::set<std::filesystem::path>{output / "vemi_tot_doc.html", output / "vemi_tot_2_doc.html"}));
    for (const auto& [copy, page] : {std::pair{"A", a}, std::pair{"B", b}}) {
        const std::string text = ProgramFixture::ReadFile(page);
        EXPECT_NE(text.find(std::string("complete output of ") + copy), std::string::npos) << page;
        EXPECT_EQ(text.find(std::string("complete output of ") + (copy == std::string("A") ? "B" : "A")), std::string::npos)
            << page;
    }
}

// A copy whose page no longer begins with the complete output it read (an earlier line corrected)
// appends its whole page after the other copy's save, and says so.
TEST(ProgramCopies, AWholePageAppendedAfterTheOtherCopysSaveIsToldAsSuch) {
    ProgramFixture f;
    Program& first = *f.program;
    StartWithVariable(first, "alpha");
    const std::filesystem::path total = first.Frame.TotalOutputPath;
    ASSERT_TRUE(io::WriteTextFile(total, {"report one", "a line with a slip"}));
    OtherCopy second(f);
    StartWithVariable(*second.program, "omega");
    app::ReportViewer& firstViewer = first.Window<app::ReportViewer>();
    app::ReportViewer& secondViewer = second.program->Window<app::ReportViewer>();
    firstViewer.FormActivate();
    secondViewer.FormActivate();
    firstViewer.completeOutputText.Lines.push_back("report of the first copy");
    firstViewer.saveAndExitButton.Click();
    secondViewer.completeOutputText.SetText("report one\na line corrected\nreport of the second copy");
    secondViewer.saveAndExitButton.Click();
    EXPECT_EQ(Read(total), (Lines{"report one", "a line with a slip", "report of the first copy", std::string(56, '_'), "",
                                  "report one", "a line corrected", "report of the second copy"}));
    EXPECT_TRUE(second.host.MessageShown("this copy's whole page, the lines it read as changed here and the reports "
                                         "added here, was appended to that copy's"));
    EXPECT_FALSE(second.host.MessageShown("the reports added here were appended"));
}

// A start makes lock files for itself only (its report name's, and a look at whether the copy of
// a leftover spreadsheet copy has ended), and none is left when it ends.
TEST(ProgramCopies, AStartLeavesNoLockFileBehind) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / "output" / "vemi_akt_5_1.xlsx", "x");
    StartWithVariable(*f.program, "alpha");
    OtherCopy second(f);
    StartWithVariable(*second.program, "omega");
    EXPECT_EQ(second.program->Frame.ProgramCopy, 2);
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / ".owner-vemi_akt_5.lock"));
    second.program.reset();
    f.program.reset();
    for (const auto& entry : std::filesystem::directory_iterator(f.ProgDir()))
        EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
}

}  // namespace
}  // namespace tesmora::run
