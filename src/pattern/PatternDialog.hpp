#pragma once
// The pattern-analysis dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::pattern {

class PatternDialog : public ui::Form {
public:
    explicit PatternDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};   // imputation method
    ui::ComboBox ComboBox2{*this, "ComboBox2"};   // distance type of the imputation
    ui::ComboBox ComboBox3{*this, "ComboBox3"};   // fusion method of the clustering
    ui::ComboBox ComboBox4{*this, "ComboBox4"};   // distance types of the other analyses
    ui::ComboBox ComboBox5{*this, "ComboBox5"};
    ui::ComboBox ComboBox6{*this, "ComboBox6"};
    // Hidden: the option lists in English and in Hungarian.
    ui::ListBox Combo_1_ang{*this, "Combo_1_ang"};
    ui::ListBox Combo_1_magy{*this, "Combo_1_magy"};
    ui::ListBox Combo_2456_ang{*this, "Combo_2456_ang"};
    ui::ListBox Combo_2456_magy{*this, "Combo_2456_magy"};
    ui::ListBox Combo_3_ang{*this, "Combo_3_ang"};
    ui::ListBox Combo_3_magy{*this, "Combo_3_magy"};
    ui::ListBox ListBox1{*this, "ListBox1"};      // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};      // role lists
    ui::ListBox ListBox3{*this, "ListBox3"};
    ui::ListBox ListBox4{*this, "ListBox4"};
    ui::ListBox ListBox5{*this, "ListBox5"};
    ui::ListBox WeightList{*this, "WeightList"};  // one weight per variable of ListBox2
    ui::ListBox Sortolo{*this, "Sortolo"};        // hidden order keys of ListBox1
    ui::Edit Edit3{*this, "Edit3"};               // name of the output data file
    ui::BitBtn BitBtn5{*this, "BitBtn5"};         // "&Reset"
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::pattern
