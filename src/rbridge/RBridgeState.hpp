#pragma once
// Program-wide state of the R bridge. Owned by the Program; RWorkFolder and RProgPath are kept
// with the frame's folders and settings.

#include <memory>
#include <string>

#include "rbridge/RProcess.hpp"

namespace tesmora::rbridge {

// The RRunMode of a probe run, whose log stays out of the run report.
inline constexpr int kProbeRunMode = 99;

struct RBridgeState {
    int RRunMode = 0;
    // Rreport.txt in the R work folder by its real path, as the report lines name it.
    std::string RReportPath;
    // Cleared by RunRScript; a module sets it to 1 when a section of R's output is missing.
    int RResult = 0;
    std::shared_ptr<RProcess> Process = std::make_shared<HostRProcess>();
};

}  // namespace tesmora::rbridge
