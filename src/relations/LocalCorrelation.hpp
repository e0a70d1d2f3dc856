#pragma once
// Point-wise local slopes and correlations of y on x, which show where a relationship bends, and
// the smoothed nonlinear regression made of the local means of y. The pairs come sorted by x.
//
// The window of a position holds its neighbours within the bandwidth h on either side; a side
// without such a neighbour still takes the next position on that side. Windows are contiguous
// in x, so their sums come from running sums of the centred values, each in O(1).

#include <span>
#include <vector>

namespace tesmora::relations {

// The bandwidth of N pairs whose x spans `range`: (1 + k/3) range/(2.1715 ln N), k from -3 (h = 0,
// the nearest neighbours only) to 9.
double LocalBandwidth(double range, int n, int k);

// One row of the local table: a position whose x is above its predecessor's by more than 1e-8
// (and the first position).
struct LocalRow {
    std::size_t Position = 0;  // 0-based, in x order
    std::size_t Left = 0;      // the window's first and last positions
    std::size_t Right = 0;
    double Slope = 0.0;        // of y on x in the window; 0 when the window has no spread
    double Correlation = 0.0;
    double Mean = 0.0;         // of y in the window
    int Cases() const { return static_cast<int>(Right - Left + 1); }
};

struct LocalSection {
    std::vector<LocalRow> Rows;
    // Per position the local mean of y; a position tied with its predecessor takes its mean.
    std::vector<double> LocalMeans;
    double SmallestMean = 0.0;  // over the rows
    double LargestMean = 0.0;
};
LocalSection LocalSlopes(std::span<const double> sortedX, std::span<const double> y, double h);

// The smoothed nonlinear regression: R2 = 1 - sum (y - local mean)^2 / ((N - 1) var_y), 0 below
// 1e-8 and 1 above 0.99999999; F = R2 (N - 2)/(1 - R2) (9 for R2 = 1) on 1 and N - 2 df.
struct SmoothedFit {
    double R2 = 0.0;
    double F = 0.0;
    double P = 1.0;
};
SmoothedFit SmoothedRegression(std::span<const double> y, std::span<const double> localMeans, double varianceY);

}  // namespace tesmora::relations
