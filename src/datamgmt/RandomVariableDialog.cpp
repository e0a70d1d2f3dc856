#include "datamgmt/RandomVariableDialog.hpp"

#include "frame/Program.hpp"

namespace tesmora::datamgmt {

RandomVariableDialog::RandomVariableDialog(frame::Program& program) : ui::Form("TGenForm"), program_(program) {
    Caption = "Generate a new random variable";
    OnActivate = [this] { FormActivate(); };
    AngolBox.Items = {"Univariate normal", "Bivariate normal", "Uniform (discrete)", "Uniform (continuous)",
                      "Binomial",          "Poisson",          "Lambda",             "Student t",
                      "Fisher F",          "Chi-square",       "r and Z(r)",         "Mixed normal"};
    MagyarBox.Items = {"Egyváltozós normális", "Kétváltozós normális", "Egyenletes (diszkrét)",
                       "Egyenletes (folytonos)", "Binomiális",         "Poisson",
                       "Lambda",                 "Student t",          "Fisher F",
                       "Khi-négyzet",            "r és Z(r)",          "Kevert normális"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ListBox1.Items = AngolBox.Items;
    ListBox1.OnClick = [this] { ListBox1Click(); };
}

void RandomVariableDialog::FormActivate() {
    const int index = program_.Frame.AnalysisCode - FirstRandomVariableCode;
    if (index >= 0 && index < ListBox1.Count()) ListBox1.ItemIndex = index;
}

void RandomVariableDialog::ListBox1Click() {
    if (ListBox1.ItemIndex >= 0) program_.Frame.AnalysisCode = ListBox1.ItemIndex + FirstRandomVariableCode;
}

}  // namespace tesmora::datamgmt
