#pragma once
// A table ready for runs of the one-way comparison of repeated measures, chosen in the comparison
// dialog as the user chooses them.

#include <cstdio>
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/RoleMoves.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

// A number as a data cell.
inline std::string NumberCell(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", x);
    return text;
}

// Variables named from columns of numbers.
inline std::vector<TestVariable> NumberColumns(const std::vector<std::string>& names,
                                               const std::vector<std::vector<double>>& columns) {
    std::vector<TestVariable> variables;
    for (std::size_t k = 0; k < names.size(); ++k) {
        TestVariable v{names[k], {}};
        for (const double x : columns[k]) v.Cells.push_back(NumberCell(x));
        variables.push_back(v);
    }
    return variables;
}

// Report lines compared one by one, so that a failure names the lines that differ.
inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

struct RepeatedTable : TestTable {
    explicit RepeatedTable(const std::vector<TestVariable>& variables, bool english = true)
        : TestTable(variables, english, english ? '.' : ','), Dialog(Program().Window<comparisons::ComparisonDialog>()) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = comparisons::OneWayRepeatedCode;
        Dialog.FormActivate();
    }
    enum class Scale { Interval, Ordinal, Nominal };
    // The report's lines after its title.
    std::vector<std::string> Run(const std::vector<std::string>& dependent, Scale scale = Scale::Interval,
                                 int trimPercent = 0, const std::string& condition = {}) {
        comparisons::MoveToRole(Dialog, dependent, Dialog.dependentArrow);
        if (!condition.empty()) comparisons::MoveToRole(Dialog, {condition}, Dialog.conditionArrow);
        (scale == Scale::Interval  ? Dialog.intervalScale
         : scale == Scale::Ordinal ? Dialog.ordinalScale
                                   : Dialog.nominalScale)
            .Click();
        Dialog.trimPercent.Text = std::to_string(trimPercent);
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? "One-way comparison of repeated measures"
                                            : "Összetartozó minták egyszempontos összehasonlítása");
    }
    comparisons::ComparisonDialog& Dialog;
};

}  // namespace tesmora::test
