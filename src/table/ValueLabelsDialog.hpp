#pragma once
// The group-definition dialog: value labels of integer codes, or named intervals, kept as a list
// of entries that is checked on every change and written back on OK.

#include <optional>
#include <string>

#include "table/TableUtilities.hpp"
#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class ValueLabelsDialog : public ui::Form {
public:
    explicit ValueLabelsDialog(frame::Program& program);

    ui::Edit Min{*this, "Min"};
    ui::Edit Max{*this, "Max"};
    ui::GroupBox GroupBox1{*this, "GroupBox1"};  // codes
    ui::Edit Edit1{GroupBox1, "Edit1"};          // value
    ui::Edit Edit2{GroupBox1, "Edit2"};          // label
    ui::Button Button4{GroupBox1, "Button4"};    // Add
    ui::Button Button5{GroupBox1, "Button5"};    // Change
    ui::Button Button6{GroupBox1, "Button6"};    // Delete
    ui::ListBox ListBox1{GroupBox1, "ListBox1"};
    ui::Button Button11{GroupBox1, "Button11"};               // Sort and check
    ui::GroupBox GroupBox2{*this, "GroupBox2"};               // intervals
    ui::Edit Edit3{GroupBox2, "Edit3"};                       // number of decimals
    ui::Button Button3{GroupBox2, "Button3"};                 // "-"
    ui::Button Button12{GroupBox2, "Button12"};               // "+"
    ui::Edit Edit12{GroupBox2, "Edit12"};                     // from
    ui::Edit Edit5{GroupBox2, "Edit5"};                       // to
    ui::Edit Edit11{GroupBox2, "Edit11"};                     // group name
    ui::SpeedButton SpeedButton5{GroupBox2, "SpeedButton5"};  // name=auto
    ui::Button Button8{GroupBox2, "Button8"};                 // Add
    ui::Button Button10{GroupBox2, "Button10"};               // Change
    ui::Button Button9{GroupBox2, "Button9"};                 // Delete
    ui::Button Button7{GroupBox2, "Button7"};                 // Sort and check
    ui::ListBox ListBox4{GroupBox2, "ListBox4"};
    ui::Button Button1{*this, "Button1"};  // OK
    ui::Button Button2{*this, "Button2"};  // Cancel
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Shows the part of the kind with the entries of the label text and the type's limits.
    ui::ModalResult Open(GroupKind kind, const std::string& labels, const std::string& min, const std::string& max);

    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button11Click();
    void Button8Click();
    void Button10Click();
    void Button9Click();
    void Button7Click();
    void ListBox1Click();
    void ListBox4Click();
    void Edit1Exit();
    void IntervalEditExit(ui::Edit& edit);
    void Edit12Change();
    void Edit12Enter();
    void Button12Click();
    void Button3Click();
    // Enter anywhere adds the entry of the visible part.
    void FormKeyDown(char key);
    void FormActivate();
    void Button1Click();
    void Button2Click();

    // Set when an interval edit takes the focus, cleared by the interval Add.
    bool PendingIntervalEntry = false;

private:
    bool CodePartShown() const { return GroupBox1.Visible; }
    // The group-definition text of the visible part: every entry followed by "/".
    std::string BuildText() const;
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

    frame::Program& program_;
};

}  // namespace tesmora::table
