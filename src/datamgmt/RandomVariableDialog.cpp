#include "datamgmt/RandomVariableDialog.hpp"

#include "frame/AnalysisRegistry.hpp"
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

// A distribution not built yet is refused and the list shows the current one again.
void RandomVariableDialog::DistributionChosen() {
    if (distributions.ItemIndex < 0) return;
    if (!frame::ChooseAnalysis(program_, distributions.ItemIndex + FirstRandomVariableCode)) FormActivate();
}

}  // namespace tesmora::datamgmt
