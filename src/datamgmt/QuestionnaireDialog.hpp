#pragma once
// The questionnaire dialog: the current table becomes a web form with its collecting script.
// Page 1 names the collection, its backlog, its data folder and the addresses; page 2 chooses
// the variables that get a field; page 3 shows the generated form and script.

#include <filesystem>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class QuestionnaireDialog : public ui::Form {
public:
    explicit QuestionnaireDialog(run::Program& program);

    ui::PageControl pages{*this, "PageControl1"};
    ui::TabSheet namesPage{pages, "TabSheet1", 5430};
    ui::Label collectionCaption{namesPage, "Edit1Caption", 5431};
    ui::Edit collection{namesPage, "Edit1"};
    ui::Label backlogCaption{namesPage, "Edit5Caption", 5432};
    ui::Edit backlog{namesPage, "Edit5"};
    ui::Label dataFolderCaption{namesPage, "DataFolderCaption", 5433};
    ui::Edit dataFolder{namesPage, "DataFolder"};
    ui::Label websiteCaption{namesPage, "ComboBox1Caption", 5434};
    ui::ComboBox website{namesPage, "ComboBox1"};
    ui::Button editWebsites{namesPage, "Button1", 5437};
    ui::Label localCaption{namesPage, "ComboBox2Caption", 5435};
    ui::ComboBox localFolder{namesPage, "ComboBox2"};
    ui::Button editLocalWebsites{namesPage, "Button2", 5437};
    ui::Label notifyCaption{namesPage, "ComboBox3Caption", 5436};
    ui::ComboBox notify{namesPage, "ComboBox3"};
    ui::Button editMails{namesPage, "Button16", 5437};
    ui::Label websiteFiles{namesPage, "WebsiteFiles"};
    ui::Label localFiles{namesPage, "LocalFiles"};
    ui::BitBtn nextButton{namesPage, "BitBtn1", 5438};

    ui::TabSheet variablesPage{pages, "TabSheet2", 5440};
    ui::Label shortNamesCaption{variablesPage, "CheckListBox1Caption", 5441};
    ui::ListBox shortNames{variablesPage, "CheckListBox1"};
    ui::Label longNamesCaption{variablesPage, "ListBox1Caption", 5442};
    ui::ListBox longNames{variablesPage, "ListBox1"};
    ui::Label fromCaption{variablesPage, "Edit3Caption", 5443};
    ui::Edit fromRow{variablesPage, "Edit3"};
    ui::Label toCaption{variablesPage, "Edit4Caption", 5444};
    ui::Edit toRow{variablesPage, "Edit4"};
    ui::Button selectButton{variablesPage, "Button13", 5445};
    ui::Button resetButton{variablesPage, "Button15", 5446};
    ui::BitBtn previousToNamesButton{variablesPage, "BitBtn5", 5447};
    ui::BitBtn generateButton{variablesPage, "BitBtn4", 5448};

    ui::TabSheet readyPage{pages, "TabSheet3", 5450};
    ui::Label htmlFileCaption{readyPage, "HtmlFileCaption", 5451};
    ui::Label htmlFile{readyPage, "HtmlFile"};
    ui::Memo htmlText{readyPage, "Memo2"};
    ui::Label phpFileCaption{readyPage, "PhpFileCaption", 5452};
    ui::Label phpFile{readyPage, "PhpFile"};
    ui::Memo phpText{readyPage, "Memo3"};
    ui::Label agentsCaption{readyPage, "AgentsCaption", 5453};
    ui::Label agents{readyPage, "AgentsText"};
    ui::Button showButton{readyPage, "Button12", 5454};
    ui::BitBtn previousToVariablesButton{readyPage, "BitBtn2", 5447};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 5455};

    // The address written into the form's hidden "ertesitendo" field.
    std::string NotifyAddress;

    void FormActivate();
    void ShowFileNames();
    void AddFinalSlash();
    void LoadListFiles();
    void EditListFile(const char* fileName);
    // Shows a generated text in the list editor, which saves nothing.
    void ShowGeneratedText(const ui::Memo& text, const std::string& file);
    // Fills both variable lists and ticks every variable with a long name that is not a link.
    void ResetVariables();
    void SelectRowRange();
    void SelectSameRow(ui::ListBox& from, ui::ListBox& to);
    void GenerateFiles();
    void ShowAtWork();

private:
    std::filesystem::path UploadFolder() const;
    void ShowInListEditor(const std::string& listEditFile, const std::string& caption, io::TextLines lines);
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
