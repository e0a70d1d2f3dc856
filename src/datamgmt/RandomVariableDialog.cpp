#include "datamgmt/RandomVariableDialog.hpp"

#include "frame/Program.hpp"

namespace tesmora::datamgmt {

RandomVariableDialog::RandomVariableDialog(frame::Program& program) : ui::Form("TGenForm"), program_(program) {
    Tag = 3150;
    Caption = "Generate a new random variable";
    OnActivate = [this] { FormActivate(); };
    englishDistributions.Items = {"Univariate normal", "Bivariate normal", "Uniform (discrete)", "Uniform (continuous)",
                                  "Binomial",          "Poisson",          "Lambda",             "Student t",
                                  "Fisher F",          "Chi-square",       "r and Z(r)",         "Mixed normal"};
    hungarianDistributions.Items = {"Egyváltozós normális",   "Kétváltozós normális", "Egyenletes (diszkrét)",
                                    "Egyenletes (folytonos)", "Binomiális",           "Poisson",
                                    "Lambda",                 "Student t",            "Fisher F",
                                    "Khi-négyzet",            "r és Z(r)",            "Kevert normális"};
    englishDistributions.Visible = false;
    hungarianDistributions.Visible = false;
    distributions.Items = englishDistributions.Items;
    distributions.OnClick = [this] { DistributionChosen(); };

    Layout = ui::Column{distributions};
}

void RandomVariableDialog::FormActivate() {
    const int index = program_.Frame.AnalysisCode - FirstRandomVariableCode;
    if (index >= 0 && index < distributions.Count()) distributions.ItemIndex = index;
}

void RandomVariableDialog::DistributionChosen() {
    if (distributions.ItemIndex >= 0) program_.Frame.AnalysisCode = distributions.ItemIndex + FirstRandomVariableCode;
}

}  // namespace tesmora::datamgmt
