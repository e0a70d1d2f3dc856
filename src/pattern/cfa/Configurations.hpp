#pragma once
// The arithmetic of the configural frequency analysis, without the program: the values of each
// analysed variable and how configurations show them, the observed configurations, the expected
// frequency and the test of every configuration worth testing, Holm's adjustment, the types with
// their extended frequencies and the fusion of minimally differing types.
//
// A configuration is a case's values on the V analysed variables. Its code reads the 0-based
// positions of the values among their variable's sorted values as the decimal digits of one
// number, the first variable most significant; its text has one character per variable.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::pattern {

inline constexpr int ConfigFreqVariableLimit = 8;
inline constexpr int ConfigFreqCaseLimit = 30000;
// More distinct values than this on a variable refuse the analysis.
inline constexpr int ConfigFreqValueLimit = 10;
// Distinct values a variable keeps; every further new value is counted with the last one kept.
inline constexpr int StoredValueLimit = 10000;

// How the configurations show a variable's values.
enum class CodingKind {
    AsIs = 0,              // the integers 0..9, shown as they are
    IntegersByOrder = 1,   // integers within 0..100, shown by their order number
    ByOrder = 10,          // any other set of at most 10 values, shown by their order number
    TooManyValues = 100,   // more than 10 distinct values: no analysis
};

// The distinct values of one analysed variable among the valid cases of a group.
class ValueTable {
public:
    // Counts the value (equal to a kept one when closer than 1e-8) and returns its slot, the
    // order in which the values were first seen.
    int Tally(double value);
    // Sorts the values ascending with their counts and sets the coding kind. Returns, for each
    // slot, the value's 0-based position among the sorted values.
    std::vector<int> Prepare();

    int DistinctCount() const { return static_cast<int>(Values.size()); }
    bool Recoded() const { return Kind == CodingKind::IntegersByOrder || Kind == CodingKind::ByOrder; }
    // The character that stands for the value at `position` in configuration texts: the value
    // itself for AsIs, else its order number, the tenth shown as ":" (the character after "9").
    char DisplayChar(int position) const;

    std::vector<double> Values;
    std::vector<int> Counts;
    CodingKind Kind = CodingKind::AsIs;

private:
    std::map<double, int> slots_;
};

struct ObservedConfig {
    std::int64_t Code = 0;
    int Frequency = 0;
};

// The observed configurations of the cases' codes, ascending by code.
std::vector<ObservedConfig> ObservedConfigs(std::span<const std::int64_t> caseCodes);

// The text of a configuration code.
std::string ConfigText(std::int64_t code, std::span<const ValueTable> variables);

// The number of possible configurations: the product of the variables' distinct counts.
std::int64_t PossibleConfigCount(std::span<const ValueTable> variables);

// A configuration that gets a row of the test table.
struct TestedConfig {
    std::int64_t Code = 0;
    int Observed = 0;  // 0 for a configuration no case has
    double Expected = 0.0;
    double Z = 0.0;  // negative when fewer cases than expected have it
    double P = 1.0;
    double AdjustedP = 1.0;  // Holm's, at most 1
};

struct ConfigTests {
    std::vector<TestedConfig> Tested;  // ascending by code
    double ExpectedTotal = 0.0;        // over every possible configuration
    long long ObservedTotal = 0;
};

// Tests every observed configuration and every unobserved one whose |z| exceeds 0.2, in
// ascending code order: E = N x the product of the values' relative frequencies; z with a
// continuity correction; p from the binomial tail while E < 40, else from the normal
// distribution; then Holm's adjustment over the tested ones. `cases` is N.
ConfigTests TestConfigurations(std::span<const ValueTable> variables, int cases,
                               std::span<const ObservedConfig> observed);

// Holm's step-down adjustment: the i-th smallest of the m p-values times m - i + 1, never below
// the adjusted p-values of the smaller ones, at most 1; in the order of `p`.
std::vector<double> HolmAdjusted(std::span<const double> p);

// "**" at p <= 0.01, "*" at p <= 0.05, "+" at p <= 0.10, else nothing.
std::string_view ConfigPMark(double p);

// A significant type: an observed configuration with more cases than expected and an adjusted p
// of at most 0.05.
struct ConfigType {
    std::string Text;
    int Frequency = 0;
    double AdjustedP = 1.0;
    // The frequency together with that of every observed configuration one unit away.
    int ExtendedFrequency = 0;
};

// The types of the tested configurations in table order, their extended frequencies counted over
// the observed configurations.
std::vector<ConfigType> SignificantTypes(const ConfigTests& tests, std::span<const ObservedConfig> observed,
                                         std::span<const ValueTable> variables);

// 0 for equal texts, 1 when exactly one position differs and there by one character code, else 2
// (the first 10 characters of each).
int ConfigDistance(std::string_view a, std::string_view b);

// A step of the fusion: the strongest type still active and the active types one unit from it.
struct FusionStep {
    int Type = 0;  // indices into the type list
    std::vector<int> Variants;
};
// Fuses the types step by step, the larger extended frequency first (the earlier type among
// equal ones), until none is left.
std::vector<FusionStep> FuseTypes(std::span<const ConfigType> types);

}  // namespace tesmora::pattern
