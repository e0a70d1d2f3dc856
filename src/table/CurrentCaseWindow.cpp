#include "table/CurrentCaseWindow.hpp"

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableInfo.hpp"

namespace tesmora::table {

namespace {

constexpr int ValueColumn = 2;

}  // namespace

CurrentCaseWindow::CurrentCaseWindow(frame::Program& program) : ui::Form("TAktEsetForm"), program_(program) {
    Caption = "Current case";
    StringGrid1.SetSize(3, 2);
    StringGrid1.FixedCols = 2;
    StringGrid1.ColWidths = {45, 140, 140};
    StringGrid1.Editing = true;
    StringGrid1.AlwaysShowEditor = true;
    StringGrid1.RangeSelect = false;
    StringGrid1.OnClick = [this] { StringGrid1Click(); };
    StringGrid1.OnSetEditText = [this](int, int, const std::string& text) { StringGrid1SetEditText(text); };
    StringGrid1.OnKeyPress = [this](char& key) { StringGrid1KeyPress(key); };
    StringGrid1.OnKeyDown = [this](int key) { StringGrid1KeyDown(key); };
    SpeedButton1.Caption = "Labels in local menu";
    SpeedButton1.GroupIndex = 1;
    SpeedButton1.Down = true;
    Memo1.Hint = "Help of the variable";
    Memo2.WordWrap = true;
    BitBtn1.Caption = "Apply";
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    BitBtn5.Caption = "Help";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    program_.Frame.CurrentCaseOpen = false;
}

void CurrentCaseWindow::FormActivate() {
    const frame::MainWindow& main = program_.MainWindow();
    const ui::StringGrid& data = main.StringGrid1;
    const int row = program_.Frame.CurrentRow;
    StringGrid1.SetSize(3, std::max(data.ColCount(), 2));
    StringGrid1.SetCell(1, 0, program_.Text("Variables...", "Változók..."));
    StringGrid1.SetCell(ValueColumn, 0, program_.Text("...and values", "...és értékeik"));
    for (int i = 1; i < data.ColCount(); ++i) {
        StringGrid1.SetCell(0, i, main.StringGrid2.CellView(VarNumber, i));
        StringGrid1.SetCell(1, i, data.CellView(i, 0));
        StringGrid1.SetCell(ValueColumn, i, row >= 1 && row < data.RowCount() ? data.CellView(i, row) : ui::CellText());
    }
    program_.Frame.CurrentCaseOpen = true;
    StringGrid1.Col = ValueColumn;
    StringGrid1.Row = 1;
    StringGrid1.Selection = {ValueColumn, 1, ValueColumn, 1};
    StringGrid1Click();
}

void CurrentCaseWindow::FormClose() { program_.Frame.CurrentCaseOpen = false; }

void CurrentCaseWindow::StringGrid1Click() {
    frame::MainWindow& main = program_.MainWindow();
    const int variable = StringGrid1.Row;
    if (variable < 1 || variable >= main.StringGrid1.ColCount()) return;
    // The data grid's current cell follows: this case, this variable.
    main.StringGrid1.Col = variable;
    if (program_.Frame.CurrentRow >= 1 && program_.Frame.CurrentRow < main.StringGrid1.RowCount())
        main.StringGrid1.Row = program_.Frame.CurrentRow;
    main.StringGrid1Click();
    ListBox1.Clear();
    ShowVariableInfo(program_, variable);
    const ui::StringGrid& vars = main.StringGrid2;
    if (GroupTypeOf(vars.Cell(VarGroupKind, variable)) != GroupKind::None)
        LabelsToListBox(vars.CellView(VarLabels, variable), ListBox1);
    Memo1.SetText(LineToHelp(vars.CellView(VarHelp, variable)));
    StatusBar1.SimpleText = vars.Cell(VarType, variable).starts_with("link")
                                ? program_.Text("You can insert a path with \"insert\" key.",
                                                "Az \"insert\" billentyűvel beilleszthet egy elérési útvonalat.")
                                : vars.Cell(VarLongName, variable);
    StringGrid1SetEditText(StringGrid1.Cell(ValueColumn, variable));
}

void CurrentCaseWindow::StringGrid1SetEditText(const std::string& text) { Memo2.SetText(ReplaceAll(text, "|", "\n")); }

void CurrentCaseWindow::WriteCaseBack() {
    ui::StringGrid& data = program_.MainWindow().StringGrid1;
    const int row = program_.Frame.CurrentRow;
    if (row < 1 || row >= data.RowCount()) return;
    for (int i = 1; i < data.ColCount() && i < StringGrid1.RowCount(); ++i) {
        // An unchanged cell is no change of the table.
        if (data.CellView(i, row) != StringGrid1.CellView(ValueColumn, i))
            data.SetCell(i, row, StringGrid1.CellView(ValueColumn, i));
    }
}

void CurrentCaseWindow::StringGrid1KeyPress(char& key) {
    if (key != '\r') return;
    if (StringGrid1.Row < StringGrid1.RowCount() - 1) {
        StringGrid1.SelectCell(ValueColumn, StringGrid1.Row + 1);
        StringGrid1Click();
        return;
    }
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& data = main.StringGrid1;
    WriteCaseBack();
    frame::FrameState& frame = program_.Frame;
    ++frame.CurrentRow;
    if (frame.CurrentRow >= data.RowCount()) {
        if (data.RowCount() - 1 >= MaxCases) {
            --frame.CurrentRow;
            program_.Message("This version can handle at most " + std::to_string(MaxCases) + " cases.",
                             "Ez a verzió legfeljebb " + std::to_string(MaxCases) + " esetet képes kezelni.");
            return;
        }
        data.SetRowCount(frame.CurrentRow + 1);
        RenumberRows(data, main.StringGrid2);
    }
    data.Row = frame.CurrentRow;
    FormActivate();
}

void CurrentCaseWindow::StringGrid1KeyDown(int key) {
    if (key == KeyInsert) program_.MainWindow().StringGrid1DblClick();
}

void CurrentCaseWindow::BitBtn1Click() {
    WriteCaseBack();
    FormClose();
    EndModal(ui::ModalResult::Ok);
}

void CurrentCaseWindow::BitBtn5Click() { frame::ShowHelpTopic(program_, "1_akteset.hlp"); }

}  // namespace tesmora::table
