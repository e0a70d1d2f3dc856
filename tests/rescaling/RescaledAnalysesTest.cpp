// Every analysis with a numeric role prints the same tests, whatever the unit of its data: a small
// fixed table is run as it is, multiplied by 1e-6, 1e-3, 1e3 and 1e6 and, where the statistics
// ignore the location, shifted by 1e6. A line of a test statistic, a df, a p-value, an epsilon, a
// correlation or an effect size is the same at every scale; every other line keeps its words and
// its numbers, which may scale.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "rescaling/ScaledRun.hpp"
#include "stats/DescriptivesDialog.hpp"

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
        // Measured values of few distinct sizes, for the frequency tables.
        {"d1", {}, {}},
        {"d2", {}, {}},
        {"g", {}, "1=one;/2=two;/3=three;/"},
        {"h", {}, "1=odd;/2=even;/"}};
    for (int i = 0; i < 24; ++i) {
        columns[4].Values.push_back(1 + i % 3);
        columns[5].Values.push_back(1 + (i * 7 / 5) % 2);
        columns[6].Values.push_back(1 + i / 8);
        columns[7].Values.push_back(1 + i % 2);
    }
    return columns;
}

void Descriptives(ScaledTable& t, const Lines& analysed) {
    stats::DescriptivesDialog& dialog = t.Program().Window<stats::DescriptivesDialog>();
    dialog.FormActivate();
    MoveToRole(dialog, analysed, dialog.analysedArrow);
    dialog.runButton.Click();
}

void Relations(ScaledTable& t, const Lines& x, const Lines& y) {
    relations::RelationshipDialog& dialog = t.Program().Window<relations::RelationshipDialog>();
    dialog.FormActivate();
    MoveToRole(dialog, x, dialog.xArrow);
    if (!y.empty()) MoveToRole(dialog, y, dialog.yArrow);
    dialog.runButton.Click();
}

struct Case {
    int Code;
    std::function<void(ScaledTable&)> Run;
    bool LocationFree;  // the statistics ignore a shift of every measured value
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {11, [](ScaledTable& t) { Descriptives(t, {"x1", "x2"}); }, true},
        {12, [](ScaledTable& t) { Descriptives(t, {"x1", "x2"}); }, true},
        {13, [](ScaledTable& t) { Descriptives(t, {"x1"}); }, true},
        {14, [](ScaledTable& t) { Descriptives(t, {"x1"}); }, false},
        {15, [](ScaledTable& t) { Descriptives(t, {"x1"}); }, true},
        {21, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g"}, 10); }, true},
        {22, [](ScaledTable& t) { RunComparison(t, {"x1", "x2", "x3", "x4"}, {}, 10); }, true},
        {23, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g", "h"}, 10); }, true},
        {24, [](ScaledTable& t) { RunComparison(t, {"x1", "x2", "x3", "x4"}, {"g"}); }, true},
        {25, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g", "h"}); }, true},
        {26, [](ScaledTable& t) { RunComparison(t, {"x1"}, {"g"}); }, true},
        {31, [](ScaledTable& t) { Relations(t, {"x1"}, {"x2"}); }, true},
        {32, [](ScaledTable& t) { Relations(t, {"x1", "x2", "x3"}, {}); }, true},
        {33, [](ScaledTable& t) { Relations(t, {"x1", "x2"}, {"x3"}); }, true},
        {34, [](ScaledTable& t) { Relations(t, {"d1"}, {"d2"}); }, true},
        {35, [](ScaledTable& t) { Relations(t, {"x1", "x2", "x3", "x4"}, {}); }, true},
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

// The words of a line, its numbers replaced by '#'.
std::string Words(const std::string& line) {
    std::string words;
    for (std::size_t i = 0; i < line.size();) {
        const bool sign = (line[i] == '-' || line[i] == '+') && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
        if (std::isdigit(static_cast<unsigned char>(line[i])) || sign) {
            ++i;
            while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.' ||
                                       line[i] == 'e' || line[i] == 'E' ||
                                       ((line[i] == '-' || line[i] == '+') && (line[i - 1] == 'e' || line[i - 1] == 'E'))))
                ++i;
            words += '#';
        } else {
            words += line[i++];
        }
    }
    // Alignment blanks go with the width of the numbers.
    std::string squeezed;
    for (const char c : words) {
        if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
        squeezed += c;
    }
    return squeezed;
}

void ExpectSameTests(const Lines& reference, const Lines& rescaled) {
    ASSERT_EQ(reference.size(), rescaled.size());
    int statistics = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (CarriesAStatistic(reference[i])) {
            ++statistics;
            EXPECT_EQ(rescaled[i], reference[i]) << "line " << i + 1;
        } else {
            EXPECT_EQ(Words(rescaled[i]), Words(reference[i])) << "line " << i + 1 << ":\n" << reference[i] << "\n" << rescaled[i];
        }
    }
    EXPECT_GT(statistics, 0) << "the report shows no test";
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
        ASSERT_GT(reference.size(), 5u);
        for (const double scale : {1e-6, 1e-3, 1e3, 1e6}) {
            SCOPED_TRACE("times " + std::to_string(scale));
            ExpectSameTests(reference, report(scale, 0.0));
        }
        if (c.LocationFree) {
            SCOPED_TRACE("shifted by 1e6");
            ExpectSameTests(reference, report(1.0, 1e6));
        }
    }
}

}  // namespace
}  // namespace tesmora::test
