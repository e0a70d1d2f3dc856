#pragma once
// The group-definition dialog: value labels of integer codes, or named intervals, kept as a list
// of entries that is checked on every change and written back on OK.

#include <optional>
#include <string>

#include "ui/Controls.hpp"

#include "table/GroupKinds.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class ValueLabelsDialog : public ui::Form {
public:
    explicit ValueLabelsDialog(run::Program& program);

    ui::Label minimumCaption{*this, "MinimumCaption", 3011};
    ui::Edit minimumField{*this, "Min"};  // the type's limits
    ui::Label maximumCaption{*this, "MaximumCaption", 3012};
    ui::Edit maximumField{*this, "Max"};
    ui::GroupBox codesBox{*this, "GroupBox1", 3208};
    ui::Label codeValueCaption{codesBox, "CodeValueCaption", 3016};
    ui::Edit codeValue{codesBox, "Edit1"};
    ui::Label codeLabelCaption{codesBox, "CodeLabelCaption", 3017};
    ui::Edit codeLabel{codesBox, "Edit2"};
    ui::Button addCodeButton{codesBox, "Button4", 3209};
    ui::Button changeCodeButton{codesBox, "Button5", 3210};
    ui::Button deleteCodeButton{codesBox, "Button6", 3211};
    ui::Label codeEntriesCaption{codesBox, "CodeEntriesCaption", 3018};
    ui::ListBox codeEntries{codesBox, "ListBox1"};
    ui::Button sortCodesButton{codesBox, "Button11", 3212};  // "Sort and check"
    ui::GroupBox intervalsBox{*this, "GroupBox2", 3213};
    ui::Label decimalPlacesCaption{intervalsBox, "DecimalPlacesCaption", 3019};
    ui::Edit decimalPlaces{intervalsBox, "Edit3"};
    ui::Button fewerDecimalsButton{intervalsBox, "Button3"};
    ui::Button moreDecimalsButton{intervalsBox, "Button12"};
    ui::Label intervalFromCaption{intervalsBox, "IntervalFromCaption", 3020};
    ui::Edit intervalFrom{intervalsBox, "Edit12"};
    ui::Label intervalToCaption{intervalsBox, "IntervalToCaption", 3021};
    ui::Edit intervalTo{intervalsBox, "Edit5"};
    ui::Label groupNameCaption{intervalsBox, "GroupNameCaption", 3022};
    ui::Edit groupName{intervalsBox, "Edit11"};
    ui::SpeedButton autoNameButton{intervalsBox, "SpeedButton5", 3214};  // "name=auto"
    ui::Button addIntervalButton{intervalsBox, "Button8", 3209};
    ui::Button changeIntervalButton{intervalsBox, "Button10", 3210};
    ui::Button deleteIntervalButton{intervalsBox, "Button9", 3211};
    ui::Button sortIntervalsButton{intervalsBox, "Button7", 3212};  // "Sort and check"
    ui::Label intervalEntriesCaption{intervalsBox, "IntervalEntriesCaption", 3023};
    ui::ListBox intervalEntries{intervalsBox, "ListBox4"};
    ui::Button okButton{*this, "Button1"};
    ui::Button cancelButton{*this, "Button2", 3194};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // Shows the part of the kind with the entries of the label text and the type's limits.
    ui::ModalResult Open(table::GroupKind kind, const std::string& labels, const std::string& min,
                         const std::string& max);

    void AddCode();
    void ChangeCode();
    void DeleteCode();
    void SortCodes();
    void AddInterval();
    void ChangeInterval();
    void DeleteInterval();
    void SortIntervals();
    void LoadChosenCode();
    void LoadChosenInterval();
    void CleanCodeValue();
    void CleanIntervalLimit(ui::Edit& edit);
    void AutoNameInterval();
    void MarkIntervalPending();
    void MoreDecimals();
    void FewerDecimals();
    // Enter anywhere in the window adds the entry of the part shown.
    void FormKeyDown(ui::Key key, bool& handled);
    void FormActivate();
    void AcceptLabels();
    void CancelLabels();

    // Set when an interval edit takes the focus, cleared by the interval Add.
    bool PendingIntervalEntry = false;

private:
    bool CodePartShown() const { return codesBox.Visible; }
    // The group-definition text of the visible part: every entry followed by "/".
    std::string BuildText() const;
    // Asks whether the window may be left with what it holds unwritten.
    bool PendingEntriesMayGo();
    // False (after a message) when a label or group name holds a character the text cannot keep.
    bool LabelIsStorable(const std::string& label);
    bool CodeEntryAcceptable(int skipped, const char* missingValue, const char* missingValueHu,
                             const char* missingLabel, const char* missingLabelHu);
    // The checked limits of the interval edits, or nothing after the message.
    std::optional<std::pair<double, double>> ReadInterval(bool adding);
    bool FindOverlappingInterval(double lower, double upper);
    double Step() const;
    int Decimals() const;
    void LoadInterval(int index);
    void ClearIntervalEdits();

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
