/*
 * Compares the levels of one factor after a significant effect. LevelComparisonOf gathers each
 * coded level's label, case count, sum of cell means and mean cell variance. WriteLevelComparisons
 * acts only when the effect is significant, at least three levels have more than one case, and the
 * error mean square is not negligible. It then writes Tukey-Kramer and Games-Howell pairwise tests
 * below 15 such levels. It always writes the Scheffé-type comparison of each level with the rest.
 */
#include "comparisons/TwoWayPairwise.hpp"

#include <algorithm>
#include <cmath>

#include "comparisons/PostHoc.hpp"
#include "comparisons/TwoWayTables.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "stats/TukeyKramer.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// The q written when the error variance is negligible beside the means.
constexpr double kVanishedQ = 99.0;
constexpr int kLeastLevels = 3;
// From this many levels on only the Scheffé-type comparisons are written.
constexpr int kMostLevelsPairwise = 15;
constexpr std::size_t kTukeyPerLine = 5;
constexpr std::size_t kGamesHowellPerLine = 4;

// A level takes part when it holds more than one case.
bool TakesPart(const LevelComparison& levels, std::size_t g) { return levels.Sizes[g] > 1; }

// Whether a variance is rounding noise beside the levels' largest squared mean.
bool VarianceVanishes(const LevelComparison& levels, double variance) {
    // A level mean is its sum over CellsPerLevel. Sums 12 and -30 over 3 cells give means 4 and
    // -10, so the variance is weighed against 100.
    double largest = 0.0;
    for (const double sum : levels.Sums) largest = std::max(largest, std::fabs(sum / levels.CellsPerLevel));
    return stats::NegligibleSquareAgainst(variance, largest * largest);
}

// The cells, perLine to a line.
void WriteEntries(const std::vector<std::string>& entries, std::size_t perLine, run::FilteredReport& out) {
    // Seven entries at five per line make one line of 5 and one of 2; a partial last line is still
    // ended.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        out.Write(entries[e]);
        if ((e + 1) % perLine == 0 || e + 1 == entries.size()) out.EndLine();
    }
}

// "means" or "trimmed means"; Hungarian "szintátlagok" or "trimmelt szintátlagok".
std::string EnglishMeans(const LevelComparison& levels) {
    return levels.Kind == LevelKind::TrimmedMeans ? "trimmed means" : "means";
}
std::string HungarianMeans(const LevelComparison& levels) {
    return levels.Kind == LevelKind::TrimmedMeans ? "trimmelt szintátlagok" : "szintátlagok";
}

}  // namespace

// Counts the levels of more than one case, the same rule TakesPart applies.
int LevelComparison::TakingPart() const {
    return static_cast<int>(std::count_if(Sizes.begin(), Sizes.end(), [](int n) { return n > 1; }));
}

LevelComparison LevelComparisonOf(const TwoWayNames& names, Factor factor, const TwoWayCounts& counts,
                                  const TwoWayCellStatistics& cells, const FactorLevels& levels, LevelKind kind,
                                  std::span<const int> cut) {
    const bool rows = factor == Factor::A;
    const TwoWayFactors& factors = names.Factors;
    const std::vector<int>& analysed = rows ? cells.Rows : cells.Columns;
    const table::CodingSlot& coding = rows ? *factors.RowCoding : *factors.ColumnCoding;
    LevelComparison c;
    c.Name = rows ? names.A() : names.B();
    c.Kind = kind;
    c.CellsPerLevel = rows ? cells.AnalysedColumns() : cells.AnalysedRows();
    const int k = rows ? factors.Rows() : factors.Columns();
    // Labels and sizes cover every coded group, with sizes taken from the counts' margins, whether
    // or not the group is analysed.
    for (int g = 1; g <= k; ++g) {
        c.Labels.push_back(table::Utf8Prefix(coding.GroupName(g), table::LongLabelWidth));
        c.Sizes.push_back(rows ? counts.RowTotal(g) : counts.ColumnTotal(g));
    }
    c.Sums.assign(static_cast<std::size_t>(k), 0.0);
    c.MeanCellVariances.assign(static_cast<std::size_t>(k), 0.0);
    // Position l in the analysed list maps back to coded group analysed[l]; groups that are not
    // analysed keep sum and variance 0.
    for (std::size_t l = 0; l < analysed.size(); ++l) {
        const auto g = static_cast<std::size_t>(analysed[l] - 1);
        c.Sums[g] = static_cast<double>(levels.Sums[l]);
        c.MeanCellVariances[g] = static_cast<double>(levels.MeanCellVariances[l]);
    }
    // cut holds a trimmed count per analysed cell, in cells.Cells order. Each cell takes 2 * cut
    // from its level's size, so a row whose two cells cut 1 and 2 loses 6 cases.
    for (std::size_t cell = 0; cell < cut.size(); ++cell) {
        const std::size_t r = cell / cells.Columns.size(), col = cell % cells.Columns.size();
        c.Sizes[static_cast<std::size_t>((rows ? cells.Rows[r] : cells.Columns[col]) - 1)] -= 2 * cut[cell];
    }
    return c;
}

void WriteTukeyKramerPairwise(const run::Program& program, const stats::CriticalTables& tables,
                              const LevelComparison& levels, int df, double ms, run::FilteredReport& out) {
    const int taking = levels.TakingPart();
    if (taking < kLeastLevels) return;
    const char sep = program.Frame.DecimalSep;
    const int k = static_cast<int>(levels.Sizes.size());
    const double q = levels.CellsPerLevel;
    const std::string counts = std::to_string(taking) + program.Text(", df = ", ", f = ") + std::to_string(df);
    out.Line();
    out.Line(program.Text("Tukey-Kramer pairwise comparison of " + EnglishMeans(levels) + " (k = " + counts +
                              ") for factor: " + levels.Name,
                          levels.Name + ": " + HungarianMeans(levels) +
                              " Tukey-Kramer-féle páronkénti összehasonlítása (k = " + counts + "):"));
    std::vector<std::string> tukey, gamesHowell;
    // Games-Howell uses each level's own variance; a negligible one is replaced by the error mean
    // square.
    std::vector<double> u = levels.MeanCellVariances;
    for (double& variance : u) {
        if (VarianceVanishes(levels, variance)) variance = ms;
    }
    for (std::size_t g = 0; g < levels.Sizes.size(); ++g) {
        if (!TakesPart(levels, g)) continue;
        for (std::size_t h = g + 1; h < levels.Sizes.size(); ++h) {
            if (!TakesPart(levels, h)) continue;
            const double ng = levels.Sizes[g], nh = levels.Sizes[h];
            const double difference = std::fabs(levels.Sums[g] - levels.Sums[h]);
            const std::string label = PairLabel(static_cast<int>(g + 1), static_cast<int>(h + 1), k);

            // Differences are of sums, so dividing by q = CellsPerLevel turns them into mean
            // differences. Sums 30 and 18 over 3 cells differ by 4 in mean.
            const double e = ms * (1.0 / ng + 1.0 / nh);
            const double qTukey = VarianceVanishes(levels, ms) ? kVanishedQ : difference / (q * std::sqrt(e / 2.0));
            tukey.push_back(PairCell(label + "= " + stats::FixedText(qTukey, 2, sep), 13) +
                            stats::TukeySigMark(tables, taking, df, qTukey));

            const double eg = u[g] / ng + u[h] / nh;
            // Games-Howell takes the df from WelchDfVar when both variances are usable, and
            // otherwise the pooled ng + nh - 2.
            const double qGames = VarianceVanishes(levels, eg) ? kVanishedQ : difference / (q * std::sqrt(eg / 2.0));
            const bool bothVary = !VarianceVanishes(levels, u[g]) && !VarianceVanishes(levels, u[h]);
            const int dfPair = bothVary ? WelchDfVar(levels.Sizes[g], levels.Sizes[h], u[g], u[h])
                                                   : levels.Sizes[g] + levels.Sizes[h] - 2;
            gamesHowell.push_back(PairCell(label + "(" + std::to_string(taking) + "; " + std::to_string(dfPair) +
                                               ")= " + stats::FixedText(qGames, 2, sep),
                                           17) +
                                  stats::TukeySigMark(tables, taking, dfPair, qGames));
        }
    }
    WriteEntries(tukey, kTukeyPerLine, out);
    out.Line(
        program.Text("Games-Howell pairwise comparison of " + EnglishMeans(levels) + " for factor " + levels.Name,
                     levels.Name + ": " + HungarianMeans(levels) + " Games-Howell-féle páronkénti összehasonlítása"));
    out.Line(program.Text("(population variances may differ, df's are in parentheses):",
                          "(elméleti szórások különbözhetnek, zárójelben a szabadságfokok):"));
    WriteEntries(gamesHowell, kGamesHowellPerLine, out);
}

void WriteScheffeToRest(const run::Program& program, const LevelComparison& levels, int df, double ms,
                        run::FilteredReport& out) {
    const int taking = levels.TakingPart();
    if (taking < kLeastLevels) return;
    const char sep = program.Frame.DecimalSep;
    // k counts only the levels that take part; total sums their means.
    const double k = taking;
    double total = 0.0, reciprocals = 0.0;
    for (std::size_t g = 0; g < levels.Sizes.size(); ++g) {
        if (!TakesPart(levels, g)) continue;
        total += levels.Sums[g] / levels.CellsPerLevel;
        reciprocals += 1.0 / levels.Sizes[g];
    }
    const bool trimmed = levels.Kind == LevelKind::TrimmedMeans;
    out.Line();
    out.Line(program.Text(std::string(trimmed ? "Scheffé-type comparison of trimmed mean of each group to the rest"
                                              : "Scheffé-type comparison of each group mean to the rest") +
                              " for factor: " + levels.Name,
                          levels.Name + ": " +
                              (trimmed ? "trimmelt szintátlagok egyenkénti Scheffé-féle összehasonlítása a trimmelt "
                                         "összátlaggal"
                                       : "szintátlagok egyenkénti Scheffé-féle összehasonlítása az összátlaggal")));
    const std::string f = "F(" + std::to_string(taking - 1) + "; " + std::to_string(df) + ")";
    out.Line(program.Text("Index\tGroup name   \tEffect\t" + f + "\tp-value",
                          "Index\tCsoportnév   \tHatás\t" + f + "        \tp-érték"));
    for (std::size_t g = 0; g < levels.Sizes.size(); ++g) {
        if (!TakesPart(levels, g)) continue;
        const double mean = levels.Sums[g] / levels.CellsPerLevel;
        // d is k times the distance of the level's mean from the average of the means. Means 2, 4
        // and 9 give total 15, and for 9, d = 27 - 15 = 12 with effect 9 - 5 = 4.
        const double d = k * mean - total;
        // F = d² / ((k - 1) v), tested on k - 1 and df degrees of freedom.
        const double v = ms * ((k - 2.0) * k / levels.Sizes[g] + reciprocals);
        const double fValue = d * d / ((k - 1.0) * v);
        const double p = stats::FProb(fValue, k - 1.0, df);
        const std::string& label = levels.Labels[g];
        const auto length = static_cast<int>(table::Utf8Length(label));
        // Pads the label so the columns line up: 3 letters get 19 blanks, 6 get 10 and 10 get 4,
        // never fewer than 0.
        const int blanks = std::max(0, length < 5 ? 22 - length : length < 7 ? 16 - length : 14 - length);
        out.Write(std::to_string(g + 1));
        out.Cell(label + std::string(static_cast<std::size_t>(blanks), ' '));
        out.Cell(stats::FixedText(mean - total / k, 2, sep));
        out.Cell(stats::FixedText(fValue, 3, sep) + std::string(8, ' '));
        out.Cell(stats::FixedText(p, 4, sep) + stats::Kernel().SigMark);
        out.EndLine();
    }
}

void WriteLevelComparisons(const run::Program& program, const stats::CriticalTables& tables,
                           const LevelComparison& levels, bool significant, int df, double ms,
                           run::FilteredReport& out) {
    const int taking = levels.TakingPart();
    // Nothing is written for a non-significant effect, fewer than three levels taking part, or a
    // negligible error mean square.
    if (!significant || taking < kLeastLevels || VarianceVanishes(levels, ms)) return;
    // Pairwise tables are written only below 15 levels; the Scheffé-type comparison follows in
    // every case that gets here.
    if (taking < kMostLevelsPairwise) WriteTukeyKramerPairwise(program, tables, levels, df, ms, out);
    WriteScheffeToRest(program, levels, df, ms, out);
}

}  // namespace tesmora::comparisons
