#include "pattern/PatternDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::pattern {

PatternDialog::PatternDialog(frame::Program& program) : ui::Form("TTyrnaDesForm"), program_(program) {
    Combo_1_ang.Items = {"Mean", "Twin  (nearest neighbor)", "Multiple regression"};
    Combo_1_magy.Items = {"Átlag", "Iker  (legközelebbi szomszéd)", "Többszörös lineáris regresszió"};
    Combo_2456_ang.Items = {"Average Squared Euclidian", "Pearson correlation"};
    Combo_2456_magy.Items = {"Átlagos négyzetes Euklideszi", "Pearson korreláció"};
    Combo_3_ang.Items = {"Average Linkage between Groups",
                         "Single Linkage (Nearest neighbor)",
                         "Complete Linkage (Furthest neighbor)",
                         "Centroid",
                         "Median",
                         "Ward's method",
                         "Beta-flexible"};
    Combo_3_magy.Items = {"Átlagos távolság",
                          "Minimális távolság (Legközelebbi szomszéd)",
                          "Maximális távolság (Legtávolabbi szomszéd)",
                          "Centroid",
                          "Medián",
                          "Ward",
                          "Béta-flexibilis"};
    for (ui::ListBox* source :
         {&Combo_1_ang, &Combo_1_magy, &Combo_2456_ang, &Combo_2456_magy, &Combo_3_ang, &Combo_3_magy}) {
        source->Visible = false;
    }
    ComboBox1.Items = Combo_1_ang.Items;
    ComboBox1.SetItemIndex(0);
    for (ui::ComboBox* distance : {&ComboBox2, &ComboBox4, &ComboBox5, &ComboBox6}) {
        distance->Items = Combo_2456_ang.Items;
        distance->SetItemIndex(0);
    }
    ComboBox3.Items = Combo_3_ang.Items;
    ComboBox3.SetItemIndex(5);
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void PatternDialog::BitBtn5Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5, &WeightList}) list->Clear();
}

}  // namespace tesmora::pattern
