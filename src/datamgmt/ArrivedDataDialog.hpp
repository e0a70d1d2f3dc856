#pragma once
// The arrived-data dialog of the program's own questionnaires: the lines of an arrived data
// file are taken from the clipboard or from a local copy, the case count in the file's third
// line is repaired, and the file is saved and opened. Its texts are Hungarian in both interface
// languages.

#include <filesystem>
#include <string>

#include "datamgmt/ScaleScores.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// The controls of one questionnaire.
class ArrivedDataPanel {
public:
    ArrivedDataPanel(ui::Form& form, const char* panelName, const char* linkName, int linkTag, int firstButtonTag);

    ui::Panel panel;
    ui::Label link;  // asks for the local copy of the arrived data file
    ui::Button pasteButton;
    ui::Button saveButton;
    ui::Button openButton;
};

// The web paths of a questionnaire's pages and arrived data file.
struct QuestionnairePages {
    const char* BlankPage;
    const char* FilledPage;
    const char* DataFile;
};
QuestionnairePages PagesOf(Questionnaire questionnaire);

class ArrivedDataDialog : public ui::Form {
public:
    explicit ArrivedDataDialog(run::Program& program);

    ui::Label copyNote{*this, "CopyNote", 5411};
    ArrivedDataPanel fullTest{*this, "Panel2", "Label2", 5412, 5415};
    ArrivedDataPanel wellBeing{*this, "Panel3", "Label3", 5413, 5415};
    ArrivedDataPanel met{*this, "Panel4", "Label4", 5414, 5415};
    ui::Label linesCaption{*this, "ListBox1Caption", 5421};
    ui::ListBox lines{*this, "ListBox1"};
    ui::Memo clipboardText{*this, "Memo1"};  // hidden
    ui::Label linesBelowCaption{*this, "Edit4Caption", 5418};
    ui::Edit linesBelow{*this, "Edit4"};
    ui::Button deleteLinesButton{*this, "DeleteButton", 5419};
    ui::Button writeCountButton{*this, "WriteCountButton", 5420};

    // The file last saved; "Megnyitjuk" opens it.
    std::filesystem::path ArrivedDataFile;

    // Marks the questionnaire's panel yellow and the others in the button-face colour.
    void Highlight(Questionnaire questionnaire);
    void LoadLocalCopy(Questionnaire questionnaire);
    void PasteClipboard();
    void SaveLines();
    void OpenSavedFile();
    void CountLinesBelow();
    void EditLine();
    void DeleteSelectedLines();
    void WriteCaseCount();

private:
    void Wire(ArrivedDataPanel& panel, Questionnaire questionnaire);

    run::Program& program_;
};

// The questionnaire commands of the Internet menu.
void OpenQuestionnairePage(run::Program& program, Questionnaire questionnaire, bool filled);
void ShowArrivedData(run::Program& program, Questionnaire questionnaire);
void ComputeQuestionnaireScales(run::Program& program, Questionnaire questionnaire);

}  // namespace tesmora::datamgmt
