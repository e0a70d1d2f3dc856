#include "pattern/cluster/ClusterObjects.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "pattern/cluster/ProfileDistance.hpp"
#include "run/Program.hpp"
#include "stats/Negligible.hpp"
#include "table/CaseReader.hpp"

namespace tesmora::pattern {

namespace {

// Cases are sorted into buckets by their values in steps of their variable's own size, so that a
// case is compared only with the objects of its own bucket: a value is rounded to the nearest
// multiple of 1/(1024 sqrt 2) of its variable's largest magnitude, an irrational share, on whose
// edges no value that is a simple fraction of the largest falls. Values of one object lie within
// the variable's tolerance, a tiny share of a step; a value within twice that share of a step's
// edge may match values of the neighbouring step too, which is then searched as well (twice, so
// that rounding in the scaling never hides a match).
constexpr double kStepsPerMagnitude = 1024.0 * std::numbers::sqrt2;
constexpr double kEdgeMargin = 2 * stats::NoiseRatio * kStepsPerMagnitude;
// A case with more values next to an edge than this is compared with every object.
constexpr int kMostEdgeValues = 8;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A value in steps of its variable, whose largest magnitude is given: at most 1449 either way.
double InSteps(double x, double magnitude) { return magnitude > 0.0 ? x / magnitude * kStepsPerMagnitude : 0.0; }

double Step(double steps) { return std::floor(steps + 0.5); }

// The bucket key of variable v's step, summed over the variables into the key of a pattern.
std::uint64_t StepKey(int v, double step) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(step == 0.0 ? 0.0 : step);
    return Mix(bits ^ Mix(static_cast<std::uint64_t>(v)));
}

// The neighbouring step a value next to an edge may share with a matching value, or NaN.
double NeighbourStep(double steps) {
    const double shifted = steps + 0.5;
    const double step = std::floor(shifted);
    const double fraction = shifted - step;
    if (fraction < kEdgeMargin) return step - 1;
    if (fraction > 1 - kEdgeMargin) return step + 1;
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

GroupCases ReadGroupCases(run::Program& program, std::span<const int> columns, std::span<const int> rows) {
    GroupCases cases;
    cases.Rows.assign(rows.begin(), rows.end());
    std::vector<double> column;
    for (const int c : columns) {
        table::ReadColumnValues(program, c, column);
        std::vector<double>& values = cases.Columns.emplace_back(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool inTable = rows[i] >= 1 && static_cast<std::size_t>(rows[i]) <= column.size();
            values[i] =
                inTable ? column[static_cast<std::size_t>(rows[i] - 1)] : std::numeric_limits<double>::quiet_NaN();
        }
    }
    return cases;
}

bool SameValuePattern(std::span<const double> x, std::span<const double> y, std::span<const double> tolerances) {
    for (std::size_t v = 0; v < x.size(); ++v) {
        if (!(std::fabs(x[v] - y[v]) <= tolerances[v])) return false;
    }
    return true;
}

ClusterObjects FormObjects(const GroupCases& cases, int limit) {
    ClusterObjects objects;
    const int V = static_cast<int>(cases.Columns.size());
    const auto n = static_cast<std::size_t>(cases.Count());
    objects.Variables = V;
    objects.CaseMark.assign(n, 0);
    objects.MultiplicityOf.assign(n, 0);

    // Which cases are complete, and each variable's largest magnitude among them.
    std::vector<std::uint8_t> complete(n, 1);
    for (const std::vector<double>& column : cases.Columns) {
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isnan(column[i])) complete[i] = 0;
        }
    }
    std::vector<double> magnitude(static_cast<std::size_t>(V), 0.0);
    for (int v = 0; v < V; ++v) {
        const std::vector<double>& column = cases.Columns[static_cast<std::size_t>(v)];
        double& largest = magnitude[static_cast<std::size_t>(v)];
        for (std::size_t i = 0; i < n; ++i) {
            if (complete[i] != 0) largest = std::max(largest, std::fabs(column[i]));
        }
        objects.Tolerance.push_back(stats::TieTolerance(largest));
    }

    // The complete cases' bucket keys and how many of their values lie next to a step's edge.
    std::vector<std::uint64_t> key(n, 0);
    std::vector<std::uint8_t> edgeValues(n, 0);
    for (int v = 0; v < V; ++v) {
        const std::vector<double>& column = cases.Columns[static_cast<std::size_t>(v)];
        const double largest = magnitude[static_cast<std::size_t>(v)];
        for (std::size_t i = 0; i < n; ++i) {
            if (complete[i] == 0) continue;
            const double steps = InSteps(column[i], largest);
            key[i] += StepKey(v, Step(steps));
            if (!std::isnan(NeighbourStep(steps)) && edgeValues[i] <= kMostEdgeValues) ++edgeValues[i];
        }
    }

    std::unordered_map<std::uint64_t, std::vector<int>> buckets;
    std::vector<double> pattern(static_cast<std::size_t>(V));
    std::vector<std::uint64_t> probes;
    // By object, its representing case; the values of an object beyond the limit are not kept and
    // are read from that case when compared.
    std::vector<std::size_t> representing;
    std::vector<double> unkept(static_cast<std::size_t>(V));
    const auto sameAsObject = [&](int o) {
        if (o < limit) return SameValuePattern(pattern, objects.ValuesOf(o), objects.Tolerance);
        for (int v = 0; v < V; ++v)
            unkept[static_cast<std::size_t>(v)] = cases.At(v, static_cast<int>(representing[static_cast<std::size_t>(o)]));
        return SameValuePattern(pattern, unkept, objects.Tolerance);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (complete[i] == 0) continue;
        ++objects.Cases;
        for (int v = 0; v < V; ++v) pattern[static_cast<std::size_t>(v)] = cases.At(v, static_cast<int>(i));

        // The first object with the same pattern, among those whose bucket could hold it.
        int found = std::numeric_limits<int>::max();
        const auto search = [&](const std::vector<int>& candidates) {
            for (const int o : candidates) {
                if (o >= found) return;
                if (sameAsObject(o)) {
                    found = o;
                    return;
                }
            }
        };
        if (edgeValues[i] > kMostEdgeValues) {
            for (int o = 0; o < objects.Count() && found > o; ++o) {
                if (sameAsObject(o)) found = o;
            }
        } else {
            probes.assign(1, key[i]);
            if (edgeValues[i] > 0) {
                for (int v = 0; v < V; ++v) {
                    const double steps = InSteps(pattern[static_cast<std::size_t>(v)], magnitude[static_cast<std::size_t>(v)]);
                    const double neighbour = NeighbourStep(steps);
                    if (std::isnan(neighbour)) continue;
                    const std::uint64_t change = StepKey(v, neighbour) - StepKey(v, Step(steps));
                    const std::size_t known = probes.size();
                    for (std::size_t p = 0; p < known; ++p) probes.push_back(probes[p] + change);
                }
            }
            for (const std::uint64_t probe : probes) {
                const auto bucket = buckets.find(probe);
                if (bucket != buckets.end()) search(bucket->second);
            }
        }

        if (found != std::numeric_limits<int>::max()) {
            ++objects.Multiplicity[static_cast<std::size_t>(found)];
            objects.CaseMark[i] = -objects.Row[static_cast<std::size_t>(found)];
            continue;
        }
        const int o = objects.Count();
        if (o < limit) {
            objects.Values.insert(objects.Values.end(), pattern.begin(), pattern.end());
        } else {
            objects.TooMany = true;
        }
        objects.Row.push_back(cases.Rows[i]);
        objects.Multiplicity.push_back(1);
        representing.push_back(i);
        objects.CaseMark[i] = o + 1;
        buckets[key[i]].push_back(o);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (objects.CaseMark[i] > 0)
            objects.MultiplicityOf[i] = objects.Multiplicity[static_cast<std::size_t>(objects.CaseMark[i] - 1)];
    }
    return objects;
}

bool ClusterVariables::AnyWeight() const {
    for (const double w : Weight) {
        if (w > 0) return true;
    }
    return false;
}

double ClusterVariables::Unstandardize(int v, double x) const {
    const auto k = static_cast<std::size_t>(v);
    const double raw = Scaled(v) ? SD[k] * x + Mean[k] : x;
    return stats::NegligibleAgainst(raw, std::fabs(Mean[k]) + SD[k]) ? 0.0 : raw;
}

ClusterVariables DescribeClusterVariables(const GroupCases& cases, const ClusterObjects& objects,
                                          std::span<const double> rawWeights, bool standardize) {
    ClusterVariables variables;
    const int V = static_cast<int>(cases.Columns.size());
    const auto size = static_cast<std::size_t>(V);
    variables.Standardized = standardize;
    variables.Mean.assign(size, 0.0);
    variables.SD.assign(size, 0.0);
    variables.Variance.assign(size, 0.0);
    variables.RawWeight.assign(rawWeights.begin(), rawWeights.end());
    variables.Weight.assign(size, 0.0);
    const double N = objects.Cases;
    for (int v = 0; v < V; ++v) {
        const std::vector<double>& column = cases.Columns[static_cast<std::size_t>(v)];
        long double sum = 0;
        for (std::size_t i = 0; i < column.size(); ++i) {
            if (objects.CaseMark[i] != 0) sum += column[i];
        }
        const double mean = N > 0 ? static_cast<double>(sum / N) : 0.0;
        long double squares = 0;
        for (std::size_t i = 0; i < column.size(); ++i) {
            if (objects.CaseMark[i] != 0) squares += (column[i] - mean) * (column[i] - mean);
        }
        const bool spread = N > 1 && !stats::WithoutSpread(static_cast<double>(squares), mean, N);
        const double variance = spread ? static_cast<double>(squares / (N - 1)) : 0.0;
        variables.Mean[static_cast<std::size_t>(v)] = mean;
        variables.Variance[static_cast<std::size_t>(v)] = variance;
        variables.SD[static_cast<std::size_t>(v)] = std::sqrt(variance);
    }

    double meanSum = 0, weightSum = 0, weightedVariance = 0;
    for (std::size_t v = 0; v < size; ++v) {
        meanSum += variables.Mean[v];
        weightSum += variables.RawWeight[v];
        weightedVariance += variables.RawWeight[v] * variables.Variance[v];
        variables.TotalESS += variables.Variance[v];
    }
    if (V > 0) variables.Mt = meanSum / V;
    variables.VarT = weightSum > 0 ? weightedVariance / weightSum : 0.0;
    variables.SDt = std::sqrt(variables.VarT);
    variables.TotalESS = (N - 1) * (standardize ? static_cast<double>(V) : variables.TotalESS);

    double kept = 0;
    for (std::size_t v = 0; v < size; ++v) {
        if (variables.Variance[v] > 0.0) kept += variables.RawWeight[v];
    }
    for (std::size_t v = 0; v < size && kept > 0; ++v) {
        if (variables.Variance[v] > 0.0) variables.Weight[v] = variables.RawWeight[v] / kept;
    }
    return variables;
}

void MakeWorkingValues(ClusterObjects& objects, const ClusterVariables& variables) {
    for (int o = 0; o < objects.Count(); ++o) {
        std::span<double> values = objects.ValuesOf(o);
        for (int v = 0; v < objects.Variables; ++v) {
            if (!variables.Scaled(v)) continue;
            const auto k = static_cast<std::size_t>(v);
            values[k] = (values[k] - variables.Mean[k]) / variables.SD[k];
        }
    }
}

}  // namespace tesmora::pattern
