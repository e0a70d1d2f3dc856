#pragma once
// The missing-value dialog: none, up to three discrete codes, or a range with one more code;
// its text goes back into the type dialog.

#include <optional>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class MissingValuesDialog : public ui::Form {
public:
    explicit MissingValuesDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1"};                    // whose codes
    ui::RadioButton RadioButton1{*this, "RadioButton1"};  // none
    ui::RadioButton RadioButton2{*this, "RadioButton2"};  // discrete
    ui::RadioButton RadioButton3{*this, "RadioButton3"};  // range plus one
    ui::Panel Panel1{*this, "Panel1"};
    ui::Edit Edit1{Panel1, "Edit1"};
    ui::Edit Edit2{Panel1, "Edit2"};
    ui::Edit Edit3{Panel1, "Edit3"};
    ui::Panel Panel3{*this, "Panel3"};
    ui::Edit Edit4{Panel3, "Edit4"};       // Low
    ui::Edit Edit5{Panel3, "Edit5"};       // High
    ui::Edit Edit6{Panel3, "Edit6"};       // discrete value
    ui::Button Button1{*this, "Button1"};  // Continue
    ui::BitBtn BitBtn2{*this, "BitBtn2"};  // Cancel
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    // Cleans the number in the edit that was left.
    void Edit1Exit(ui::Edit& edit);
    void FormActivate();
    void Button1Click();

    // Sets the choice and the edits from a missing-value text.
    void Fill(const std::string& missingSpec);

private:
    // The text of the choice, or nothing (with the message shown) when it cannot be taken.
    std::optional<std::string> BuildText();

    frame::Program& program_;
};

// The value of a limit or code typed into a dialog, rounded to four decimals; nothing (after
// the conversion's message) when it is not a number.
std::optional<double> ReadDialogNumber(frame::Program& program, const std::string& text);

}  // namespace tesmora::table
