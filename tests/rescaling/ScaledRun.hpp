#pragma once
// Runs of an analysis on a small table whose measured variables are multiplied by a factor (and
// shifted), chosen in the analysis family's dialog as the user chooses them; the whole report.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/RoleMoves.hpp"
#include "io/FileIo.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// A column of the table: measured values, which the run rescales, or codes, which it keeps.
struct ScaledColumn {
    std::string Name;
    std::vector<double> Values;  // NaN: a missing value
    std::string Labels;  // codes only: the coding of the groups
};

using comparisons::MoveToRole;

// The table times `scale` plus `shift`, with the shipped critical-value tables, the analysis code
// chosen and the family's dialog shown.
class ScaledTable : public TestTable {
public:
    ScaledTable(const std::vector<ScaledColumn>& columns, double scale, double shift, int code)
        : TestTable(Variables(columns, scale, shift)) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = code;
    }
    // The lines of the run's report, the program's folder (a new one for each table) left out.
    Lines Report() {
        Lines lines = io::ReadTextFile(Frame().ReportPath).value_or(Lines{});
        const std::string folder = f.ProgDir().string();
        for (std::string& line : lines) {
            for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder))
                line.erase(at, folder.size());
        }
        return lines;
    }

private:
    static std::string Cell(double x) {
        char text[40];
        std::snprintf(text, sizeof text, "%.12g", x);
        return text;
    }
    static std::vector<TestVariable> Variables(const std::vector<ScaledColumn>& columns, double scale, double shift) {
        std::vector<TestVariable> variables;
        for (const ScaledColumn& column : columns) {
            const bool codes = !column.Labels.empty();
            TestVariable v{column.Name, {}, column.Labels, codes ? "codes" : "none"};
            for (const double x : column.Values)
                v.Cells.push_back(std::isnan(x) ? std::string() : Cell(codes ? x : x * scale + shift));
            variables.push_back(v);
        }
        return variables;
    }
};

// A run in the comparison dialog: the roles' variables moved in, a trimming percentage, Run.
inline void RunComparison(ScaledTable& t, const Lines& dependent, const Lines& grouping, int trimPercent = 0) {
    comparisons::ComparisonDialog& dialog = t.Program().Window<comparisons::ComparisonDialog>();
    dialog.FormActivate();
    MoveToRole(dialog, dependent, dialog.dependentArrow);
    if (!grouping.empty()) MoveToRole(dialog, grouping, dialog.groupingArrow);
    dialog.trimPercent.Text = std::to_string(trimPercent);
    dialog.runButton.Click();
}

}  // namespace tesmora::test
