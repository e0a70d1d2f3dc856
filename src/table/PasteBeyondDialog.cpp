/*
 * PasteBeyondTable measures how far a pasted block overshoots the data grid, labels the dialog
 * with the picture files for that case and shows it modally. Each radio button then sets Picture
 * from its label, and the button checked on closing decides the outcome. Enlarging opens the
 * insert-variables and insert-cases dialogs, filled in with the missing counts.
 */
#include "table/PasteBeyondDialog.hpp"

#include <string>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/InsertCasesDialog.hpp"
#include "table/InsertVariablesDialog.hpp"

namespace tesmora::table {

PasteBeyondDialog::PasteBeyondDialog(frame::Program& program) : ui::Form("TPasteForm"), program_(program) {
    Tag = 480;
    Caption = "The trouble is that . . .";
    Label1.Caption = "...the table yuo want to insert out of boundary";
    Label2.Visible = Label3.Visible = Label4.Visible = false;
    GroupBox1.Caption = " How to continue?  ";
    RadioButton3.Caption = "Don't insert it!";
    RadioButton3.OnClick = [this] { RadioButton3Click(); };
    RadioButton1.Caption = "Enlarge the boundary!";
    RadioButton1.OnClick = [this] { RadioButton1Click(); };
    RadioButton2.Caption = "Cut the reach out cells!";
    RadioButton2.OnClick = [this] { RadioButton2Click(); };
    BitBtn1.Caption = "OK";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn5.Caption = "Help";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    OnActivate = [this] { FormActivate(); };
}

void PasteBeyondDialog::ShowPicture(const ui::Label& pathLabel) {
    const std::filesystem::path path = pathLabel.Caption;
    std::error_code error;
    // The error_code overload does not throw, so a missing folder or an unreadable path also
    // leaves Picture empty.
    Picture = std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}

void PasteBeyondDialog::FormActivate() {
    // Each activation starts from "don't insert", so closing without a choice ends the paste.
    RadioButton3.SetChecked(true);
    ShowPicture(Label2);
}

void PasteBeyondDialog::RadioButton3Click() { ShowPicture(Label2); }
void PasteBeyondDialog::RadioButton1Click() { ShowPicture(Label3); }
void PasteBeyondDialog::RadioButton2Click() { ShowPicture(Label4); }

void PasteBeyondDialog::BitBtn5Click() { frame::ShowHelpTopic(program_, "Paste.hlp"); }

bool PasteBeyondTable(frame::Program& program, int left, int top, int width, int height) {
    frame::MainWindow& main = program.MainWindow();
    const int variables = main.dataGrid.ColCount() - 1;
    const int cases = main.dataGrid.RowCount() - 1;
    // Example: a grid of 7 columns holds 6 variables; a block of width 5 at left 3 ends at column
    // 7, one beyond, so missingColumns is 1.
    const int missingColumns = left + width - 1 - variables;
    const int missingRows = top + height - 1 - cases;
    const bool wide = missingColumns > 0;
    const bool tall = missingRows > 0;

    struct Pictures {
        const char* Situation;
        const char* Enlarge;
        const char* Cut;
    };
    // A block that overshoots neither way gets the pictures of the tall case.
    const Pictures pictures = wide && tall ? Pictures{"eredeti.bmp", "tagit.bmp", "levag.bmp"}
                              : wide       ? Pictures{"jobbra.bmp", "tagjobb.bmp", "jobblev.bmp"}
                                           : Pictures{"lent.bmp", "taglent.bmp", "lentlev.bmp"};
    PasteBeyondDialog& window = program.PasteBeyondDialog();
    const std::filesystem::path folder = program.Frame.BaseDir / "pic";
    window.Label2.Caption = (folder / pictures.Situation).string();
    window.Label3.Caption = (folder / pictures.Enlarge).string();
    window.Label4.Caption = (folder / pictures.Cut).string();
    program.Host().ShowModal(window);

    // Only "don't insert" ends the paste; cut and enlarge both go on.
    if (window.RadioButton3.Checked) return false;
    if (window.RadioButton1.Checked) {
        if (wide) {
            InsertVariablesDialog& insert = program.InsertVariablesDialog();
            insert.Edit1.Text = std::to_string(missingColumns);
            // The count is set and RadioButton4 checked before showing. A block that is both wide
            // and tall shows both dialogs, columns first, and their outcome does not change the
            // true that is returned.
            insert.RadioButton4.SetChecked(true);
            program.Host().ShowModal(insert);
        }
        if (tall) {
            InsertCasesDialog& insert = program.InsertCasesDialog();
            insert.Edit1.Text = std::to_string(missingRows);
            insert.RadioButton4.SetChecked(true);
            program.Host().ShowModal(insert);
        }
    }
    return true;
}

}  // namespace tesmora::table
