#include "io/ScratchFolder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace tesmora::io {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, const std::string& prefix) {
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    std::string name = (parent / (prefix + "XXXXXX")).string();
    // mkdtemp makes the folder with mode 0700 under a name that did not exist.
    if (::mkdtemp(name.data()) != nullptr) {
        path_ = name;
    } else {
        errorNumber_ = errno;
        error_ = std::strerror(errorNumber_);
    }
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tesmora::io
