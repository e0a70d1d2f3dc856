#include "datamgmt/UnivariateFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

UnivariateFunctionDialog::UnivariateFunctionDialog(frame::Program& program) : ui::Form("TUnivarForm"), program_(program) {
    AngolBox.Items = {"Sign(X)", "Abs(X)", "Square(X)", "Sqare_root(X)",         "Ln(X+c)",
                      "X + c",   "cX",     "X/c",       "Round  (to c decimals)"};
    MagyarBox.Items = {"Signum(X)", "Abs(X)", "X-négyzet", "Négyzetgyök(X)",       "Ln(X+c)",
                       "X + c",     "cX",     "X/c",       "Kerekít (c tizedesre)"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    ListBox3.Visible = false;
    Sortolo.Visible = false;
    Edit2.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void UnivariateFunctionDialog::BitBtn5Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    ListBox3.Clear();
    Edit1.Text.clear();
    Edit2.Text.clear();
}

}  // namespace tesmora::datamgmt
