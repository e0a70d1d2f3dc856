#pragma once
// The statistics of a scale formed from items: positive items count as they are, negative items
// reversed (the reversal constant minus the value). Sums are kept in one pass over the complete
// cases by Welford's rule; the results are the scale's mean, SD and Cronbach's alpha and, per
// item, its raw mean, SD and range, the item-total and item-remainder correlations and alpha
// when the item is omitted.

#include <optional>
#include <span>
#include <vector>

namespace tesmora::relations {

struct ItemResult {
    double Mean = 0;  // of the raw values
    double SD = 0;
    double Min = 0;  // raw
    double Max = 0;
    double RIT = 0;             // item-total correlation
    double RIR = 0;             // item-remainder correlation
    double AlphaIfOmitted = 0;  // with more than two items
};

struct ScaleResult {
    int N = 0;
    double Mean = 0;
    double SD = 0;
    double Min = 0;
    double Max = 0;
    double Alpha = 0;
    std::vector<ItemResult> Items;
};

// The scale score of a case: the counted item values summed in list order; nothing when an item
// is missing (missing[i] != 0).
std::optional<double> ScaleScore(std::span<const double> raw, std::span<const unsigned char> missing,
                                 const std::vector<bool>& negative, double reversal);

class ItemSums {
public:
    ItemSums(std::vector<bool> negative, double reversal);

    // A complete case: its raw item values in list order.
    void Add(std::span<const double> raw);
    int N() const { return n_; }
    // The results; meaningful from three cases on.
    ScaleResult Result() const;

private:
    struct Running {
        double Mean = 0;
        double SS = 0;
        void Add(double v, int n) {
            const double before = Mean;
            Mean += (v - Mean) / n;
            SS += (v - before) * (v - Mean);
        }
    };

    std::vector<bool> negative_;
    double reversal_;
    int n_ = 0;
    std::vector<Running> moments_;    // items, then the scale
    std::vector<Running> remainder_;  // the scale minus each item
    std::vector<double> min_;
    std::vector<double> max_;
};

}  // namespace tesmora::relations
