#pragma once
// The help-text editor: one common help text for the selected variables, or one help line per
// variable from a pasted list.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Every line followed by "\": the two lines First and Second become First\Second\.
std::string HelpTextCell(const std::vector<std::string>& lines);

class HelpTextEditor : public ui::Form {
public:
    explicit HelpTextEditor(frame::Program& program);

    ui::PageControl PageControl1{*this, "PageControl1"};
    ui::TabSheet TabSheet1{PageControl1, "TabSheet1"};
    ui::Memo Memo1{TabSheet1, "Memo1"};
    ui::BitBtn BitBtn3{TabSheet1, "BitBtn3"};
    ui::BitBtn BitBtn4{TabSheet1, "BitBtn4"};
    ui::BitBtn BitBtn6{TabSheet1, "BitBtn6"};
    ui::TabSheet TabSheet2{PageControl1, "TabSheet2"};
    ui::Memo Memo2{TabSheet2, "Memo2"};
    ui::Label Label1{TabSheet2, "Label1"};
    ui::BitBtn BitBtn1{TabSheet2, "BitBtn1"};
    ui::BitBtn BitBtn2{TabSheet2, "BitBtn2"};
    ui::BitBtn BitBtn5{TabSheet2, "BitBtn5"};

    // The common text into every selected variable.
    void BitBtn3Click();
    // Line k into the k-th selected variable; a variable without a line gets an empty text.
    void BitBtn1Click();
    void Memo2Change();
    void BitBtn6Click();

private:
    template <typename TextOfRow>
    void WriteHelp(TextOfRow textOfRow);

    frame::Program& program_;
};

}  // namespace tesmora::table
