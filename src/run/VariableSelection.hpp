#pragma once
// The variable lists of an analysis dialog: the offered variables in grid order and the role
// lists beside them, each with its arrow button, and the lists that run parallel to a role list
// (a scale word or a remembered value per variable). At Run it writes the role marks into the
// variable definitions and fills the selection tables.
//
// A dialog declares its lists as controls, then one VariableSelection after them, made in its
// constructor's initializer list; the constructor body declares the roles:
//
//     selection.Role(analysedVariables, analysedArrow, 'X')
//         .Parallel(scaleTypes, ScaleWords)                       // "continuous" / "folytonos", ...
//         .Parallel(hypotheticalValues, hypotheticalMemory, "1"); // remembered per variable
//     selection.Role(conditionVariable, conditionArrow, 'N').Single();
//
// Its Reset button calls selection.Reset(table::PickerTypes::NotString); its activation
// selection.TranslateWords(); its Run:
//
//     run::SetRunReportPaths(program_);
//     if (!selection.RequireVariables(analysedVariables)) return;
//     selection.MarkRoles({{scaleTypes, table::VarOption}});
//     selection.FillSelectionTables(ScaleWords);
//     run::RunCurrentAnalysis(program_);
//
// The component handles the clicks in the lists (which set the arrows' directions), the arrows,
// the right click on an offered variable (its group definition) and the program-wide
// ListsUntouched flag.

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/BilingualWords.hpp"
#include "table/VariablePicker.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

// A role list and its arrow button.
class RoleList {
public:
    RoleList(ui::ListBox& list, ui::SpeedButton& arrow, char mark) : list_(list), arrow_(arrow), mark_(mark) {}

    // Holds at most `count` variables: a move stops at the first that does not fit and leaves it
    // and the offered variables after it unselected.
    RoleList& Capacity(int count);
    // Holds one variable: only the first selected variable moves in, its current one moves back.
    RoleList& Single();
    // A list with one word per variable of the role, in the interface language; a variable moved
    // in gets the first word.
    RoleList& Parallel(ui::ListBox& parallel, BilingualWords words);
    // A list with one value per variable of the role; a variable moved in gets the value the
    // memory ("name=value;" entries) holds for it, else `initial`, which the memory then keeps.
    RoleList& Parallel(ui::ListBox& parallel, ui::ListBox& memory, std::string initial);
    // Entries that show more than the variable's name ("age  (3)-> var_1"): `entryOf` makes the
    // entry of a variable moved in, `variableOf` gives the variable an entry stands for.
    RoleList& Entries(std::function<std::string(const std::string& name)> entryOf,
                      std::function<std::string(const std::string& entry)> variableOf);
    // The arrow is disabled after every move, until a list is clicked again.
    RoleList& ArrowRestsAfterMove();
    // Runs after every move with whether anything moved, for what a dialog shows by the list.
    std::function<void(bool moved)> AfterMove;
    // Runs after a click in the list, for what a dialog shows of the entry clicked.
    std::function<void()> AfterClick;

    ui::ListBox& List() const { return list_; }
    char Mark() const { return mark_; }

private:
    friend class VariableSelection;
    struct ParallelList {
        ui::ListBox& List;
        BilingualWords Words;
        ui::ListBox* Memory = nullptr;
        std::string Initial;
    };

    bool Full() const { return capacity_ > 0 && list_.Count() >= capacity_; }
    std::string EntryOf(const std::string& name) const { return entryOf_ ? entryOf_(name) : name; }
    std::string VariableOf(const std::string& entry) const { return variableOf_ ? variableOf_(entry) : entry; }

    ui::ListBox& list_;
    ui::SpeedButton& arrow_;
    char mark_;
    int capacity_ = 0;  // 0: no limit
    bool single_ = false;
    bool towardsRole_ = true;
    bool arrowRests_ = false;
    std::function<std::string(const std::string&)> entryOf_;
    std::function<std::string(const std::string&)> variableOf_;
    std::vector<ParallelList> parallels_;
};

// What a dialog shows of the text variables, which an analysis takes only as codes: its offered
// list shows them greyed, the hint below the list says why while the list holds one, and the menu
// a right click on one opens holds the item that turns its texts into codes with value labels.
// A dialog declares these controls of its own after its offered list and places the hint below
// the list.
struct TextVariableHelp {
    explicit TextVariableHelp(ui::Control& form) : hint(form, "TextVariablesHint", 5758), menu(form, "TextVariableMenu") {
        hint.WordWrap = true;
    }
    ui::Label hint;
    ui::PopupMenu menu;
    ui::MenuItem makeCodes{menu, "MakeCodesItem", 5759};
};

// A parallel list whose entries go into a column of the variable definitions at Run.
struct ParallelColumn {
    const ui::ListBox& Parallel;
    int Column;
};

class VariableSelection {
public:
    // sortKeys is the hidden list of order keys of the offered variables ("0007=age;").
    VariableSelection(Program& program, ui::ListBox& offered, ui::ListBox& sortKeys);
    VariableSelection(const VariableSelection&) = delete;
    VariableSelection& operator=(const VariableSelection&) = delete;

    // Adds a role list with its arrow; `mark` is the role letter Run writes for its variables,
    // NoMark for a list that Run leaves unmarked.
    RoleList& Role(ui::ListBox& list, ui::SpeedButton& arrow, char mark);
    static constexpr char NoMark = '\0';

    // Offers every variable of the types again, in grid order, and empties the role lists and
    // their parallel lists; the memories of remembered values stay. A dialog that explains text
    // variables offers those that NotString leaves out greyed.
    void Reset(table::PickerTypes types);
    // What the role lists hold, for a dialog that keeps a choice of its own per analysis: per role
    // list its entries and the entries of its parallel lists, in their order.
    struct Choice {
        struct RoleEntries {
            std::vector<std::string> Entries;
            std::vector<std::vector<std::string>> Parallels;
        };
        std::vector<RoleEntries> Roles;
    };
    Choice CurrentChoice() const;
    // Resets the lists as Reset does, then puts the variables of the choice that are offered back
    // into their role lists, with their entries in the parallel lists; a variable no longer in
    // the table, or no longer of the types, is left out.
    void Restore(const Choice& choice, table::PickerTypes types);
    // Runs the dialog's Reset, then offers again the variables of the types it offered, keeping
    // the choice as Restore does: a dialog in use hears of a change of the table this way.
    void KeepingChoice(const std::function<void()>& reset);
    // The dialog explains text variables with its controls of that name; made in its constructor,
    // before its lists are first filled.
    void ExplainTextVariables(TextVariableHelp& help);
    // Offers the variables again that a list of the dialog's own gives back, in grid order,
    // selected.
    void GiveBack(const std::vector<std::string>& names);
    // Moves the variables of a role list after its first `keep` back to the offered list, as a
    // dialog does when its analysis takes fewer; not a move of the user's.
    void ReturnVariables(RoleList& role, int keep = 0);
    // The words of the parallel lists in the interface language.
    void TranslateWords();
    // Sets the selected entries (or all) of a parallel list of words to word `word`.
    void SetWord(ui::ListBox& parallel, int word, bool all);

    // The right click on an offered variable shows the list's hint like any other control, and
    // opens no group definition.
    void HintOnRightClick();
    // What the labels beside the pointer show over an item of the offered list or of a role
    // list: the long name and the type string of its variable; nothing off the items.
    struct VariableInformation {
        std::string LongName;
        std::string Type;
    };
    std::optional<VariableInformation> InformationOf(const ui::ListBox& list, int item) const;

    // For a parallel list with a memory: the memory's entries ("name=value;") of the variables
    // selected in its role list, in list order; and setting those variables' entries, in the
    // parallel list and in the memory, to a value.
    std::vector<std::string> RememberedEntries(const ui::ListBox& parallel) const;
    void SetRemembered(ui::ListBox& parallel, const std::string& value);

    // Whether the right click on an offered variable shows the group-definition window it has
    // set to the variable's kind; a dialog that only sets it leaves this false.
    bool ShowsGroupDefinition = true;

    // Run: false, after "At least one variable has to be selected.", when the list is empty.
    bool RequireVariables(const ui::ListBox& role);
    // Run: empties columns 7, 8 and 9 of every variable, then writes each role list's letter into
    // the rows of its variables (a later role list's letter replaces an earlier one's) and the
    // entries of the parallel lists given into their columns. The marks are the run's state: the
    // table counts as unchanged by them.
    void MarkRoles(std::initializer_list<ParallelColumn> columns = {});
    // Run: Mx, NI, Nv (the variables of the first role list), and for every variable its
    // VariableRoleTable letter from column 7, its ScaleCode (the place of column 8 among the
    // scale words, 0 for any other text), vnam (its short name cut to eight characters) and
    // vnamlong.
    void FillSelectionTables(BilingualWords scaleWords = {});

private:
    // The role list that a parallel list runs beside; a list that is none throws std::logic_error.
    const RoleList& RoleOwning(const ui::ListBox& parallel) const;
    void OfferedClicked();
    void RoleClicked(RoleList& role);
    void Move(RoleList& role);
    bool MoveIn(RoleList& role);
    bool MoveBack(RoleList& role);
    void AddEntries(RoleList& role, const std::string& name);
    void DeleteEntries(RoleList& role, int index);
    // Puts the offered list back into grid order and selects the names given.
    void RestoreGridOrder(const std::vector<std::string>& select);
    // A right click on an offered variable sets (and opens) its group definition; on a greyed
    // text variable it opens the menu that makes codes of it.
    void OfferedRightClicked(int item);
    void OpenGroupDefinition(int item);
    // Codes the texts of the text variable last right-clicked and lets it be taken.
    void MakeCodesOfTextVariable();
    void ShowTextVariableHint();
    // The mouse resting on a variable of the list shows its long name and group definition.
    void ShowHoverInformation(ui::ListBox& list);
    // The variable of an item of the offered list or of a role list; none off the items.
    std::optional<std::string> VariableAt(const ui::ListBox& list, int item) const;
    std::string Word(BilingualWords words, int index) const { return std::string(WordOf(words, index, English())); }
    bool English() const;

    Program& program_;
    ui::ListBox& offered_;
    ui::ListBox& sortKeys_;
    std::deque<RoleList> roles_;
    // The types the lists offer since the last Reset.
    table::PickerTypes types_ = table::PickerTypes::NotString;
    TextVariableHelp* textHelp_ = nullptr;
    std::string textVariable_;
};

}  // namespace tesmora::run
