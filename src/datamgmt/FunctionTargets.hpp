#pragma once
// Where the function dialogs write: each chosen variable's entry ("age (0)-> _same_",
// "age (2)-> var_1", "age (3)-> ?") names its target, the variable itself or a new one placed
// before it, after it or at the end of the table. The controls that set the targets, and the
// run's writing of the values it computed, are the same in the univariate and bivariate dialogs.

#include <optional>
#include <string>
#include <vector>

#include "ui/Controls.hpp"
#include "ui/Layout.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

inline constexpr std::string_view SameVariableTarget = "_same_";

class FunctionTargets {
public:
    // The controls are the form's; `entries` is its list of chosen variables.
    FunctionTargets(run::Program& program, ui::Form& form, ui::ListBox& entries);

private:
    ui::Form& form_;

public:
    // The output group: the focus leaving its controls changes the selected entry.
    ui::GroupBox outputBox{form_, "GroupBox1", 3524};
    ui::RadioButton sameVariable{outputBox, "RadioButton4", 4101};
    ui::RadioButton anotherVariable{outputBox, "RadioButton5", 4102};
    ui::Panel namePanel{outputBox, "Panel2"};  // drawn below the group's box
    ui::Label newShortNameCaption{namePanel, "NewShortNameCaption", 4103};
    ui::Edit newShortName{namePanel, "Edit1"};
    ui::Edit newLongName{namePanel, "Edit2"};  // hidden: the run names the new variables
    ui::GroupBox placeBox{namePanel, "GroupBox2", 3526};
    ui::RadioButton beforeOldVariable{placeBox, "RadioButton1", 3527};
    ui::RadioButton afterOldVariable{placeBox, "RadioButton2", 3528};
    ui::RadioButton atEndOfTable{placeBox, "RadioButton3", 3529};
    ui::Button changeButton{outputBox, "Button2", 3525};
    ui::ListBox newVariableNames{form_, "ListBox3"};  // hidden: "name=long name;" of each named target

    // " (0)" while the variables are written in place, else the place chosen: " (1)" before the
    // old variable, " (2)" after it, " (3)" at the end of the table.
    std::string PlaceMark() const;
    // The entry of a variable moved in.
    std::string EntryOf(const std::string& name) const;
    // Writing in place and at the end of the table, no name.
    void Reset();
    // The entry clicked shows how it is written.
    void ShowSelectedEntry();
    // "Write to another variable" offers the first free default name for the selected entry.
    void ChooseAnotherVariable();
    void ShowNamePanel();
    // The selected entries take the target the controls show; also when the focus leaves the group.
    void Change();
    // The part of the window these controls take.
    ui::Layout Placed();

private:
    // Whether an entry other than `except` writes into the name, letter case aside.
    bool TargetTaken(const std::string& name, int except) const;

    run::Program& program_;
    ui::ListBox& entries_;
};

// A chosen variable as the run reads its entry.
struct FunctionTarget {
    std::string OldName;
    char Place = '0';    // '0' in place, '1' before, '2' after, '3' at the end
    std::string Target;  // "_same_", a new name or "?"
};
std::vector<FunctionTarget> ReadFunctionTargets(const ui::ListBox& entries);
// False after the message when a target is still "?" or the table has no room for the new
// variables.
bool TargetsCanBeWritten(run::Program& program, const std::vector<FunctionTarget>& targets);

// A cell as the function runs read it: empty, not a number, a user-missing value or a number.
enum class OperandKind : char { Empty, NotNumber, Missing, Number };
struct Operand {
    OperandKind Kind = OperandKind::Empty;
    double Value = 0;
};
// The cell of the data grid read with the decimal separator in force, else with the other one.
Operand ReadOperand(run::Program& program, int column, int row);

// What the run computed for one cell.
enum class CellOutcome : char {
    Keep,    // in place the cell stays as it is; a new variable's cell stays empty
    Empty,   // the cell is emptied
    Write,   // the value is written
    Failed,  // as Keep, and the cell goes to the error list
};

struct ComputedCell {
    CellOutcome Outcome = CellOutcome::Keep;
    double Value = 0;
};

struct ComputedVariable {
    FunctionTarget Target;
    int Column = 0;  // of the old variable
    std::vector<ComputedCell> Cells;  // case k + 1
    // The definition row of a variable written in place (once a value is written) or of the new one.
    std::string LongName;
    bool KeepsLongNameInPlace = false;
    std::string NewType = "num=0_0;";
};

struct WriteOptions {
    std::string FunctionCaption;  // of the error list's items
    bool ListFailuresInPlace = true;
};

// The variables of the targets that the table holds, each with a cell per case still to compute.
std::vector<ComputedVariable> StartComputedVariables(run::Program& program,
                                                     const std::vector<FunctionTarget>& targets);

// Writes what the run computed: the variables written in place, then the new variables inserted
// at their places, numbered again. The error list of the failed cells is shown when it has items.
void WriteComputedVariables(run::Program& program, std::vector<ComputedVariable>& variables,
                            const WriteOptions& options);

}  // namespace tesmora::datamgmt
