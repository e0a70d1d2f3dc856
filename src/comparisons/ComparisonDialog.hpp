#pragma once
// The comparison dialog (independent samples, repeated measures and two-way designs).

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::comparisons {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstAnalysisCode = 21;

class ComparisonDialog : public ui::Form {
public:
    explicit ComparisonDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the analysis
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the analyses in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the analyses in Hungarian
    ui::ListBox ListBox1{*this, "ListBox1"};  // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // role lists
    ui::ListBox ListBox3{*this, "ListBox3"};
    ui::ListBox ListBox4{*this, "ListBox4"};
    ui::ListBox ListBox5{*this, "ListBox5"};
    ui::ListBox Kieg{*this, "Kieg"};          // hidden scale per chosen variable
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::BitBtn BitBtn4{*this, "BitBtn4"};     // "Reset"
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    // Shows the analysis that the analysis code names.
    void FormActivate();
    void ComboBox1Change();
    void BitBtn4Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::comparisons
