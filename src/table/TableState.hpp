#pragma once
// Program-wide state of the data table subsystem, owned by the Program.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "table/Coding.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::table {

// User-missing kinds: 1..3 that many discrete codes, a range, a range plus one code.
inline constexpr int MissingRange = 4;
inline constexpr int MissingRangePlusCode = 5;

struct TableState {
    // The file that Save writes: set by loading and by saving under a new name, never taken
    // from the window caption.
    std::filesystem::path DocumentPath;
    // Folder of the current data file.
    std::filesystem::path DataFileFolder;
    // The file last given to File > Open or the recent-files list (a text file for an import);
    // empty before any. Files named after the opened one are made from it.
    std::filesystem::path OpenedFilePath;
    // The short name of the first variable of the last insertion; the variable list selects it.
    std::string FirstNewVarName;
    // Where the entry check starts.
    int EntryCheckCol = 1;
    int EntryCheckRow = 1;
    // The entry-error list: "column=row;" for every cell of the last text import that is not
    // a number.
    std::vector<std::string> EntryErrorList;

    // The selection tables through which a dialog tells its module what to read. Like the grid
    // columns they name, they count from 1: slot 0 is unused. Entry tables (xnn, VarListColumns,
    // varsuly, XB, XMB) are indexed by entry k; the others by variable number. They grow with the
    // selection, so a conditional variable after 1000 analysed ones has its place.
    int NI = 0;  // variables of the table
    int Mx = 0;  // cases of the table
    int Nv = 0;  // entries of xnn that GetCase reads, the conditional variable included
    std::vector<int> xnn;
    std::vector<int> VarListColumns;
    std::vector<std::string> vnam;      // first 8 characters of the short name
    std::vector<std::string> vnamlong;
    std::vector<double> varsuly;
    std::vector<char> VariableRoleTable;  // first letter of the role mark, a blank for none
    std::vector<std::uint8_t> ScaleCode;
    // Hypothetical values of the tests on the mean, by variable number; they outlive the run.
    std::vector<double> HypotheticalValues;
    // The weight text that the pattern dialog's Run gave each analysed variable, by variable
    // number; empty for every other variable. Run state of the table, never saved with it.
    std::vector<std::string> VariableWeights;
    // The variables of each time point of the time separation, as the pattern dialog's Run
    // found them: one list per time point, the definition rows of its box's names in box order,
    // 0 for a name that no variable has.
    static constexpr int TimePointCount = 12;
    std::array<std::vector<int>, TimePointCount> TimePointVariables;
    std::vector<double> XB;
    std::vector<std::uint8_t> XMB;  // 1 missing, 0 usable

    // The user-missing values of every variable, by variable number, as LoadMissingSpecs read
    // them: kinds 1..3 keep their codes in the first slots; ranges keep lower and upper limit
    // in slots 0 and 1 and a range's extra code in slot 2.
    std::vector<int> MissingKind;
    std::vector<std::array<double, 3>> MissingValues;
    // Marks of the last portable-file import, by variable number: 2 for a string variable,
    // whose missing-value text is never rewritten.
    std::vector<std::uint8_t> PorTypeMarks;

    NumericColumnCache CaseValues;

    // Slot 0 codes the run's conditional grouping variable, slots 1 and 2 grouping variables of
    // the analysis itself.
    std::array<CodingSlot, CodingSlotCount> CodingSlots;
};

}  // namespace tesmora::table
