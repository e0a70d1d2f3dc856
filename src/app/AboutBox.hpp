#pragma once
// The about box: version, date of the last modification and the folders in use.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

// "01".."12" give the month's name in the interface language; any other text gives "".
std::string MonthName(const std::string& month, bool english);

class AboutBox : public ui::Form {
public:
    explicit AboutBox(run::Program& program);

    ui::Label versionLine{*this, "Label11"};
    ui::Label pathsLabel{*this, "Label1", 191};          // "Paths:"
    ui::Label programFolderLabel{*this, "Label2", 192};  // "Program directory:"
    ui::Label programFolder{*this, "Label4"};
    ui::Label dataFolderLabel{*this, "Label3", 193};  // "Data directory:"
    ui::Label dataFolder{*this, "Label5"};
    ui::Label outputFolderLabel{*this, "Label7", 194};  // "Output files:"
    ui::Label outputFolder{*this, "Label8"};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};

    void FormActivate();

private:
    run::Program& program_;
};

}  // namespace tesmora::app
