/*
 * A dialog whose combo box picks one of five descriptive analyses and keeps
 * program_.Frame.AnalysisCode in step with it, entry i standing for FirstDescriptiveCode + i.
 * Hidden list boxes hold the English and Hungarian names, and the combo shows the English ones.
 */
#include "stats/Kijelol.hpp"

#include "frame/Program.hpp"

namespace tesmora::stats {

TKijelolForm::TKijelolForm(frame::Program& program) : ui::Form("TKijelolForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    AngolBox.Items = {"Basic descriptive statistics", "Detailed statistics", "Frequency, histogram",
                      "Tests on the mean/median", "Test of normality"};
    MagyarBox.Items = {"Alapvető leíró statisztikák", "Részletes statisztikák", "Gyakoriság, hisztogram",
                       "Próbák az átlagra/mediánra", "Normalitásvizsgálat"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
}

void TKijelolForm::FormActivate() {
    const int index = program_.Frame.AnalysisCode - FirstDescriptiveCode;
    // A code outside the list leaves the selection as it is.
    if (index >= 0 && index < ComboBox1.Count()) ComboBox1.SetItemIndex(index);
}

void TKijelolForm::ComboBox1Change() {
    if (ComboBox1.ItemIndex >= 0) program_.Frame.AnalysisCode = ComboBox1.ItemIndex + FirstDescriptiveCode;
}

}  // namespace tesmora::stats
