#pragma once
// Confirmatory factor analysis through R's lavaan (code 77): the user gives each selected item a
// factor index; per conditional group the module writes the items for R, settles the names of the
// factors, checks what R would refuse, fits the model (and writes its bifactor form) and reads the
// fit's figures back.

#include <filesystem>
#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// What the notices on a group's saved files depend on.
struct CfaFileNotices {
    std::string RobustName;  // of the estimator
    bool SecondOrder = false;
    bool BifactorRun = false;    // the bifactor script is run by the program
    bool ImprovedModel = false;  // a model improved by modification indices was fitted
};

// The notices on the path diagrams and bifactor scripts of group k saved in `folder`: a diagram
// only when its file is there. Once per group: `writtenInGroup` holds the group last told.
void WriteCfaFileNotices(run::Program& program, const std::filesystem::path& folder, const CfaFileNotices& notices,
                         int k, int& writtenInGroup);

// The whole analysis (code 77).
void RunCFA(run::Program& program);

}  // namespace tesmora::rbridge::factor
