#include "support/TestSupport.hpp"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace tesmora::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path FixturePath(const std::string& name) { return std::filesystem::path(TESMORA_FIXTURES) / name; }

}  // namespace tesmora::test
