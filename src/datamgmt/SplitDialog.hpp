#pragma once
// The split dialog: two new data files from the open table, each with the variables "in both
// files" and its own, and a range of consecutive cases. The open table stays as it is until one
// of the files is opened in its place.

#include <string>

#include "run/BilingualWords.hpp"
#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// What tells the two files' controls apart: their designed names and their own messages.
struct SplitFileNames {
    const char* Box;
    const char* Variables;
    const char* Arrow;
    const char* FileName;
    const char* Choose;
    const char* CasesBox;
    const char* All;
    const char* Range;
    const char* RangePanel;
    const char* From;
    const char* To;
    const char* Create;
    const char* Show;
    const char* Open;
    run::BilingualWord NoStartMessage;
    run::BilingualWord NoEndMessage;
};

// The controls of one file to write.
class SplitFile {
public:
    SplitFile(ui::Form& form, const SplitFileNames& names, int boxTag);

    ui::SpeedButton arrow;  // from the offered variables
    ui::GroupBox box;
    ui::Label variablesCaption;
    ui::ListBox variables;
    ui::Label fileNameCaption;
    ui::Edit fileName;
    ui::Button chooseButton;  // "..."
    ui::GroupBox casesBox;
    ui::RadioButton allCases;
    ui::RadioButton rangeOfCases;
    ui::Panel rangePanel;
    ui::Label fromCaption;
    ui::Edit from;
    ui::Label toCaption;
    ui::Edit to;
    ui::Button createButton;
    ui::Button showButton;
    ui::Button openButton;

    const SplitFileNames Names;
    bool Created = false;
};

class SplitDialog : public ui::Form {
public:
    explicit SplitDialog(run::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3909};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::SpeedButton bothArrow{*this, "SpeedButton1"};
    ui::Label bothCaption{*this, "BothCaption", 3906};
    ui::ListBox bothFiles{*this, "ListBox4"};
    SplitFile first;
    SplitFile second;
    ui::BitBtn closeButton{*this, "BitBtn1", 3920};
    ui::BitBtn resetButton{*this, "BitBtn5", 3946};
    ui::BitBtn exitButton{*this, "BitBtn2", 3942};
    ui::BitBtn helpButton{*this, "BitBtn3", 3940};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3945};

    run::VariableSelection selection;

    void FormActivate();
    // Offers every variable again, empties the lists, ticks "All" and sets both ranges to 1..N.
    void ResetDialog();
    // A range edit's text: whole numbers 1..N only; the first file's end sets the second's start.
    void CheckRange(ui::Edit& edit);
    void ChooseFileName(SplitFile& file);
    // Writes the file: the variables in table order, the cases of its range (all with "All").
    void CreateFile(SplitFile& file);
    void ShowFile(SplitFile& file);
    // Offers to save the open table, then opens the file in its place.
    void OpenFile(SplitFile& file);
    void ShowHelp();

private:
    int CaseCount() const;
    void ShowRange(SplitFile& file);

    run::Program& program_;
    bool resetting_ = false;
};

}  // namespace tesmora::datamgmt
