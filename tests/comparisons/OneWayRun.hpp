#pragma once
// A table ready for runs of the one-way comparison, with the roles the dialog's Run would mark.

#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// A table with the shipped critical-value tables, whose roles and levels are set as the dialog's
// Run sets them, and the report of a run.
struct OneWayTable : TestTable {
    OneWayTable(const std::vector<TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<comparisons::ComparisonDialog>()) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
    }
    // roles and levels: columns 7 and 8 of each variable, in variable order.
    Lines Run(const Lines& roles, const Lines& levels = {}, const comparisons::OneWayBlocks& blocks = {}) {
        for (std::size_t k = 0; k < roles.size(); ++k) {
            Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
            Vars().SetCell(table::VarOption, static_cast<int>(k) + 1, k < levels.size() ? levels[k] : "");
        }
        Dialog.selection.FillSelectionTables(comparisons::LevelWords);
        run::SetRunReportPaths(Program());
        comparisons::RunOneWayIndependentComparison(Program(), blocks);
        return ReportBody(Frame().UiEnglish ? "One-way comparison of independent samples"
                                            : "Független minták egyszempontos összehasonlítása");
    }
    comparisons::ComparisonDialog& Dialog;
};

}  // namespace tesmora::test
