// Every analysis with a numeric role prints the same tests, whatever the unit of its data: a small
// fixed table is run as it is, multiplied by 1e-6, 1e-3, 1e3 and 1e6 and, where the statistics
// ignore the location, shifted by 1e6. A line of a test statistic, a df, a p-value, an epsilon, a
// correlation or an effect size is the same at every scale; every other line keeps its words and
// its numbers, which may scale.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "rescaling/ScaledRun.hpp"
#include "run/SwitchWords.hpp"

namespace tesmora::test {
namespace {

// Four measures of 24 cases in three groups of 8 (g) crossed with two alternating levels (h).
std::vector<ScaledColumn> Table() {
    std::vector<ScaledColumn> columns = {
        {"x1", {19.5, 21.6, 19.5, 20.0, 18.1, 20.2, 22.2, 21.4, 23.6, 22.6, 22.3, 22.5,
                18.2, 23.8, 22.5, 23.1, 19.6, 20.1, 21.2, 22.7, 23.6, 23.5, 24.0, 22.3}, {}},
        {"x2", {21.4, 22.2, 19.5, 24.8, 21.9, 23.8, 19.6, 19.9, 21.6, 22.7, 23.6, 23.4,
                21.4, 21.0, 21.3, 25.3, 22.2, 24.9, 24.7, 21.4, 23.9, 27.0, 19.8, 23.8}, {}},
        {"x3", {21.4, 20.6, 22.6, 22.1, 18.7, 23.9, 22.9, 24.1, 26.0, 24.4, 23.3, 21.1,
                24.3, 22.5, 22.2, 21.2, 22.7, 24.1, 27.2, 21.1, 21.7, 25.7, 27.5, 26.4}, {}},
        {"x4", {18.6, 18.0, 23.1, 21.5, 20.2, 25.0, 24.6, 23.3, 24.4, 25.4, 27.1, 25.7,
                24.9, 25.6, 20.8, 27.1, 27.3, 27.1, 21.5, 24.7, 27.1, 22.4, 25.0, 28.0}, {}},
        // A measure that x1 and x2 predict, and measured values of few distinct sizes.
        {"x5", {}, {}},
        {"d1", {}, {}},
        {"d2", {}, {}},
        {"g", {}, "1=one;/2=two;/3=three;/"},
        {"h", {}, "1=odd;/2=even;/"},
        {"k", {}, "1=first;/2=second;/"},
        // x3 with every fifth value missing.
        {"m3", {}, {}}};
    for (std::size_t i = 0; i < 24; ++i) {
        columns[4].Values.push_back(2 * columns[0].Values[i] - 0.5 * columns[1].Values[i] + 0.3 * ((i * 7) % 5 - 2.0));
        columns[5].Values.push_back(1.0 + i % 3);
        columns[6].Values.push_back(1.0 + (i * 7 / 5) % 2);
        columns[7].Values.push_back(1.0 + i / 8);
        columns[8].Values.push_back(1.0 + i % 2);
        columns[9].Values.push_back(1.0 + (i / 4) % 2);
        columns[10].Values.push_back(i % 5 == 2 ? std::nan("") : columns[2].Values[i]);
    }
    return columns;
}

// `hypothetical`: the value the tests of the mean and the median take for every variable.
void Descriptives(ScaledTable& t, const Lines& analysed, const std::string& hypothetical = {}) {
    descriptives::DescriptivesDialog& dialog = t.Program().Window<descriptives::DescriptivesDialog>();
    dialog.FormActivate();
    MoveToRole(dialog, analysed, dialog.analysedArrow);
    if (!hypothetical.empty()) {
        for (std::string& value : dialog.hypotheticalValues.Items) value = hypothetical;
    }
    dialog.runButton.Click();
}

void Relations(ScaledTable& t, const Lines& x, const Lines& y) {
    relations::RelationshipDialog& dialog = t.Program().Window<relations::RelationshipDialog>();
    dialog.FormActivate();
    MoveToRole(dialog, x, dialog.xArrow);
    if (!y.empty()) MoveToRole(dialog, y, dialog.yArrow);
    dialog.runButton.Click();
}

using PatternSetUp = std::function<void(pattern::PatternDialog&)>;

// Variables moved into a role of the pattern dialog, the first of them the current one.
void PatternRole(pattern::PatternDialog& dialog, const Lines& names, ui::SpeedButton& arrow) {
    dialog.offeredVariables.ItemIndex = dialog.offeredVariables.IndexOf(names.front());
    MoveToRole(dialog, names, arrow);
}

// A module of the pattern dialog on the analysed variables: `setUp` fills the other roles and sets
// the options that differ from the defaults.
void Pattern(ScaledTable& t, const Lines& analysed, const PatternSetUp& setUp = {}) {
    pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
    ui::Fire(dialog.OnActivate);
    PatternRole(dialog, analysed, dialog.analysedArrow);
    if (setUp) setUp(dialog);
    dialog.runButton.Click();
}

// Distances on the values as measured: the module's standardization switched off.
void RawValues(ui::StaticText& standardize) {
    if (run::SwitchIsOn(standardize.Caption)) ui::Fire(standardize.OnClick);
}

// Imputation of m3 by the mean (0), the twin (1) or regression (2).
std::function<void(ScaledTable&)> Imputation(int method) {
    return [method](ScaledTable& t) {
        Pattern(t, {"x1", "x2", "m3"}, [method](pattern::PatternDialog& d) {
            d.imputationMethod.SetItemIndex(method);
            d.usablePerVariable.Text = "50";
            d.usablePerCase.Text = "50";
        });
    };
}

struct Case {
    int Code;
    std::function<void(ScaledTable&)> Run;
    bool LocationFree;  // the statistics ignore a shift of every measured value
    bool Tests = true;  // the report has lines of tests; descriptions have their ratios in tables
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {11, [](ScaledTable& t) { Descriptives(t, {"x1", "x2"}); }, true, false},
        {12, [](ScaledTable& t) { Descriptives(t, {"x1", "x2"}); }, true},
        {13, [](ScaledTable& t) { Descriptives(t, {"x1"}); }, true, false},
        {14, [](ScaledTable& t) { Descriptives(t, {"x1"}, "0"); }, false},
        {15, [](ScaledTable& t) { Descriptives(t, {"x1"}); }, true},
        {21, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g"}, 10); }, true},
        {22, [](ScaledTable& t) { RunComparison(t, {"x1", "x2", "x3", "x4"}, {}, 10); }, true},
        {23, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g", "h"}, 10); }, true},
        {24, [](ScaledTable& t) { RunComparison(t, {"x1", "x2", "x3", "x4"}, {"g"}); }, true},
        {25, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"h", "k"}); }, true},
        {26, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g"}); }, true},
        {31, [](ScaledTable& t) { Relations(t, {"x1"}, {"x2"}); }, true},
        {32, [](ScaledTable& t) { Relations(t, {"x1", "x2", "x3"}, {}); }, true},
        // The test of the constant depends on the origin.
        {33, [](ScaledTable& t) { Relations(t, {"x1", "x2"}, {"x5"}); }, false},
        {34, [](ScaledTable& t) { Relations(t, {"d1"}, {"d2"}); }, true},
        {35, [](ScaledTable& t) { Relations(t, {"x1", "x2", "x3", "x4"}, {}); }, true},
        {51, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true, false},
        {53, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true, false},
        {52, Imputation(0), true, false},
        {52, Imputation(1), true, false},
        {52, Imputation(2), true, false},
        {54, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true},
        // Measures in which no two pairs of cases lie equally far apart: rounding, which differs
        // from unit to unit, would decide which of them is the closest.
        {54, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x4"}, [](pattern::PatternDialog& d) { RawValues(d.clusterStandardize); });
         }, true},
        {55, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true},
        {55, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3"}, [](pattern::PatternDialog& d) {
                 RawValues(d.relocateStandardize);
                 PatternRole(d, {"g"}, d.startingArrow);
             });
         }, true},
        {58, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3"},
                     [](pattern::PatternDialog& d) { PatternRole(d, {"g", "h"}, d.selectedArrow); });
         }, true, false},
        {58, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3"}, [](pattern::PatternDialog& d) {
                 RawValues(d.centroidStandardize);
                 PatternRole(d, {"g", "h"}, d.selectedArrow);
             });
         }, true, false},
        {59, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true, false},
        // The new data files hold the values as they are; the report must not change.
        {60, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3", "x4"}, [](pattern::PatternDialog& d) {
                 d.timePointCount.Text = "2";
                 d.variablesPerTimePoint.Text = "2";
                 d.timeBoxes[0].Items = {"x1", "x2"};
                 d.timeBoxes[1].Items = {"x3", "x4"};
             });
         }, true, false},
        {61, [](ScaledTable& t) { Pattern(t, {"x1", "x2"}); }, true, false},
        {62, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3"}, [](pattern::PatternDialog& d) { PatternRole(d, {"g"}, d.startingArrow); });
         }, true},
        {62, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x3"}, [](pattern::PatternDialog& d) {
                 RawValues(d.validationStandardize);
                 PatternRole(d, {"g"}, d.startingArrow);
             });
         }, true},
    };
    return cases;
}

// Lines that carry a test, a p-value, an epsilon, a correlation or an effect size.
bool CarriesAStatistic(const std::string& line) {
    static const Lines markers = {"p = ", "(p", "Epsilon", "epszilon", "eta", "Eta", "omega", "Omega", "Cohen",
                                  "Chi2", "Khi2", " r = ", "R2", "Alpha", "alpha", "ICC", "Kendall", "Spearman"};
    for (const std::string& marker : markers) {
        if (line.find(marker) != std::string::npos) return true;
    }
    return false;
}

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A line split into its words, each number replaced by '#' (a number too wide for its cell
// counts as one), and its numbers.
struct SplitLine {
    std::string Words;
    Lines Numbers;
};

SplitLine Split(const std::string& line) {
    SplitLine split;
    std::string& words = split.Words;
    for (std::size_t i = 0; i < line.size();) {
        const bool sign = (line[i] == '-' || line[i] == '+') && i + 1 < line.size() && Digit(line[i + 1]);
        if (Digit(line[i]) || sign) {
            const std::size_t first = i++;
            while (i < line.size() && (Digit(line[i]) || line[i] == '.' ||
                                       ((line[i] == 'e' || line[i] == 'E') && i + 1 < line.size() &&
                                        (Digit(line[i + 1]) || line[i + 1] == '-' || line[i + 1] == '+')) ||
                                       ((line[i] == '-' || line[i] == '+') && (line[i - 1] == 'e' || line[i - 1] == 'E'))))
                ++i;
            split.Numbers.push_back(line.substr(first, i - first));
            words += '#';
        } else if (line.compare(i, 6, "TooBig") == 0 || line.compare(i, 8, "TúlNagy") == 0) {
            i += line.compare(i, 6, "TooBig") == 0 ? 6 : 8;
            split.Numbers.push_back({});
            words += '#';
        } else {
            words += line[i++];
        }
    }
    // Alignment blanks go with the width of the numbers: runs of blanks count as one, and the
    // blanks that pad a number to its column count as none.
    std::string squeezed;
    for (const char c : words) {
        if (c == ' ' && !squeezed.empty() && (squeezed.back() == ' ' || squeezed.back() == '#')) continue;
        squeezed += c;
    }
    words = squeezed;
    return split;
}

// Half a unit of a printed number's last digit.
double HalfUnit(const std::string& number) {
    const std::size_t exponent = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int power = exponent == std::string::npos ? 0 : std::stoi(number.substr(exponent + 1));
    return 0.5 * std::pow(10.0, power - decimals);
}

// Whether a number printed from the rescaled table is the reference one, or it times the scale
// (a mean, an SD, a coefficient) or its square (a variance, a mean square), at their printed
// precision; a number too wide for its cell matches any.
bool SameOrRescaled(const std::string& reference, const std::string& rescaled, double scale) {
    if (reference.empty() || rescaled.empty() || reference == rescaled) return true;
    const double a = std::stod(reference), b = std::stod(rescaled);
    for (const double factor : {1.0, scale, scale * scale}) {
        const double tolerance = 1.001 * (HalfUnit(reference) * factor + HalfUnit(rescaled)) + 1e-9 * std::fabs(b);
        if (std::fabs(b - a * factor) <= tolerance) return true;
    }
    return false;
}

void ExpectSameTests(const Case& c, const Lines& reference, const Lines& rescaled, double scale, double shift) {
    ASSERT_EQ(reference.size(), rescaled.size());
    int statistics = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (CarriesAStatistic(reference[i])) {
            ++statistics;
            EXPECT_EQ(rescaled[i], reference[i]) << "line " << i + 1;
            continue;
        }
        const SplitLine a = Split(reference[i]), b = Split(rescaled[i]);
        EXPECT_EQ(b.Words, a.Words) << "line " << i + 1 << ":\n" << reference[i] << "\n" << rescaled[i];
        // A shift moves the means and every ratio to them; the lines of tests stay.
        if (a.Words != b.Words || shift != 0.0) continue;
        for (std::size_t k = 0; k < a.Numbers.size(); ++k) {
            EXPECT_TRUE(SameOrRescaled(a.Numbers[k], b.Numbers[k], scale))
                << "line " << i + 1 << ", number " << k + 1 << ":\n" << reference[i] << "\n" << rescaled[i];
        }
    }
    if (!c.Tests) return;
    std::string all;
    for (const std::string& line : reference) all += line + "\n";
    EXPECT_GT(statistics, 0) << "the report shows no test:\n" << all;
}

TEST(RescaledAnalyses, EveryAnalysisPrintsTheSameTestsAtEveryScale) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE("analysis code " + std::to_string(c.Code));
        const auto report = [&](double scale, double shift) {
            ScaledTable t(Table(), scale, shift, c.Code);
            c.Run(t);
            return t.Report();
        };
        const Lines reference = report(1.0, 0.0);
        if (reference.size() <= 5u) {
            ADD_FAILURE() << "expected reference.size() > 5u, got " << ::testing::PrintToString(reference.size());
            continue;
        }
        for (const double scale : {1e-6, 1e-3, 1e3, 1e6}) {
            SCOPED_TRACE("times " + std::to_string(scale));
            ExpectSameTests(c, reference, report(scale, 0.0), scale, 0.0);
        }
        if (c.LocationFree) {
            SCOPED_TRACE("shifted by 1e6");
            ExpectSameTests(c, reference, report(1.0, 1e6), 1.0, 1e6);
        }
    }
}

// The clustering modules judge two cases alike on each variable's own scale: measures in
// nano-units or in billions form the objects and the clusters of the measures as they are (values
// 0.1 nano-units apart stay apart).
TEST(RescaledAnalyses, ClusteringFormsTheSameObjectsAndClustersInAnyUnit) {
    const std::vector<Case> clusterings = {
        {54, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true},
        {54, [](ScaledTable& t) {
             Pattern(t, {"x1", "x2", "x4"}, [](pattern::PatternDialog& d) {
                 RawValues(d.clusterStandardize);
                 d.fusionMethod.SetItemIndex(0);
             });
         }, true},
        {55, [](ScaledTable& t) { Pattern(t, {"x1", "x2", "x3"}); }, true},
    };
    for (const Case& c : clusterings) {
        SCOPED_TRACE("analysis code " + std::to_string(c.Code));
        const auto report = [&](double scale) {
            ScaledTable t(Table(), scale, 0.0, c.Code);
            c.Run(t);
            return t.Report();
        };
        const Lines reference = report(1.0);
        if (reference.size() <= 5u) {
            ADD_FAILURE() << "expected reference.size() > 5u, got " << ::testing::PrintToString(reference.size());
            continue;
        }
        for (const double scale : {1e-9, 1e9}) {
            SCOPED_TRACE("times " + std::to_string(scale));
            ExpectSameTests(c, reference, report(scale), scale, 0.0);
        }
    }
}

}  // namespace
}  // namespace tesmora::test
