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
#include <vector>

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
    // The same bytes copied to `destination`, which has room for `size`; returns how many.
    std::size_t ReadInto(std::uint64_t offset, std::size_t size, char* destination) const;
    bool Failed() const { return failed_.load(std::memory_order_relaxed); }
    // The bytes there are: those of the text, or of a regular file when it was opened; nothing
    // for any other file.
    std::optional<std::uint64_t> Size() const;

private:
    // The bytes of a text in memory from `offset`, at most `size`.
    std::string_view InMemory(std::uint64_t offset, std::size_t size) const;
    // How many of `size` bytes from `offset` a file has, as far as its size is known.
    std::size_t Available(std::uint64_t offset, std::size_t size) const;

    std::string_view bytes_;
    bool inMemory_ = true;
    int fd_ = -1;
    // The size of a regular file when it was opened; none for a pipe or a device.
    std::optional<std::uint64_t> fileSize_;
    mutable std::atomic<bool> failed_ = false;
};

// A piece of a source's bytes.
struct BytePiece {
    std::uint64_t Offset = 0;
    std::size_t Size = 0;
};

// The bytes from `start` to `end` cut into pieces of about `pieceSize` bytes, each ending at a
// line end (CR LF, LF or a lone CR, never between CR and LF), the last at `end`, so that the
// pieces can be split into lines apart, on several threads. A line longer than a piece comes
// whole in a larger one. Only the bytes around the cuts are read.
std::vector<BytePiece> LinePieces(const ByteSource& source, std::uint64_t start, std::uint64_t end, std::size_t pieceSize);

}  // namespace tesmora::io
