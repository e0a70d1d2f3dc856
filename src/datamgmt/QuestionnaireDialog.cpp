/*
 * Turns the program's variable dictionary into a web form and its collecting PHP script, plus the
 * counter and log files the script starts from. The first page gathers the collection and backlog
 * names, the data folder and the addresses, with the website and mail drop-downs filled from
 * websites.txt and mails.txt in the upload folder. The second page ticks the variables that get a
 * field, and the third shows what was written. GenerateFiles checks names and folders, writes
 * every file, saves the table under both the collection and backlog names, and only then moves to
 * the third page.
 */
#include "datamgmt/QuestionnaireDialog.hpp"

#include <unistd.h>


#include "datamgmt/CollectForm.hpp"
#include "datamgmt/RuleMatching.hpp"
#include "datamgmt/WholeNumber.hpp"
#include "io/FileIo.hpp"
#include "run/DataFiles.hpp"
#include "run/ListEditor.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

// Reads a list file one entry per line; a file that cannot be read gives an empty list, and empty
// lines are dropped.
std::vector<std::string> ListFileItems(const std::filesystem::path& file) {
    std::vector<std::string> items;
    for (std::string& line : io::ReadTextFile(file).value_or(std::vector<std::string>{}))
        if (!line.empty()) items.push_back(std::move(line));
    return items;
}

}  // namespace

QuestionnaireDialog::QuestionnaireDialog(run::Program& program) : ui::Form("TNevForm"), program_(program) {
    Tag = 5429;
    Caption = "Data collecting with internet";
    namesPage.Caption = "FileNames and Websites";
    collectionCaption.Caption = "Enter an old style filename:";
    collection.OnChange = [this] { ShowFileNames(); };
    backlogCaption.Caption = "Backlog file:";
    dataFolderCaption.Caption = "Data folder (relative to the script):";
    websiteCaption.Caption = "Website:";
    website.DropDownList = false;
    website.OnChange = [this] { ShowFileNames(); };
    website.OnExit = [this] { AddFinalSlash(); };
    localCaption.Caption = "Local folder:";
    localFolder.DropDownList = false;
    localFolder.OnChange = [this] { ShowFileNames(); };
    notifyCaption.Caption = "Address to notify:";
    notify.DropDownList = false;
    // The text is copied on each change, so GenerateFiles uses whatever was last typed or chosen.
    notify.OnChange = [this] { NotifyAddress = notify.Text; };
    // Both buttons edit websites.txt, since LoadListFiles fills the website and local-folder
    // drop-downs from that one file.
    for (ui::Button* edit : {&editWebsites, &editLocalWebsites}) {
        edit->Caption = "...";
        edit->OnClick = [this] { EditListFile("websites.txt"); };
    }
    editMails.Caption = "...";
    editMails.OnClick = [this] { EditListFile("mails.txt"); };
    nextButton.Caption = "Next";
    nextButton.OnClick = [this] { pages.SelectPage(1); };

    variablesPage.Caption = "Variables, Agent list and starting mail";
    shortNamesCaption.Caption = "Variables:";
    shortNames.CheckBoxes = true;
    shortNames.OnClick = [this] { SelectSameRow(shortNames, longNames); };
    longNamesCaption.Caption = "Long names:";
    longNames.OnClick = [this] { SelectSameRow(longNames, shortNames); };
    fromCaption.Caption = "From row:";
    toCaption.Caption = "To row:";
    selectButton.Caption = "Select";
    selectButton.OnClick = [this] { SelectRowRange(); };
    resetButton.Caption = "Reset";
    resetButton.OnClick = [this] { ResetVariables(); };
    previousToNamesButton.Caption = "Previous";
    previousToNamesButton.OnClick = [this] { pages.SelectPage(0); };
    generateButton.Caption = "Generate files";
    generateButton.OnClick = [this] { GenerateFiles(); };

    readyPage.Caption = "The files are ready";
    htmlFileCaption.Caption = "HTML form:";
    htmlText.ReadOnly = true;
    htmlText.WordWrap = false;
    htmlText.OnDblClick = [this] { ShowGeneratedText(htmlText, htmlFile.Caption); };
    phpFileCaption.Caption = "PHP script:";
    phpText.ReadOnly = true;
    phpText.WordWrap = false;
    phpText.OnDblClick = [this] { ShowGeneratedText(phpText, phpFile.Caption); };
    agentsCaption.Caption = "Mail to Agents:";
    showButton.Caption = "Show at work !";
    showButton.OnClick = [this] { ShowAtWork(); };
    previousToVariablesButton.Caption = "Previous";
    previousToVariablesButton.OnClick = [this] { pages.SelectPage(1); };
    hintEditSwitch.Caption = "Hint edit";
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{ui::Pages{
        pages,
        {ui::Group{namesPage,
                   ui::Column{ui::Labelled{collectionCaption, ui::Chars{40, collection}},
                              ui::Labelled{backlogCaption, ui::Chars{40, backlog}},
                              ui::Labelled{dataFolderCaption, ui::Chars{40, dataFolder}},
                              ui::Row{ui::Labelled{websiteCaption, ui::Chars{40, website}}, editWebsites},
                              ui::Row{ui::Labelled{localCaption, ui::Chars{40, localFolder}}, editLocalWebsites},
                              ui::Row{ui::Labelled{notifyCaption, ui::Chars{40, notify}}, editMails}, websiteFiles, localFiles,
                              ui::Buttons{nextButton}}},
         ui::Group{variablesPage,
                   ui::Column{ui::Row{ui::Labelled{shortNamesCaption, shortNames},
                                      ui::Labelled{longNamesCaption, longNames}},
                              ui::Row{ui::Labelled{fromCaption, ui::Chars{6, fromRow}},
                                      ui::Labelled{toCaption, ui::Chars{6, toRow}}, selectButton, resetButton},
                              ui::Buttons{previousToNamesButton, generateButton}}},
         ui::Group{readyPage,
                   ui::Column{ui::Row{htmlFileCaption, htmlFile}, htmlText, ui::Row{phpFileCaption, phpFile}, phpText,
                              ui::Row{agentsCaption, agents},
                              ui::Buttons{showButton, previousToVariablesButton}}}}},
                        ui::Buttons{hintEditSwitch}};
}

// The generated form, script and list files all live here, under the program's base folder.
std::filesystem::path QuestionnaireDialog::UploadFolder() const { return program_.Frame.BaseDir / "upload"; }

void QuestionnaireDialog::FormActivate() {
    // The data folder is proposed from the collection name only while it is empty, so a folder the
    // user typed survives reactivation.
    if (dataFolder.Text.empty() && !collection.Text.empty()) dataFolder.SetText(DefaultDataFolder(collection.Text));
    LoadListFiles();
    // Resetting here discards the ticks made in an earlier showing.
    ResetVariables();
    ShowFileNames();
    pages.SelectPage(0);
}

void QuestionnaireDialog::ShowFileNames() {
    const std::string& name = collection.Text;
    // The labels preview the form and script under the website address and their paths in the
    // upload folder; the local-folder choice does not enter them.
    const std::string address = WithFinalSlash(website.Text);
    websiteFiles.Caption = address + name + ".html, " + address + name + ".php";
    const std::filesystem::path local = UploadFolder() / name;
    localFiles.Caption = local.string() + ".html, " + local.string() + ".php";
}

void QuestionnaireDialog::AddFinalSlash() {
    const std::string withSlash = WithFinalSlash(website.Text);
    // Text that WithFinalSlash leaves unchanged is not touched, and only a changed text refreshes
    // the labels.
    if (withSlash != website.Text) {
        website.Text = withSlash;
        ShowFileNames();
    }
}

// A missing list file gives an empty drop-down list.
void QuestionnaireDialog::LoadListFiles() {
    const std::vector<std::string> websites = ListFileItems(UploadFolder() / "websites.txt");
    website.Items = websites;
    localFolder.Items = websites;
    notify.Items = ListFileItems(UploadFolder() / "mails.txt");
}

void QuestionnaireDialog::EditListFile(const char* fileName) {
    std::error_code error;
    // The upload folder is created first so the editor has a place to save the list; a failure is
    // not reported here.
    std::filesystem::create_directories(UploadFolder(), error);
    const std::filesystem::path file = UploadFolder() / fileName;
    ShowInListEditor(file.string(), file.string(), io::ReadTextLines(file).value_or(io::TextLines{}));
    // Reloaded after the editor so edits show up in the drop-downs at once.
    LoadListFiles();
}

void QuestionnaireDialog::ShowGeneratedText(const ui::Memo& text, const std::string& file) {
    if (text.Lines.empty()) return;
    ShowInListEditor("none", file, text.Lines);
}

void QuestionnaireDialog::ShowInListEditor(const std::string& listEditFile, const std::string& caption,
                                           io::TextLines lines) {
    run::ListEditor& editor = program_.Window<run::ListEditor>();
    editor.ListEditFile = listEditFile;
    editor.listText.SetLines(std::move(lines));
    editor.Caption = caption;
    program_.Host().ShowModal(editor);
}

void QuestionnaireDialog::ResetVariables() {
    const ui::CellTable& vars = program_.Data.Dictionary;
    shortNames.Clear();
    longNames.Clear();
    // Dictionary row r becomes entry r - 1 of both lists, which keeps them parallel for
    // SelectSameRow and lines the ticks up with dictionary rows for PlanCollectForm.
    for (int row = 1; row < vars.RowCount(); ++row) {
        const std::string longName = vars.Cell(table::VarLongName, row);
        shortNames.Add(vars.Cell(table::VarShortName, row));
        longNames.Add(longName);
        // The type must equal exactly "link=;" to count as a link; a variable without a long name
        // is left unticked.
        shortNames.SetItemChecked(row - 1, !longName.empty() && vars.Cell(table::VarType, row) != "link=;");
    }
}

void QuestionnaireDialog::SelectRowRange() {
    const std::optional<int> from = ReadWholeNumber(fromRow.Text);
    const std::optional<int> to = ReadWholeNumber(toRow.Text);
    if (!from || !to) {
        // Reports the first field that could not be read: the from field when it failed, otherwise
        // the to field.
        ShowConversionFailure(program_, {from ? toRow.Text : fromRow.Text, true});
        return;
    }
    // Rows are 1-based and inclusive: from 2 to 4 ticks entries 1 to 3 and unticks the rest; from
    // greater than to unticks all.
    for (int i = 0; i < shortNames.Count(); ++i) shortNames.SetItemChecked(i, i + 1 >= *from && i + 1 <= *to);
}

void QuestionnaireDialog::SelectSameRow(ui::ListBox& from, ui::ListBox& to) {
    if (from.ItemIndex < 0 || from.ItemIndex >= to.Count()) return;
    for (int i = 0; i < to.Count(); ++i) to.SetSelected(i, i == from.ItemIndex);
    to.ItemIndex = from.ItemIndex;
}

void QuestionnaireDialog::GenerateFiles() {
    const std::string name = collection.Text;
    const std::string backlogName = backlog.Text;
    // The checks run in the order of the first page, names, data folder, local folder, and the
    // first failure stops before anything is written.
    if (!IsCollectionName(name) || !IsCollectionName(backlogName)) {
        program_.Message("The collection and backlog names may hold 1 to 64 letters A-Z and a-z, digits, \"_\" and "
                         "\"-\".",
                         "A gyűjtés és a tartalék fájl neve 1-64 karakter lehet: A-Z és a-z betűk, számjegyek, \"_\" és "
                         "\"-\".",
                         ui::MessageKind::Warning);
        return;
    }
    const std::optional<std::string> folder = DataFolderPath(dataFolder.Text);
    if (!folder) {
        program_.Message("The data folder must be a path relative to the script, of names and \"..\" joined by "
                         "\"/\", such as \"../" + name + "_data/\".",
                         "Az adatmappa a szkripthez viszonyított útvonal legyen, nevekből és \"..\" részekből \"/\" "
                         "jellel összefűzve, például \"../" + name + "_data/\".",
                         ui::MessageKind::Warning);
        return;
    }
    const std::filesystem::path local = localFolder.Text;
    // An empty local folder means no local copy; a given one must already exist and be writable,
    // since only the data folder inside it is created.
    if (!local.empty() && (!std::filesystem::is_directory(local) || ::access(local.c_str(), W_OK) != 0)) {
        program_.Message("The local folder does not exist or cannot be written: " + local.string(),
                         "A helyi mappa nem létezik, vagy nem írható: " + local.string(), ui::MessageKind::Warning);
        return;
    }
    std::error_code error;
    const std::filesystem::path upload = UploadFolder();
    const std::filesystem::path serverData = upload / *folder;
    // Folder creation errors are ignored here; a folder that cannot be made shows up as a failed
    // write below.
    std::filesystem::create_directories(serverData, error);
    const std::filesystem::path localData = local.empty() ? std::filesystem::path() : local / *folder;
    if (!local.empty()) std::filesystem::create_directories(localData, error);

    std::vector<bool> ticked;
    // Entry i is dictionary row i + 1, matching ResetVariables.
    for (int i = 0; i < shortNames.Count(); ++i) ticked.push_back(shortNames.ItemChecked(i));
    const CollectPlan plan = PlanCollectForm(program_.Data.Dictionary, ticked);
    const CollectNames names{name, backlogName, NotifyAddress, *folder};
    const bool english = program_.Frame.UiEnglish;
    const std::filesystem::path html = upload / (name + ".html");
    const std::filesystem::path php = upload / (name + ".php");
    // The captions are set before writing, so they name the files even when a write fails.
    htmlFile.Caption = html.string();
    phpFile.Caption = php.string();
    // The form's target is the script under the website: the website text with a final slash, then
    // the name and ".php".
    const std::vector<std::string> htmlLines =
        CollectHtmlFormLines(plan, WithFinalSlash(website.Text) + name + ".php", names, english);
    const std::vector<std::string> phpLines = CollectPhpScriptLines(plan, names, english);
    const std::vector<std::string> logLines = {"<HTML><HEAD><TITLE>" + name + "</TITLE></HEAD><BODY>",
                                               "Successful data senders:<p>"};
    // The pointers refer to the line vectors above, which outlive the write loop.
    std::vector<std::pair<std::filesystem::path, const std::vector<std::string>*>> files = {
        {html, &htmlLines}, {php, &phpLines}};
    const std::vector<std::string> counter = {"0"};
    // Each data folder, the one under upload and, when given, the local one, gets a counter file
    // holding "0" and the opening of the log page; the form and script go only to the upload
    // folder.
    for (const std::filesystem::path& data : {serverData, localData}) {
        if (data.empty()) continue;
        files.push_back({data / (name + ".szam"), &counter});
        files.push_back({data / (name + "_log.html"), &logLines});
    }
    for (const auto& [file, lines] : files) {
        // The first failed write stops the generation; files already written stay.
        if (const io::WriteResult written = io::WriteTextFile(file, *lines); !written) {
            program_.Message("The file could not be saved: " + file.string() + "\n" + written.Error(true),
                             "A fájl mentése nem sikerült: " + file.string() + "\n" + written.Error(false),
                             ui::MessageKind::Error);
            return;
        }
    }
    htmlText.SetLines(htmlLines);
    phpText.SetLines(phpLines);
    agents.Caption = AgentMailText(longNames.Items);
    // The current table is saved into the upload data folder under both the collection and the
    // backlog name; a failed save leaves the dialog on the second page.
    if (!run::SaveDataFile(program_, serverData / (name + ".kvd"))) return;
    if (!run::SaveDataFile(program_, serverData / (backlogName + ".kvd"))) return;
    pages.SelectPage(2);
}

void QuestionnaireDialog::ShowAtWork() {
    // Opens the copy of the form in the upload folder, not its website address.
    if (!program_.Host().OpenDocument(htmlFile.Caption))
        program_.Message("The form could not be opened: " + htmlFile.Caption,
                         "Az űrlap nem nyitható meg: " + htmlFile.Caption, ui::MessageKind::Warning);
}

}  // namespace tesmora::datamgmt
