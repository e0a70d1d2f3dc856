#pragma once
// Reading and writing whole files. Every write goes to a temporary file in the target's folder
// and is renamed into place, so a failure leaves the old file as it was. The target is the file
// a symbolic link leads to; it keeps its mode, and a file the user may not write is refused with
// the system's reason rather than replaced. Only a regular file is ever replaced: a device, a
// FIFO, a socket or a folder in the target's place, or at the end of its link, is refused, and so
// is a link that the system follows to no file (a loop of links, or a chain longer than it
// follows). Temporary files that killed saves of the same target left behind are removed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/SystemCause.hpp"
#include "io/TextLines.hpp"

namespace tesmora::io {

// Whether a file is forced to disk before it takes its target's place. A file the user keeps
// (a data file, an export, a setting, the collected output) is: once its save has succeeded, it
// is whole on disk even if the machine stops the next moment. A work file that the program
// writes anew for every run (the run's report, the scripts and tables written for R) is only
// renamed into place: a reader still finds the old file or the whole new one, and what a machine
// that stops before the system has written it loses, the next run writes again. So is the data
// file an import saves at once: the file it was imported from stays on disk, and opening that
// again gives the same table.
enum class Durability { Kept, Scratch };

struct WriteResult {
    bool Ok = false;
    FileFailure Failure;  // why not, when not Ok
    explicit operator bool() const { return Ok; }
    // The file and why it was not written, in the language: the cause, then the system's words.
    std::string Error(bool english) const { return Failure.Text(english); }
};

// Whether a file of the name is a temporary file in which a write of the file named `target`, in
// the same folder, puts its bytes before the file takes its place.
bool IsTemporaryFileOf(std::string_view name, std::string_view target);

// A file written piece by piece into a temporary file beside its target; Commit renames it
// into place. Until then the target is untouched, and a writer dropped uncommitted leaves nothing.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& path, Durability durability = Durability::Kept);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once any write has failed; later writes are then skipped.
    bool Write(std::string_view bytes);
    bool Ok() const { return state_.Ok; }
    // For a library that writes the file by name: it writes here before Commit.
    const std::string& TemporaryPath() const { return temporary_; }
    // Marks the file failed for the reason given; Commit then leaves the target alone.
    void Fail(BilingualCause reason);
    // Forces a kept file's bytes to disk, which may take long (a slow stick, a network folder);
    // Commit does it when it has not been done since the last write. A caller that must look at
    // something right before the file takes its target's place flushes first.
    bool Flush();
    WriteResult Commit();

private:
    // A kept file's bytes are handed to the disk as they come, a piece of this size at a time,
    // so that the disk writes while the rest is made and Commit's wait is shorter.
    static constexpr std::size_t kWritebackPiece = std::size_t{8} << 20;

    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
    Durability durability_;
    WriteResult state_;
    std::size_t written_ = 0;      // bytes written so far
    std::size_t writtenBack_ = 0;  // bytes before this one already handed to the disk
    bool flushed_ = false;         // on disk since the last write
};

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                Durability durability = Durability::Kept);
// Writes text lines in the program's file encoding (Windows-1250, CR LF).
WriteResult WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The same, unless the lines would not read back as they are: then in UTF-8 after a byte-order
// mark (EncodeFileLinesExactly).
WriteResult WriteTextFileExactly(const std::filesystem::path& path, const std::vector<std::string>& lines);

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Reads a text file into UTF-8 lines, whatever its encoding and line ends: valid UTF-8 (after a
// byte-order mark) as it stands, UTF-16 decoded, any other text as Windows-1250.
std::optional<TextLines> ReadTextLines(const std::filesystem::path& path);
// The same lines as strings of their own.
std::optional<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path);
// The first lines of a file, read from its first `maxBytes` bytes only, so that a file of any
// size costs no more: decoded as ReadTextLines decodes, without the line that those bytes cut.
// Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadFirstLines(const std::filesystem::path& path, std::size_t maxBytes);
// The last lines of a regular file, read from its last `maxBytes` bytes only, so that a file of
// any size costs no more: decoded as ReadTextLines decodes, the first one begun with "…" when
// those bytes start within it. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadLastLines(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace tesmora::io
