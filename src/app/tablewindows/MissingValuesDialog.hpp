#pragma once
// The missing-value dialog: none, up to three discrete codes, or a range with one more code;
// its text goes back into the type dialog.

#include <optional>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class MissingValuesDialog : public ui::Form {
public:
    explicit MissingValuesDialog(run::Program& program);

    ui::Label variablesLabel{*this, "Label1"};  // whose codes
    ui::RadioButton noMissingValues{*this, "RadioButton1", 3203};
    ui::RadioButton discreteMissingValues{*this, "RadioButton2", 3204};
    ui::RadioButton rangeMissingValues{*this, "RadioButton3", 3205};  // a range plus one discrete value
    ui::Panel discretePanel{*this, "Panel1"};
    ui::Label discreteCaption{discretePanel, "DiscreteCaption", 3024};
    ui::Edit firstDiscrete{discretePanel, "Edit1"};
    ui::Edit secondDiscrete{discretePanel, "Edit2"};
    ui::Edit thirdDiscrete{discretePanel, "Edit3"};
    ui::Panel rangePanel{*this, "Panel3"};
    ui::Label rangeLowCaption{rangePanel, "RangeLowCaption", 3025};
    ui::Edit rangeLow{rangePanel, "Edit4"};
    ui::Label rangeHighCaption{rangePanel, "RangeHighCaption", 3026};
    ui::Edit rangeHigh{rangePanel, "Edit5"};
    ui::Label rangeDiscreteCaption{rangePanel, "RangeDiscreteCaption", 3027};
    ui::Edit rangeDiscrete{rangePanel, "Edit6"};  // the discrete value beside the range
    ui::Button continueButton{*this, "Button1", 3206};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3194};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    void ChooseNoMissingValues();
    void ChooseDiscreteValues();
    void ChooseRange();
    // Cleans the number in the edit that was left.
    void CleanNumber(ui::Edit& edit);
    // A limit of the range: a number, or an open end (OpenRangeEnd) written as its word.
    std::optional<double> ReadRangeLimit(ui::Edit& edit);
    void FormActivate();
    void AcceptMissingValues();

    // Sets the choice and the edits from a missing-value text.
    void Fill(const std::string& missingSpec);

private:
    // The text of the choice, or nothing (with the message shown) when it cannot be taken.
    std::optional<std::string> BuildText();

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
