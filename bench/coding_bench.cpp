// A conditional grouping over 1,000,000 cases (unless told) as a run does it: the observed values of a
// variable coded, the group sizes counted, and a membership variable appended to the table.
//   coding_bench [cases]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "run/Program.hpp"
#include "run/RunCoding.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/ResultVariable.hpp"
#include "ui/HeadlessHost.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

// Wall-clock seconds elapsed since the given point, on the steady clock.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    // Without an argument, the table holds table::MaxCases cases; any count below 1 becomes 1.
    const int cases = argc > 1 ? std::max(1, std::atoi(argv[1])) : table::MaxCases;
    ui::HeadlessHost host;
    run::Program program(host, std::filesystem::temp_directory_path());
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    // One variable g in column 1; column 0 and dictionary row 0 go unused.
    data.SetSize(2, cases + 1);
    vars.SetSize(table::VarColumnCount, 2);
    data.SetCell(1, 0, "g");
    vars.SetCell(table::VarShortName, 1, "g");
    // Values cycle through 0..49, so there are 50 distinct observed values; row 123, for example,
    // holds "23".
    for (int row = 1; row <= cases; ++row) data.SetCell(1, row, std::to_string(row % 50));
    table::LoadMissingSpecs(program);

    Clock::time_point start = Clock::now();
    run::LoadCoding(program, 1, 0);
    // The coding loaded just above is read from slot 0.
    const table::CodingSlot& slot = program.Table.CodingSlots[0];
    std::printf("observed values coded: %d groups in %.3f s\n", slot.GroupCount(), Seconds(start));

    start = Clock::now();
    std::vector<int> sizes = table::CondGroupFrequencies(program, slot);
    // The size of group 1 is read at index 1.
    std::printf("group sizes counted (group 1: %d cases) in %.3f s\n", sizes[1], Seconds(start));

    start = Clock::now();
    std::vector<std::string> memberships(static_cast<std::size_t>(cases));
    // Rows count from 1, while memberships is indexed from 0, hence row - 1.
    for (int row = 1; row <= cases; ++row) {
        table::CaseValue cell = table::GetCaseValue(program, row, 1);
        memberships[static_cast<std::size_t>(row - 1)] = std::to_string(slot.GroupOf(cell.Value));
    }
    table::AddResultVariable(program, {"member", "group membership", 1, slot.GroupCount()}, memberships);
    std::printf("membership variable of %d cases appended in %.3f s\n", cases, Seconds(start));
    return 0;
}
