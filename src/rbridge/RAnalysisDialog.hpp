#pragma once
// The R analyses dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge {

class RAnalysisDialog : public ui::Form {
public:
    explicit RAnalysisDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};   // distance type
    ui::ComboBox ComboBox2{*this, "ComboBox2"};   // clustering method
    ui::ComboBox ComboBox3{*this, "ComboBox3"};   // distance type
    // Hidden: the distance types and the clustering methods in English and in Hungarian.
    ui::ListBox TavTip_angol{*this, "TavTip_angol"};
    ui::ListBox TavTip_magyar{*this, "TavTip_magyar"};
    ui::ListBox Modsz_angol{*this, "Modsz_angol"};
    ui::ListBox Modsz_magyar{*this, "Modsz_magyar"};
    ui::ListBox ListBox1{*this, "ListBox1"};      // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};      // role lists
    ui::ListBox ListBox3{*this, "ListBox3"};
    ui::ListBox ListBox4{*this, "ListBox4"};
    ui::ListBox ListBox5{*this, "ListBox5"};
    ui::ListBox ListBox6{*this, "ListBox6"};
    ui::ListBox ListBox7{*this, "ListBox7"};
    ui::ListBox ListBox8{*this, "ListBox8"};
    ui::ListBox WeightList{*this, "WeightList"};  // one weight per variable of ListBox2
    ui::ListBox Sortolo{*this, "Sortolo"};        // hidden order keys of ListBox1
    ui::BitBtn BitBtn5{*this, "BitBtn5"};         // "&Reset"
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    // Marks the analysis of the code in the main window's R menu.
    void FormActivate();
    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::rbridge
