#include "io/ByteSource.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tesmora::io {

ByteSource::ByteSource(const std::filesystem::path& path)
    : inMemory_(false), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

ByteSource::~ByteSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::string_view ByteSource::Read(std::uint64_t offset, std::size_t size, std::string& buffer) const {
    if (inMemory_) {
        if (offset >= bytes_.size()) return {};
        return bytes_.substr(static_cast<std::size_t>(offset), size);
    }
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

}  // namespace tesmora::io
