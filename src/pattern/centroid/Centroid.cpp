#include "pattern/centroid/Centroid.hpp"

#include "frame/RunFrame.hpp"

namespace tesmora::pattern {

void RunCentroid(frame::Program& program) { frame::RunAnalysis(program, 58, {}); }

}  // namespace tesmora::pattern
