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

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failure(path.string());
    // Give the file the permissions a newly created one gets, not mkstemp's private 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    WriteResult result = written ? WriteResult{true, {}} : Failure(path.string());
    if (::close(fd) != 0 && result) result = Failure(path.string());
    if (result && ::rename(temporary.c_str(), path.c_str()) != 0) result = Failure(path.string());
    if (!result) ::unlink(temporary.c_str());
    return result;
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
