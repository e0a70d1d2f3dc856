#include "relations/RelationshipDialog.hpp"

#include <iterator>

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::relations {

RelationshipDialog::RelationshipDialog(frame::Program& program) : ui::Form("TK31Form"), program_(program) {
    AngolBox.Items = {"Correlation, regression", "Correlation, partial correlation matrix",
                      "Relationship of discrete variables - Crosstab", "Item analysis", "Multiple linear regression"};
    MagyarBox.Items = {"Korreláció, egyszerű regresszió", "Korrelációs és parciális korrelációs táblázatok készítése",
                       "Diszkrét változók kapcsolatvizsgálata", "Itemanalízis",
                       "Többszörös lineáris regresszióelemzés"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Sortolo.Visible = false;
    BitBtn4.Caption = "r&eset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void RelationshipDialog::ComboBox1Change() {
    const int index = ComboBox1.ItemIndex;
    if (index >= 0 && index < static_cast<int>(std::size(AnalysisCodeOfListEntry))) {
        program_.Frame.AnalysisCode = AnalysisCodeOfListEntry[index];
    }
}

void RelationshipDialog::BitBtn4Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5}) list->Clear();
}

}  // namespace tesmora::relations
