#pragma once
// The intraclass correlation of ratings: a one-way random-effects analysis of variance of the
// ratings grouped by the rated case, its F test, the ICC and the ICC adjusted for unequal numbers
// of ratings per case, and the report block that shows them.

#include <span>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// One rating: the rated case's code and the value given.
struct Rating {
    double Code = 0;
    double Value = 0;
};

struct IccResult {
    enum class Outcome { Computed, OneCase, ZeroVariance };
    Outcome Result = Outcome::Computed;
    int Cases = 0;    // T: different codes
    int Ratings = 0;  // M
    int DfBetween = 0;
    int DfWithin = 0;
    double MeanCaseSize = 0;  // n-bar, the mean number of ratings for unequal case sizes
    double Correction = 0;    // c of the adjusted ICC
    double Bms = 0;
    double Wms = 0;
    double F = 0;  // 999 when WMS is 0
    double P = 1;
    std::string Mark;  // of P
    double Icc = 0;
    double AdjustedIcc = 0;
};

// The statistics of ratings in ascending order of their codes.
IccResult ComputeIccStatistics(std::span<const Rating> ratings);

// The lines of the block of those statistics: the numbers of cases and of ratings, then the mean
// squares, the F test, the ICC and the adjusted ICC, or why they are not computed.
std::vector<std::string> IccBlockLines(const IccResult& icc, bool english, char decimalSep);

// Writes the block of ratings in ascending order of their codes, every code rated at least twice:
// the numbers of cases and of ratings, then the mean squares, the F test, the ICC and the adjusted
// ICC, or why they are not computed.
void ComputeIcc(run::Program& program, std::span<const Rating> ratings);

}  // namespace tesmora::comparisons
