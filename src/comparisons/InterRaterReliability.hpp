#pragma once
// The inter-rater reliability of quantitative rating scales (analysis code 26). The table is in
// long form, a row per rating: the case code variable says which case a row rates, every dependent
// variable is a rating scale analysed on its own, per conditional group, as an intraclass
// correlation.

#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// The least number of ratings a group and a scale need.
inline constexpr int LeastRatings = 8;

void RunInterRaterIcc(run::Program& program);

struct Rating;
// A case code rounded to a whole number, a half to the even neighbour.
double RoundedCode(double code);
// Drops from ratings in ascending order of their codes those of cases rated only once.
void DropSingleRatings(std::vector<Rating>& ratings);
// Why a scale is not analysed when fewer than LeastRatings of its ratings are of cases rated twice.
std::vector<std::string> TooFewRatedTwiceLines(const run::Program& program, int ratings);

}  // namespace tesmora::comparisons
