#pragma once
// Time separation: a table whose cases hold K measures at each of T time points side by side
// becomes a new data file with one case per case and time point (its case code, the time point
// and the K values), one file per conditional group. The table itself does not change.

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The run of analysis code 60.
void RunTimeSeparation(run::Program& program);

}  // namespace tesmora::pattern
