#include "run/WorkFolders.hpp"

#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "run/Program.hpp"
#include "run/ReportCopies.hpp"
#include "run/ReportFrame.hpp"

namespace tesmora::run {

namespace {

void CreateSubFolders(const std::filesystem::path& baseDir) {
    std::error_code ignored;
    std::filesystem::create_directories(baseDir, ignored);
    for (const char* folder : WorkSubFolders) std::filesystem::create_directory(baseDir / folder, ignored);
}

bool HoldsVisibleFile(const std::filesystem::path& folder, bool& listed) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    listed = !error;
    for (std::filesystem::directory_iterator end; listed && it != end; it.increment(error)) {
        if (error) {
            listed = false;
            break;
        }
        bool hidden = it->path().filename().string().starts_with('.');
        if (!hidden && !it->is_directory(error)) return true;
    }
    return false;
}

// Every copy of the program over one output folder writes a last report of its own: the first
// "vemi_akt.txt", each further one "vemi_akt_<n>.txt" with the lowest n no live copy holds. A
// hidden lock file in the work folder holds each name for its copy. A folder that takes no lock
// leaves the designed name.
void ClaimLastOutputName(FrameState& frame) {
    // Beyond this many copies at once the further ones share the designed name.
    constexpr int kNamedCopies = 100;
    frame.LastOutputName = "vemi_akt.txt";
    frame.LastOutputLock.reset();
    for (int n = 1; n <= kNamedCopies; ++n) {
        const std::string stem = n == 1 ? "vemi_akt" : "vemi_akt_" + std::to_string(n);
        io::FileLockAttempt attempt = io::TryLockFile(frame.BaseDir / (".owner-" + stem + ".lock"));
        if (!attempt.Owned()) {
            if (attempt.Lock) {
                frame.LastOutputName = stem + ".txt";
                frame.LastOutputLock = std::move(attempt.Lock);
            }
            return;
        }
    }
}

}  // namespace

void SetUpWorkFolders(Program& program) {
    FrameState& frame = program.Frame;
    frame.BaseDir = frame.ProgDir;
    std::error_code error;
    frame.DataDir = frame.CommandLine.empty() ? frame.BaseDir
                                              : std::filesystem::absolute(frame.CommandLine.front(), error).parent_path();
    bool writable = static_cast<bool>(io::WriteTextFile(frame.ProgDir / "teszt.txt", {"teszt"}));
    if (!writable) {
        frame.BaseDir = program.Host().UserDataDir();
        frame.DataDir = frame.BaseDir;
    }
    // The folders are made in the program folder too, so that a new table can be saved to dat/.
    CreateSubFolders(frame.BaseDir);
    frame.OutputDir = frame.BaseDir / "output";
    frame.FileOutputDir = frame.OutputDir;
    ClaimLastOutputName(frame);
    SetRunReportPaths(program);
    frame.RWorkFolder = frame.BaseDir / "aktualis";
}

void DeleteLeftoverReportCopies(Program& program) {
    const std::filesystem::path& output = program.Frame.OutputDir;
    for (int i = 1; i <= MaxReportCopies; ++i) {
        std::error_code totalError;
        std::error_code lastError;
        std::filesystem::remove(NumberedWorkbookPath(output, "vemi_tot", i), totalError);
        std::filesystem::remove(NumberedWorkbookPath(output, "vemi_akt", i), lastError);
        if (lastError) {
            program.Message("A file intended to be deleted is open hence it cannot be deleted",
                            "Egy törlésre kijelölt fájl nyitva van, ezért nem törölhető", ui::MessageKind::Warning);
        }
    }
}

std::string FindNewFileBase(const std::filesystem::path& baseDir) {
    for (long long i = 1;; ++i) {
        std::string base = "new_" + std::to_string(i);
        std::error_code error;
        if (!std::filesystem::exists(baseDir / "dat" / (base + ".kvd"), error)) return base;
    }
}

void DeleteEmptyOutputFolders(Program& program) {
    std::vector<std::filesystem::path> empty;
    std::error_code error;
    std::filesystem::directory_iterator it(program.Frame.BaseDir / "output", error);
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_directory(error)) continue;
        bool listed = false;
        bool holdsFile = HoldsVisibleFile(it->path(), listed);
        if (!listed) return;
        if (!holdsFile) empty.push_back(it->path());
    }
    if (error) return;
    for (const std::filesystem::path& folder : empty) {
        if (!std::filesystem::remove(folder, error) || error) return;
    }
}

}  // namespace tesmora::run
