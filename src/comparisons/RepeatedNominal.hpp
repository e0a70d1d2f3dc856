#pragma once
// Repeated nominal measures: the values that occur more than once in a group are compared across
// the variables, value by value by Cochran's Q (three or more variables), or by the symmetry of the
// two variables' joint table (McNemar-Bowker test, two variables).

#include <span>
#include <string>
#include <vector>

#include "comparisons/RepeatedMeasuresStatistics.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// At most this many distinct values are looked for, and the smallest this many of those that
// occur more than once are compared.
inline constexpr std::size_t MaxFoundValues = 20000;
inline constexpr std::size_t MaxComparedValues = 101;

// The values (within 1e-8) that occur more than once among all values of the group, ascending, at
// most the MaxComparedValues smallest; values are looked for in case order until MaxFoundValues
// distinct ones are found.
std::vector<double> RepeatedNominalValues(const RepeatedMeasures& data);

// Cochran's Q of each value: whether the share of the cases showing the value differs across the
// variables; 0 for a value whose cases never differ.
struct CochranTable {
    std::vector<std::vector<double>> Counts;  // [value][variable]
    std::vector<double> Q;
};
CochranTable CochranTests(const RepeatedMeasures& data, std::span<const double> values);

// The joint table of two variables over the given values: (c + 1) x (c + 1), the last row and
// column the totals; cases whose values are not among them count nowhere.
std::vector<std::vector<long long>> PairTable(const RepeatedMeasures& data, std::span<const double> values);

// The analysis of a group of nominal measures and its report.
void WriteNominalRepeatedMeasures(run::Program& program, const RepeatedMeasures& data,
                                  std::span<const std::string> names);

}  // namespace tesmora::comparisons
