#include "io/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace tesmora::io {

namespace {

// The process id the lock file holds; 0 when it holds none yet.
pid_t LockOwner(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    pid_t owner = 0;
    if (read > 0) std::from_chars(text, text + read, owner);
    return owner;
}

// The lines the holder noted below its process id in the lock file (at most the first 64 kB of
// the file are read: a holder notes only a few lines).
std::vector<std::string> NotedLines(int descriptor) {
    constexpr std::size_t kLongestText = 64 * 1024;
    std::string text(kLongestText, '\0');
    const ssize_t read = ::pread(descriptor, text.data(), text.size(), 0);
    text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    std::vector<std::string> lines;
    for (std::size_t start = text.find('\n'); start != std::string::npos && start + 1 < text.size();) {
        const std::size_t end = text.find('\n', start + 1);
        std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!line.empty()) lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

// Writes this process's id and the notes below it as the lock file's whole text.
bool WriteLockText(int descriptor, const std::vector<std::string>& notes) {
    std::string text = std::to_string(::getpid()) + "\n";
    for (const std::string& note : notes) text += note + "\n";
    return ::pwrite(descriptor, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
           ::ftruncate(descriptor, static_cast<off_t>(text.size())) == 0;
}

// The lock file cannot be used: the system refused it with `error`, or something other than a
// lock file stands at its name.
FileLockAttempt Unusable(int error, LockNameOccupant occupant = LockNameOccupant::Nothing) {
    return {nullptr, 0, error, occupant};
}

// What stands at the name when opening it failed with `error`: a folder and a symbolic link are
// refused by the opening itself.
LockNameOccupant RefusedOccupant(const std::filesystem::path& file, int error) {
    struct stat named {};
    if ((error != EISDIR && error != ELOOP) || ::lstat(file.c_str(), &named) != 0) return LockNameOccupant::Nothing;
    if (S_ISDIR(named.st_mode)) return LockNameOccupant::Folder;
    return S_ISLNK(named.st_mode) ? LockNameOccupant::SymbolicLink : LockNameOccupant::Nothing;
}

// What the open file is, when it is not one the lock may use: a regular file that has no other
// name, whose text the lock may replace.
LockNameOccupant OpenedOccupant(int descriptor) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) return LockNameOccupant::Device;
    return opened.st_nlink > 1 ? LockNameOccupant::FileWithFurtherNames : LockNameOccupant::Nothing;
}

// Whether the file holds what a holder writes into it (see LockFileUse).
bool HoldsAHoldersText(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text, 0);
    if (read < 0 || read == static_cast<ssize_t>(sizeof text)) return false;
    const std::string_view held(text, static_cast<std::size_t>(read));
    return held.empty() ||
           (held.size() > 1 && held.find_first_not_of("0123456789") == held.size() - 1 && held.back() == '\n');
}

}  // namespace

FileLockAttempt TryLockFile(const std::filesystem::path& file, LockFileUse use) {
    const int make = use == LockFileUse::Hold ? O_CREAT : 0;
    while (true) {
        // Opening a device or FIFO neither waits nor makes it the program's terminal.
        const int descriptor =
            ::open(file.c_str(), O_RDWR | make | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (descriptor < 0) {
            const int error = errno;
            return Unusable(error, RefusedOccupant(file, error));
        }
        int locked = 0;
        do {
            locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            FileLockAttempt attempt =
                error == EWOULDBLOCK ? FileLockAttempt{nullptr, LockOwner(descriptor)} : Unusable(error);
            ::close(descriptor);
            return attempt;
        }
        // A holder that ended may have removed the file after it was opened here, and a lock on a
        // removed file keeps nobody out.
        if (!io::StillNamed(descriptor, file)) {
            ::close(descriptor);
            continue;
        }
        // Looked at last, just before the file is changed.
        if (const LockNameOccupant occupant = OpenedOccupant(descriptor); occupant != LockNameOccupant::Nothing) {
            ::close(descriptor);
            return Unusable(0, occupant);
        }
        if (use == LockFileUse::ClearLeftover) {
            if (HoldsAHoldersText(descriptor)) return {std::make_shared<FileLock>(descriptor, file)};
            ::close(descriptor);
            return Unusable(0, LockNameOccupant::FileWithOtherText);
        }
        auto lock = std::make_shared<FileLock>(descriptor, file);
        std::vector<std::string> leftNotes = NotedLines(descriptor);
        if (!WriteLockText(descriptor, leftNotes)) return Unusable(errno);
        FileLockAttempt taken{std::move(lock)};
        taken.LeftNotes = std::move(leftNotes);
        return taken;
    }
}

bool StillNamed(int descriptor, const std::filesystem::path& file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool FileLock::StillNamed() const { return io::StillNamed(descriptor_, file_); }

void FileLock::Note(const std::vector<std::string>& lines) { (void)WriteLockText(descriptor_, lines); }

// The file goes while it is still locked, so that no other holder takes it in between.
FileLock::~FileLock() {
    if (!leaveFile_ && StillNamed()) ::unlink(file_.c_str());
    ::close(descriptor_);
}

BilingualCause LockFileCause(const FileLockAttempt& attempt) {
    switch (attempt.Occupant) {
        case LockNameOccupant::FileWithFurtherNames:
            return {"it is a file that has further names (hard links).",
                    "az egy olyan fájl, amelynek további nevei (hard linkjei) is vannak."};
        case LockNameOccupant::Device:
            return {"it is a device, a FIFO or a socket, not a file.", "az egy eszköz, FIFO vagy socket, nem fájl."};
        case LockNameOccupant::FileWithOtherText:
            return {"it holds a text that the program does not write into a lock file.",
                    "olyan szöveg van benne, amilyet a program nem ír zárolófájlba."};
        default:
            return FileErrorCause(attempt.ErrorNumber);
    }
}

}  // namespace tesmora::io
