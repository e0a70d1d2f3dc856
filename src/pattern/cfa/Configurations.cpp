/*
 * Builds a configural frequency analysis in a fixed order. ValueTable::Tally counts each case's
 * value, then Prepare sorts the values and returns the slot-to-position map from which the caller
 * forms the case codes. ObservedConfigs turns those codes into frequencies ascending by code, and
 * TestConfigurations walks every possible code and applies Holm's adjustment. SignificantTypes and
 * FuseTypes derive the types and their fusion. Code digits are positions in the sorted Values, so
 * ConfigText, DisplayChar and the walk's relative frequencies all depend on Prepare having run.
 */
#include "pattern/cfa/Configurations.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "stats/ExactTests.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kEqual = 1e-8;
// An unobserved configuration is tested when its |z| exceeds this.
constexpr double kCandidateZ = 0.2;
// From this expected frequency on, the normal distribution gives p.
constexpr double kNormalFrom = 40.0;

// Every possible configuration in ascending code order. A subtree of codes that holds no observed
// configuration and whose largest expected frequency cannot reach 0.5 (where z is 0 and nothing
// is tested) adds its expected total at once, so the walk costs what is observed or tested, not
// what is possible.
class ConfigWalk {
public:
    // Fills the arrays from the last variable back. With V = 3, width_ becomes {1000, 100, 10, 1},
    // so a value of the first variable spans 100 codes. Every variable needs at least one value,
    // and cases must be positive.
    ConfigWalk(std::span<const ValueTable> variables, int cases, std::span<const ObservedConfig> observed)
        : variables_(variables), cases_(cases), observed_(observed) {
        const std::size_t V = variables.size();
        relative_.resize(V);
        largestAfter_.assign(V + 1, 1.0);
        totalAfter_.assign(V + 1, 1.0);
        width_.assign(V + 1, 1);
        for (std::size_t s = V; s-- > 0;) {
            for (const int count : variables[s].Counts) relative_[s].push_back(static_cast<double>(count) / cases);
            largestAfter_[s] = largestAfter_[s + 1] * *std::max_element(relative_[s].begin(), relative_[s].end());
            totalAfter_[s] = totalAfter_[s + 1] * std::accumulate(relative_[s].begin(), relative_[s].end(), 0.0);
            width_[s] = width_[s + 1] * 10;
        }
    }

    ConfigTests Run() {
        Walk(0, 0, 1.0);
        return std::move(tests_);
    }

private:
    // Goes depth first with positions ascending, so leaf codes come out ascending and the next_
    // cursor into observed_ only moves forward. product is the product of the relative frequencies
    // chosen so far.
    void Walk(std::size_t s, std::int64_t prefix, double product) {
        const std::size_t V = variables_.size();
        for (std::size_t d = 0; d < relative_[s].size(); ++d) {
            const double share = product * relative_[s][d];
            const std::int64_t code = prefix * 10 + static_cast<std::int64_t>(d);
            if (s + 1 == V) {
                Visit(code, cases_ * share);
                continue;
            }
            // The subtree spans code × width through (code + 1) × width − 1. Every smaller
            // observed code has already been consumed, so comparing the next one with the upper
            // end is enough. With V = 3, code 2 at s = 0 spans 200..299, and a next observed 215
            // makes the walk descend.
            const bool observedWithin = next_ < observed_.size() && observed_[next_].Code < (code + 1) * width_[s + 1];
            // N × share × largestAfter_ is the largest E inside the subtree. Below 0.5 every
            // unobserved configuration there gets z 0 and is not tested, so only the subtree's
            // expected mass is added.
            if (!observedWithin && cases_ * share * largestAfter_[s + 1] < 0.5) {
                tests_.ExpectedTotal += cases_ * share * totalAfter_[s + 1];
                continue;
            }
            Walk(s + 1, code, share);
        }
    }

    void Visit(std::int64_t code, double E) {
        tests_.ExpectedTotal += E;
        const double N = cases_;
        const double share = E / N;
        const bool isObserved = next_ < observed_.size() && observed_[next_].Code == code;
        const int O = isObserved ? observed_[next_++].Frequency : 0;
        double z = 0.0;
        if (isObserved) {
            tests_.ObservedTotal += O;
            // The continuity-corrected deviation is divided by the binomial standard deviation
            // √(E(1 − share)). Example: O = 10, E = 4, share 0.02 gives d = 5.5, sd ≈ 1.98, z ≈
            // 2.78. A negative d leaves z at 0, yet an observed configuration is still tested.
            const double d = std::fabs(O - E) - 0.5;
            if (d >= 0 && E >= kEqual) z = d > kEqual ? d / std::sqrt((1.0 - share) * E) : d;
        } else {
            // With O = 0 the deviation is E − 0.5. E = 0.6 gives z ≈ 0.13 and is skipped; E = 1
            // with a small share gives z ≈ 0.5 and is tested.
            const double d = E - 0.5;
            if (d >= kEqual) z = d / std::sqrt(E * (1.0 - share));
            if (std::fabs(z) <= kCandidateZ) return;
        }
        const double p = E < kNormalFrom ? stats::BinomTailSum(O, cases_, share, E) : 1.0 - stats::NormalCdf(z);
        // z is non-negative until here; only the stored Z carries the sign. AdjustedP starts equal
        // to P and is overwritten by TestConfigurations.
        tests_.Tested.push_back({code, O, E, O < E ? -z : z, p, p});
    }

    std::span<const ValueTable> variables_;
    const int cases_;
    std::span<const ObservedConfig> observed_;
    std::size_t next_ = 0;
    std::vector<std::vector<double>> relative_;
    // Over the variables from s on: the product of their largest relative frequencies and of their
    // relative frequencies' sums; the codes a value of variable s - 1 spans.
    std::vector<double> largestAfter_;
    std::vector<double> totalAfter_;
    std::vector<std::int64_t> width_;
    ConfigTests tests_;
};

}  // namespace

int ValueTable::Tally(double value) {
    // Finds the smallest kept value above value − 1e-8; a match needs it below value + 1e-8, so
    // 1.000000005 counts as a kept 1.0. At StoredValueLimit, each new value adds to the last slot.
    const auto near = slots_.upper_bound(value - kEqual);
    if (near != slots_.end() && near->first < value + kEqual) {
        ++Counts[static_cast<std::size_t>(near->second)];
        return near->second;
    }
    if (DistinctCount() == StoredValueLimit) {
        ++Counts.back();
        return StoredValueLimit - 1;
    }
    const int slot = DistinctCount();
    slots_.emplace(value, slot);
    Values.push_back(value);
    Counts.push_back(1);
    return slot;
}

// Values first seen as 5, 2, 9 have slots 0, 1, 2 and get positions 1, 0, 2. slots_ keeps the
// first-seen slots, so every Tally must come before Prepare.
std::vector<int> ValueTable::Prepare() {
    std::vector<int> order(Values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return Values[static_cast<std::size_t>(a)] < Values[static_cast<std::size_t>(b)]; });
    std::vector<int> positionOfSlot(Values.size());
    std::vector<double> values;
    std::vector<int> counts;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto slot = static_cast<std::size_t>(order[k]);
        positionOfSlot[slot] = static_cast<int>(k);
        values.push_back(Values[slot]);
        counts.push_back(Counts[slot]);
    }
    Values = std::move(values);
    Counts = std::move(counts);
    if (DistinctCount() > ConfigFreqValueLimit) {
        Kind = CodingKind::TooManyValues;
    } else {
        double fractions = 0.0;
        // Sums the fractional parts. Example: {0, 1, 5} is AsIs, {1, 20, 50} is IntegersByOrder,
        // and {−1, 2} or {0.5, 1} is ByOrder.
        for (const double v : Values) fractions += std::fabs(v) - std::floor(std::fabs(v));
        const bool integers = fractions < kEqual && !Values.empty() && Values.front() >= 0;
        Kind = integers && Values.back() <= 9     ? CodingKind::AsIs
               : integers && Values.back() <= 100 ? CodingKind::IntegersByOrder
                                                  : CodingKind::ByOrder;
    }
    return positionOfSlot;
}

// For AsIs the value 7 gives '7'. Otherwise position 0 gives '1' and position 9 gives ':'.
char ValueTable::DisplayChar(int position) const {
    const int code =
        Kind == CodingKind::AsIs ? static_cast<int>(std::lround(Values[static_cast<std::size_t>(position)])) : position + 1;
    return static_cast<char>('0' + code);
}

std::vector<ObservedConfig> ObservedConfigs(std::span<const std::int64_t> caseCodes) {
    std::unordered_map<std::int64_t, int> frequencies;
    for (const std::int64_t code : caseCodes) ++frequencies[code];
    std::vector<ObservedConfig> observed;
    observed.reserve(frequencies.size());
    for (const auto& [code, frequency] : frequencies) observed.push_back({code, frequency});
    // The hash map has no order, so the list is sorted ascending by code, as ConfigWalk's cursor
    // requires.
    std::sort(observed.begin(), observed.end(), [](const ObservedConfig& a, const ObservedConfig& b) { return a.Code < b.Code; });
    return observed;
}

std::string ConfigText(std::int64_t code, std::span<const ValueTable> variables) {
    std::string text(variables.size(), ' ');
    // Peels digits from the last variable back, so leading zeros become position 0: code 23 with
    // three variables gives positions 0, 2 and 3.
    for (std::size_t s = variables.size(); s-- > 0; code /= 10) text[s] = variables[s].DisplayChar(static_cast<int>(code % 10));
    return text;
}

std::int64_t PossibleConfigCount(std::span<const ValueTable> variables) {
    std::int64_t count = 1;
    for (const ValueTable& variable : variables) count *= variable.DistinctCount();
    return count;
}

ConfigTests TestConfigurations(std::span<const ValueTable> variables, int cases, std::span<const ObservedConfig> observed) {
    ConfigTests tests = ConfigWalk(variables, cases, observed).Run();
    std::vector<double> p;
    p.reserve(tests.Tested.size());
    for (const TestedConfig& tested : tests.Tested) p.push_back(tested.P);
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < adjusted.size(); ++i) tests.Tested[i].AdjustedP = adjusted[i];
    return tests;
}

std::vector<double> HolmAdjusted(std::span<const double> p) {
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps equal p-values in input order, and the running maximum keeps the
    // adjusted values non-decreasing. For p = {0.01, 0.04, 0.03}: 0.03, then max(0.03, 0.06) =
    // 0.06, then max(0.06, 0.04) = 0.06, giving {0.03, 0.06, 0.06}.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m);
    double largest = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        largest = std::max(largest, std::min(1.0, p[order[i]] * static_cast<double>(m - i)));
        adjusted[order[i]] = largest;
    }
    return adjusted;
}

std::string_view ConfigPMark(double p) {
    if (p <= 0.01) return "**";
    if (p <= 0.05) return "*";
    if (p <= 0.10) return "+";
    return "";
}

std::vector<ConfigType> SignificantTypes(const ConfigTests& tests, std::span<const ObservedConfig> observed,
                                         std::span<const ValueTable> variables) {
    std::unordered_map<std::string, int> frequencyOf;
    for (const ObservedConfig& config : observed) frequencyOf.emplace(ConfigText(config.Code, variables), config.Frequency);
    std::vector<ConfigType> types;
    for (const TestedConfig& tested : tests.Tested) {
        if (tested.AdjustedP > 0.05 || tested.Observed <= tested.Expected) continue;
        ConfigType type{ConfigText(tested.Code, variables), tested.Observed, tested.AdjustedP, tested.Observed};
        // The configurations one unit away differ by one character code in one place.
        std::string neighbour = type.Text;
        // Shifts each character by −1 and +1. In by-order coding '9' + 1 is ':', the tenth value's
        // character, so neighbours there stay one order apart.
        for (char& c : neighbour) {
            const char own = c;
            for (const int step : {-1, 1}) {
                c = static_cast<char>(own + step);
                if (const auto found = frequencyOf.find(neighbour); found != frequencyOf.end())
                    type.ExtendedFrequency += found->second;
            }
            c = own;
        }
        types.push_back(std::move(type));
    }
    return types;
}

int ConfigDistance(std::string_view a, std::string_view b) {
    const std::size_t length = std::min({a.size(), b.size(), std::size_t{10}});
    int sum = 0;
    // Stops once the sum exceeds 1, since the result is capped at 2: "3333" and "4333" give 1,
    // while "3333" and "5333" or "4343" give 2.
    for (std::size_t k = 0; k < length && sum <= 1; ++k)
        sum += std::abs(static_cast<unsigned char>(a[k]) - static_cast<unsigned char>(b[k]));
    return std::min(sum, 2);
}

// Each round picks the active type with the largest extended frequency; the strict > keeps the
// earlier one among ties. It takes every active type one unit from it as variants and deactivates
// them all. Each type thus appears in one step only, either as type or as variant.
std::vector<FusionStep> FuseTypes(std::span<const ConfigType> types) {
    std::vector<bool> active(types.size(), true);
    std::vector<FusionStep> steps;
    for (;;) {
        int chosen = -1;
        for (std::size_t j = 0; j < types.size(); ++j) {
            if (active[j] && (chosen < 0 || types[j].ExtendedFrequency >
                                                types[static_cast<std::size_t>(chosen)].ExtendedFrequency))
                chosen = static_cast<int>(j);
        }
        if (chosen < 0) return steps;
        FusionStep step{chosen, {}};
        const auto type = static_cast<std::size_t>(chosen);
        for (std::size_t j = 0; j < types.size(); ++j) {
            if (j == type || !active[j] || ConfigDistance(types[type].Text, types[j].Text) != 1) continue;
            step.Variants.push_back(static_cast<int>(j));
            active[j] = false;
        }
        active[type] = false;
        steps.push_back(std::move(step));
    }
}

}  // namespace tesmora::pattern
