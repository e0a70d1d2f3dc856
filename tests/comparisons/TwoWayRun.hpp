#pragma once
// A table with the shipped critical-value tables, ready for runs of the two-way comparison of
// independent samples, with the roles the dialog's Run would mark, and the report of a run.

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/TwoWayComparison.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

struct TwoWayTable : TestTable {
    explicit TwoWayTable(const std::vector<TestVariable>& variables, bool english = true, char decimalSep = '.')
        : TestTable(variables, english, decimalSep), Dialog(Program().Window<comparisons::ComparisonDialog>()) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Long names equal to the short ones add nothing to the report's names.
        for (std::size_t k = 0; k < variables.size(); ++k) {
            Vars().SetCell(table::VarLongName, static_cast<int>(k) + 1, variables[k].Name);
        }
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = comparisons::TwoWayIndependentCode;
        Dialog.FormActivate();
    }
    // roles: column 7 of each variable in variable order ("X", "G", "N" or empty).
    Lines Run(const Lines& roles) {
        for (std::size_t k = 0; k < roles.size(); ++k)
            Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
        Dialog.selection.FillSelectionTables(comparisons::LevelWords);
        run::SetRunReportPaths(Program());
        f.Data().MarkUnchanged();
        comparisons::RunTwoWayAnova(Program());
        return ReportBody(Frame().UiEnglish ? "Two-way comparison of independent samples"
                                            : "Független minták kétszempontos összehasonlítása");
    }
    void LongName(int variable, const std::string& name) { Vars().SetCell(table::VarLongName, variable, name); }
    // Turns the significance filter on at level 0, 1 or 2 (10%, 5%, 1%).
    void Filter(int level) {
        Dialog.significanceFilter.SetChecked(true);
        ui::RadioButton* levels[] = {&Dialog.filterLevel10, &Dialog.filterLevel5, &Dialog.filterLevel1};
        levels[level]->SetChecked(true);
    }
    comparisons::ComparisonDialog& Dialog;
};

// The cells of a factor: each code repeated its number of times, in order.
inline TestVariable Factor(const std::string& name, const std::vector<std::pair<std::string, int>>& runs,
                           const std::string& labels = {}) {
    TestVariable v{name, {}, labels, labels.empty() ? "none" : "codes"};
    for (const auto& [code, count] : runs) v.Cells.insert(v.Cells.end(), static_cast<std::size_t>(count), code);
    return v;
}

// The report helpers of the two-way tests.
namespace twoway {

// The lines from the first one equal to `from` up to (not including) the first one equal to `to`
// after it; to the end when `to` is empty.
inline Lines Section(const Lines& report, const std::string& from, const std::string& to = {}) {
    const auto first = std::find(report.begin(), report.end(), from);
    const auto last = to.empty() ? report.end() : std::find(first, report.end(), to);
    return Lines(first, last);
}

}  // namespace twoway

// A dependent variable Y and the factors A and B of a design whose cell (i, j) holds sizes[i][j]
// of the values, cell after cell; both factors coded by their values 1, 2, ...
inline std::vector<TestVariable> Design(const std::vector<std::vector<int>>& sizes, const std::vector<double>& values) {
    TestVariable y{"Y", {}};
    for (const double x : values) {
        std::string text = std::to_string(x);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        y.Cells.push_back(text);
    }
    std::vector<std::pair<std::string, int>> rows, columns;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        int total = 0;
        for (std::size_t j = 0; j < sizes[i].size(); ++j) {
            columns.emplace_back(std::to_string(j + 1), sizes[i][j]);
            total += sizes[i][j];
        }
        rows.emplace_back(std::to_string(i + 1), total);
    }
    return {y, Factor("A", rows), Factor("B", columns)};
}

}  // namespace tesmora::test
