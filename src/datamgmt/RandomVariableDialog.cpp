/*
 * Builds the dialog for drawing a new random variable: one page per distribution, each holding the
 * parameter fields that RandomParameters assigns to it, and a list that mirrors the pages. The
 * list, the pages and the program's analysis code are kept in step: choosing either moves the
 * other and sets the code to FirstRandomVariableCode plus the entry's index. Run hands the program
 * to RunRandomVariable. RandomNameDialog closes with Ok only when each shown short name fits and
 * is not yet taken.
 */
#include "datamgmt/RandomVariableDialog.hpp"

#include "datamgmt/RandomVariables.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

ParameterField::ParameterField(ui::Control& page, int number)
    : caption(page, "Edit" + std::to_string(number) + "Caption", 4129 + number),
      field(page, "Edit" + std::to_string(number)) {
    // Field k takes the caption, default text and hint of entry k - 1 of RandomParameters, so
    // number is 1-based.
    const RandomParameter& parameter = RandomParameters()[static_cast<std::size_t>(number - 1)];
    caption.Caption = parameter.Caption;
    field.Text = parameter.Default;
    field.Hint = parameter.Hint;
    field.OnChange = [this] { table::FilterNumericEdit(field); };
}

RandomVariableDialog::RandomVariableDialog(run::Program& program) : ui::Form("TGenForm"), program_(program) {
    Tag = 4170;
    Caption = "Generate a new random variable";
    OnActivate = [this] { FormActivate(); };
    // The two hidden lists keep the names in each interface language; the visible list starts with
    // the English ones, and the page tabs use them too.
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
    distributionsCaption.Caption = "Distribution:";
    distributions.OnClick = [this] { DistributionChosen(); };
    for (int d = 0; d < RandomDistributionCount; ++d) {
        // The deque keeps each page's address fixed as more are added, which the parameter fields
        // created on these pages and PageLayout's parent comparison rely on.
        ui::TabSheet& page = pageOf.emplace_back(pages, "TabSheet" + std::to_string(d + 1), 4157 + d);
        page.Caption = englishDistributions.Items[static_cast<std::size_t>(d)];
    }
    for (int k = 1; k <= RandomParameterCount; ++k) {
        const int d = RandomParameters()[static_cast<std::size_t>(k - 1)].Distribution;
        // A parameter is placed on the page of the distribution the table gives for it.
        parameters.emplace_back(pageOf[static_cast<std::size_t>(d)], k);
    }
    pages.OnChange = [this] { PageChosen(); };
    runButton.Caption = "Run";
    runButton.OnClick = [this] { RunRandomVariable(program_); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { run::ShowHelpTopic(program_, "gen.hlp"); };
    distributions.ItemIndex = 0;
    titleStrip.Caption = "   " + distributions.Items.front();

    // The twelve PageLayout calls must match RandomDistributionCount and run after all pages and
    // fields exist.
    Layout = ui::Column{
        titleStrip,
        ui::Labelled{distributionsCaption, ui::Lines{6, distributions}},
        ui::Pages{pages, {PageLayout(0), PageLayout(1), PageLayout(2), PageLayout(3), PageLayout(4), PageLayout(5),
                          PageLayout(6), PageLayout(7), PageLayout(8), PageLayout(9), PageLayout(10), PageLayout(11)}},
        ui::Buttons{hintEditSwitch, runButton, cancelButton, helpButton}};
}

// The page's fields one below the other.
ui::Layout RandomVariableDialog::PageLayout(int distribution) {
    // Fields are found by their parent page, in Edit number order; each page must own at least one
    // field.
    std::vector<ParameterField*> fields;
    for (ParameterField& parameter : parameters) {
        if (parameter.field.Parent() == &pageOf[static_cast<std::size_t>(distribution)]) fields.push_back(&parameter);
    }
    // The column is built from the last field backwards, so for fields A, B, C it becomes
    // Column{A, Column{B, C}} and A stays on top.
    ui::Layout column = ui::Labelled{fields.back()->caption, ui::Chars{10, fields.back()->field}};
    for (auto it = fields.rbegin() + 1; it != fields.rend(); ++it)
        column = ui::Column{ui::Labelled{(*it)->caption, ui::Chars{10, (*it)->field}}, column};
    return ui::Group{pageOf[static_cast<std::size_t>(distribution)], column};
}

void RandomVariableDialog::FormActivate() {
    // Code 455 gives entry 4; a code outside the list keeps the current entry, and
    // DistributionChosen then rewrites the code to match it.
    const int index = program_.Frame.AnalysisCode - FirstRandomVariableCode;
    if (index >= 0 && index < distributions.Count()) distributions.ItemIndex = index;
    DistributionChosen();
    // Numbers typed under the other decimal separator read under the one in force.
    for (ParameterField& parameter : parameters)
        parameter.field.SetText(table::NormalizeDecimalSeparator(parameter.field.Text, program_.Frame.DecimalSep));
}

void RandomVariableDialog::DistributionChosen() {
    const int index = distributions.ItemIndex;
    // An index of -1, no entry chosen, changes nothing.
    if (index < 0 || index >= RandomDistributionCount) return;
    pages.ActivePageIndex = index;
    titleStrip.Caption = "   " + distributions.Items[static_cast<std::size_t>(index)];
    program_.Frame.AnalysisCode = FirstRandomVariableCode + index;
}

void RandomVariableDialog::PageChosen() {
    distributions.ItemIndex = pages.ActivePageIndex;
    program_.Frame.AnalysisCode = FirstRandomVariableCode + pages.ActivePageIndex;
    // Unlike DistributionChosen, the strip then shows the analysis code, e.g. 453 for the third
    // page.
    titleStrip.Caption = std::to_string(program_.Frame.AnalysisCode);
}

RandomNameDialog::RandomNameDialog(run::Program& program) : ui::Form("TConfirmForm"), program_(program) {
    Tag = 4172;
    Caption = "Confirm the new variable(s) name";
    // "Continue" and the cancel button are the only ways out.
    CloseBox = false;
    propertiesBox.Caption = " Properties of the new variable(s). You can change it. ";
    for (ui::Label* caption : {&shortNameCaption1, &shortNameCaption2}) caption->Caption = "Short name:";
    for (ui::Label* caption : {&longNameCaption1, &longNameCaption2}) caption->Caption = "Long name:";
    continueButton.Caption = "Continue";
    continueButton.Default = true;
    continueButton.OnClick = [this] { Continue(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;

    Layout = ui::Column{
        ui::Group{propertiesBox,
                  ui::Column{ui::Labelled{shortNameCaption1, ui::Chars{10, shortName1}},
                             ui::Labelled{longNameCaption1, longName1},
                             ui::Group{secondVariable,
                                       ui::Column{ui::Labelled{shortNameCaption2, ui::Chars{10, shortName2}},
                                                  ui::Labelled{longNameCaption2, longName2}}}}},
        ui::Buttons{continueButton, cancelButton}};
}

bool RandomNameDialog::NameAccepted(ui::Edit& name) {
    if (!table::ShortNameFits(program_, name.Text) || table::VariableNameTaken(program_, name.Text)) {
        // No message is shown; the focus request points back at the name to correct.
        FocusRequest = &name;
        return false;
    }
    return true;
}

void RandomNameDialog::Continue() {
    if (!NameAccepted(shortName1)) return;
    // The second name is checked only when its panel is shown, and the first failure stops, so
    // focus lands on the first bad name.
    if (secondVariable.Visible && !NameAccepted(shortName2)) return;
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
