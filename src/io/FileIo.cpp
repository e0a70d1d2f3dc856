#include "io/FileIo.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "io/ByteSource.hpp"
#include "io/FileLock.hpp"
#include "io/TextCodec.hpp"

namespace tesmora::io {

namespace {

constexpr std::string_view kTemporaryInfix = ".saving-";
constexpr std::size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX
// The symbolic links the system follows on its own in one path.
constexpr int kLinksTheSystemFollows = 40;

WriteResult Failure(const std::filesystem::path& file, int error = errno) {
    return {false, SystemFailure(file, error)};
}

// A save the program refuses itself, in its own words, followed by the system's for the error
// number when there is one.
WriteResult Refused(const std::filesystem::path& file, int error, std::string_view english,
                    std::string_view hungarian) {
    return {false, {file, error, OwnCause(english, hungarian, error == 0 ? "" : std::strerror(error))}};
}

// Why a save does not replace a device, a FIFO, a socket or a folder that its name leads to.
WriteResult NotRegular(const std::filesystem::path& file) {
    return Refused(file, 0,
                   "it is not a regular file (it is a device, a FIFO, a socket or a folder), so it is not replaced.",
                   "nem közönséges fájl (hanem eszköz, FIFO, socket vagy mappa), ezért nem cserélhető le.");
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Where a symbolic link leads; nothing when the path is no link.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& link) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, error))) return std::nullopt;
    std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error) return std::nullopt;
    return target.is_absolute() ? target : link.parent_path() / target;
}

// The file a path names, after every symbolic link on the way: a save replaces that file and
// leaves the links as they are.
std::filesystem::path ResolveLinks(std::filesystem::path path) {
    for (int hops = 0; hops < kLinksTheSystemFollows; ++hops) {
        std::optional<std::filesystem::path> target = LinkTarget(path);
        if (!target) break;
        path = std::move(*target);
    }
    return path;
}

// Why the system follows the path's symbolic links to no file: a loop of links, a chain of more
// links than it follows, or too many links among the path's folders. Nothing when it follows
// them to a file, or to a name that is not there yet.
std::optional<WriteResult> UnfollowedLinks(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 || errno != ELOOP) return std::nullopt;
    std::set<std::filesystem::path> seen;
    std::error_code error;
    std::optional<std::filesystem::path> at = std::filesystem::absolute(path, error);
    for (int links = 0; at && !error; ++links) {
        if (!seen.insert(at->lexically_normal()).second) {
            return Refused(path, ELOOP,
                           "it is a symbolic link in a loop of links, which leads to no file, so it is not replaced.",
                           "linkek körébe tartozó szimbolikus link, amely nem vezet fájlhoz, ezért nem cserélhető le.");
        }
        if (links > kLinksTheSystemFollows) {
            const std::string most = std::to_string(kLinksTheSystemFollows);
            return Refused(
                path, ELOOP,
                "it is the first of a chain of more symbolic links than the system follows (" + most +
                    "), so it is not replaced.",
                "szimbolikus linkekből álló lánc első tagja, és a lánc hosszabb annál, amennyit a rendszer követ (" +
                    most + " link), ezért nem cserélhető le.");
        }
        at = LinkTarget(*at);
    }
    return Failure(path, ELOOP);
}

// Why the user may not replace an existing file, or 0. The superuser may write any file, but
// one without any write permission is refused to everyone, as the read-only file it is.
int WriteDenied(const std::filesystem::path& path, const struct stat& status) {
    if (::access(path.c_str(), W_OK) != 0) return errno;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

// The beginning of the names of the target's temporary files, which end in mkstemp's letters.
std::string TemporaryPrefix(std::string_view target) {
    return "." + std::string(target) + std::string(kTemporaryInfix);
}

// A save killed midway leaves its temporary file behind. Every writer holds a lock on its own
// until it ends, so one that can be locked belongs to no running save.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& target) {
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!IsTemporaryFileOf(entry.path().filename().native(), target)) continue;
        int fd = ::open(entry.path().c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry.path().c_str());
        }
        ::close(fd);
    }
}

}  // namespace

bool IsTemporaryFileOf(std::string_view name, std::string_view target) {
    const std::string prefix = TemporaryPrefix(target);
    return name.starts_with(prefix) && name.size() == prefix.size() + kTemporaryRandomLength;
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, Durability durability)
    : path_(ResolveLinks(path)), durability_(durability) {
    if (std::optional<WriteResult> unfollowed = UnfollowedLinks(path)) {
        state_ = std::move(*unfollowed);
        return;
    }
    struct stat target {};
    const bool exists = ::stat(path_.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        state_ = NotRegular(path_);
        return;
    }
    if (exists) {
        if (int denied = WriteDenied(path_, target); denied != 0) {
            state_ = Failure(path_, denied);
            return;
        }
    }
    std::filesystem::path folder = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
    const std::string prefix = TemporaryPrefix(path_.filename().native());
    RemoveStaleTemporaries(folder, path_.filename().native());
    // Another save of the same target may take the new temporary file for a killed save's before
    // it is locked here, and remove it: then another is made.
    do {
        if (fd_ >= 0) ::close(fd_);
        temporary_ = (folder / (prefix + std::string(kTemporaryRandomLength, 'X'))).string();
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            state_ = Failure(path_);
            return;
        }
    } while (!StillNamed(fd_, temporary_));
    // The file keeps the mode of the one it replaces; a new one gets what a newly created file
    // gets, not mkstemp's private 0600.
    mode_t mode = target.st_mode & 07777;
    if (!exists) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    state_ = ::fchmod(fd_, mode) == 0 ? WriteResult{true, {}} : Failure(path_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    flushed_ = false;
    if (state_ && !WriteAll(fd_, bytes)) state_ = Failure(path_);
    written_ += bytes.size();
    if (state_ && durability_ == Durability::Kept && written_ - writtenBack_ >= kWritebackPiece) {
        // Only a start of the writing: what fails shows at Commit's fsync.
        ::sync_file_range(fd_, static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_),
                          SYNC_FILE_RANGE_WRITE);
        writtenBack_ = written_;
    }
    return state_.Ok;
}

void AtomicFileWriter::Fail(BilingualCause reason) {
    if (state_) state_ = {false, {path_, 0, std::move(reason)}};
}

bool AtomicFileWriter::Flush() {
    if (fd_ >= 0 && state_ && durability_ == Durability::Kept && !flushed_) {
        if (::fsync(fd_) != 0) state_ = Failure(path_);
        flushed_ = true;
    }
    return state_.Ok;
}

WriteResult AtomicFileWriter::Commit() {
    if (fd_ < 0) return state_;
    Flush();
    // The file is renamed while it is still locked, so that no other save takes it for a killed
    // save's in between.
    if (state_ && ::rename(temporary_.c_str(), path_.c_str()) != 0) state_ = Failure(path_);
    if (!state_) ::unlink(temporary_.c_str());
    if (::close(fd_) != 0 && state_) state_ = Failure(path_);
    fd_ = -1;
    return state_;
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path, durability);
    writer.Write(bytes);
    return writer.Commit();
}

WriteResult WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeFileLines(lines));
}

WriteResult WriteTextFileExactly(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeFileLinesExactly(lines));
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat status {};
    // The size is only a first guess: the file may grow or shrink while it is read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    while (true) {
        if (size == bytes.size()) bytes.resize(std::max<std::size_t>(2 * bytes.size(), 1 << 16));
        const ssize_t read = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            ::close(fd);
            if (read < 0) return std::nullopt;
            bytes.resize(size);
            return bytes;
        }
        size += static_cast<std::size_t>(read);
    }
}

namespace {

// The lines of a whole file's bytes, whatever their encoding.
TextLines DecodedLines(std::string_view bytes) {
    if (std::optional<std::string_view> text = Utf8FileText(bytes)) return TextLines::Split(*text);
    return TextLines::Split(DecodeFileText(bytes));
}

}  // namespace

std::optional<TextLines> ReadTextLines(const std::filesystem::path& path) {
    const ByteSource source(path);
    if (!source.Opened()) return std::nullopt;
    std::string head;
    const bool utf16 = IsUtf16Text(source.Read(0, 4, head));
    const std::optional<std::uint64_t> size = source.Size();
    // A UTF-16 text is decoded whole, and a file that is not a regular one is read as its bytes
    // come; a regular file is read in pieces of whole lines on the worker threads, so that
    // neither the file is held beside its lines nor a long text's lines are found on one thread.
    if (utf16 || !size) {
        std::optional<std::string> bytes = ReadFileBytes(path);
        if (!bytes) return std::nullopt;
        return DecodedLines(*bytes);
    }
    constexpr std::size_t kPieceSize = std::size_t{4} << 20;
    return TextLines::Read(source, head.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, *size, kPieceSize);
}

std::optional<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path) {
    std::optional<TextLines> lines = ReadTextLines(path);
    if (!lines) return std::nullopt;
    return lines->Strings();
}

std::optional<std::vector<std::string>> ReadFirstLines(const std::filesystem::path& path, std::size_t maxBytes) {
    const ByteSource source(path);
    if (!source.Opened()) return std::nullopt;
    // One byte more tells whether the file goes on past them.
    std::string buffer;
    std::string_view bytes = source.Read(0, maxBytes + 1, buffer);
    if (source.Failed()) return std::nullopt;
    if (bytes.size() > maxBytes) {
        // The line the limit cuts is left out whole.
        const std::size_t lastEnd = bytes.substr(0, maxBytes).find_last_of("\r\n");
        bytes = lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
    }
    return DecodedLines(bytes).Strings();
}

std::optional<std::vector<std::string>> ReadLastLines(const std::filesystem::path& path, std::size_t maxBytes) {
    const ByteSource source(path);
    const std::optional<std::uint64_t> size = source.Size();
    if (!source.Opened() || !size) return std::nullopt;
    // The byte before the last ones tells whether they start a line.
    const std::uint64_t start = *size > maxBytes ? *size - maxBytes - 1 : 0;
    std::string buffer;
    std::string_view bytes = source.Read(start, static_cast<std::size_t>(*size - start), buffer);
    if (source.Failed()) return std::nullopt;
    bool cut = false;
    if (start > 0 && !bytes.empty()) {
        const char before = bytes.front();
        bytes.remove_prefix(1);
        cut = before != '\n' && before != '\r';
        if (before == '\r' && bytes.starts_with('\n')) bytes.remove_prefix(1);  // the end of a CR LF
    }
    // A character the cut parts begins with bytes that continue it: they go.
    if (cut) {
        while (!bytes.empty() && (static_cast<unsigned char>(bytes.front()) & 0xC0) == 0x80) bytes.remove_prefix(1);
    }
    std::vector<std::string> lines = SplitLines(DecodeFileText(bytes));
    if (cut && !lines.empty()) {
        // Nothing of the cut line but its end: the lines begin after it.
        if (lines.front().empty()) lines.erase(lines.begin());
        else lines.front().insert(0, "\u2026");
    }
    return lines;
}

}  // namespace tesmora::io
