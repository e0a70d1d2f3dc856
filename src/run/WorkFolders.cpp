#include "run/WorkFolders.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "io/ScratchFolder.hpp"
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

// The hidden lock file in the work folder that holds copy `copy`'s report name for it.
std::filesystem::path LastOutputLockPath(const FrameState& frame, int copy) {
    return frame.BaseDir / (".owner-" + std::filesystem::path(LastOutputName(copy)).stem().string() + ".lock");
}

// A copy that has ended holds its name no more: its lock can be taken. One whose lock file cannot
// be used may still be another user's live copy.
bool CopyHasEnded(const FrameState& frame, int copy) {
    return copy == frame.ProgramCopy || io::TryLockFile(LastOutputLockPath(frame, copy)).Lock != nullptr;
}

// Every copy of the program over one output folder writes a last report of its own: the first
// "vemi_akt.txt", each further one "vemi_akt_<n>.txt" with the lowest n that no live copy holds and
// whose lock can be taken, but for `passedOver` (0 for none). A name whose lock file cannot be used
// (another user's, a link, a folder in its place) is passed over: no copy can hold it, so none
// could keep it for itself. Nothing when a name is claimed; otherwise the first lock file that could
// not be used and the attempt on it (no file when live copies hold every name).
struct UnusableLockFile {
    std::filesystem::path File;
    io::FileLockAttempt Attempt;
};

std::optional<UnusableLockFile> ClaimLastOutputName(FrameState& frame, int passedOver = 0) {
    frame.ProgramCopy = 0;
    frame.LastOutputLock.reset();
    UnusableLockFile first;
    for (int copy = 1; copy <= MaxProgramCopies; ++copy) {
        if (copy == passedOver) continue;
        const std::filesystem::path file = LastOutputLockPath(frame, copy);
        io::FileLockAttempt attempt = io::TryLockFile(file);
        if (attempt.Lock) {
            frame.ProgramCopy = copy;
            frame.LastOutputLock = std::move(attempt.Lock);
            return std::nullopt;
        }
        if (first.File.empty() && attempt.Unusable()) first = {file, std::move(attempt)};
    }
    return first;
}

// Tells that the lock file of the report name `lost` went while this copy ran, and which name the
// copy has now (none when ProgramCopy is 0).
void TellLostLastOutputName(Program& program, int lost) {
    const FrameState& frame = program.Frame;
    const std::string lock = LastOutputLockPath(frame, lost).string();
    const std::string name = LastOutputName(lost);
    const std::string now = frame.LastOutputPath.string();
    program.Message("The lock file " + lock + ", which kept the report name " + name +
                        " for this copy of the program, was removed while the copy ran, so another copy may have "
                        "taken that name and written its report under it." +
                        (frame.ProgramCopy != 0 ? " This copy now writes its reports to " + now + "." : ""),
                    "A(z) " + lock + " zárolófájlt, amely a " + name +
                        " outputnevet a program ezen példányának tartotta fenn, törölték, miközben a példány futott, "
                        "így a program egy másik példánya is használhatja ezt a nevet, és oda írhatta az outputját." +
                        (frame.ProgramCopy != 0 ? " Ez a példány mostantól ide írja az outputjait: " + now + "." : ""),
                    ui::MessageKind::Warning);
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
    // A copy that finds no name free is told so when it runs an analysis.
    (void)ClaimLastOutputName(frame);
    SetRunReportPaths(program);
    frame.RWorkFolder = frame.BaseDir / "aktualis";
}

bool HoldLastOutputName(Program& program) {
    FrameState& frame = program.Frame;
    if (frame.LastOutputLock && frame.LastOutputLock->StillNamed()) return true;
    // A lock whose file went keeps nobody out: another copy may hold the name now.
    const int lost = frame.LastOutputLock ? frame.ProgramCopy : 0;
    const std::optional<UnusableLockFile> unusable = ClaimLastOutputName(frame, lost);
    SetRunReportPaths(program);
    if (lost != 0) TellLostLastOutputName(program, lost);
    if (!unusable) return true;
    const std::string folder = frame.OutputDir.string();
    const std::string names = LastOutputName(1) + " ... " + LastOutputName(MaxProgramCopies);
    std::string englishReason;
    std::string hungarianReason;
    if (!unusable->File.empty()) {
        const io::BilingualCause cause = io::LockFileCause(unusable->Attempt);
        const std::string file = unusable->File.string();
        englishReason = "\n(" + file + ": " + cause.English + ")";
        hungarianReason = "\n(" + file + ": " + cause.Hungarian + ")";
    }
    program.Message("This copy of the program has no report file of its own in the folder " + folder +
                        ": each of the names " + names +
                        " is held by another copy of the program or has a lock file that cannot be used." +
                        englishReason + "\nThis copy writes no report until one of them is free.",
                    "A program ezen példányának nincs saját output fájlja a(z) " + folder + " mappában: a(z) " +
                        names + " nevek mindegyikét a program egy másik példánya foglalja, vagy a zárolófájlja nem "
                                "használható." + hungarianReason +
                        "\nA program ezen példánya nem ír outputot, amíg egyikük fel nem szabadul.",
                    ui::MessageKind::Error);
    return false;
}

bool LastOutputNameKept(Program& program) {
    const std::shared_ptr<io::FileLock>& lock = program.Frame.LastOutputLock;
    if (!lock || lock->StillNamed()) return true;
    (void)HoldLastOutputName(program);
    return false;
}

// Only the copies of copies that have ended go; the others may be open in a spreadsheet program.
void DeleteLeftoverReportCopies(Program& program) {
    const FrameState& frame = program.Frame;
    std::vector<std::pair<std::filesystem::path, WorkbookOwner>> copies;
    std::error_code error;
    std::filesystem::directory_iterator it(frame.OutputDir, error);
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        if (std::optional<WorkbookOwner> owner = WorkbookOwnerOf(it->path().filename().string()))
            copies.emplace_back(it->path(), *owner);
    }
    std::map<int, bool> ended;
    bool lastReportCopyStays = false;
    for (const auto& [path, owner] : copies) {
        auto [known, added] = ended.try_emplace(owner.Copy, false);
        if (added) known->second = CopyHasEnded(frame, owner.Copy);
        if (!known->second) continue;
        std::filesystem::remove(path, error);
        // A copy of the complete output that stays is not told.
        if (error && owner.Base == WorkbookBases[0]) lastReportCopyStays = true;
    }
    // Said once, however many stay (a read-only output folder keeps them all).
    if (lastReportCopyStays) {
        program.Message("A file intended to be deleted is open hence it cannot be deleted",
                        "Egy törlésre kijelölt fájl nyitva van, ezért nem törölhető", ui::MessageKind::Warning);
    }
}

void DeleteAbandonedScratchFolders(const Program& program) {
    for (const io::ScratchFolderKind* kind : {&ExcelSheetFolder, &RCheckFolder})
        io::RemoveAbandonedScratchFolders(program.Frame.BaseDir, *kind);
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
