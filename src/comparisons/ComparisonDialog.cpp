#include "comparisons/ComparisonDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::comparisons {

ComparisonDialog::ComparisonDialog(frame::Program& program) : ui::Form("TK20Form"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    AngolBox.Items = {"One-way comparison of independent samples", "One-way comparison of repeated measures",
                      "Two-way independent samples ANOVA", "Two-way mixed ANOVA",
                      "Two-way independent samples rank ANOVA", "Inter-rater reliability with quantitative scales"};
    MagyarBox.Items = {"Független minták (csoportok) egyszempontos összehasonlítása",
                       "Összetartozó minták (változók) egyszempontos összehasonlítása",
                       "Kétszempontos független mintás varianciaanalízis", "Kétszempontos vegyes varianciaanalízis",
                       "Kétszempontos független mintás rang-varianciaanalízis",
                       "Inter-rater reliabilitás kvantitatív skálákkal"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Kieg.Visible = false;
    Sortolo.Visible = false;
    BitBtn4.Caption = "Reset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void ComparisonDialog::FormActivate() {
    const int index = program_.Frame.AnalysisCode - FirstAnalysisCode;
    if (index >= 0 && index < ComboBox1.Count()) ComboBox1.SetItemIndex(index);
}

void ComparisonDialog::ComboBox1Change() {
    if (ComboBox1.ItemIndex >= 0) program_.Frame.AnalysisCode = ComboBox1.ItemIndex + FirstAnalysisCode;
}

void ComparisonDialog::BitBtn4Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5, &Kieg}) list->Clear();
}

}  // namespace tesmora::comparisons
