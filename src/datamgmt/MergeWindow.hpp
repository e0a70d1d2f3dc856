#pragma once
// The merge window: the file to add, as ReadMergeFile loads it; the united variable list the user
// builds from the variables of both files (singles "[0]a", "[1]c" and pairs "b & b"); and the
// united table, which replaces the working table when the user accepts it. Adding variables also
// takes a key variable that both files carry under one short name.

#include <string>
#include <vector>

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// Tags of the Merge button that tell the two merges apart.
inline constexpr int AddCasesTag = 1400;
inline constexpr int AddVariablesTag = 1401;

// The variables of one of the two files: their short names as stored and as renamed here, in
// file order.
struct MergeFileNames {
    std::vector<std::string> Stored;
    std::vector<std::string> Current;
    // The definition row (= data column) of the variable now named so; 0 for none.
    int ColumnOf(const std::string& current) const;
};

// Lays a grid out as the variable-definition grid: its columns, with the titles the working grid
// shows over columns 1..6 and its help title over the help column.
void LayOutAsDefinitions(const ui::CellTable& workingVars, ui::StringGrid& grid);

class MergeWindow : public ui::Form {
public:
    explicit MergeWindow(run::Program& program);

    ui::PageControl pages{*this, "PageControl1"};
    ui::TabSheet addedPage{pages, "TabSheet3", 3926};
    ui::Label addedDefinitionsCaption{addedPage, "AddedDefinitionsCaption", 3090};
    ui::StringGrid addedDefinitions{addedPage, "StringGrid2"};  // laid out as the definition grid
    ui::Label addedDataCaption{addedPage, "AddedDataCaption", 3091};
    ui::StringGrid addedData{addedPage, "StringGrid1"};

    ui::TabSheet structurePage{pages, "TabSheet1", 3927};
    ui::Label workingCaption{structurePage, "WorkingCaption", 3929};
    ui::ListBox workingVariables{structurePage, "ListBox1"};
    ui::Button renameWorkingButton{structurePage, "Button1", 3933};
    ui::Label addedCaption{structurePage, "AddedCaption", 3930};
    ui::ListBox addedVariables{structurePage, "ListBox3"};
    ui::Button renameAddedButton{structurePage, "Button2", 3933};
    ui::SpeedButton workingArrow{structurePage, "SpeedButton1"};
    ui::SpeedButton pairButton{structurePage, "SpeedButton2"};
    ui::SpeedButton addedArrow{structurePage, "SpeedButton3"};
    ui::Label unitedCaption{structurePage, "UnitedCaption", 3931};
    ui::ListBox unitedList{structurePage, "ListBox2"};
    ui::SpeedButton upButton{structurePage, "SpeedButton4"};
    ui::SpeedButton downButton{structurePage, "SpeedButton5"};
    ui::CheckBox indicatorBox{structurePage, "CheckBox1", 3934};
    ui::Panel indicatorPanel{structurePage, "Panel6"};
    ui::Label indicatorNameCaption{indicatorPanel, "IndicatorNameCaption", 3936};
    ui::Edit indicatorName{indicatorPanel, "Edit1"};
    ui::Panel keyVariablesPanel{structurePage, "Panel8"};  // for adding variables only
    ui::SpeedButton keyArrow{keyVariablesPanel, "SpeedButton6"};
    ui::Label keyCaption{keyVariablesPanel, "KeyCaption", 3935};
    ui::ListBox keyList{keyVariablesPanel, "ListBox4"};  // KeyVar: its first entry is the key
    ui::Panel mergePanel{structurePage, "Panel7"};
    ui::BitBtn mergeButton{mergePanel, "BitBtn3", AddCasesTag};
    ui::ProgressBar mergeProgress{mergePanel, "ProgressBar1"};  // shown from the first merge on
    // Adding variables: yellow frames around the list the key arrow takes from; a click on the key
    // list frames both variable lists and itself.
    ui::Shape workingKeyMark{structurePage, "Shape1"};
    ui::Shape addedKeyMark{structurePage, "Shape2"};
    ui::Shape keyListMark{structurePage, "Shape3"};

    // A right click on a file's list offers to select all its variables.
    ui::PopupMenu workingMenu{*this, "PopupMenu1"};
    ui::MenuItem selectAllWorkingItem{workingMenu, "Selectall1", 3944};
    ui::PopupMenu addedMenu{*this, "PopupMenu2"};
    ui::MenuItem selectAllAddedItem{addedMenu, "Selectall2", 3944};

    ui::TabSheet unitedPage{pages, "TabSheet2", 3928};
    ui::Label unitedDefinitionsCaption{unitedPage, "UnitedDefinitionsCaption", 3938};
    ui::StringGrid unitedDefinitions{unitedPage, "StringGrid4"};
    ui::Label unitedDataCaption{unitedPage, "UnitedDataCaption", 3939};
    ui::StringGrid unitedData{unitedPage, "StringGrid3"};

    ui::BitBtn acceptButton{*this, "BitBtn1", 3937};
    ui::BitBtn resetButton{*this, "BitBtn5", 3946};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3941};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3945};

    bool AddingVariables() const { return mergeButton.Tag == AddVariablesTag; }

    void FormActivate();
    // Both files' variables offered again in file order; the united and key lists emptied.
    void ResetLists();
    void WorkingClicked();
    void AddedClicked();
    void UnitedClicked();
    void KeyClicked();
    // The arrow of a file's list: its selected variables into the united list, or the selected
    // singles of that file back.
    void MoveWorking();
    void MoveAdded();
    // "Pair ->": the selected working and added variables become one; "<- Pair" splits them.
    void PairOrSplit();
    void MoveUnitedEntry(int step);
    // Selects every variable of the file's list, as a click on them all would.
    void SelectAllWorking();
    void SelectAllAdded();
    void RenameWorking();
    void RenameAdded();
    // The key arrow: a variable of the clicked list whose name the other list has too becomes a
    // key, or the selected keys go back to both lists.
    void MoveKey();
    // Builds the united table and shows it.
    void Merge();
    // The united table becomes the working table.
    void Accept();

private:
    enum class Side { Working, Added };
    ui::ListBox& ListOf(Side side) { return side == Side::Working ? workingVariables : addedVariables; }
    MergeFileNames& NamesOf(Side side) { return side == Side::Working ? working_ : added_; }
    static std::string EntryPrefix(Side side) { return side == Side::Working ? "[0]" : "[1]"; }
    void ListClicked(Side side);
    void SelectAll(Side side);
    void MoveSingles(Side side);
    void Rename(Side side);
    // Puts the list back into file order and selects the names given.
    void RestoreFileOrder(Side side, const std::vector<std::string>& select);
    void UpdatePairButton();
    // What the mouse resting on a variable shows: its long name and its type or group definition.
    std::string HoverText(Side side, const std::string& current);
    std::string UnitedHoverText(const std::string& entry);
    // The added variable's row, ": " and its type in words ("numeric, from 1 to 5", "text, maximal
    // length=20").
    std::string AddedTypeDescription(int row) const;
    void UpdateMergePanel();
    // Frames the lists the key arrow works with: the working or the added list, or (key list
    // clicked) all three; none when adding cases.
    void ShowKeyMarks(bool working, bool added, bool keys);

    run::Program& program_;
    MergeFileNames working_;
    MergeFileNames added_;
    Side keySource_ = Side::Working;
    bool workingForward_ = true;
    bool addedForward_ = true;
    bool pairForward_ = true;
    bool keyForward_ = true;
};

}  // namespace tesmora::datamgmt
