#pragma once
// Every analysis and transformation dialog refills its variable lists after the set of
// variables has changed.

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

void ResetAnalysisDialogs(frame::Program& program);

}  // namespace tesmora::table
