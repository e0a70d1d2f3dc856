#pragma once
// The bytes of a file, or of a text already in memory, read piece by piece from any offset and
// by several threads at once, so that a large file is never held whole.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::io {

class ByteSource {
public:
    explicit ByteSource(std::string_view bytes) : bytes_(bytes) {}
    // Opens the file; Opened tells whether that worked, errno why not.
    explicit ByteSource(const std::filesystem::path& path);
    ~ByteSource();
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    bool Opened() const { return fd_ >= 0 || inMemory_; }
    // Up to `size` bytes from `offset`: a view of the text in memory, or of `buffer` filled from
    // the file. Fewer only at the end; none after a read error, which Failed then tells. The file
    // ends where it ended when it was opened, so a small file never takes a buffer of `size`.
    std::string_view Read(std::uint64_t offset, std::size_t size, std::string& buffer) const;
    bool Failed() const { return failed_.load(std::memory_order_relaxed); }

private:
    std::string_view bytes_;
    bool inMemory_ = true;
    int fd_ = -1;
    // The size of a regular file when it was opened; none for a pipe or a device.
    std::optional<std::uint64_t> fileSize_;
    mutable std::atomic<bool> failed_ = false;
};

// Calls piece(text) for the bytes from `start` to the end in pieces of a few MiB, each ending at
// a line end (CR LF, LF or a lone CR, never between CR and LF), the last at the end, until piece
// returns false. A line longer than a piece comes whole in a larger one. False when the source
// could not be read.
bool ForEachLinePiece(const ByteSource& source, std::uint64_t start, const std::function<bool(std::string_view)>& piece);

}  // namespace tesmora::io
