/*
 * Inserts one or more new variables, each as a column in the data table and a row in the
 * dictionary. FormActivate fills the place combo from the data header and fills the copy list from
 * the dictionary's short names. On OK, InsertNewVariables picks a definition with ChosenTemplate,
 * either a kind template or a copied dictionary row. It writes that definition into the main
 * window's default-variable row, inserts the columns, fills each new row from that row and names
 * it with NewVariableNames.
 */
#include "app/tablewindows/InsertVariablesDialog.hpp"

#include <string>
#include <unordered_set>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "run/HelpTopic.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumberTexts.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

// Eight definition cells: the type text at index 3, "none" at index 5 and the rest as shown.
std::vector<std::string> TemplateItems(const char* type) { return {"0", "", "", type, "", "none", "", ""}; }

// Hands out the lowest free "Var_<i>" each time; names are compared in upper case.
class NewVariableNames {
public:
    // Every short name from dictionary row 1 on counts as taken, upper-cased, so an existing
    // "var_3" blocks "Var_3".
    explicit NewVariableNames(const ui::CellTable& vars) {
        for (int row = 1; row < vars.RowCount(); ++row)
            taken_.insert(table::UpperCaseAscii(vars.CellView(table::VarShortName, row)));
    }
    std::string Next() {
        // Names only ever get taken, so the lowest free number never goes down.
        while (next_ < kLastNumber && taken_.count(table::UpperCaseAscii(Name(next_))) > 0) ++next_;
        std::string name = Name(next_);
        // Recorded so that a later call during the same insert skips it.
        taken_.insert(table::UpperCaseAscii(name));
        return name;
    }

private:
    static constexpr int kLastNumber = 10000;
    static std::string Name(int number) { return "Var_" + std::to_string(number); }
    std::unordered_set<std::string> taken_;
    int next_ = 1;
};

}  // namespace

InsertVariablesDialog::InsertVariablesDialog(run::Program& program) : ui::Form("TBeszurVForm"), program_(program) {
    Tag = 3182;
    Caption = "Insert a new variable (column)";
    variableCountLabel.Caption = "Number of new variables:";
    variableCount.Text = "1";
    beforeChosenVariable.Caption = "Before the following variable: ";
    afterChosenVariable.Caption = "After the following variable: ";
    afterChosenVariable.Checked = true;
    beforeFirstVariable.Caption = "Before the first variable";
    afterLastVariable.Caption = "After the last variable";
    numericKind.Caption = "Numeric";
    numericKind.Checked = true;
    stringKind.Caption = "String";
    dateKind.Caption = "date";
    linkKind.Caption = "link";
    defaultProperties.Caption = "Alapértelmezett(ek)";
    defaultProperties.Checked = true;
    defaultVariableButton.Caption = "...";
    existingProperties.Caption = "Identical with the properties of an existing variable";
    existingVariables.Visible = false;
    okButton.Caption = "OK";
    okButton.OnClick = [this] { InsertNewVariables(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    hintEditButton.Caption = "Hint edit";

    defaultTemplate.Items = {"0", "", "", "num=0_0;", "", "none", "", ""};
    stringTemplate.Items = TemplateItems("string=0;");
    dateTemplate.Items = TemplateItems("date=;");
    linkTemplate.Items = TemplateItems("link=;");
    // The template lists only hold data and are never shown.
    for (ui::ListBox* list : {&defaultTemplate, &stringTemplate, &dateTemplate, &linkTemplate}) list->Visible = false;

    OnActivate = [this] { FormActivate(); };
    chosenVariable.OnChange = [this] { GoToChosenVariable(); };
    for (ui::RadioButton* kind : {&numericKind, &stringKind, &dateKind, &linkKind}) {
        // Every kind button runs the same handler, so the properties panel is shown only while
        // numeric is checked.
        kind->OnClick = [this] { ShowPropertiesOfNumeric(); };
    }
    defaultProperties.OnClick = [this] { UseDefaultProperties(); };
    existingProperties.OnClick = [this] { UseExistingProperties(); };
    defaultVariableButton.OnClick = [this] { EditDefaultVariable(); };
    variableCount.OnExit = [this] { CleanVariableCount(); };

    placeBox.Caption = "Place";
    kindBox.Caption = "Type";
    propertiesPanel.Caption = "Properties";
    Layout = ui::Column{
        ui::Labelled{variableCountLabel, ui::Chars{5, variableCount}},
        ui::Row{ui::Group{placeBox, ui::Column{beforeChosenVariable, afterChosenVariable, chosenVariable,
                                               beforeFirstVariable, afterLastVariable}},
                kindBox},
        ui::Group{propertiesPanel, ui::Column{ui::Row{defaultProperties, defaultVariableButton}, existingProperties,
                                              ui::Lines{6, existingVariables}}},
        ui::Buttons{hintEditButton, okButton, cancelButton, helpButton}};
}

void InsertVariablesDialog::FormActivate() {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    propertiesPanel.Visible = numericKind.Checked;
    chosenVariable.Items.clear();
    for (int col = 1; col < program_.Data.Cases.ColCount(); ++col)
        chosenVariable.Items.push_back(program_.Data.Cases.Cell(col, 0));
    // Combo index 0 is variable 1. On the data page (index 0) the current column gives the index,
    // otherwise the variable grid's row does; for example column 3 gives index 2, and an index
    // past the list gives -1.
    const int index = main.gridPages.ActivePageIndex == 0 ? main.dataGrid.Col - 1 : main.variableGrid.Row - 1;
    chosenVariable.SetItemIndex(index < chosenVariable.Count() ? index : -1);
    existingVariables.Clear();
    for (int row = 1; row < program_.Data.Dictionary.RowCount(); ++row)
        existingVariables.Add(program_.Data.Dictionary.Cell(table::VarShortName, row));
    // Nothing is preselected, so a copy needs an explicit choice.
    existingVariables.ItemIndex = -1;
}

void InsertVariablesDialog::GoToChosenVariable() {
    const int col = table::FindVariableRow(program_, chosenVariable.Text);
    // A name that is not found gives 0, and nothing moves.
    if (col == 0) return;
    program_.Window<app::MainWindow>().dataGrid.Col = col;
    // Current.Col is what InsertNewVariables places the new variables against.
    program_.Data.Current.Col = col;
}

void InsertVariablesDialog::ShowPropertiesOfNumeric() { propertiesPanel.Visible = numericKind.Checked; }

void InsertVariablesDialog::UseDefaultProperties() {
    existingVariables.ItemIndex = -1;
    existingVariables.Visible = false;
}

void InsertVariablesDialog::UseExistingProperties() {
    existingVariables.ItemIndex = -1;
    existingVariables.Visible = true;
}

void InsertVariablesDialog::EditDefaultVariable() {
    program_.Host().ShowModal(program_.Window<DefaultVariableDialog>());
}

void InsertVariablesDialog::CleanVariableCount() {
    variableCount.Text = table::ParseIntInRange(variableCount.Text, 1, 1, table::MaxVariables);
}

int InsertVariablesDialog::CopiedRow() const {
    // Copying needs the numeric kind (panel visible), the copy option and a selected item. List
    // item k is dictionary row k + 1 because row 0 is the header, so item 0 is row 1.
    const bool copying = propertiesPanel.Visible && existingProperties.Checked && existingVariables.ItemIndex >= 0;
    return copying ? existingVariables.ItemIndex + 1 : 0;
}

std::vector<std::string> InsertVariablesDialog::ChosenTemplate() const {
    std::vector<std::string> row(table::TemplateColumnCount);
    if (const int copied = CopiedRow(); copied > 0) {
        const ui::CellTable& vars = program_.Data.Dictionary;
        for (int col = 0; col < table::TemplateColumnCount; ++col) row[col] = vars.Cell(col, copied);
        return row;
    }
    // String, date and link are checked in that order; otherwise the default template is used.
    const ui::ListBox& list = stringKind.Checked ? stringTemplate
                              : dateKind.Checked ? dateTemplate
                              : linkKind.Checked ? linkTemplate
                                                 : defaultTemplate;
    for (int col = 0; col < table::TemplateColumnCount; ++col) row[col] = list.Items[static_cast<std::size_t>(col)];
    return row;
}

void InsertVariablesDialog::InsertNewVariables() {
    // Cleaned again so the count is a number in 1 .. table::MaxVariables even when focus never
    // left the field.
    CleanVariableCount();
    app::MainWindow& main = program_.Window<app::MainWindow>();
    ui::CellTable& data = program_.Data.Cases;
    ui::CellTable& vars = program_.Data.Dictionary;
    const int count = std::stoi(variableCount.Text);
    const int variables = vars.RowCount() - 1;
    // On refusal the dialog stays open and nothing has been changed yet.
    if (!table::RoomForVariables(program_, count)) return;
    // The copy option without a chosen variable is refused with a message.
    if (propertiesPanel.Visible && existingVariables.Visible && existingVariables.ItemIndex < 0) {
        program_.Message("Select a variable or choose the default option.",
                         "Válasszon ki egy változót, vagy fogadja el az alapértelmezést.");
        return;
    }

    const std::vector<std::string> definition = ChosenTemplate();
    // The main window's default-variable row now holds the chosen definition; the loop below
    // copies every new row from it.
    for (int col = 0; col < table::TemplateColumnCount; ++col) main.defaultVariableRow.SetCell(col, 0, definition[col]);
    // Only a copy says where it comes from; other new variables start without a long name.
    const int copied = CopiedRow();
    // For example, copying a variable named AGE gives the long name "Var as AGE".
    const std::string longName = copied > 0 ? "Var as " + vars.Cell(table::VarShortName, copied) : "";

    // Current.Col is kept in 1 .. variables, and at 1 when there are no variables.
    const int current = std::clamp(program_.Data.Current.Col, 1, std::max(variables, 1));
    // With 5 variables and current 2: before gives 2, after gives 3, first gives 1 and last gives
    // 6.
    const int at = beforeChosenVariable.Checked  ? current
                   : afterChosenVariable.Checked ? current + 1
                   : beforeFirstVariable.Checked ? 1
                                                 : variables + 1;
    // Names are gathered before the insert, so the new empty rows do not count as taken.
    NewVariableNames names(vars);
    table::InsertVariables(data, vars, at, count);
    for (int row = at; row < at + count; ++row) {
        // Only the columns from VarShortName up to TemplateColumnCount are copied from the
        // definition.
        for (int col = table::VarShortName; col < table::TemplateColumnCount; ++col)
            vars.SetCell(col, row, main.defaultVariableRow.CellView(col, 0));
        const std::string name = names.Next();
        if (row == at) program_.Table.FirstNewVarName = name;
        // The short name and long name are set after the copy, so they replace the copied ones.
        table::SetShortName(program_, row, name);
        vars.SetCell(table::VarLongName, row, longName);
    }
    // The dialog closes with Ok before group types are translated and the addition is announced.
    EndModal(ui::ModalResult::Ok);
    table::TranslateGroupTypes(vars, program_.Frame.UiEnglish);
    program_.Data.Announce({.VariablesAdded = true});
}

void InsertVariablesDialog::ShowHelp() { run::ShowHelpTopic(program_, "3_beszurV.hlp"); }

}  // namespace tesmora::tablewindows
