#include "io/ByteSource.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "io/TextScan.hpp"

namespace tesmora::io {

ByteSource::ByteSource(const std::filesystem::path& path)
    : inMemory_(false), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status {};
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        fileSize_ = static_cast<std::uint64_t>(status.st_size);
    }
}

ByteSource::~ByteSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::string_view ByteSource::Read(std::uint64_t offset, std::size_t size, std::string& buffer) const {
    if (inMemory_) {
        if (offset >= bytes_.size()) return {};
        return bytes_.substr(static_cast<std::size_t>(offset), size);
    }
    if (fileSize_) size = static_cast<std::size_t>(std::min<std::uint64_t>(size, *fileSize_ - std::min(offset, *fileSize_)));
    buffer.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t read = ::pread(fd_, buffer.data() + done, size - done, static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) failed_.store(true, std::memory_order_relaxed);
        if (read <= 0) break;
        done += static_cast<std::size_t>(read);
    }
    if (Failed()) done = 0;
    return std::string_view(buffer).substr(0, done);
}

bool ForEachLinePiece(const ByteSource& source, std::uint64_t start, const std::function<bool(std::string_view)>& piece) {
    constexpr std::size_t kPieceSize = std::size_t{4} << 20;
    std::string buffer;
    std::uint64_t at = start;
    std::size_t readSize = kPieceSize;
    while (true) {
        const std::string_view window = source.Read(at, readSize, buffer);
        if (source.Failed()) return false;
        const bool final = window.size() < readSize;
        // The last line end, but not a CR that may be followed by its LF beyond the window.
        std::size_t complete = window.size();
        if (!final) {
            std::size_t end = window.find_last_of("\r\n", window.size() - 2);
            if (window.back() == '\n') end = window.size() - 1;
            if (end == std::string_view::npos) {
                readSize *= 2;
                continue;
            }
            complete = end + 1;
        }
        if (!piece(window.substr(0, complete)) || final) return true;
        at += complete;
        readSize = kPieceSize;
    }
}

}  // namespace tesmora::io
