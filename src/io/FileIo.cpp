#include "io/FileIo.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "io/TextCodec.hpp"

namespace tesmora::io {

namespace {

WriteResult Failure(const std::string& what) { return {false, what + ": " + std::strerror(errno)}; }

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

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path) : path_(path) {
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    temporary_ = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        state_ = Failure(path.string());
        return;
    }
    // Give the file the permissions a newly created one gets, not mkstemp's private 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    state_ = ::fchmod(fd_, 0666 & ~mask) == 0 ? WriteResult{true, {}} : Failure(path.string());
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (state_ && !WriteAll(fd_, bytes)) state_ = Failure(path_.string());
    return state_.Ok;
}

void AtomicFileWriter::Fail(const std::string& reason) {
    if (state_) state_ = {false, path_.string() + ": " + reason};
}

WriteResult AtomicFileWriter::Commit() {
    if (fd_ < 0) return state_;
    if (state_ && ::fsync(fd_) != 0) state_ = Failure(path_.string());
    if (::close(fd_) != 0 && state_) state_ = Failure(path_.string());
    fd_ = -1;
    if (state_ && ::rename(temporary_.c_str(), path_.c_str()) != 0) state_ = Failure(path_.string());
    if (!state_) ::unlink(temporary_.c_str());
    return state_;
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    return writer.Commit();
}

WriteResult WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, EncodeFileLines(lines));
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return SplitLines(DecodeFileText(*bytes));
}

}  // namespace tesmora::io
