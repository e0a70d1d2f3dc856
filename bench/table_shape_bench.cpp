// Inserts 10 variables before the first one of a table of 1,000,000 cases (unless told; at least
// 2000) and then deletes 1000 cases from its middle, through the dialogs' own buttons, as the user
// does.
//   table_shape_bench [variables [cases]]     (default 20 variables)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DeleteCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "ui/HeadlessHost.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

// Elapsed wall time since the given point, in seconds as a double.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for non-numeric text and max raises it to 1, so at least one variable is made.
    const int variables = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // At least 2000 cases keep the 1000 deleted rows inside the table: with 2000 the selection
    // covers rows 1001..2000, the last case.
    const int cases = argc > 2 ? std::max(2000, std::atoi(argv[2])) : 1'000'000;
    ui::HeadlessHost host;
    run::Program program(host, std::filesystem::temp_directory_path());
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;

    Clock::time_point start = Clock::now();
    // Row 0 holds the names and column 0 the case numbers, hence one more column and row than
    // variables and cases.
    data.SetSize(variables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, variables + 1);
    for (int col = 1; col <= variables; ++col) {
        data.SetCell(col, 0, "v" + std::to_string(col));
        vars.SetCell(table::VarShortName, col, "v" + std::to_string(col));
        // Row 1000 gets "23.25" (1000 % 977 = 23); values repeat every 977 rows.
        for (int row = 1; row <= cases; ++row) data.SetCell(col, row, std::to_string(row % 977) + ".25");
    }
    for (int row = 1; row <= cases; ++row) data.SetCell(0, row, std::to_string(row));
    std::printf("table of %d cases x %d variables filled in %.2f s\n", cases, variables, Seconds(start));

    // The dialog's fields are set as a user would set them, then its insertion method is called
    // directly, so only the insertion itself falls inside the timing.
    tablewindows::InsertVariablesDialog& insert = program.Window<tablewindows::InsertVariablesDialog>();
    insert.variableCount.Text = "10";
    insert.beforeFirstVariable.SetChecked(true);
    start = Clock::now();
    insert.InsertNewVariables();
    std::printf("10 variables inserted before the first: %.3f s\n", Seconds(start));

    // Selects rows cases / 2 + 1 through cases / 2 + 1000, i.e. 1000 rows; with 1,000,000 cases
    // these are rows 500001..501000.
    program.Window<app::MainWindow>().dataGrid.Selection = {1, cases / 2 + 1, 1, cases / 2 + 1000};
    start = Clock::now();
    program.Window<tablewindows::DeleteCasesDialog>().DeleteSelectedCases();
    std::printf("1000 cases deleted from the middle: %.3f s\n", Seconds(start));
    // Both counts subtract the header row, which is row 0 in the data grid and in the dictionary.
    std::printf("now %d variables and %d cases\n", vars.RowCount() - 1, data.RowCount() - 1);
    return 0;
}
