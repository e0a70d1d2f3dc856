#pragma once
// The inter-rater reliability of quantitative rating scales (analysis code 26). The table is in
// long form, a row per rating: the case code variable says which case a row rates, every dependent
// variable is a rating scale analysed on its own, per conditional group, as an intraclass
// correlation.

namespace tesmora::frame {
class Program;
}

namespace tesmora::comparisons {

// The least number of ratings a group and a scale need.
inline constexpr int LeastRatings = 8;

void RunInterRaterIcc(frame::Program& program);

}  // namespace tesmora::comparisons
