/*
 * Inserts new variables as definition rows in the variable grid and as matching columns in the
 * data grid. FormActivate fills the position combo from the data grid's headers and the copy list
 * from the short names. The kind and property buttons decide, through CopiedRow and
 * ChosenTemplate, which definition the new rows start from. BitBtn1Click checks the count and the
 * choice, stages that definition in the main window's default variable row, inserts and names the
 * rows, and then updates the columns, group-kind words and analysis dialogs.
 */
#include "table/InsertVariablesDialog.hpp"

#include <string>
#include <unordered_set>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/ColumnWidths.hpp"
#include "table/DataTable.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TableShape.hpp"
#include "table/TableUtilities.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {

namespace {

// Eight definition cells with the kind's type text in the fourth; apart from the type text they
// match DefaultLista.
std::vector<std::string> TemplateItems(const char* type) { return {"0", "", "", type, "", "none", "", ""}; }

// Hands out the lowest free "Var_<i>" each time; names are compared in upper case.
class NewVariableNames {
public:
    explicit NewVariableNames(const ui::StringGrid& vars) {
        // Every existing short name is reserved in upper case, so an existing "VAR_3" also keeps
        // Var_3 from being handed out.
        for (int row = 1; row < vars.RowCount(); ++row) taken_.insert(UpperCaseAscii(vars.CellView(VarShortName, row)));
    }
    std::string Next() {
        // Names only ever get taken, so the lowest free number never goes down.
        while (next_ < kLastNumber && taken_.count(UpperCaseAscii(Name(next_))) > 0) ++next_;
        std::string name = Name(next_);
        taken_.insert(UpperCaseAscii(name));
        return name;
    }

private:
    static constexpr int kLastNumber = 10000;
    static std::string Name(int number) { return "Var_" + std::to_string(number); }
    std::unordered_set<std::string> taken_;
    int next_ = 1;
};

}  // namespace

InsertVariablesDialog::InsertVariablesDialog(frame::Program& program) : ui::Form("TBeszurVForm"), program_(program) {
    Caption = "Insert a new variable (column)";
    Label1.Caption = "Number of new variables:";
    Edit1.Text = "1";
    RadioButton1.Caption = "Before the following variable: ";
    RadioButton2.Caption = "After the following variable: ";
    RadioButton2.Checked = true;
    RadioButton3.Caption = "Before the first variable";
    RadioButton4.Caption = "After the last variable";
    RadioButton8.Caption = "Numeric";
    RadioButton8.Checked = true;
    RadioButton7.Caption = "String";
    RadioButton11.Caption = "date";
    RadioButton9.Caption = "link";
    RadioButton5.Caption = "Alapértelmezett(ek)";
    RadioButton5.Checked = true;
    BitBtn4.Caption = "...";
    RadioButton6.Caption = "Identical with the properties of an existing variable";
    ListBox1.Visible = false;
    BitBtn1.Caption = "OK";
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    BitBtn5.Caption = "Help";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    SpeedButton23.Caption = "Hint edit";

    DefaultLista.Items = {"0", "", "", "num=0_0;", "", "none", "", ""};
    StringLista.Items = TemplateItems("string=0;");
    DateLista.Items = TemplateItems("date=;");
    LinkLista.Items = TemplateItems("link=;");
    // The template lists are hidden; they only hold the cells that ChosenTemplate reads.
    for (ui::ListBox* list : {&DefaultLista, &StringLista, &DateLista, &LinkLista}) list->Visible = false;

    OnActivate = [this] { FormActivate(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    // All four kind buttons share one handler, which shows the property panel only while Numeric
    // is checked. Because CopiedRow requires the panel to be visible, the other kinds always use
    // their fixed template.
    for (ui::RadioButton* kind : {&RadioButton8, &RadioButton7, &RadioButton11, &RadioButton9}) {
        kind->OnClick = [this] { RadioButton8Click(); };
    }
    RadioButton5.OnClick = [this] { RadioButton5Click(); };
    RadioButton6.OnClick = [this] { RadioButton6Click(); };
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
    Edit1.OnExit = [this] { Edit1Exit(); };
}

void InsertVariablesDialog::FormActivate() {
    frame::MainWindow& main = program_.MainWindow();
    Panel2.Visible = RadioButton8.Checked;
    ComboBox1.Items.clear();
    for (int col = 1; col < main.dataGrid.ColCount(); ++col)
        ComboBox1.Items.push_back(main.dataGrid.Cell(col, 0));
    // The preselected variable follows the active page: the current data column on the data page,
    // or the current definition row otherwise, minus the header. For example, data column 3
    // selects item 2; an index past the list selects nothing.
    const int index = main.gridPages.ActivePageIndex == 0 ? main.dataGrid.Col - 1 : main.variableGrid.Row - 1;
    ComboBox1.SetItemIndex(index < ComboBox1.Count() ? index : -1);
    ListBox1.Clear();
    for (int row = 1; row < main.variableGrid.RowCount(); ++row)
        ListBox1.Add(main.variableGrid.Cell(VarShortName, row));
    ListBox1.ItemIndex = -1;
}

void InsertVariablesDialog::ComboBox1Change() {
    // The combo text is looked up by name. 0 means it was not found and leaves the current column
    // as it was. Otherwise the found position becomes the current column, which the before and
    // after placements use.
    const int col = FindVariableRow(program_, ComboBox1.Text);
    if (col == 0) return;
    program_.MainWindow().dataGrid.Col = col;
    program_.Frame.CurrentCol = col;
}

void InsertVariablesDialog::RadioButton8Click() { Panel2.Visible = RadioButton8.Checked; }

void InsertVariablesDialog::RadioButton5Click() {
    ListBox1.ItemIndex = -1;
    ListBox1.Visible = false;
}

void InsertVariablesDialog::RadioButton6Click() {
    ListBox1.ItemIndex = -1;
    ListBox1.Visible = true;
}

void InsertVariablesDialog::BitBtn4Click() { program_.Host().ShowModal(program_.DefaultVariableDialog()); }

void InsertVariablesDialog::Edit1Exit() { Edit1.Text = ParseIntInRange(Edit1.Text, 1, 1, MaxVariables); }

int InsertVariablesDialog::CopiedRow() const {
    // List item i is definition row i+1, because row 0 of the variable grid is the header.
    return Panel2.Visible && RadioButton6.Checked && ListBox1.ItemIndex >= 0 ? ListBox1.ItemIndex + 1 : 0;
}

std::vector<std::string> InsertVariablesDialog::ChosenTemplate() const {
    std::vector<std::string> row(TemplateColumnCount);
    if (const int copied = CopiedRow(); copied > 0) {
        const ui::StringGrid& vars = program_.MainWindow().variableGrid;
        for (int col = 0; col < TemplateColumnCount; ++col) row[col] = vars.Cell(col, copied);
        return row;
    }
    const ui::ListBox& list = RadioButton7.Checked    ? StringLista
                              : RadioButton11.Checked ? DateLista
                              : RadioButton9.Checked  ? LinkLista
                                                      : DefaultLista;
    for (int col = 0; col < TemplateColumnCount; ++col) row[col] = list.Items[static_cast<std::size_t>(col)];
    return row;
}

void InsertVariablesDialog::BitBtn1Click() {
    Edit1Exit();
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& data = main.dataGrid;
    ui::StringGrid& vars = main.variableGrid;
    const int count = std::stoi(Edit1.Text);
    const int variables = vars.RowCount() - 1;
    if (count + variables > MaxVariables) {
        const std::string total = std::to_string(count + variables);
        const std::string limit = std::to_string(MaxVariables);
        program_.Message("The increased number of variables = " + total + ".\r\nThis version can handle at most " +
                             limit + " variables.",
                         "A változók megnövelt száma = " + total + ".\r\nEz a verzió legfeljebb " + limit +
                             " változót képes kezelni.");
        return;
    }
    // Copying properties with no variable chosen in the list stops here without inserting
    // anything.
    if (Panel2.Visible && ListBox1.Visible && ListBox1.ItemIndex < 0) {
        program_.Message("Select a variable or choose the default option.",
                         "Válasszon ki egy változót, vagy fogadja el az alapértelmezést.");
        return;
    }

    const std::vector<std::string> definition = ChosenTemplate();
    // The definition is staged in defaultVariableRow; the loop below copies only columns
    // VarShortName up to TemplateColumnCount from it into each new row.
    for (int col = 0; col < TemplateColumnCount; ++col) main.defaultVariableRow.SetCell(col, 0, definition[col]);
    // Only a copy says where it comes from; other new variables start without a long name.
    const int copied = CopiedRow();
    const std::string longName = copied > 0 ? "Var as " + vars.Cell(VarShortName, copied) : "";

    // The current column is brought into 1..variables. For example, with 4 variables and a current
    // column of 9, "before" inserts at 4 and "after" at 5.
    const int current = std::clamp(program_.Frame.CurrentCol, 1, std::max(variables, 1));
    const int at = RadioButton1.Checked   ? current
                   : RadioButton2.Checked ? current + 1
                   : RadioButton3.Checked ? 1
                                          : variables + 1;
    // Built from the short names that exist before the insertion; each Next() also reserves the
    // name it returns, so names within one insertion never repeat.
    NewVariableNames names(vars);
    InsertVariables(data, vars, at, count);
    for (int row = at; row < at + count; ++row) {
        for (int col = VarShortName; col < TemplateColumnCount; ++col)
            vars.SetCell(col, row, main.defaultVariableRow.CellView(col, 0));
        const std::string name = names.Next();
        if (row == at) program_.Table.FirstNewVarName = name;
        SetShortName(program_, row, name);
        vars.SetCell(VarLongName, row, longName);
    }
    // After the dialog closes, the group-kind words of all definition rows, including those just
    // filled from a template, are rewritten in the interface language.
    EndModal(ui::ModalResult::Ok);
    AutoSizeDataColumns(program_);
    TranslateGroupTypes(vars, program_.Frame.UiEnglish);
    ResetAnalysisDialogs(program_);
}

void InsertVariablesDialog::BitBtn5Click() { frame::ShowHelpTopic(program_, "3_beszurV.hlp"); }

}  // namespace tesmora::table
