/*
 * Computes and stores silhouette widths of a clustering. ReadSilhouetteListing parses a
 * tab-separated listing into per-case widths, row by row through NumbersAfterRowLabel.
 * OriginalSilhouette derives widths from Euclidean distances between all pairs of cases, and
 * SimplifiedSilhouette derives them from each case's distances to the cluster centres. MeanWidths
 * averages either result per cluster and overall, and WriteWidthListing writes widths back to a
 * text file. Cluster numbers must lie in 1..k, because they index arrays unchecked; only the
 * reader rejects a row whose cluster falls outside that range.
 */
#include "rbridge/cluster/Silhouettes.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::cluster {

namespace {

// True only for a whole number in 1..k, so 2.5, 0 or k + 1 read from a listing are rejected.
bool IsClusterNumber(double x, int k) { return x >= 1 && x <= k && x == std::floor(x); }

// Case counts are indexed by the cluster number itself, so slot 0 stays unused and every entry of
// clusters must be within 0..k.
std::vector<int> ClusterSizes(const std::vector<int>& clusters, int k) {
    std::vector<int> sizes(static_cast<std::size_t>(k) + 1);
    for (const int c : clusters) ++sizes[static_cast<std::size_t>(c)];
    return sizes;
}

}  // namespace

// Skips everything up to the first tab, which is the row label, and converts each following
// tab-separated field with std::from_chars, which accepts no surrounding blanks. A field that is
// not wholly a number gives nothing, as does an empty field left by a trailing tab or a line
// without a tab. Example: a label, then 2, 3 and 0.45, gives {2, 3, 0.45}.
std::optional<std::vector<double>> NumbersAfterRowLabel(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    std::vector<double> numbers;
    for (std::size_t start = tab + 1; start <= line.size();) {
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) end = line.size();
        double x = 0;
        const auto [stop, error] = std::from_chars(line.data() + start, line.data() + end, x);
        if (error != std::errc() || stop != line.data() + end) return std::nullopt;
        numbers.push_back(x);
        start = end + 1;
    }
    return numbers;
}

// Each width is added at slot Cluster - 1, so clusters must be in 1..k. A cluster without cases
// gets mean 0, and an empty list gives an overall mean of 0.
SilhouetteIndex MeanWidths(const std::vector<SilhouetteWidth>& widths, int k) {
    std::vector<double> sums(static_cast<std::size_t>(k));
    std::vector<int> counts(static_cast<std::size_t>(k));
    double total = 0;
    for (const SilhouetteWidth& w : widths) {
        sums[static_cast<std::size_t>(w.Cluster - 1)] += w.Width;
        ++counts[static_cast<std::size_t>(w.Cluster - 1)];
        total += w.Width;
    }
    SilhouetteIndex index;
    for (std::size_t p = 0; p < sums.size(); ++p) index.PerCluster.push_back(counts[p] > 0 ? sums[p] / counts[p] : 0.0);
    index.Overall = widths.empty() ? 0.0 : total / static_cast<double>(widths.size());
    return index;
}

// The first line is the header and is skipped, as are blank lines. Every other row must give
// exactly three numbers; only the cluster is checked, and the neighbour is truncated to int. An
// unreadable or empty file gives nothing, and a header alone gives an empty list.
std::optional<std::vector<SilhouetteWidth>> ReadSilhouetteListing(const std::filesystem::path& file, int k) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->empty()) return std::nullopt;
    std::vector<SilhouetteWidth> widths;
    for (std::size_t r = 1; r < lines->size(); ++r) {
        if ((*lines)[r].empty()) continue;
        const std::optional<std::vector<double>> fields = NumbersAfterRowLabel((*lines)[r]);
        if (!fields || fields->size() != 3 || !IsClusterNumber((*fields)[0], k)) return std::nullopt;
        widths.push_back({static_cast<int>((*fields)[0]), static_cast<int>((*fields)[1]), (*fields)[2]});
    }
    return widths;
}

std::vector<SilhouetteWidth> OriginalSilhouette(const std::vector<std::vector<double>>& values,
                                                const std::vector<int>& clusters, int k) {
    const std::size_t N = values.size(), V = N == 0 ? 0 : values.front().size(), K = static_cast<std::size_t>(k);
    std::vector<double> x;  // the values case after case, for a tight inner loop
    x.reserve(N * V);
    for (const std::vector<double>& row : values) x.insert(x.end(), row.begin(), row.end());
    // Sums of the distances of each case to the cases of each cluster.
    std::vector<double> sums(N * K);
    for (std::size_t i = 0; i < N; ++i) {
        const double* xi = &x[i * V];
        const std::size_t ci = static_cast<std::size_t>(clusters[i] - 1);
        double* si = &sums[i * K];
        // Each pair is visited once (j > i) and its distance is added to both cases' sums. A
        // case's distance to itself is never added, which is why a divides by n - 1 below.
        for (std::size_t j = i + 1; j < N; ++j) {
            const double* xj = &x[j * V];
            double squares = 0;
            for (std::size_t v = 0; v < V; ++v) squares += (xi[v] - xj[v]) * (xi[v] - xj[v]);
            const double d = std::sqrt(squares);
            si[clusters[j] - 1] += d;
            sums[j * K + ci] += d;
        }
    }
    const std::vector<int> sizes = ClusterSizes(clusters, k);
    std::vector<SilhouetteWidth> widths;
    for (std::size_t i = 0; i < N; ++i) {
        const int own = clusters[i];
        SilhouetteWidth w{own, 0, 0};
        // The strict < keeps the lowest-numbered cluster on a tie. Neighbour stays 0 when no other
        // cluster has cases, as with k = 1.
        double b = std::numeric_limits<double>::infinity();
        for (int p = 1; p <= k; ++p) {
            const int n = sizes[static_cast<std::size_t>(p)];
            if (p == own || n == 0) continue;
            const double mean = sums[i * K + static_cast<std::size_t>(p - 1)] / n;
            if (mean < b) {
                b = mean;
                w.Neighbour = p;
            }
        }
        const int n = sizes[static_cast<std::size_t>(own)];
        // The width stays 0 for a case alone in its cluster, for one without a neighbour, and when
        // a = b = 0. Example: a = 2 and b = 5 give (5 - 2) / 5 = 0.6, while a = 5 and b = 2 give
        // -0.6.
        if (n > 1 && w.Neighbour != 0) {
            const double a = sums[i * K + static_cast<std::size_t>(own - 1)] / (n - 1);
            if (std::max(a, b) > 0) w.Width = (b - a) / std::max(a, b);
        }
        widths.push_back(w);
    }
    return widths;
}

// k is taken from the number of centres, so every cluster number must be in 1..centres.size(). Two
// passes are needed because the noise test compares each case with the largest a or b of all
// cases, which is known only after the first pass.
std::vector<SilhouetteWidth> SimplifiedSilhouette(const std::vector<std::vector<double>>& values,
                                                  const std::vector<int>& clusters,
                                                  const std::vector<std::vector<double>>& centres) {
    const int k = static_cast<int>(centres.size());
    const std::vector<int> sizes = ClusterSizes(clusters, k);
    std::vector<SilhouetteWidth> widths;
    // Each case's own distance a and neighbour distance b, and the largest of all, against which a
    // case whose a and b are rounding noise gets width 0.
    std::vector<std::pair<double, double>> distances(values.size());
    double largest = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::vector<double>& row = values[i];
        const auto distance = [&](int p) {
            double sum = 0;
            for (std::size_t v = 0; v < row.size(); ++v) {
                const double d = row[v] - centres[static_cast<std::size_t>(p - 1)][v];
                sum += d * d;
            }
            // Returns the mean of the squared differences, not a root, so a and b are in squared
            // units of the variables.
            return sum / static_cast<double>(row.size());
        };
        const int own = clusters[i];
        SilhouetteWidth w{own, 0, 0};
        double b = std::numeric_limits<double>::infinity();
        for (int p = 1; p <= k; ++p) {
            if (p == own || sizes[static_cast<std::size_t>(p)] == 0) continue;
            const double d = distance(p);
            if (d < b) {
                b = d;
                w.Neighbour = p;
            }
        }
        // Cases without a neighbour keep distances {0, 0} and do not count towards largest.
        if (w.Neighbour != 0) {
            distances[i] = {distance(own), b};
            largest = std::max({largest, distances[i].first, b});
        }
        widths.push_back(w);
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const auto [a, b] = distances[i];
        const double larger = std::max(a, b);
        // Example: a = 1 and b = 3 give (3 - 1) / 3 ≈ 0.667, unless 3 is negligible beside the
        // largest distance.
        if (widths[i].Neighbour != 0 && !stats::NegligibleAgainst(larger, largest)) widths[i].Width = (b - a) / larger;
    }
    return widths;
}

// Cases are numbered by position from 1, not by any stored label. The result of io::WriteTextFile
// is passed back.
io::WriteResult WriteWidthListing(const std::filesystem::path& file, const std::vector<SilhouetteWidth>& widths,
                                  bool withNeighbours) {
    std::vector<std::string> lines{withNeighbours ? "Case\tCluster\tNeighb\tSCwidth" : "index\tcluster\tSCwidth"};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const SilhouetteWidth& w = widths[i];
        std::string line = std::to_string(i + 1) + "\t" + std::to_string(w.Cluster) + "\t";
        if (withNeighbours) line += std::to_string(w.Neighbour) + "\t";
        lines.push_back(line + stats::FixedText(w.Width, withNeighbours ? 8 : 6, '.'));
    }
    return io::WriteTextFile(file, lines);
}

}  // namespace tesmora::rbridge::cluster
