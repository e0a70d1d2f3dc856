#pragma once
// A whole run of a factor module by the installed R: the variables all analysed, the page of the R
// dialog as the test sets it, then the report and the saved columns.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

struct FactorRunInR {
    FactorRunInR(const std::vector<TestVariable>& variables, int code,
                 const std::function<void(rbridge::RAnalysisDialog&)>& set, bool english = true)
        : t(variables, english) {
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R",
                              std::filesystem::copy_options::recursive);
        rbridge::RAnalysisDialog& page = t.Program().Window<rbridge::RAnalysisDialog>();
        set(page);
        for (int row = 1; row <= static_cast<int>(variables.size()); ++row) t.Vars().SetCell(table::VarRole, row, "X");
        page.selection.FillSelectionTables(rbridge::ScaleTypeWords);
        run::SetRunReportPaths(t.Program());
        t.Frame().AnalysisCode = code;
        run::RunCurrentAnalysis(t.Program());
        report = io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
    }
    // The cells of a column below its name, each followed by a comma.
    std::string Column(int col) {
        std::string cells;
        for (int row = 1; row < t.Data().RowCount(); ++row) cells += t.Data().Cell(col, row) + ",";
        return cells;
    }

    TestTable t;
    Lines report;
};

}  // namespace tesmora::test
