/*
 * Implements the dialog for data that arrived from the program's web questionnaires, together with
 * the three questionnaire commands. The lines of an arrived data file are loaded into one list,
 * either from a local copy chosen for a questionnaire or from the clipboard. The user can edit
 * single lines and delete selected ones. The count of lines below the selected line can be written
 * into the third line as the case count. The list is then saved, and the saved file is opened as
 * data. PagesOf maps each questionnaire to its web paths, which are used both for the file prompt
 * and for opening pages on the configured site.
 */
#include "datamgmt/ArrivedDataDialog.hpp"


#include "datamgmt/RuleMatching.hpp"
#include "datamgmt/WholeNumber.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "run/DocumentPort.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {

// Button names are built from linkName, so they differ between panels, and their tags run from
// firstButtonTag upward.
ArrivedDataPanel::ArrivedDataPanel(ui::Form& form, const char* panelName, const char* linkName, int linkTag,
                                   int firstButtonTag)
    : panel(form, panelName),
      link(panel, linkName, linkTag),
      pasteButton(panel, std::string(linkName) + "Paste", firstButtonTag),
      saveButton(panel, std::string(linkName) + "Save", firstButtonTag + 1),
      openButton(panel, std::string(linkName) + "Open", firstButtonTag + 2) {
    link.FontColor = ui::RgbColor(0, 0, 255);
    pasteButton.Caption = "Betöltés a vágólapról";
    saveButton.Caption = "Mentsd el!";
    openButton.Caption = "Megnyitjuk";
}

// Met, and any value not handled above, gets the MET paths.
QuestionnairePages PagesOf(Questionnaire questionnaire) {
    switch (questionnaire) {
        case Questionnaire::FullTest: return {"met/g_m.html", "met/g_m_teszt.html", "met/g_m.kvd"};
        case Questionnaire::WellBeing: return {"met/g_j.html", "met/g_j_teszt.html", "met/g_j.kvd"};
        case Questionnaire::Met: break;
    }
    return {"met/met.html", "met/met_teszt.html", "met/met.kvd"};
}

ArrivedDataDialog::ArrivedDataDialog(run::Program& program) : ui::Form("TElemezForm"), program_(program) {
    Tag = 5410;
    Caption = "Internetről beérkező adatok";
    copyNote.Caption =
        "A beérkezett adatfájl a webhely adatmappájában van, amelyet a szerver nem ad ki:\n"
        "másolja le saját szerver-hozzáférésével, majd nyissa meg a helyi másolatot (kék felirat).";
    fullTest.link.Caption = "Teljes teszt adatok letöltése";
    wellBeing.link.Caption = "Globális jóllét adatok letöltése";
    met.link.Caption = "MET adatok letöltése";
    // Each link carries its own questionnaire, while the three buttons of every panel act on the
    // one shared list.
    Wire(fullTest, Questionnaire::FullTest);
    Wire(wellBeing, Questionnaire::WellBeing);
    Wire(met, Questionnaire::Met);
    linesCaption.Caption = "A fájl sorai:";
    lines.MultiSelect = true;
    // A single click updates the count of lines below, and a double click edits the clicked line.
    lines.OnClick = [this] { CountLinesBelow(); };
    lines.OnDblClick = [this] { EditLine(); };
    // The memo is only a hidden holder for the clipboard text before it is split into lines.
    clipboardText.Visible = false;
    linesBelowCaption.Caption = "Sorok száma a kijelölt sor alatt:";
    deleteLinesButton.Caption = "Töröld a kijelölt sort!";
    deleteLinesButton.OnClick = [this] { DeleteSelectedLines(); };
    writeCountButton.Caption = "Írd be az kvd-be";
    writeCountButton.OnClick = [this] { WriteCaseCount(); };

    const auto panelLayout = [](ArrivedDataPanel& p) {
        return ui::Group{p.panel, ui::Column{p.link, ui::Row{p.pasteButton, p.saveButton, p.openButton}}};
    };
    Layout = ui::Column{copyNote,
                        ui::Row{panelLayout(fullTest), panelLayout(wellBeing), panelLayout(met)},
                        ui::Labelled{linesCaption, lines},
                        ui::Row{ui::Labelled{linesBelowCaption, ui::Chars{8, linesBelow}}, writeCountButton,
                                deleteLinesButton}};
}

void ArrivedDataDialog::Wire(ArrivedDataPanel& panel, Questionnaire questionnaire) {
    panel.link.OnClick = [this, questionnaire] { LoadLocalCopy(questionnaire); };
    panel.pasteButton.OnClick = [this] { PasteClipboard(); };
    panel.saveButton.OnClick = [this] { SaveLines(); };
    panel.openButton.OnClick = [this] { OpenSavedFile(); };
}

void ArrivedDataDialog::Highlight(Questionnaire questionnaire) {
    // Exactly one panel is yellow for a valid questionnaire.
    fullTest.panel.ControlColor = questionnaire == Questionnaire::FullTest ? ui::clYellow : ui::clBtnFace;
    wellBeing.panel.ControlColor = questionnaire == Questionnaire::WellBeing ? ui::clYellow : ui::clBtnFace;
    met.panel.ControlColor = questionnaire == Questionnaire::Met ? ui::clYellow : ui::clBtnFace;
}

void ArrivedDataDialog::LoadLocalCopy(Questionnaire questionnaire) {
    // Only the file name of the web path is used: "met/g_m.kvd" suggests and titles "g_m.kvd".
    const std::filesystem::path webFile = PagesOf(questionnaire).DataFile;
    const std::optional<std::filesystem::path> file = program_.Host().OpenFileDialog(
        {.Title = "A(z) " + webFile.filename().string() + " helyi másolata",
         .InitialDir = program_.Frame.DataDir,
         .FileName = webFile.filename().string(),
         .Filter = "Tesmora (*.kvd)|*.kvd|*.*|*.*",
         .DefaultExt = "kvd"});
    // Cancelling the file dialog leaves the list as it was.
    if (!file) return;
    std::optional<std::vector<std::string>> read = io::ReadTextFile(*file);
    if (!read) {
        program_.Host().ShowMessage("A fájl nem olvasható: " + file->string(), ui::MessageKind::Error);
        return;
    }
    // The list is replaced only after a successful read, so a failed read keeps the earlier lines.
    lines.Clear();
    for (const std::string& line : *read) lines.Add(line);
}

void ArrivedDataDialog::PasteClipboard() {
    clipboardText.SetText(program_.Host().ClipboardText());
    lines.Clear();
    // Pasting always replaces the whole list.
    for (const std::string& line : io::SplitLines(clipboardText.Text())) lines.Add(line);
}

void ArrivedDataDialog::SaveLines() {
    const std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(
        {.InitialDir = program_.Frame.DataDir, .Filter = "Tesmora (*.kvd)|*.kvd", .DefaultExt = "kvd"});
    if (!file) return;
    // The lines are written as they stand, including edits, deletions and a rewritten case count.
    const io::WriteResult written = io::WriteTextFile(*file, lines.Items);
    if (!written) {
        program_.Host().ShowMessage("A mentés nem sikerült: " + written.Error(false), ui::MessageKind::Error);
        return;
    }
    // The path is remembered only after a successful write, so Open uses the last good save.
    ArrivedDataFile = *file;
}

void ArrivedDataDialog::OpenSavedFile() {
    if (ArrivedDataFile.empty()) {
        program_.Host().ShowMessage("Előbb mentse el a beérkezett adatokat!", ui::MessageKind::Warning);
        return;
    }
    // The saved file, not the list, is opened, so later edits need another save first.
    program_.Documents().OpenDataFile(ArrivedDataFile);
}

void ArrivedDataDialog::CountLinesBelow() {
    if (lines.ItemIndex < 0) return;
    // With 10 lines and the third line selected (index 2), this shows 10 - 2 - 1 = 7.
    linesBelow.SetText(std::to_string(lines.Count() - lines.ItemIndex - 1));
}

void ArrivedDataDialog::EditLine() {
    if (lines.ItemIndex < 0) return;
    // The item is edited in place through this reference. A cancelled input box leaves the line
    // unchanged.
    std::string& line = lines.Items[static_cast<std::size_t>(lines.ItemIndex)];
    if (std::optional<std::string> edited = program_.Host().InputBox("Sor editálása", "Írja be a módosított sort!", line))
        line = *edited;
}

void ArrivedDataDialog::DeleteSelectedLines() {
    // Walking backwards keeps the indices of the lines not yet visited valid as lines are removed.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines.Selected(i)) lines.Delete(i);
}

void ArrivedDataDialog::WriteCaseCount() {
    // The number comes from the edit box as typed, so the user may change the count before writing
    // it.
    const std::optional<int> cases = ReadWholeNumber(linesBelow.Text);
    if (!cases || *cases < 0) {
        ShowConversionFailure(program_, {linesBelow.Text, true});
        return;
    }
    if (lines.Count() < 3) {
        program_.Host().ShowMessage("A listának nincs harmadik sora.", ui::MessageKind::Warning);
        return;
    }
    // The third line (index 2) is replaced outright, for example by "<cases>=7;".
    lines.Items[2] = "<cases>=" + std::to_string(*cases) + ";";
}

void OpenQuestionnairePage(run::Program& program, Questionnaire questionnaire, bool filled) {
    const std::string& site = program.Frame.QuestionnaireSite;
    if (site.empty()) {
        program.Host().ShowMessage(
            "A kérdőívek webhelyének címe nincs beállítva: írja be a Tesmora.cfg fájlba a "
            "\"QuestionnaireSite=<cím>;\" sort.",
            ui::MessageKind::Warning);
        return;
    }
    const QuestionnairePages pages = PagesOf(questionnaire);
    // A slash is added only if the site lacks one, so a site "S" and a filled MET page give
    // "S/met/met_teszt.html".
    program.Host().OpenExternalLink((site.ends_with('/') ? site : site + "/") +
                                    (filled ? pages.FilledPage : pages.BlankPage));
}

void ShowArrivedData(run::Program& program, Questionnaire questionnaire) {
    // program.Window supplies the dialog to highlight and show modally.
    ArrivedDataDialog& dialog = program.Window<ArrivedDataDialog>();
    dialog.Highlight(questionnaire);
    program.Host().ShowModal(dialog);
}

void ComputeQuestionnaireScales(run::Program& program, Questionnaire questionnaire) {
    // The scale scores are computed for the row of the current cell only.
    const int row = program.Data.Current.Row;
    if (const std::optional<std::string> problem =
            ComputeScaleScores(program.Data.Cases, program.Data.Dictionary, row, questionnaire)) {
        program.Host().ShowMessage(*problem, ui::MessageKind::Error);
        return;
    }
    // After a success, that row's cells from column 1 to the last column are announced as changed.
    program.Data.Announce({.Cells = ui::GridRect{1, row, program.Data.Cases.ColCount() - 1, row}});
}

}  // namespace tesmora::datamgmt
