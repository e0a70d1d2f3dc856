#pragma once
// The relationship dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::relations {

// The analysis code of each entry of the dialog's analysis list.
inline constexpr int AnalysisCodeOfListEntry[] = {31, 32, 34, 35, 33};

class RelationshipDialog : public ui::Form {
public:
    explicit RelationshipDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the analysis
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the analyses in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the analyses in Hungarian
    ui::ListBox ListBox1{*this, "ListBox1"};  // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // role lists
    ui::ListBox ListBox3{*this, "ListBox3"};
    ui::ListBox ListBox4{*this, "ListBox4"};
    ui::ListBox ListBox5{*this, "ListBox5"};
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::BitBtn BitBtn4{*this, "BitBtn4"};     // "r&eset"
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    void ComboBox1Change();
    void BitBtn4Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::relations
