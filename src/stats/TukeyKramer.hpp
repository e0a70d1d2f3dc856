#pragma once
// All pairwise comparisons of group means as studentized ranges q with marks from the studentized
// range table: Tukey–Kramer with the pooled within-groups variance, or Games–Howell with each
// group's own variance and Welch degrees of freedom per pair.

#include <string>
#include <vector>

#include "run/ReportWriter.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::stats {

enum class PairwiseMethod { TukeyKramer, GamesHowell };
enum class MeanKind { Means = 0, RankMeans = 1, AdjustedMeans = 2, TrimmedMeans = 3 };

struct GroupSummary {
    int Count = 0;
    double Mean = 0;
    double Sd = 0;
};

struct PairwiseRequest {
    PairwiseMethod Method = PairwiseMethod::TukeyKramer;
    int K = 0;      // number of means compared: printed and used for the marks
    int Df = 0;     // error degrees of freedom: printed and used for the Tukey–Kramer marks
    double S2 = 0;  // pooled within-groups variance (the within-groups mean square)
    std::vector<GroupSummary> Groups;
    MeanKind Kind = MeanKind::Means;
};

struct PairComparison {
    int First = 0;  // group numbers counted from 1
    int Second = 0;
    double Q = 0;  // 99 when the pair's variance vanishes
    int Df = 0;    // degrees of freedom of its mark
};

// Welch–Satterthwaite degrees of freedom of two groups, rounded with halves to even.
int WelchDf(int n1, int n2, double sd1, double sd2);
// Separates the two group numbers of a pair label once they can have two digits.
std::string PairSeparator(int g);
// "  ", "+ ", "* " or "**" for a studentized range q of k means with df degrees of freedom.
std::string TukeySigMark(const CriticalTables& tables, int k, int df, double q);

// Every pair of groups with at least two cases each, in the order (1,2), (1,3), ..., (2,3), ...
std::vector<PairComparison> StudentizedRangePairs(const PairwiseRequest& request);

// The comparisons as the lines of a report block, an empty line first and last; none when fewer
// than three groups have at least two cases.
std::vector<std::string> TukeyKramerLines(const CriticalTables& tables, const PairwiseRequest& request, bool uiEnglish);
// Writes them into a report, the first ending the line under way.
void TukeyKramerComparisons(run::ReportWriter& report, const CriticalTables& tables, const PairwiseRequest& request,
                            bool uiEnglish);

}  // namespace tesmora::stats
