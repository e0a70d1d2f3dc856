// A copy of the program as a process of its own, for the tests of copies that run at the same time
// over one program folder. It starts the headless program over the folder the test made, does what
// its arguments say, and meets the other copy at barriers: each copy makes a file of its own for a
// barrier and waits until the other copy's file is there too.
//
//   tesmora_copy <program folder> <barrier folder> <me> <other> import <workbook> [hu]
//       opens the workbook and waits at the barrier "information" while its first message shows
//       (in Hungarian with "hu", else in English, as every action);
//   tesmora_copy <program folder> <barrier folder> <me> <other> save <rounds>
//       in each round appends the report "report <me> <round>" in the viewer and saves the
//       complete output after the barrier "round<round>";
//   tesmora_copy <program folder> <barrier folder> <me> <other> savetold
//       appends the report "report <me>" in the viewer and saves the complete output after the
//       barrier "read"; the message that save shows stays open until the barrier "told";
//   tesmora_copy <program folder> <barrier folder> <me> <other> word
//       writes the word-processor copy of its complete output, whose path goes to the file
//       "word.<me>" of the barrier folder, while the other copy runs;
//   tesmora_copy <program folder> <barrier folder> <me> <other> probe
//       writes the files of a check of what R accepts, and waits at the barrier "probe" while it
//       holds them;
//   tesmora_copy <program folder> <barrier folder> <me> <other> saveheld flush|rename [again [hu]]
//       appends the report "report <me>" in the viewer and saves the complete output, held the
//       first time its file is on disk at the barrier "flushed" ("flush"), or the first time the
//       file takes the complete output's place at the barriers "renaming" before and "renamed"
//       after ("rename"), as a slow disk would hold it; with "again", the first message that save
//       shows stays open until the barrier "told", and then the complete output is saved once more
//       (in Hungarian with "hu").
// The messages the copy showed go to the file "messages.<me>" of the barrier folder, each ended by
// a line "--". Exit status 0 when done, 2 on wrong arguments, 3 when the other copy did not come, 4
// when the probe's files could not be written.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "rbridge/RProbe.hpp"
#include "run/Program.hpp"
#include "ui/HeadlessHost.hpp"

namespace {

using namespace tesmora;

// Far above what the other copy's start and work need on a loaded machine.
constexpr std::chrono::seconds kOtherCopyLimit{600};
// How often a copy at a barrier looks for the other copy's file: often enough that both go on at
// nearly the same moment.
constexpr std::chrono::microseconds kBarrierLook{100};

struct Barriers {
    std::filesystem::path Folder;
    std::string Me;
    std::string Other;

    void Meet(const std::string& name) const {
        std::ofstream(Folder / (name + "." + Me)).flush();
        const auto limit = std::chrono::steady_clock::now() + kOtherCopyLimit;
        while (!std::filesystem::exists(Folder / (name + "." + Other))) {
            if (std::chrono::steady_clock::now() > limit) {
                std::fprintf(stderr, "%s: the other copy did not come to %s\n", Me.c_str(), name.c_str());
                std::exit(3);
            }
            std::this_thread::sleep_for(kBarrierLook);
        }
    }
};

// A headless host that lets the copy act while a message shows.
class CopyHost : public ui::HeadlessHost {
public:
    std::function<void(const std::string&)> WhileMessageShows;
    void ShowMessage(const std::string& text, ui::MessageKind kind) override {
        HeadlessHost::ShowMessage(text, kind);
        if (WhileMessageShows) std::exchange(WhileMessageShows, nullptr)(text);
    }
};

// Where the copy's save of the complete output is held: the barriers of the first flush of its
// file and of the first rename of it into place. The writer's own calls of fsync and rename come
// here, as this program's definitions of them stand before the system library's.
const Barriers* heldAtFlush = nullptr;
const Barriers* heldAtRename = nullptr;

// The complete output's file while it is being saved (see AtomicFileWriter).
bool IsCompleteOutputSave(const std::filesystem::path& file) {
    return file.filename().string().starts_with(".vemi_tot.txt.saving-");
}

void Import(run::Program& program, CopyHost& host, const Barriers& barriers, const std::filesystem::path& workbook) {
    host.WhileMessageShows = [&](const std::string&) { barriers.Meet("information"); };
    host.OnShowModal("TNyitForm", [&](ui::Form&) {
        program.Window<tablewindows::TextImportDialog>().continueButton.Click();
        return ui::ModalResult::Ok;
    });
    tablewindows::OpenDataFile(program, workbook);
}

void Save(run::Program& program, const Barriers& barriers, int rounds) {
    app::ReportViewer& viewer = program.Window<app::ReportViewer>();
    for (int round = 1; round <= rounds; ++round) {
        viewer.FormActivate();
        viewer.lastReportText.SetText("report " + barriers.Me + " " + std::to_string(round));
        viewer.AppendToCompleteOutput();
        barriers.Meet("round" + std::to_string(round));
        viewer.saveAndExitButton.Click();
    }
}

void SaveAndStayTold(run::Program& program, CopyHost& host, const Barriers& barriers) {
    app::ReportViewer& viewer = program.Window<app::ReportViewer>();
    viewer.FormActivate();
    viewer.lastReportText.SetText("report " + barriers.Me);
    viewer.AppendToCompleteOutput();
    barriers.Meet("read");
    host.WhileMessageShows = [&](const std::string&) { barriers.Meet("told"); };
    viewer.saveAndExitButton.Click();
}

void SaveHeld(run::Program& program, CopyHost& host, const Barriers& barriers, const std::string& where, bool again) {
    app::ReportViewer& viewer = program.Window<app::ReportViewer>();
    viewer.FormActivate();
    viewer.lastReportText.SetText("report " + barriers.Me);
    viewer.AppendToCompleteOutput();
    (where == "flush" ? heldAtFlush : heldAtRename) = &barriers;
    if (again) host.WhileMessageShows = [&](const std::string&) { barriers.Meet("told"); };
    viewer.saveAndExitButton.Click();
    if (again) viewer.saveAndExitButton.Click();
}

void Word(run::Program& program, CopyHost& host, const Barriers& barriers) {
    barriers.Meet("started");
    app::ReportViewer& viewer = program.Window<app::ReportViewer>();
    viewer.FormActivate();
    viewer.pages.SelectPage(1);
    viewer.completeOutputText.SetText("complete output of " + barriers.Me);
    viewer.completeOutputWordButton.Click();
    std::ofstream(barriers.Folder / ("word." + barriers.Me))
        << (host.OpenedDocuments().empty() ? std::string() : host.OpenedDocuments().back().string());
    barriers.Meet("done");
}

void Probe(run::Program& program, const Barriers& barriers) {
    rbridge::RProbe probe(program);
    if (!probe.Write({"q()"}, rbridge::RProbe::Data::Table)) std::exit(4);
    barriers.Meet("probe");
}

}  // namespace

extern "C" int fsync(int descriptor) {
    const int flushed = static_cast<int>(::syscall(SYS_fsync, descriptor));
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (heldAtFlush != nullptr && !error && IsCompleteOutputSave(file)) std::exchange(heldAtFlush, nullptr)->Meet("flushed");
    return flushed;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    const Barriers* held = IsCompleteOutputSave(from) ? std::exchange(heldAtRename, nullptr) : nullptr;
    if (held != nullptr) held->Meet("renaming");
    const int renamed = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (held != nullptr) held->Meet("renamed");
    return renamed;
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 5) return 2;
    const Barriers barriers{args[1], args[2], args[3]};
    CopyHost host;
    host.SetUserDataDir(std::filesystem::path(args[1]) / ("user-data." + barriers.Me));
    host.SetTempDir(std::filesystem::path(args[1]) / ("tmp." + barriers.Me));
    auto program = std::make_unique<run::Program>(host, args[0]);
    if (!program->Start({})) return 2;
    program->Window<app::MainWindow>().FormActivate();
    program->Frame.UiEnglish = true;
    const std::string& action = args[4];
    if (action == "import" && (args.size() == 6 || (args.size() == 7 && args[6] == "hu"))) {
        program->Frame.UiEnglish = args.size() == 6;
        Import(*program, host, barriers, args[5]);
    } else if (action == "save" && args.size() == 6) {
        Save(*program, barriers, std::stoi(args[5]));
    } else if (action == "savetold" && args.size() == 5) {
        SaveAndStayTold(*program, host, barriers);
    } else if (action == "word" && args.size() == 5) {
        Word(*program, host, barriers);
    } else if (action == "probe" && args.size() == 5) {
        Probe(*program, barriers);
    } else if (action == "saveheld" && args.size() <= 8 && (args.size() < 7 || args[6] == "again") &&
               (args.size() < 8 || args[7] == "hu") && (args[5] == "flush" || args[5] == "rename")) {
        program->Frame.UiEnglish = args.size() < 8;
        SaveHeld(*program, host, barriers, args[5], args.size() >= 7);
    } else {
        return 2;
    }
    std::ofstream told(barriers.Folder / ("messages." + barriers.Me));
    for (const ui::RecordedMessage& message : host.Messages()) told << message.Text << "\n--\n";
    return 0;
}
