/*
 * Builds the window that tells the user R is needed, with a link that opens the R project's site
 * through the host and a Close button. FormActivate sets every text and runs both here and on each
 * activation, so the language and the not-found notice follow the current settings.
 */
#include "rbridge/RInstallWindow.hpp"

#include "rbridge/RRunWindow.hpp"
#include "run/Program.hpp"

namespace tesmora::rbridge {

RInstallWindow::RInstallWindow(run::Program& program) : ui::Form("TRtelepForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    rProjectLink.Caption = RProjectAddress;
    rProjectLink.OnClick = [this] { program_.Host().OpenExternalLink(RProjectAddress); };
    closeButton.Cancel = true;
    closeButton.ModalResultValue = ui::ModalResult::Close;
    // Fills the texts at once, so the captions are set before the layout is built.
    FormActivate();
    Layout = ui::Column{instructions, rProjectLink, ui::Buttons{closeButton}};
}

void RInstallWindow::FormActivate() {
    Caption = program_.Text("Installing R project", "R projekt telepítése");
    closeButton.Caption = program_.Text("Close", "Bezárás");
    // Only whether FindRProgram finds a program from the R-path setting matters here. A found
    // program drops the not-found notice.
    const bool found = FindRProgram(program_.Frame.RProgPath).has_value();
    instructions.Caption = (found ? std::string() : program_.Text("R was not found on this computer.\n\n",
                                                                  "Az R program nem található ezen a gépen.\n\n")) +
                           program_.Text(
        "For the program to work, R must be installed (Debian package r-base-core).\n"
        "The program runs \"R\" found on the PATH, or the program given\n"
        "in the Tesmora \"Settings/R-path\" menu.",
        "A program működéséhez telepíteni kell az R-t (Debian-csomag: r-base-core).\n"
        "A program a PATH-on található \"R\"-t futtatja, vagy azt, amelyet\n"
        "a Tesmora \"Beállítások/R-path\" menüpontjában megadott.");
}

}  // namespace tesmora::rbridge
