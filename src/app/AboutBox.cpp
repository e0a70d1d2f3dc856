/*
 * Fills the about box from the program's frame state. The constructor sets the fixed captions, the
 * OK button's result and the layout. FormActivate runs on each activation and writes the version
 * line, with the last-modification date in the interface language, and the program, data and
 * output folders. MonthName turns the two-digit month text into the month's name for that date.
 */
#include "app/AboutBox.hpp"

#include <array>

#include "run/Program.hpp"

namespace tesmora::app {

std::string MonthName(const std::string& month, bool english) {
    static constexpr std::array<const char*, 12> kEnglish = {"January", "February", "March",     "April",
                                                             "May",     "June",     "July",      "August",
                                                             "September", "October", "November", "December"};
    static constexpr std::array<const char*, 12> kHungarian = {
        "január", "február", "március", "április", "május", "június", "július", "augusztus", "szeptember",
        "október", "november", "december"};
    // Only two digits with the first one 0 or 1 pass this check. "1" and "3a" return "" here,
    // while "13" and "00" pass and are rejected by the range check below.
    if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' || month[1] > '9') return "";
    const int number = (month[0] - '0') * 10 + (month[1] - '0');
    if (number < 1 || number > 12) return "";
    // Month text "03" gives number 3, so index 2 picks "March" or "március".
    return (english ? kEnglish : kHungarian)[static_cast<std::size_t>(number - 1)];
}

AboutBox::AboutBox(run::Program& program) : ui::Form("TAboutForm"), program_(program) {
    Tag = 190;
    Caption = "About Tesmora";
    pathsLabel.Caption = "Paths:";
    programFolderLabel.Caption = "Program directory:";
    dataFolderLabel.Caption = "Data directory:";
    outputFolderLabel.Caption = "Output files:";
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    // The captions are filled on activation rather than in the constructor, so they follow the
    // frame's language and folders as they stand when the box is shown.
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{versionLine,
                        pathsLabel,
                        ui::Labelled{programFolderLabel, programFolder},
                        ui::Labelled{dataFolderLabel, dataFolder},
                        ui::Labelled{outputFolderLabel, outputFolder},
                        ui::Buttons{okButton}};
}

void AboutBox::FormActivate() {
    const run::FrameState& frame = program_.Frame;
    const std::string month = MonthName(frame.LastModHo, frame.UiEnglish);
    // English order is month, day, year. Hungarian order is year with a dot, then month and day
    // with a dot. An unrecognised month leaves an empty name between the other parts.
    const std::string lastModified =
        frame.UiEnglish ? "last modified: " + month + " " + frame.LastModNap + ", " + frame.LastModEv
                        : "utolsó módosítás: " + frame.LastModEv + ". " + month + " " + frame.LastModNap + ".";
    versionLine.Caption = "Tesmora version: " + frame.VerNum + ", " + lastModified;
    programFolder.Caption = frame.ProgDir.string();
    dataFolder.Caption = frame.DataDir.string();
    // Appending an empty path element makes the shown output folder end with a separator.
    outputFolder.Caption = (frame.BaseDir / "output" / "").string();
}

}  // namespace tesmora::app
