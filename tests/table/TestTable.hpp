#pragma once
// A started program whose table holds the given variables, all with as many cases as the first.

#include <algorithm>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "run/ReportFrame.hpp"
#include "support/ProgramFixture.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::test {

struct TestVariable {
    std::string Name;
    std::vector<std::string> Cells;
    std::string Labels;
    std::string Kind = "none";
    std::string Missing;
    std::string Type = "num=0_0;";
};

// Puts the variables into a started program's grids, all with as many cases as the first.
inline void FillTable(run::Program& program, const std::vector<TestVariable>& variables) {
    ui::StringGrid& data = program.Window<app::MainWindow>().dataGrid;
    ui::StringGrid& vars = program.Window<app::MainWindow>().variableGrid;
    int cases = variables.empty() ? 0 : static_cast<int>(variables.front().Cells.size());
    data.SetSize(static_cast<int>(variables.size()) + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, static_cast<int>(variables.size()) + 1);
    for (int row = 1; row <= cases; ++row) data.SetCell(0, row, std::to_string(row));
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const TestVariable& v = variables[i];
        int col = static_cast<int>(i) + 1;
        data.SetCell(col, 0, v.Name);
        for (int row = 1; row <= cases && row <= static_cast<int>(v.Cells.size()); ++row) {
            data.SetCell(col, row, v.Cells[static_cast<std::size_t>(row - 1)]);
        }
        vars.SetCell(table::VarNumber, col, std::to_string(col));
        vars.SetCell(table::VarShortName, col, v.Name);
        vars.SetCell(table::VarType, col, v.Type);
        vars.SetCell(table::VarLabels, col, v.Labels);
        vars.SetCell(table::VarGroupKind, col, v.Kind);
        vars.SetCell(table::VarMissing, col, v.Missing);
    }
    table::LoadMissingSpecs(program);
}
inline void FillTable(ProgramFixture& f, const std::vector<TestVariable>& variables) { FillTable(*f.program, variables); }

class TestTable {
public:
    // The program may have windows and analyses added to its own.
    explicit TestTable(const std::vector<TestVariable>& variables, bool english = true, char decimalSep = '.',
                       run::ProgramDeclarations added = {})
        : f(std::move(added)) {
        f.Start();
        Frame().UiEnglish = english;
        Frame().DecimalSep = decimalSep;
        FillTable(f, variables);
    }

    run::Program& Program() { return *f.program; }
    run::FrameState& Frame() { return f.Frame(); }
    ui::StringGrid& Data() { return f.Main().dataGrid; }
    ui::StringGrid& Vars() { return f.Main().variableGrid; }
    // The program's table, which the two grids show.
    ui::CellTable& Cases() { return f.program->Data.Cases; }
    ui::CellTable& Dictionary() { return f.program->Data.Dictionary; }
    ui::HeadlessHost& Host() { return f.host; }

    // A report run around `body`, and the report's lines after the title.
    template <typename Body>
    std::vector<std::string> Report(Body body) {
        EXPECT_TRUE(run::OpenOutput(Program(), "Title"));
        body();
        if (Frame().OutText.IsOpen()) {
            EXPECT_TRUE(run::CloseOutput(Program()));
        }
        return ReportBody("Title");
    }
    // The last report's lines after its title and the empty line below it (all of them when the
    // title is not found), to compare with the lines a run should write.
    std::vector<std::string> ReportBody(const std::string& titleLine) {
        std::vector<std::string> lines = io::ReadTextFile(Frame().ReportPath).value_or(std::vector<std::string>{});
        auto title = std::find(lines.begin(), lines.end(), titleLine);
        if (title == lines.end() || title + 1 == lines.end()) return lines;
        return std::vector<std::string>(title + 2, lines.end());
    }

    ProgramFixture f;
};

}  // namespace tesmora::test
