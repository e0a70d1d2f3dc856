#pragma once
// The default variable: the type, value labels and group kind that a new numeric variable
// receives, kept in default.var in the work folder and edited in this window.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class DefaultVariableDialog : public ui::Form {
public:
    explicit DefaultVariableDialog(frame::Program& program);

    ui::Edit tipus{*this, "tipus"};              // the default type
    ui::BitBtn BitBtn5{*this, "BitBtn5"};        // "..." of the type
    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // codes, intervals, none
    ui::Edit Edit1{*this, "Edit1"};              // the default labels
    ui::BitBtn BitBtn6{*this, "BitBtn6"};        // "..." of the labels
    ui::BitBtn BitBtn1{*this, "BitBtn1"};        // Save and exit
    ui::BitBtn BitBtn2{*this, "BitBtn2"};        // Cancel
    ui::BitBtn BitBtn3{*this, "BitBtn3"};        // Help
    ui::ListBox ioBox{*this, "ioBox"};
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Reads default.var from the work folder (writing it first when it is missing); a line the
    // file lacks takes its default.
    void FormCreate();
    void BitBtn5Click();
    void BitBtn6Click();
    void ComboBox1Change();
    void BitBtn1Click();
    // The kind list in the interface language, its selection kept.
    void ApplyKindWords();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
