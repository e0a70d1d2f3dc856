/*
 * Writes the pairwise post-hoc blocks of a report and the helpers they share. The sort wrappers
 * pass a slice of keys to stats::detail::PartitionSort with a swap callback, so index arrays and
 * matrix columns move with their keys. WriteTukeyPairwise and WriteGamesHowellPairwise compute a q
 * for each pair and format it with PairLabel, Fixed2 and PairCell. They add a mark from
 * RangeTableStars and hand the cells to WriteCells, which ends a line after every seventh cell.
 * FTableStars also stores two critical values in the shared tables, and the means, variances and
 * sizes arrays are read from position 1.
 */
#include "comparisons/PostHoc.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/Sorting.hpp"
#include "stats/TukeyKramer.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// F values below this get no mark and no table look-up in FTableStars.
constexpr double kPostHocTiny = 1e-8;
// q of a pair whose standard error vanishes.
constexpr double kTukeyVanishedQ = 100;
// The Games-Howell counterpart of kTukeyVanishedQ, used when neither group of a pair has a spread
// that counts.
constexpr double kGamesHowellVanishedQ = 99;
// For example, ten cells give a line of seven and a line of three.
constexpr int kCellsPerLine = 7;

// Sorts keys[lo..hi]; exchange(a, b) swaps positions a and b of the keys and their companions.
template <typename Exchange>
void SortPositions(std::span<const double> keys, int lo, int hi, Exchange exchange) {
    // A range of one element or none needs no sorting.
    if (lo >= hi) return;
    const auto first = static_cast<std::size_t>(lo);
    // PartitionSort sees only the slice and counts from 0, so exchange shifts each position back
    // by `first`; with lo = 3, slice positions 0 and 2 become 3 and 5.
    stats::detail::PartitionSort(keys.subspan(first, static_cast<std::size_t>(hi - lo + 1)),
                                 [&](std::size_t a, std::size_t b) { exchange(first + a, first + b); });
}

// q with two decimals and the run's decimal separator.
std::string Fixed2(const run::Program& program, double q) {
    return stats::FixedText(q, 2, program.Frame.DecimalSep);
}

// Writes the cells, seven to a line, and ends the last line.
void WriteCells(run::ReportWriter& out, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        out.Write(cells[c]);
        // The final cell is left to the EndLine below, so fourteen cells give exactly two lines
        // and no empty third line.
        if ((c + 1) % kCellsPerLine == 0 && c + 1 < cells.size()) out.EndLine();
    }
    out.EndLine();
}

// The Hungarian wording of factor level means puts the factor name first and writes "f" where the
// English writes "df".
std::string TukeyHeading(const run::Program& program, int k, int df, MeanKind kind, std::string_view factorName) {
    const std::string counts = "(k = " + std::to_string(k) + ", df = " + std::to_string(df) + "):";
    switch (kind) {
        case MeanKind::Means:
            return program.Text("Tukey-type pairwise comparison of means " + counts,
                                "Átlagok Tukey-féle páronkénti összehasonlítása " + counts);
        case MeanKind::RankMeans:
            return program.Text("Tukey-type pairwise comparison of rank means " + counts,
                                "Rangátlagok Tukey-féle páronkénti összehasonlítása " + counts);
        case MeanKind::TrimmedMeans:
            return program.Text("Tukey-type pairwise comparison of trimmed means " + counts,
                                "Trimmelt átlagok Tukey-féle páronkénti összehasonlítása " + counts);
        case MeanKind::FactorLevelMeans:
            return program.Text("Tukey-type pairwise comparison of means for factor " + std::string(factorName) + " " +
                                    counts,
                                std::string(factorName) + ": szintátlagok Tukey-féle páronkénti összehasonlítása (k = " +
                                    std::to_string(k) + ", f = " + std::to_string(df) + "):");
    }
    // Reached only for a MeanKind value outside the four listed kinds.
    return {};
}

}  // namespace

std::string PairCell(const std::string& text, int width) {
    // Length and padding are counted in UTF-8 letters, not bytes, so accented labels line up. A
    // text already as wide as `width` gets no blanks.
    std::string cell = table::Utf8Prefix(text, 20);
    const auto letters = static_cast<int>(table::Utf8Length(cell));
    if (letters < width) cell.insert(0, static_cast<std::size_t>(width - letters), ' ');
    return cell;
}

std::string PairLabel(int i, int j, int k) {
    return " T" + std::to_string(i) + stats::PairSeparator(k) + std::to_string(j);
}

// Only the keys move; there is no companion to swap.
void SortReals(std::span<double> keys, int lo, int hi) {
    SortPositions(keys, lo, hi, [&](std::size_t a, std::size_t b) { std::swap(keys[a], keys[b]); });
}

// Each index entry is swapped together with its key, so it stays with that key after the sort.
void SortRealsWithIndex(std::span<double> keys, std::span<std::int32_t> index, int lo, int hi) {
    SortPositions(keys, lo, hi, [&](std::size_t a, std::size_t b) {
        std::swap(keys[a], keys[b]);
        std::swap(index[a], index[b]);
    });
}

void SortRealsWithBytes(std::span<double> keys, std::span<std::uint8_t> index, int lo, int hi) {
    SortPositions(keys, lo, hi, [&](std::size_t a, std::size_t b) {
        std::swap(keys[a], keys[b]);
        std::swap(index[a], index[b]);
    });
}

void SortRealsWithRecords(std::span<double> matrix, std::span<std::int32_t> index, int lo, int column, int stride,
                          int hi) {
    if (lo >= hi) return;
    // Rows are counted from 1: with stride 4 and column 2, row 3 is at 4 * 2 + 2 = 10.
    const auto at = [&](std::size_t p) { return static_cast<std::size_t>(stride) * (p - 1) + static_cast<std::size_t>(column); };
    // The column's elements as keys of their own, moved together with the matrix.
    std::vector<double> keys(static_cast<std::size_t>(hi) + 1);
    // The key vector has hi + 1 entries so that positions lo..hi address it directly; entries
    // below lo stay unused.
    for (auto p = static_cast<std::size_t>(lo); p <= static_cast<std::size_t>(hi); ++p) keys[p] = matrix[at(p)];
    SortPositions(keys, lo, hi, [&](std::size_t a, std::size_t b) {
        std::swap(keys[a], keys[b]);
        // The key copy and the matrix column are swapped together, so the keys always mirror the
        // column while PartitionSort compares them.
        std::swap(matrix[at(a)], matrix[at(b)]);
        std::swap(index[a], index[b]);
    });
}

std::string FTableStars(stats::CriticalTables& tables, int df1, int df2, double f) {
    // When this returns early, the table look-up is skipped and FCrit10 and FCrit05 keep their
    // earlier values.
    if (df2 < 3 || f < kPostHocTiny) return "  ";
    const stats::LevelValues crit = stats::FLookup(tables, df1, df2);
    tables.FCrit10 = crit[0];
    tables.FCrit05 = crit[1];
    // A value a rounding below the tabled critical value still counts.
    constexpr double tolerance = 0.004;
    std::string mark = "  ";
    // The checks run from the lowest level to the highest, and the last one passed wins. With
    // critical values 2.5, 3.2 and 5.0, an F of 3.198 clears 3.196 and gets "* ".
    if (f > crit[0] - tolerance) mark = "+ ";
    if (f > crit[1] - tolerance) mark = "* ";
    if (f > crit[2] - tolerance) mark = "**";
    return mark;
}

std::string RangeTableStars(const stats::CriticalTables& tables, int k, int df, double q) {
    // Written as !(q >= 2.0) so that a NaN q also gets no mark.
    if (!(q >= 2.0) || df < 3 || k < 2) return "  ";
    const stats::LevelValues crit = stats::StudentizedRangeCritical(tables, std::min(k, 20), df);
    // There is no tolerance here: a q equal to a critical value already earns that level's mark.
    if (q < crit[0]) return "  ";
    if (q >= crit[2]) return "**";
    if (q >= crit[1]) return "* ";
    return "+ ";
}

int WelchDfVar(int sizeA, int sizeB, double varA, double varB) {
    // Welch–Satterthwaite: with sizes 10 and 10 and variances 4 and 4, e = f = 0.4, and df = 0.64
    // / (0.016 + 0.016) ≈ 18 after rounding.
    const double e = varA / sizeA;
    const double f = varB / sizeB;
    const double df = (e + f) * (e + f) / (e * e / (sizeA - 1) + f * f / (sizeB - 1));
    return static_cast<int>(stats::RoundHalfEven(df));
}

void WriteTukeyPairwise(run::Program& program, const stats::CriticalTables& tables, int k, int df, int n,
                        double mse, std::span<const double> means, MeanKind kind, std::string_view factorName) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    // The empty line is written even when k < 3 leaves no block.
    if (k < 3) return;
    // A df of 35536 or more is both shown and looked up as 1000.
    const int shownDf = df >= 35536 ? 1000 : df;
    // The standard error of a mean of n cases.
    const double se = std::sqrt(mse / n);
    double magnitude = 0.0;
    for (int i = 1; i <= k; ++i) magnitude = std::max(magnitude, std::fabs(means[static_cast<std::size_t>(i)]));
    // When se is negligible against the largest absolute mean, every pair gets kTukeyVanishedQ
    // instead of a division by a near-zero se.
    const bool noError = stats::NegligibleAgainst(se, magnitude);
    out.Line(TukeyHeading(program, k, shownDf, kind, factorName));
    std::vector<std::string> cells;
    for (int i = 1; i < k; ++i) {
        for (int j = i + 1; j <= k; ++j) {
            // For example, means 5 and 3 with mse 8 and n = 2 give se = 2 and q = 1.00, which gets
            // the mark "  " because q < 2.
            const double q = noError ? kTukeyVanishedQ
                                         : std::fabs(means[static_cast<std::size_t>(i)] - means[static_cast<std::size_t>(j)]) / se;
            cells.push_back(PairCell(PairLabel(i, j, k) + "= " + Fixed2(program, q), 13) +
                            RangeTableStars(tables, k, shownDf, q));
        }
    }
    WriteCells(out, cells);
}

void WriteGamesHowellPairwise(run::Program& program, const stats::CriticalTables& tables, int k,
                              std::string_view factorName, double defaultVar, std::span<const double> means,
                              std::span<const double> variances, std::span<const std::int32_t> sizes, MeanKind kind) {
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // Levels with fewer than two cases are left out of every pair and of the count p.
    const auto usable = [&](int i) { return sizes[at(i)] > 1; };
    int p = 0;
    for (int i = 1; i <= k; ++i) p += usable(i) ? 1 : 0;
    // Fewer than three usable levels write nothing at all, not even the empty line.
    if (p <= 2) return;
    // A working copy, so the replacements below leave the caller's variances untouched.
    std::vector<double> v(variances.begin(), variances.end());
    const auto noSpread = [&](int i) {
        // A variance is judged against mean² + variance, the level's raw second moment.
        return stats::NegligibleSquareAgainst(v[at(i)], means[at(i)] * means[at(i)] + v[at(i)]);
    };
    for (int i = 1; i <= k; ++i) {
        // Only usable levels get defaultVar; the later noSpread calls read the replaced values.
        if (usable(i) && noSpread(i)) v[at(i)] = defaultVar;
    }

    run::ReportWriter& out = program.Frame.OutText;
    const std::string name(factorName);
    out.Line();
    // RankMeans and FactorLevelMeans get only the parenthesised line below.
    if (kind == MeanKind::Means || kind == MeanKind::TrimmedMeans) {
        const bool trimmed = kind == MeanKind::TrimmedMeans;
        out.Line(program.Text(
            std::string("Games-Howell pairwise comparison of ") + (trimmed ? "trimmed means" : "means") + " for factor " + name,
            name + ": " + (trimmed ? "trimmelt " : "") + "szintátlagok Games-Howell-féle páronkénti összehasonlítása"));
    }
    out.Line(program.Text(" (population variances may differ, df's are in parentheses):",
                          " (elméleti szórások különbözhetnek, zárójelben a szabadságfokok):"));
    std::vector<std::string> cells;
    for (int i = 1; i < k; ++i) {
        if (!usable(i)) continue;
        for (int j = i + 1; j <= k; ++j) {
            if (!usable(j)) continue;
            // The sum of the two squared standard errors of the means.
            const double s = v[at(i)] / sizes[at(i)] + v[at(j)] / sizes[at(j)];
            const double q = noSpread(i) && noSpread(j) ? kGamesHowellVanishedQ
                                                        : std::fabs(means[at(i)] - means[at(j)]) / std::sqrt(s / 2);
            // If either level has no spread, the pooled n_i + n_j − 2 is used; otherwise Welch's
            // df of the pair.
            const int df = noSpread(i) || noSpread(j) ? sizes[at(i)] + sizes[at(j)] - 2
                                                      : WelchDfVar(sizes[at(i)], sizes[at(j)], v[at(i)], v[at(j)]);
            const std::string text =
                PairLabel(i, j, k) + "(" + std::to_string(p) + "; " + std::to_string(df) + ")= " + Fixed2(program, q);
            // The marks are looked up with p, the number of usable levels, as the number of means.
            // The cell is 17 wide because it holds the longer label.
            cells.push_back(PairCell(text, 17) + RangeTableStars(tables, p, df, q));
        }
    }
    WriteCells(out, cells);
}

}  // namespace tesmora::comparisons
