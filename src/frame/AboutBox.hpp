#pragma once
// The about box: version, date of the last modification and the folders in use.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

// "01".."12" give the month's name in the interface language; any other text gives "".
std::string MonthName(const std::string& month, bool english);

class AboutBox : public ui::Form {
public:
    explicit AboutBox(Program& program);

    ui::Label Label11{*this, "Label11"};        // version line
    ui::Label Label1{*this, "Label1", 191};     // "Paths:"
    ui::Label Label2{*this, "Label2", 192};     // "Program directory:"
    ui::Label Label4{*this, "Label4"};
    ui::Label Label3{*this, "Label3", 193};     // "Data directory:"
    ui::Label Label5{*this, "Label5"};
    ui::Label Label7{*this, "Label7", 194};     // "Output files:"
    ui::Label Label8{*this, "Label8"};
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};

    void FormActivate();

private:
    Program& program_;
};

}  // namespace tesmora::frame
