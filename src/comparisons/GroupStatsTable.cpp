/*
 * Writes the basic group statistics table of a one-way comparison and derives the figures that
 * later blocks use. GroupTableFiguresOf looks at the groups of at least two cases and works out
 * their total, the rank eta squared about the mean rank, the relative spread of their SDs and, for
 * exactly two such groups, the pooled SD and Cohen's d. WriteBasicGroupStats writes the full table
 * with the normality marks of skewness and kurtosis or, in rank mode, the stochastic dominance.
 * WriteGroupStatsNoVariance writes the reduced table with neither. Empty groups get no row, while
 * groups of one case are printed but not analysed.
 */
#include "comparisons/GroupStatsTable.hpp"

#include <cmath>

#include "run/FilteredReport.hpp"
#include "run/ReportTexts.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// A name or label and the blanks of its column, at least one.
std::string ColumnName(const std::string& name) {
    // When PadName adds no blank, one is appended so a label never runs into the next column.
    std::string padded = run::PadName(name);
    if (padded.size() == name.size()) padded += ' ';
    return padded;
}

int AnalysedGroups(const GroupTableInput& in) {
    int analysed = 0;
    for (const GroupStatistics& g : in.Statistics) analysed += g.Size >= 2 ? 1 : 0;
    return analysed;
}

// Whether the rows show the stochastic dominance in place of the extremes.
bool ShowsDominance(const GroupTableInput& in, bool reduced) {
    // Dominance replaces the extremes only in the full rank-mode table and only when the analysed
    // groups number other than two.
    return in.RankMode && !reduced && AnalysedGroups(in) != 2;
}

void WriteHeader(run::FilteredReport& out, const GroupTableInput& in, bool reduced) {
    const std::string g = ColumnName(in.GroupingName);
    const bool dominance = ShowsDominance(in, reduced);
    out.Line(in.English ? "Basic group statistics" : "Csoportonkénti alapstatisztikák");
    if (!in.RankMode) {
        out.Line(in.English ? "Index\t" + g + "\tSize\tMean\tSD\tMin.\tMax.\tSkewness  \tKurtosis"
                            : "Index\t" + g + "\tEsetek\tÁtlag\tSzórás\tMin.\tMax.\tFerdeség  \tCsúcsosság");
        return;
    }
    const std::string blanks(22, ' ');
    const std::string words = in.English ? "Rank\tRank" : "Rang-\tRang-";
    // English and reduced tables put the 22 blanks before the first two tabs, and the full
    // Hungarian table puts them after, so the two words of the first header line land over
    // different columns.
    const std::string first = in.English || reduced ? "\t" + blanks + "\t\t" + words : "\t\t" + blanks + "\t" + words;
    out.Line(first + (dominance ? (in.English ? "\tStochastic dominance" : "\tSztochasztikus dominancia") : ""));
    const std::string extremes =
        dominance ? (in.English ? "\tWeighted\tUnweighted" : "\tSúlyozott\tNem súlyozott") : "\tMin.\tMax.";
    out.Line(in.English ? "Index\t" + g + "\tSize\tmean\tSD" + extremes
                        : "Index\t" + g + "\tEsetek\tátlag\tszórás" + extremes);
}

// Index, label, size, mean and SD of a group with cases, then its extremes or, in rank mode with
// more than two analysed groups, its stochastic dominance.
void WriteRowStart(run::FilteredReport& out, const GroupTableInput& in, std::size_t j, bool dominance, int position) {
    const GroupStatistics& g = in.Statistics[j];
    out.Write(run::RightAligned(static_cast<long long>(j) + 1, 4));
    out.Cell(ColumnName(in.Labels[j]));
    out.Cell(std::to_string(g.Size));
    out.Cell(stats::ReportCellText(9, 8, g.Mean, in.English));
    out.Cell(stats::ReportCellText(8, 9, g.Sd, in.English));
    if (dominance) {
        // A group of one case has no place among the analysed groups and no dominance.
        const auto a = static_cast<std::size_t>(position);
        out.Cell(g.Size >= 2 && a < in.WeightedDominance.size() ? stats::FixedText(in.WeightedDominance[a], 3, '.')
                                                                : "");
        out.Cell(g.Size >= 2 && a < in.UnweightedDominance.size() ? stats::FixedText(in.UnweightedDominance[a], 3, '.')
                                                                  : "");
        return;
    }
    out.Cell(stats::ReportCellText(9, 0, g.Min, in.English));
    out.Cell(stats::ReportCellText(9, 0, g.Max, in.English));
}

// A shape figure and the mark of its z test, the mark filled with blanks to markWidth.
std::string ShapeWithMark(double x, double z, std::size_t markWidth) {
    // A figure that prints as zero also gets a zero z, so its mark is taken for a zero statistic
    // and stays consistent with the printed 0.000.
    if (std::fabs(x) < 0.00045) {
        x = 0.0;
        z = 0.0;
    }
    // The return value is discarded: the call only has to run on z before the kernel's SigMark is
    // read on the next line.
    stats::NormProb2(z);
    std::string mark = stats::Kernel().SigMark;
    // Skewness pads its mark to 6 characters to keep the kurtosis column aligned; kurtosis passes
    // 0 and gets no padding.
    if (mark.size() < markWidth) mark.append(markWidth - mark.size(), ' ');
    return run::CorrSignBlank(x) + ShapeText(x) + mark;
}

void WriteDroppedWarning(run::FilteredReport& out, const GroupTableInput& in) {
    if (!GroupTableFiguresOf(in).SmallGroupWarning) return;
    out.Line();
    if (in.English) {
        out.Line("Warning! Groups of size less than 2 have been dropped from further statistical analyses.");
        out.Line("Rows of missing indices reflect empty groups.");
    } else {
        out.Line("Figyelem! A 2-nél kevesebb érvényes esetet tartalmazó csoportokat kihagytuk a további elemzésekből.");
        out.Line("A kihagyott indexű sorok az üres csoportokat jelzik.");
    }
}

void WriteDominanceNote(run::FilteredReport& out, bool english) {
    static constexpr const char* kEnglish[] = {
        "Note:",
        "  For each group j stochastic dominance indicates the chance that a random ",
        "  observation from this group (Xj) will be greater than a random observation",
        "  from the whole sample (X) plus half the chance of the equality:",
        "  STDj = P(Xj > X) + 0.5P(Xj = X)",
        "  Stochastic homogeneity is defined by STD1 = STD2 = STD3 = ... = 0.50"};
    static constexpr const char* kHungarian[] = {
        "Megjegyzés:",
        "  Minden csoport esetében a sztochasztikus dominancia annak a valószínűségét jelzi,",
        "  hogy egy random megfigyelés ebből a csoportból (Xj) nagyobb lesz, mint egy random",
        "  megfigyelés az egész mintából (X), plusz az egyenlőség valószínűségének a fele:",
        "  SZTDj = P(Xj > X) + 0,5P(Xj = X)",
        "  A sztochasztikus homogenitás definíciója: SZTD1 = SZTD2 = SZTD3 = ... = 0,50"};
    for (const char* line : english ? kEnglish : kHungarian) out.Line(line);
}

}  // namespace

std::string ShapeText(double x) {
    if (std::fabs(x) < 0.00045) x = 0.0;
    return stats::FixedText(x, std::fabs(x) >= 1000 ? 2 : 3, '.');
}

GroupTableFigures GroupTableFiguresOf(const GroupTableInput& in) {
    // A group's SD is 0 only when its values do not spread beside their mean.
    GroupTableFigures f;
    std::vector<std::size_t> analysed;
    for (std::size_t j = 0; j < in.Statistics.size(); ++j) {
        const GroupStatistics& g = in.Statistics[j];
        // LabelList also takes groups of one case because they get a row, while any group under
        // two cases, empty ones included, raises the warning.
        if (g.Size > 0) f.LabelList += in.Labels[j];
        if (g.Size < 2) {
            f.SmallGroupWarning = true;
            continue;
        }
        analysed.push_back(j);
        f.TotalAnalysedCases += g.Size;
    }
    // c is the mean rank of the N analysed cases. Example: ranks 1,2 and 3,4 give c = 2.5, B = 2·1
    // + 2·1 = 4 and W = 1·0.5 + 1·0.5 = 1, so the rank eta squared is 0.8.
    const double c = (f.TotalAnalysedCases + 1) / 2.0;
    double between = 0.0, within = 0.0, sdSum = 0.0, sdSquares = 0.0;
    for (std::size_t j : analysed) {
        const GroupStatistics& g = in.Statistics[j];
        between += g.Size * (g.Mean - c) * (g.Mean - c);
        within += (g.Size - 1) * g.Variance;
        if (g.Sd > 0.0) {
            sdSum += g.Sd;
            sdSquares += g.Sd * g.Sd;
        }
    }
    f.BetweenSquares = between;
    f.WithinSquares = within;
    if (between + within > 0.0) f.RankEtaSquared = between / (between + within);
    const double k = static_cast<double>(analysed.size());
    // This is the population spread of the SDs over the k analysed groups, so SdVariation is that
    // spread divided by their mean SD. Example: SDs 1 and 3 give (10 − 16/2)/2 = 1 and a variation
    // of 2·1/4 = 0.5. With k = 0 the spread is NaN, fails the test and becomes 0.
    double spread = (sdSquares - sdSum * sdSum / k) / k;
    spread = spread > 0.0 ? std::sqrt(spread) : 0.0;
    if (sdSum > 0.0) f.SdVariation = k * spread / sdSum;
    if (analysed.size() == 2) {
        GroupTableFigures::TwoGroups pair{analysed[0], analysed[1]};
        const GroupStatistics& a = in.Statistics[pair.A];
        const GroupStatistics& b = in.Statistics[pair.B];
        pair.MeanDifference = static_cast<double>(a.PreciseMean - b.PreciseMean);
        if (a.Sd + b.Sd > 0.0) {
            // The pooled SD divides by n_A + n_B rather than n_A + n_B − 2. Example: sizes 3 and 5
            // with variances 2 and 4 give √(26/8) ≈ 1.803.
            pair.PooledSdN = std::sqrt((a.Size * a.Variance + b.Size * b.Variance) / (a.Size + b.Size));
            pair.CohenD = pair.MeanDifference / pair.PooledSdN;
        }
        f.Pair = pair;
    }
    return f;
}

GroupTableFigures WriteBasicGroupStats(run::FilteredReport& out, const GroupTableInput& in) {
    const GroupTableFigures figures = GroupTableFiguresOf(in);
    const bool dominance = ShowsDominance(in, false);
    WriteHeader(out, in, false);
    int position = 0;
    for (std::size_t j = 0; j < in.Statistics.size(); ++j) {
        const GroupStatistics& g = in.Statistics[j];
        if (g.Size == 0) continue;
        WriteRowStart(out, in, j, dominance, position);
        // Only groups of at least two cases advance position, which keeps it in step with the
        // order of the dominance values.
        if (g.Size >= 2) ++position;
        if (!in.RankMode) {
            const double n = g.Size;
            // The z tests use the large-sample standard errors √(6/n) and √(24/n); for n = 24
            // these are 0.5 and 1.
            out.Cell(ShapeWithMark(g.Skewness, g.Skewness / std::sqrt(6.0 / n), 6));
            // A kurtosis needs four cases: smaller groups show a dot, as the descriptives do.
            out.Cell(g.Kurtosis ? ShapeWithMark(*g.Kurtosis, *g.Kurtosis / std::sqrt(24.0 / n), 0) : " .");
        }
        out.EndLine();
    }
    out.Write(in.English ? "\tTOTAL:    " : "\tÖSSZESEN:");
    out.Cell(std::to_string(figures.TotalAnalysedCases));
    out.EndLine();
    // Every table except the English rank-mode one gets a blank line after the total.
    if (!in.English || !in.RankMode) out.Line();
    if (!in.RankMode) {
        out.Line(in.English ? "The significance of Skewness or Kurtosis is an evidence of nonnormality."
                            : "Ha a Ferdeség vagy a Csúcsosság szignifikáns, az a normalitás sérülését jelzi.");
    }
    WriteDroppedWarning(out, in);
    // The note explains the dominance column and is left out while the significance filter is on.
    if (dominance && !in.FilterOn) WriteDominanceNote(out, in.English);
    out.Line();
    return figures;
}

void WriteGroupStatsNoVariance(run::FilteredReport& out, const GroupTableInput& in) {
    WriteHeader(out, in, true);
    for (std::size_t j = 0; j < in.Statistics.size(); ++j) {
        const GroupStatistics& g = in.Statistics[j];
        if (g.Size == 0) continue;
        WriteRowStart(out, in, j, false, 0);
        if (!in.RankMode) {
            out.Cell(ShapeText(g.Skewness));
            // A missing kurtosis prints as 0.000 here, unlike the dot of the full table.
            out.Cell(ShapeText(g.Kurtosis.value_or(0.0)));
        }
        out.EndLine();
    }
    if (in.RDialogEntry) {
        const GroupTableFigures figures = GroupTableFiguresOf(in);
        out.Line("d1 = " + stats::FixedText(figures.BetweenSquares, 3, '.') +
                 "d2 = " + stats::FixedText(figures.WithinSquares, 3, '.'));
        out.Line("reta2 = " + stats::FixedText(figures.RankEtaSquared, 3, '.'));
    }
    WriteDroppedWarning(out, in);
}

}  // namespace tesmora::comparisons
