/*
 * A shared fixture: the base TestTable is built first, and then the three dialog references are
 * bound from Program(). Tests drive the dialogs only through menu clicks and list selections, and
 * read the results back with Column and ShortNames. Both readers skip row 0 of their grid.
 */
#pragma once
// A started program with a table, and the recode, count and rule-list dialogs opened from the
// menu as the user opens them.

#include <string>
#include <vector>

#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

struct RecodeTable : TestTable {
    explicit RecodeTable(const std::vector<TestVariable>& variables, bool english = true, char decimalSep = '.')
        : TestTable(variables, english, decimalSep),
          Recode(Program().Window<datamgmt::RecodeDialog>()),
          Count(Program().Window<datamgmt::CountValuesDialog>()),
          Rules(Program().Window<datamgmt::OldAndNewValuesDialog>()) {}

    // Each opener clicks its main-menu item, so the dialog goes through the same setup as when a
    // user opens it.
    void OpenSame() { f.Main().recodeIntoSameItem.Click(); }
    void OpenDifferent() { f.Main().recodeIntoDifferentItem.Click(); }
    void OpenCount() { f.Main().countValuesItem.Click(); }

    // Chooses the named variables in the offered list and presses the arrow.
    template <typename Dialog>
    void Move(Dialog& dialog, ui::SpeedButton& arrow, const std::vector<std::string>& names) {
        // Selects exactly the listed names and deselects all others. Matching is exact and
        // case-sensitive, so a name written in a different case selects nothing.
        ui::ListBox& offered = dialog.offeredVariables;
        for (int i = 0; i < offered.Count(); ++i) {
            const std::string& item = offered.Items[static_cast<std::size_t>(i)];
            offered.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        // The list's click handler must fire before the arrow is pressed, because the dialog
        // enables its arrow only after a list has been clicked.
        ui::Fire(offered.OnClick);
        arrow.Click();
    }
    void Recoded(const std::vector<std::string>& names) { Move(Recode, Recode.recodedArrow, names); }
    void Counted(const std::vector<std::string>& names) { Move(Count, Count.countedArrow, names); }

    // Row 0 of the data grid holds the variable names, so only case cells are returned, one per
    // row from row 1.
    std::vector<std::string> Column(int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < Data().RowCount(); ++row) cells.push_back(Data().Cell(col, row));
        return cells;
    }
    // Row 0 of the variable grid is its header, so names are read from row 1 onward.
    std::vector<std::string> ShortNames() {
        std::vector<std::string> names;
        for (int row = 1; row < Vars().RowCount(); ++row) names.push_back(Vars().Cell(table::VarShortName, row));
        return names;
    }

    datamgmt::RecodeDialog& Recode;
    datamgmt::CountValuesDialog& Count;
    datamgmt::OldAndNewValuesDialog& Rules;
};

}  // namespace tesmora::test
