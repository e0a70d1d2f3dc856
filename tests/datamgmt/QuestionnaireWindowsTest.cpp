// The questionnaire windows as the user works them: generating a questionnaire, repairing the
// case count of arrived data and joining the parts through the puzzle-merge dialog.

#include <gtest/gtest.h>

#include "datamgmt/ArrivedDataDialog.hpp"
#include "datamgmt/PuzzleMergeDialog.hpp"
#include "datamgmt/QuestionnaireDialog.hpp"
#include "io/FileIo.hpp"
#include "run/DataFiles.hpp"
#include "run/ListEditor.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestVariable;

struct QuestionnaireTable : test::TestTable {
    // Two variables, one coded and one free text, with two cases. Dialog is bound after the base
    // table is built, since it comes from that table's program.
    QuestionnaireTable()
        : TestTable({{"sex", {"1", "2"}, "1=Male/2=Female/", "codes"}, {"note", {"a", "b"}, "", "none", "", "string=0;"}}),
          Dialog(Program().Window<QuestionnaireDialog>()) {
        Vars().SetCell(table::VarLongName, 1, "Sex");
        Vars().SetCell(table::VarLongName, 2, "Note");
    }
    // The generated form and script go into this folder, and the default data folder ../q1_data/
    // then lies beside it.
    std::filesystem::path Upload() { return Frame().BaseDir / "upload"; }
    // Opens the dialog with the names typed and generates.
    void Generate(const std::string& name, const std::string& folder = "") {
        // The collection name is typed before the activation event and the backlog after it. The
        // folder is typed only when one is given, so an empty one leaves the dialog's default, as
        // the ../q1_data/ check below shows.
        Dialog.collection.SetText(name);
        ui::Fire(Dialog.OnActivate);
        Dialog.backlog.SetText(name + "_t");
        if (!folder.empty()) Dialog.dataFolder.SetText(folder);
        Dialog.generateButton.Click();
    }
    QuestionnaireDialog& Dialog;
};

TEST(QuestionnaireDialog, GenerationWritesTheFormScriptAndDataFilesAndRefusesUnsafeNames) {
    QuestionnaireTable t;
    t.Dialog.website.Text = "http://w.hu/q";
    // Leaving the website field adds the missing final slash.
    ui::Fire(t.Dialog.website.OnExit);
    EXPECT_EQ(t.Dialog.website.Text, "http://w.hu/q/");
    t.Generate("q1");
    // Page 2 is reached after a successful generation; the refused cases below check that it is
    // not reached.
    EXPECT_EQ(t.Dialog.pages.ActivePageIndex, 2);
    EXPECT_EQ(t.Dialog.dataFolder.Text, "../q1_data/");
    const std::filesystem::path data = t.Upload() / "../q1_data";
    for (const std::filesystem::path& file :
         {t.Upload() / "q1.html", t.Upload() / "q1.php", data / "q1.kvd", data / "q1_t.kvd", data / "q1.szam",
          data / "q1_log.html"})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(io::ReadTextFile(data / "q1.szam").value_or(std::vector<std::string>{}), std::vector<std::string>{"0"});
    // The dialog's log gets a second line after the header.
    EXPECT_EQ(io::ReadTextFile(data / "q1_log.html").value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"<HTML><HEAD><TITLE>q1</TITLE></HEAD><BODY>", "Successful data senders:<p>"}));
    EXPECT_NE(std::find(t.Dialog.htmlText.Lines.begin(), t.Dialog.htmlText.Lines.end(),
                        "<FORM enctype=\"multipart/form-data\" accept-charset=\"windows-1250\" "
                        "ACTION=\"http://w.hu/q/q1.php\" METHOD=\"POST\">"),
              t.Dialog.htmlText.Lines.end());
    // The script memo holds exactly the lines written to the file.
    EXPECT_EQ(t.Dialog.phpText.Lines, io::ReadTextFile(t.Upload() / "q1.php").value());

    // Names that could leave the folder, or a data folder outside the script's reach, write nothing.
    struct Refused {
        std::string Name;
        std::string Folder;
        std::string Message;
    };
    // Each refused case uses a fresh table, so files written by earlier generations cannot hide a
    // wrong result.
    for (const Refused& r : {Refused{"../x", "", "The collection and backlog names may hold"},
                             Refused{"x\"y", "", "The collection and backlog names may hold"},
                             Refused{"x", "/var/www/x", "The data folder must be a path relative to the script"},
                             Refused{"x", "../x'.php", "The data folder must be a path relative to the script"}}) {
        QuestionnaireTable fresh;
        fresh.Generate(r.Name, r.Folder);
        EXPECT_TRUE(fresh.Host().MessageShown(r.Message)) << r.Name << " " << r.Folder;
        EXPECT_NE(fresh.Dialog.pages.ActivePageIndex, 2);
        EXPECT_FALSE(std::filesystem::exists(fresh.Upload() / "x.php"));
        // This path is where the name ../x would have put its form.
        EXPECT_FALSE(std::filesystem::exists(fresh.Frame().BaseDir / "x.html"));
    }
    // A local folder that does not exist.
    QuestionnaireTable local;
    // The dialog refuses a local folder that does not exist and writes no script.
    local.Dialog.localFolder.Text = (local.Frame().BaseDir / "nowhere").string();
    local.Generate("q2");
    EXPECT_TRUE(local.Host().MessageShown("The local folder does not exist or cannot be written"));
    EXPECT_FALSE(std::filesystem::exists(local.Upload() / "q2.php"));
}

TEST(QuestionnaireDialog, ADoubleClickShowsTheWrittenFormOrScriptInTheListEditorWithoutSavingIt) {
    QuestionnaireTable t;
    t.Vars().SetCell(table::VarLongName, 1, "Sex <&> \"age\"");
    t.Generate("q1");
    ASSERT_EQ(t.Dialog.pages.ActivePageIndex, 2);
    for (ui::Memo* memo : {&t.Dialog.htmlText, &t.Dialog.phpText}) {
        const std::filesystem::path file = t.Upload() / (memo == &t.Dialog.htmlText ? "q1.html" : "q1.php");
        const std::string written = io::ReadFileBytes(file).value();
        io::TextLines shown;
        std::string editFile;
        // The handler stands in for the modal list editor: it records what the editor shows, types
        // over the lines and presses Close.
        t.Host().OnShowModal("TListEdForm", [&](ui::Form& window) {
            auto& editor = static_cast<run::ListEditor&>(window);
            shown = editor.listText.Lines;
            editFile = editor.ListEditFile;
            EXPECT_EQ(editor.Caption, file.string());
            EXPECT_EQ(editor.okButton.Caption, "Close");
            editor.listText.SetLines({"typed over"});
            editor.okButton.Click();
            return editor.Result;
        });
        ui::Fire(memo->OnDblClick);
        EXPECT_EQ(shown, io::ReadTextFile(file).value()) << file;
        // The edit file name is none, so the typed text is not saved and the file's bytes stay as
        // written.
        EXPECT_EQ(editFile, "none");
        EXPECT_EQ(io::ReadFileBytes(file).value(), written) << file;
    }
    // Exactly one editor was shown for each memo.
    EXPECT_EQ(t.Host().ShownForms(), (std::vector<std::string>{"TListEdForm", "TListEdForm"}));
    // The HTML form holds the long name escaped, as the file does.
    EXPECT_TRUE(t.Dialog.htmlText.Text().find("Sex &lt;&amp;&gt; &quot;age&quot;") != std::string::npos);
}

TEST(QuestionnaireDialog, ListsTickingAndTheAddressLists) {
    QuestionnaireTable t;
    // With the long name of note emptied, only sex starts ticked.
    t.Vars().SetCell(table::VarLongName, 2, "");
    ui::Fire(t.Dialog.OnActivate);
    // No websites.txt or mails.txt: empty drop-down lists.
    EXPECT_TRUE(t.Dialog.website.Items.empty());
    EXPECT_TRUE(t.Dialog.notify.Items.empty());
    EXPECT_EQ(t.Dialog.shortNames.Items, (std::vector<std::string>{"sex", "note"}));
    EXPECT_TRUE(t.Dialog.shortNames.ItemChecked(0));
    EXPECT_FALSE(t.Dialog.shortNames.ItemChecked(1));
    // Rows 2 to 2 tick only the second variable and untick the first.
    t.Dialog.fromRow.SetText("2");
    t.Dialog.toRow.SetText("2");
    t.Dialog.selectButton.Click();
    EXPECT_FALSE(t.Dialog.shortNames.ItemChecked(0));
    EXPECT_TRUE(t.Dialog.shortNames.ItemChecked(1));
    // A row number that is not a whole number brings a message and leaves the ticks as they were.
    t.Dialog.toRow.SetText("x");
    t.Dialog.selectButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("'x' is not a valid integer value"));
    EXPECT_TRUE(t.Dialog.shortNames.ItemChecked(1));

    std::filesystem::create_directories(t.Upload());
    // The blank line of websites.txt is dropped from the list.
    ASSERT_TRUE(io::WriteTextFile(t.Upload() / "websites.txt", {"http://a.hu/", "", "http://b.hu/"}));
    ASSERT_TRUE(io::WriteTextFile(t.Upload() / "mails.txt", {"me@a.hu"}));
    ui::Fire(t.Dialog.OnActivate);
    EXPECT_EQ(t.Dialog.localFolder.Items, (std::vector<std::string>{"http://a.hu/", "http://b.hu/"}));
    EXPECT_EQ(t.Dialog.notify.Items, std::vector<std::string>{"me@a.hu"});
}

TEST(ArrivedDataDialog, TheCaseCountOfTheLinesBelowTheDataMatrixIsWrittenIntoTheThirdLine) {
    test::TestTable t(std::vector<TestVariable>{{"v", {"1"}}});
    ArrivedDataDialog& dialog = t.Program().Window<ArrivedDataDialog>();
    // The cases line is third (index 2) and the data-matrix line fourth (index 3). They are
    // followed by 120 case lines, 124 lines in all.
    std::string clipboard = "<Tesmora>=;\r\n<variables>=1;\r\n<cases>=1;\r\n<datamatrix>=;\r\n";
    for (int i = 0; i < 120; ++i) clipboard += std::to_string(i) + "\r\n";
    t.Host().SetClipboardText(clipboard);
    dialog.met.pasteButton.Click();
    ASSERT_EQ(dialog.lines.Count(), 124);
    // Selecting index 3 makes linesBelow count the lines under it: 124 - 4 = 120.
    dialog.lines.ItemIndex = 3;
    ui::Fire(dialog.lines.OnClick);
    EXPECT_EQ(dialog.linesBelow.Text, "120");
    dialog.writeCountButton.Click();
    EXPECT_EQ(dialog.lines.Items[2], "<cases>=120;");
    // Deleting lines; a count that is not a whole number changes nothing.
    dialog.lines.SetSelected(4, true);
    dialog.lines.SetSelected(5, true);
    dialog.deleteLinesButton.Click();
    EXPECT_EQ(dialog.lines.Count(), 122);
    EXPECT_EQ(dialog.lines.Items[4], "2");
    // The count 1x is refused, and the cases line keeps 120.
    dialog.linesBelow.SetText("1x");
    dialog.writeCountButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("'1x' is not a valid integer value"));
    EXPECT_EQ(dialog.lines.Items[2], "<cases>=120;");

    // Highlight colours only the chosen questionnaire's panel yellow.
    dialog.Highlight(Questionnaire::WellBeing);
    EXPECT_EQ(dialog.wellBeing.panel.ControlColor, ui::clYellow);
    EXPECT_EQ(dialog.met.panel.ControlColor, ui::clBtnFace);
}

TEST(ArrivedDataDialog, TheSavedRepairedFileOpensAsTheTable) {
    test::TestTable t(std::vector<TestVariable>{{"v", {"1"}}});
    const std::filesystem::path uploaded = t.Frame().BaseDir / "uploaded.kvd";
    ASSERT_TRUE(run::SaveDataFile(t.Program(), uploaded));
    std::string bytes = io::ReadFileBytes(uploaded).value();
    // The header still counts 1 case, while 3 lines now sit below the matrix.
    bytes += "7\r\n8\r\n";  // two cases appended by the server
    ASSERT_TRUE(io::WriteFileAtomically(uploaded, bytes));
    ArrivedDataDialog& dialog = t.Program().Window<ArrivedDataDialog>();
    t.Host().ExpectQuestion(ui::QuestionKind::OpenFile, "", uploaded.string());
    dialog.met.link.OnClick();
    int matrix = 0;
    // Finds the data-matrix line, so the count covers exactly the case lines.
    while (matrix < dialog.lines.Count() && dialog.lines.Items[static_cast<std::size_t>(matrix)] != "<datamatrix>=;")
        ++matrix;
    dialog.lines.ItemIndex = matrix;
    ui::Fire(dialog.lines.OnClick);
    EXPECT_EQ(dialog.linesBelow.Text, "3");
    dialog.writeCountButton.Click();
    const std::filesystem::path repaired = t.Frame().BaseDir / "repaired.kvd";
    t.Host().ExpectQuestion(ui::QuestionKind::SaveFile, "", repaired.string());
    dialog.met.saveButton.Click();
    // ArrivedDataFile follows the save, so openButton opens the repaired copy.
    EXPECT_EQ(dialog.ArrivedDataFile, repaired);
    t.f.Data().MarkUnchanged();
    dialog.met.openButton.Click();
    // Row 0 plus three cases; the appended 8 is the third case.
    ASSERT_EQ(t.Data().RowCount(), 4);
    EXPECT_EQ(t.Data().Cell(1, 3), "8");
}

TEST(PuzzleMergeDialog, TheChosenKeysJoinThePartsAndTheDialogCloses) {
    test::TestTable t({{"id", {"7", "", "8"}}, {"ref", {"", "7", ""}}, {"a", {"x", "", "z"}}, {"b", {"", "y", ""}}});
    PuzzleMergeDialog& dialog = t.Program().Window<PuzzleMergeDialog>();
    ui::Fire(dialog.OnActivate);
    EXPECT_EQ(dialog.allVariables.Items, (std::vector<std::string>{"id", "ref", "a", "b"}));
    // Merging without a primary key shows a message and leaves all three cases.
    dialog.mergeButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Válassza ki az elsődleges kulcsváltozót!"));
    EXPECT_EQ(t.Data().RowCount(), 4);
    dialog.allVariables.ItemIndex = 0;
    dialog.primaryArrow.Click();
    EXPECT_EQ(dialog.primaryKey.Text, "id");
    // Find looks after the selected variable, letter case counting, without wrapping around.
    dialog.findText.SetText("re");
    dialog.findNextButton.Click();
    EXPECT_EQ(dialog.allVariables.ItemIndex, 1);
    dialog.secondaryArrow.Click();
    // After two clicks the list holds two entries until index 1 is deleted.
    dialog.secondaryArrow.Click();
    dialog.secondaryKeys.ItemIndex = 1;
    dialog.deleteSecondaryButton.Click();
    EXPECT_EQ(dialog.secondaryKeys.Items, std::vector<std::string>{"ref"});
    dialog.findText.SetText("A");
    // Searching for A finds nothing, since letter case counts and the search does not wrap, so the
    // selection stays at 1.
    dialog.findNextButton.Click();
    EXPECT_EQ(dialog.allVariables.ItemIndex, 1);
    // Row 7 takes y from the ref row, which is dropped. Row 8 moves up to row 2 with its z and is
    // renumbered, and the table is marked changed.
    dialog.mergeButton.Click();
    EXPECT_EQ(dialog.Result, ui::ModalResult::Ok);
    ASSERT_EQ(t.Data().RowCount(), 3);
    EXPECT_EQ(t.Data().Cell(4, 1), "y");
    EXPECT_EQ(t.Data().Cell(3, 2), "z");
    EXPECT_EQ(t.Data().Cell(0, 2), "2");
    EXPECT_FALSE(t.f.Data().Unchanged());
}

}  // namespace
}  // namespace tesmora::datamgmt
