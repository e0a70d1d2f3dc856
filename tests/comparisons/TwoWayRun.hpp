#pragma once
// A table with the shipped critical-value tables, ready for runs of the two-way comparison of
// independent samples, with the roles the dialog's Run would mark, and the report of a run.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/TwoWayComparison.hpp"
#include "frame/ReportFrame.hpp"
#include "table/DataTable.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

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
        table::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = comparisons::TwoWayIndependentCode;
        Dialog.FormActivate();
    }
    // roles: column 7 of each variable in variable order ("X", "G", "N" or empty).
    Lines Run(const Lines& roles) {
        for (std::size_t k = 0; k < roles.size(); ++k)
            Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
        Dialog.selection.FillSelectionTables(comparisons::LevelWords);
        frame::SetRunReportPaths(Program());
        f.Main().MarkDataUnchanged();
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

}  // namespace tesmora::test
