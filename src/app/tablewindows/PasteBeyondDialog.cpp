/*
 * Shows the choice offered when a pasted block reaches past the last variable or case of the data
 * grid. PasteBeyondTable works out how many columns and rows are missing, picks three picture
 * files by the direction of the overflow, and stores their paths in the captions of three hidden
 * labels. It then shows the dialog modally; each radio button swaps the shown picture through
 * ShowPicture. If OK is pressed with "Enlarge" chosen, the insert-variables and insert-cases
 * dialogs open, prefilled with the missing counts, and the result tells the caller whether the
 * paste goes on.
 */
#include "app/tablewindows/PasteBeyondDialog.hpp"

#include <string>

#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"

namespace tesmora::tablewindows {

PasteBeyondDialog::PasteBeyondDialog(run::Program& program) : ui::Form("TPasteForm"), program_(program) {
    Tag = 480;
    Caption = "The trouble is that . . .";
    problemLabel.Caption = "...the table yuo want to insert out of boundary";
    // These three labels only carry file paths for ShowPicture; PasteBeyondTable sets their
    // captions before each showing.
    situationPicture.Visible = enlargingPicture.Visible = cuttingPicture.Visible = false;
    choiceBox.Caption = " How to continue?  ";
    dontInsert.Caption = "Don't insert it!";
    dontInsert.OnClick = [this] { ShowSituation(); };
    enlargeTable.Caption = "Enlarge the boundary!";
    enlargeTable.OnClick = [this] { ShowEnlarging(); };
    cutCells.Caption = "Cut the reach out cells!";
    cutCells.OnClick = [this] { ShowCutting(); };
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{problemLabel, picture, choiceBox,
                        ui::Buttons{okButton, helpButton}};
}

void PasteBeyondDialog::ShowPicture(const ui::Label& pathLabel) {
    // The label's caption is the picture path, so the labels must be filled before the dialog
    // activates.
    picture.Picture = pathLabel.Caption;
}

// Every activation returns to "Don't insert it!" and its picture, so a choice made for an earlier
// paste does not carry over.
void PasteBeyondDialog::FormActivate() {
    dontInsert.SetChecked(true);
    ShowPicture(situationPicture);
}

void PasteBeyondDialog::ShowSituation() { ShowPicture(situationPicture); }
void PasteBeyondDialog::ShowEnlarging() { ShowPicture(enlargingPicture); }
void PasteBeyondDialog::ShowCutting() { ShowPicture(cuttingPicture); }

void PasteBeyondDialog::ShowHelp() { run::ShowHelpTopic(program_, "Paste.hlp"); }

bool PasteBeyondTable(run::Program& program, int left, int top, int width, int height) {
    // The counts minus one give the last column and row a block may reach. Example: ColCount 10
    // gives 9; left 8 and width 4 end at column 11, so missingColumns is 2.
    const int variables = program.Data.Cases.ColCount() - 1;
    const int cases = program.Data.Cases.RowCount() - 1;
    const int missingColumns = left + width - 1 - variables;
    const int missingRows = top + height - 1 - cases;
    const bool wide = missingColumns > 0;
    const bool tall = missingRows > 0;

    struct Pictures {
        const char* Situation;
        const char* Enlarge;
        const char* Cut;
    };
    // A block that is not wide gets the third set; this includes a block that overflows neither
    // way.
    const Pictures pictures = wide && tall ? Pictures{"eredeti.bmp", "tagit.bmp", "levag.bmp"}
                              : wide       ? Pictures{"jobbra.bmp", "tagjobb.bmp", "jobblev.bmp"}
                                           : Pictures{"lent.bmp", "taglent.bmp", "lentlev.bmp"};
    PasteBeyondDialog& window = program.Window<PasteBeyondDialog>();
    const std::filesystem::path folder = program.Frame.BaseDir / "pic";
    window.situationPicture.Caption = (folder / pictures.Situation).string();
    window.enlargingPicture.Caption = (folder / pictures.Enlarge).string();
    window.cuttingPicture.Caption = (folder / pictures.Cut).string();
    // Only OK takes the choice; Escape and the close box leave the table as "Don't insert it!" does.
    const bool chosen = program.Host().ShowModal(window) == ui::ModalResult::Ok;
    // A cut choice falls through to true with the table unchanged; the cells outside are then left
    // to the caller.
    if (!chosen || window.dontInsert.Checked) return false;
    if (window.enlargeTable.Checked) {
        // When the block is both wide and tall, both insert dialogs open, one after the other.
        // Their modal results are not read, and true is returned whatever they do.
        if (wide) {
            InsertVariablesDialog& insert = program.Window<InsertVariablesDialog>();
            insert.variableCount.Text = std::to_string(missingColumns);
            insert.afterLastVariable.SetChecked(true);
            program.Host().ShowModal(insert);
        }
        if (tall) {
            InsertCasesDialog& insert = program.Window<InsertCasesDialog>();
            insert.caseCount.Text = std::to_string(missingRows);
            insert.atBottom.SetChecked(true);
            program.Host().ShowModal(insert);
        }
    }
    return true;
}

}  // namespace tesmora::tablewindows
