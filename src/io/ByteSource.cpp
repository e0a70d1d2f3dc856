/*
 * Reads a file with positioned reads on one descriptor, or reads a string view held in memory, so
 * several threads can read at different offsets without sharing a file position. File reads are
 * clamped to the size seen at open. They loop over short and interrupted reads, and record a
 * failure in an atomic flag. LinePieces calls Read just past each nominal cut to find a line end,
 * doubling its window until it finds one or the range ends.
 */
#include "io/ByteSource.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tesmora::io {

ByteSource::ByteSource(const std::filesystem::path& path)
    : inMemory_(false), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status {};
    // Only a regular file's size is kept; after a failed fstat or for a pipe, reads are not
    // clamped.
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        fileSize_ = static_cast<std::uint64_t>(status.st_size);
    }
}

ByteSource::~ByteSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::string_view ByteSource::Read(std::uint64_t offset, std::size_t size, std::string& buffer) const {
    if (inMemory_) return InMemory(offset, size);
    buffer.resize(Available(offset, size));
    return std::string_view(buffer).substr(0, ReadInto(offset, buffer.size(), buffer.data()));
}

std::size_t ByteSource::ReadInto(std::uint64_t offset, std::size_t size, char* destination) const {
    if (inMemory_) {
        const std::string_view bytes = InMemory(offset, size);
        std::copy(bytes.begin(), bytes.end(), destination);
        return bytes.size();
    }
    size = Available(offset, size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t read = ::pread(fd_, destination + done, size - done, static_cast<off_t>(offset + done));
        // An interrupted read retries the same range.
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) failed_.store(true, std::memory_order_relaxed);
        // Zero means end of file, so the loop keeps what it has read.
        if (read <= 0) break;
        done += static_cast<std::size_t>(read);
    }
    // After a failure on any thread, nothing counts as read.
    return Failed() ? 0 : done;
}

std::string_view ByteSource::InMemory(std::uint64_t offset, std::size_t size) const {
    if (offset >= bytes_.size()) return {};
    return bytes_.substr(static_cast<std::size_t>(offset), size);
}

std::size_t ByteSource::Available(std::uint64_t offset, std::size_t size) const {
    if (!fileSize_) return size;
    // Offset 100 in a 60-byte file gives 0; offset 50 with size 20 gives 10.
    return static_cast<std::size_t>(std::min<std::uint64_t>(size, *fileSize_ - std::min(offset, *fileSize_)));
}

std::optional<std::uint64_t> ByteSource::Size() const {
    if (inMemory_) return bytes_.size();
    return fileSize_;
}

std::vector<BytePiece> LinePieces(const ByteSource& source, std::uint64_t start, std::uint64_t end, std::size_t pieceSize) {
    constexpr std::size_t kLookAhead = std::size_t{64} << 10;
    std::vector<BytePiece> pieces;
    std::string buffer;
    std::uint64_t at = start;
    while (at < end) {
        std::uint64_t cut = end;
        // The piece ends after the first line end from its nominal size on; a CR that ends what
        // was read is looked at again with the byte after it.
        for (std::size_t readSize = kLookAhead; at + pieceSize < end; readSize *= 2) {
            const std::uint64_t from = at + pieceSize;
            const std::string_view window = source.Read(from, readSize, buffer);
            // A window shorter than readSize means the source ended first.
            const bool toEnd = from + window.size() >= end || window.size() < readSize;
            const std::size_t found = window.find_first_of("\r\n");
            // With no line end, or with a CR as the window's last byte, the window doubles (64
            // KiB, then 128 KiB) and is read again from the same offset, unless the range has
            // ended; then the cut falls after that CR, or at end.
            if (found == std::string_view::npos || (window[found] == '\r' && found + 1 == window.size())) {
                if (!toEnd) continue;
                if (found != std::string_view::npos) cut = from + found + 1;
                break;
            }
            const bool crLf = window[found] == '\r' && window[found + 1] == '\n';
            // min keeps at end a cut found in bytes beyond the range.
            cut = std::min(end, from + found + (crLf ? 2 : 1));
            break;
        }
        pieces.push_back({at, static_cast<std::size_t>(cut - at)});
        at = cut;
    }
    return pieces;
}

}  // namespace tesmora::io
