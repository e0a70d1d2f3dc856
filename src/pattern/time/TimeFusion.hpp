#pragma once
// Time fusion, the inverse of the time separation: a table in which every individual fills T
// consecutive rows, one per time point, becomes a new data file with one case per individual
// holding each measure at each time point side by side. The table itself does not change.

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

inline constexpr int TimeFusionCode = 61;

// The run of analysis code 61.
void RunTimeFusion(run::Program& program);

}  // namespace tesmora::pattern
