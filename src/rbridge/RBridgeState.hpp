#pragma once
// Program-wide state of the R bridge. Owned by the Program; RWorkFolder and RProgPath are kept
// with the frame's folders and settings.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/FileLock.hpp"
#include "rbridge/RProcess.hpp"

namespace tesmora::rbridge {

// The RRunMode of a probe run, whose log stays out of the run report.
inline constexpr int kProbeRunMode = 99;

// How long an R run may take before it is stopped.
inline constexpr std::chrono::minutes kRTimeLimit{60};
// How long the check of a program chosen as R may take.
inline constexpr std::chrono::minutes kRVersionTimeLimit{2};

struct RBridgeState {
    int RRunMode = 0;
    // Rreport.txt in the R work folder by its real path, as the report lines name it.
    std::string RReportPath;
    // Cleared by RunRScript; a module sets it to 1 when a section of R's output is missing.
    int RResult = 0;
    std::shared_ptr<RProcess> Process = std::make_shared<HostRProcess>();
    std::chrono::milliseconds RTimeLimit = kRTimeLimit;
    std::chrono::milliseconds RVersionTimeLimit = kRVersionTimeLimit;
    // Graphviz's dot, which draws the path diagrams; by its name, found on the PATH.
    std::filesystem::path DotProgram = "dot";
    // Set when the work folder was refused as the report of an R analysis opened: the analysis's
    // R runs do not start. Cleared when the run ends or the next R analysis's report opens.
    bool WorkFolderRefused = false;
    // Held while the program owns the R work folder for a run (see UseRWorkFolder).
    std::shared_ptr<io::FileLock> WorkFolderLock;
    // Set while R runs outside an analysis (ROutsideAnalysis), when no R dialog is open: the busy
    // line shows on the main window.
    bool OutsideAnalysis = false;

    // Written by the R analyses dialog's Run. By variable number (slot 0 unused): the absolute
    // block or factor index of each input variable, 0 for every other variable.
    std::vector<double> VarBlockIndex;
    // The conditional grouping variable's short name (8 characters at most, empty for none), and
    // the groups of its group definition: labels cut to 10 characters, codes or interval limits.
    std::string CondVarName;
    std::vector<std::string> CondGroupLabel;
    std::vector<double> CondGroupLow;
    std::vector<double> CondGroupHigh;
    // The separator character of variable names, set in the R analyses dialog.
    char NameSeparator = '_';
};

}  // namespace tesmora::rbridge
