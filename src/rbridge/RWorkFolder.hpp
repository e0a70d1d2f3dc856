#pragma once
// The R work folder, where the R runs exchange their scripts, data and results. It is private to
// the user: made with mode 0700, and refused when it is a symbolic link, belongs to another user
// or others may write into it, since R reads and the program deletes what lies there.

#include <filesystem>
#include <string>

namespace tesmora::rbridge {

struct PrivateFolder {
    std::filesystem::path RealPath;  // empty when refused
    std::string EnglishProblem;
    std::string HungarianProblem;
    bool Ok() const { return !RealPath.empty(); }
};

// Makes the folder (mode 0700) when it is missing, then checks it as above.
PrivateFolder OpenPrivateFolder(const std::filesystem::path& folder);

}  // namespace tesmora::rbridge
