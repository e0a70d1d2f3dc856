#include "rbridge/RAnalysisDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::rbridge {

RAnalysisDialog::RAnalysisDialog(frame::Program& program) : ui::Form("TR_rutForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    TavTip_angol.Items = {"Squared Euclidean", "Euclidean", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    TavTip_magyar.Items = {"Négyzetes euklideszi", "Euklideszi", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    Modsz_angol.Items = {"Average", "Single", "Complete", "Centroid", "Median", "Ward", "Flexible Beta", "Mcquitty"};
    Modsz_magyar.Items = {"Átlagos távolság", "Minimális távolság", "Maximális távolság", "Centroid",
                          "Medián",           "Ward",               "Flexibilis béta",    "Mcquitty"};
    for (ui::ListBox* source : {&TavTip_angol, &TavTip_magyar, &Modsz_angol, &Modsz_magyar}) source->Visible = false;
    for (ui::ComboBox* distance : {&ComboBox1, &ComboBox3}) {
        distance->Items = TavTip_angol.Items;
        distance->SetItemIndex(0);
    }
    ComboBox2.Items = Modsz_angol.Items;
    ComboBox2.SetItemIndex(0);
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void RAnalysisDialog::FormActivate() {
    // The menu's marks follow its order: 71 to 73, then 75 to 81 (74 has no menu item).
    const int code = program_.Frame.AnalysisCode;
    int kind = 0;
    if (code >= 71 && code <= 73) kind = code - 70;
    if (code >= 75 && code <= 81) kind = code - 71;
    program_.MainWindow().CheckRMenuItem(kind);
}

void RAnalysisDialog::BitBtn5Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&WeightList, &ListBox2, &ListBox3, &ListBox4, &ListBox5, &ListBox6, &ListBox7, &ListBox8}) {
        list->Clear();
    }
}

}  // namespace tesmora::rbridge
