/*
 * Tests opening data files into the main window. It covers text and CSV import through
 * "TNyitForm", the immediate save of each import as a .kvd file, reopening .kvd files, refusing
 * files that cannot be read, the recent-files window, the new-table dialog, the current-variable
 * fields and the tab-delimited export. SetUp starts the program and makes the import modal return
 * Ok, so an import runs with whatever the dialog holds. Open expects the save-first question only
 * when the table has data that changed, and answers it with No. Tests that refuse an open compare
 * Snapshot before and after to show that nothing moved.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/InsertVariablesDialog.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/DataFiles.hpp"
#include "run/ErrorListWindow.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/TabExport.hpp"

namespace tesmora::table {
namespace {

using test::ProgramFixture;
using ui::QuestionKind;

class OpenData : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start stops the test before ContinueImport, which needs the running host.
        ASSERT_TRUE(f.Start());
        ContinueImport();
    }

    void ContinueImport() {
        // The import dialog is left by Continue.
        f.host.OnShowModal("TNyitForm", [](ui::Form&) { return ui::ModalResult::Ok; });
    }
    // Opens the file; a changed table is not saved first.
    bool Open(const std::filesystem::path& file) {
        // The program asks to save only for a non-empty table that differs from its saved state,
        // so the question is expected only then; otherwise AllQuestionsAsked checks would fail.
        if (!DataTableIsEmpty(Main().dataGrid.Table(), Main().variableGrid.Table()) && !f.Data().Unchanged()) {
            f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
        }
        return tablewindows::OpenDataFile(*f.program, file);
    }
    app::MainWindow& Main() { return f.Main(); }
    std::string Cell(int col, int row) { return Main().dataGrid.Cell(col, row); }
    std::string Var(int col, int row) { return Main().variableGrid.Cell(col, row); }
    std::vector<std::string> LastMod() {
        // last.mod in BaseDir holds the recent-files list; a missing or unreadable file gives an
        // empty list.
        return io::ReadTextFile(f.Frame().BaseDir / "last.mod").value_or(std::vector<std::string>{});
    }
    // The table as it stood, to compare after a refused open.
    std::vector<std::string> Snapshot() {
        // The caption goes first, then every data-grid cell row by row including the names in row
        // 0, then the recent list, so a refused open that touched any of them breaks equality.
        std::vector<std::string> cells{Main().Caption};
        for (int row = 0; row < Main().dataGrid.RowCount(); ++row) {
            for (int col = 0; col < Main().dataGrid.ColCount(); ++col) cells.push_back(Cell(col, row));
        }
        for (const std::string& line : LastMod()) cells.push_back(line);
        return cells;
    }

    ProgramFixture f;
};

TEST_F(OpenData, ACsvFileIsImportedAndSavedAtOnceAsANativeFile) {
    const std::filesystem::path csv = f.Path("data/survey.csv");
    ProgramFixture::WriteFile(csv, "name;score;city\r\n\"Kovács, Ádám\";2,5;Pécs\r\nEve;4;\"Győr; North\"\r\n");
    tablewindows::TextImportDialog& dialog = f.program->Window<tablewindows::TextImportDialog>();
    // A tab preset shows the separator is detected from the file: ";" splits each line into three
    // fields, so ";" is chosen.
    dialog.SelectSeparator('\t');

    ASSERT_TRUE(Open(csv));
    EXPECT_TRUE(dialog.semicolonSeparator.Checked) << "three fields split by ';' choose ';'";
    EXPECT_EQ(Cell(1, 0), "name");
    EXPECT_EQ(Cell(1, 1), "Kovács, Ádám");
    // The decimal comma in "2,5" is stored with a point.
    EXPECT_EQ(Cell(2, 1), "2.5");
    EXPECT_EQ(Cell(3, 2), "Győr; North");
    EXPECT_EQ(Var(3, 2), "num=2_4;");
    // The longest text in the name column, "Kovács, Ádám", is 12 characters; UTF-8 bytes would
    // count 15.
    EXPECT_EQ(Var(3, 1), "string=12;");

    const std::filesystem::path kvd = f.Path("data/survey.kvd");
    EXPECT_TRUE(std::filesystem::exists(kvd));
    EXPECT_EQ(Main().Caption, "Tesmora: " + kvd.string());
    // The document becomes the .kvd beside the CSV, while OpenedFilePath keeps the file that was
    // opened.
    EXPECT_EQ(f.program->Table.DocumentPath, kvd);
    EXPECT_EQ(f.program->Table.OpenedFilePath, csv) << "the file given to the open";
    EXPECT_EQ(LastMod().front(), kvd.string());
    EXPECT_TRUE(f.Data().Unchanged());
    EXPECT_EQ(f.program->Window<pattern::PatternDialog>().imputedDataFile.Text, "")
        << "the dialogs are reset after the open";

    // The saved file reads back as the same table.
    ASSERT_TRUE(Open(kvd));
    EXPECT_EQ(f.program->Table.OpenedFilePath, kvd);
    EXPECT_EQ(Cell(1, 1), "Kovács, Ádám");
    EXPECT_EQ(Var(3, 2), "num=2_4;");
}

// A CSV as R writes it by default (tests/fixtures/csv/make_na_csv.R): NA marks a missing value.
TEST_F(OpenData, NaCellsOfANumericColumnAreMissingAndCountedInTheImportsMessage) {
    const std::filesystem::path csv = f.Path("r-na.csv");
    std::filesystem::copy_file(std::filesystem::path(TESMORA_FIXTURES) / "csv" / "r-na.csv", csv);
    // The second pass finds r-na.kvd from the first and must answer Yes to overwrite it. UiEnglish
    // picks the language of the NA message.
    for (const bool english : {true, false}) {
        f.Frame().UiEnglish = english;
        f.host.ClearMessages();
        if (english) {
            ASSERT_TRUE(Open(csv));
        } else {
            f.host.ExpectRiskyYesNo("A fájl (" + f.Path("r-na.kvd").string() + ") már létezik. Felül akarja írni?",
                               ui::Answer::Yes);
            ASSERT_TRUE(Open(csv));
        }
        EXPECT_TRUE(f.host.MessageShown(english ? "Cells NA of numeric columns read as missing values: 2."
                                                : "A numerikus oszlopok NA celláit hiányzó értéknek vettük: 2."));
        EXPECT_EQ(Var(VarType, 2), "num=1_3;");
        EXPECT_EQ((std::vector<std::string>{Cell(2, 1), Cell(2, 2), Cell(2, 3), Cell(2, 4)}),
                  (std::vector<std::string>{"1.5", "", "3", ""}));
        EXPECT_EQ(Cell(3, 2), "NA") << "a text column keeps its cells";
        // NA cells that became missing values are not entry errors.
        EXPECT_TRUE(f.program->Table.EntryErrorList.empty());
    }
}

TEST_F(OpenData, IdentifiersKeepEveryDigitThroughImportSaveAndLoad) {
    // 17 digits exceed the 2^53 (about 9.0e15) a double holds exactly, and "00123" would lose its
    // zeros as a number. Both columns stay strings of 17 and 5, and only n is numeric.
    ProgramFixture::WriteFile(f.Path("ids.csv"), "id;zip;n\r\n12345678901234567;00123;7\r\n98765432109876543;08000;8\r\n");
    ASSERT_TRUE(Open(f.Path("ids.csv")));
    ASSERT_TRUE(Open(f.Path("ids.kvd")));
    EXPECT_EQ(Cell(1, 1), "12345678901234567");
    EXPECT_EQ(Cell(1, 2), "98765432109876543");
    EXPECT_EQ(Cell(2, 1), "00123");
    EXPECT_EQ(Var(3, 1), "string=17;");
    EXPECT_EQ(Var(3, 2), "string=5;");
    EXPECT_EQ(Var(3, 3), "num=7_8;");
}

TEST_F(OpenData, ImportedNamesAreShortenedAndTextCellsListed) {
    ProgramFixture::WriteFile(f.Path("names.txt"), "participant_age\tscore\r\n31\tn/a\r\n42\t7\r\n");
    // The score column has "n/a" in one cell of two, 50 percent, which is within the 60 set here,
    // so the column stays numeric.
    f.program->Window<tablewindows::TextImportDialog>().textPercentField.Text = "60";
    ASSERT_TRUE(Open(f.Path("names.txt")));
    // The short name is cut to 8 characters, "particip", both in the variable grid and in the
    // header row.
    EXPECT_EQ(Var(1, 1), "particip");
    EXPECT_EQ(Var(2, 1), "participant_age") << "the long name keeps the full name";
    EXPECT_EQ(Cell(1, 0), "particip");
    EXPECT_EQ(Var(3, 2), "num=7_7;") << "one text cell in two is within 60 percent";
    // Entries read as column=row: "n/a" is in column 2, row 1.
    EXPECT_EQ(f.program->Table.EntryErrorList, std::vector<std::string>{"2=1;"});
}

TEST_F(OpenData, CellsOfNumericColumnsThatAreNoNumbersReachTheErrorListAfterAnImport) {
    ProgramFixture::WriteFile(f.Path("errors.txt"), "name\tscore\r\nAnna\t3\r\nBéla\tn/a\r\nCili\t5\r\n");
    // One text cell of three, about 33 percent, is within 50, so score stays numeric and "n/a" in
    // column 2, row 2 becomes the one error.
    f.program->Window<tablewindows::TextImportDialog>().textPercentField.Text = "50";
    ASSERT_TRUE(Open(f.Path("errors.txt")));
    EXPECT_EQ(Var(3, 2), "num=3_5;");
    EXPECT_EQ(f.program->Window<run::ErrorListWindow>().entries.Items, std::vector<std::string>{"2=2;"})
        << "the names of the text column are no errors";
    EXPECT_EQ(f.host.ShownModeless(), std::vector<std::string>{"THibakForm"}) << "the list stays beside the table";

    ProgramFixture::WriteFile(f.Path("clean.txt"), "name\tscore\r\nAnna\t3\r\n");
    ASSERT_TRUE(Open(f.Path("clean.txt")));
    // The count stays 1 from the first import, so the clean import opened no second "THibakForm".
    EXPECT_EQ(f.host.ShownModeless().size(), 1u) << "a clean import shows no list";
}

TEST_F(OpenData, Utf16AndLineFeedOnlyFilesImportWholeCharacters) {
    const std::u16string text = u"név\tkor\r\nÁrpád\t31\r\nŐz\t2\r\n";
    // The same text is written as UTF-16 little-endian with its FF FE mark, without the mark,
    // big-endian without the mark, and as UTF-8 with LF-only line ends; each must give the same
    // three rows.
    std::string withBom = "\xFF\xFE";
    std::string withoutBom;
    std::string bigEndianWithoutBom;
    for (char16_t c : text) {
        for (std::string* bytes : {&withBom, &withoutBom}) {
            bytes->push_back(static_cast<char>(c & 0xFF));
            bytes->push_back(static_cast<char>(c >> 8));
        }
        bigEndianWithoutBom.push_back(static_cast<char>(c >> 8));
        bigEndianWithoutBom.push_back(static_cast<char>(c & 0xFF));
    }
    const std::pair<const char*, std::string> files[] = {{"bom.txt", withBom},
                                                         {"nobom.txt", withoutBom},
                                                         {"be-nobom.txt", bigEndianWithoutBom},
                                                         {"lf.txt", "név\tkor\nÁrpád\t31\nŐz\t2\n"}};
    for (const auto& [name, bytes] : files) {
        ProgramFixture::WriteFile(f.Path(name), bytes);
        // Each import is saved at once and leaves the table unchanged, so later opens ask nothing.
        // A failed open is recorded and the loop goes on to the other files.
        if (!Open(f.Path(name))) {
            ADD_FAILURE() << "expected Open(f.Path(name))" << "; " << name;
            continue;
        }
        EXPECT_EQ(Main().dataGrid.RowCount(), 3) << name;
        EXPECT_EQ(Cell(1, 0), "név") << name;
        EXPECT_EQ(Cell(1, 2), "Őz") << name;
        EXPECT_EQ(Var(3, 2), "num=2_31;") << name;
    }
    // The unicode notice must appear at least once over the four imports.
    EXPECT_TRUE(f.host.MessageShown("Ez egy unicode formátumú szövegfájl."));
}

TEST_F(OpenData, ACancelledOrUnreadableImportAndForeignFilesLeaveEverythingAsItWas) {
    ProgramFixture::WriteFile(f.Path("a.csv"), "x,y\r\n1,2\r\n");
    // Called directly because the table is still empty and no save question comes; the cell edit
    // after it makes the table changed, so each later open asks to save.
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("a.csv")));
    Main().dataGrid.SetCell(1, 1, "9");
    const std::vector<std::string> before = Snapshot();

    ProgramFixture::WriteFile(f.Path("b.txt"), "p\tq\r\n3\t4\r\n");
    // Clicking the dialog's own Cancel and returning Cancel ends the open as a user cancel would.
    f.host.OnShowModal("TNyitForm", [this](ui::Form&) {
        f.program->Window<tablewindows::TextImportDialog>().cancelButton.Click();
        return ui::ModalResult::Cancel;
    });
    f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
    EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path("b.txt")));

    f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
    EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path("missing.txt")));
    EXPECT_TRUE(f.host.MessageShown("Sikertelen adatfájl input."));

    for (const char* name : {"c.sav", "c.xls", "c.dat"}) {
        // Only the .sav and .xls opens are expected to ask to save first; the .dat open is not.
        if (std::string(name) != "c.dat") f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
        EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path(name)));
    }
    EXPECT_TRUE(f.host.AllQuestionsAsked());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(f.Path("b.kvd")));
}

TEST_F(OpenData, AnEmptyOrOversizedTextFileSaysSoAndChangesNothing) {
    ProgramFixture::WriteFile(f.Path("a.csv"), "x,y\r\n1,2\r\n");
    ASSERT_TRUE(Open(f.Path("a.csv")));
    const std::vector<std::string> before = Snapshot();
    const std::pair<const char*, std::string> files[] = {
        {"empty.txt", ""}, {"blank.csv", "\r\n  \r\n\t\r\n"}, {"wide.csv", std::string(1000, ',') + "z\r\n"}};
    for (const auto& [name, bytes] : files) {
        ProgramFixture::WriteFile(f.Path(name), bytes);
        EXPECT_FALSE(Open(f.Path(name))) << name;
    }
    EXPECT_TRUE(f.host.MessageShown("A fájl üres: " + f.Path("empty.txt").string()));
    EXPECT_TRUE(f.host.MessageShown("A fájl üres: " + f.Path("blank.csv").string()));
    // The message names the 1001 columns that were refused.
    EXPECT_TRUE(f.host.MessageShown("A változók megnövelt száma = 1001."));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(f.Path("empty.kvd")));
}

TEST_F(OpenData, AnExistingTargetIsOverwrittenOnlyWhenTheUserSaysSo) {
    ProgramFixture::WriteFile(f.Path("t.txt"), "v\r\n1\r\n");
    ProgramFixture::WriteFile(f.Path("t.kvd"), "old");
    ProgramFixture::WriteFile(f.Path("new_1.kvd"), "old");

    // An empty answer for the new name picks "new_" with a number; new_1.kvd already exists, so
    // new_2.kvd is written and t.kvd is kept.
    f.host.ExpectRiskyYesNo("A fájl (" + f.Path("t.kvd").string() + ") már létezik. Felül akarja írni?", ui::Answer::No);
    f.host.ExpectQuestion(QuestionKind::Input, "Adjon meg egy új fájlnevet", "");
    ASSERT_TRUE(Open(f.Path("t.txt")));
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("t.kvd")), "old");
    EXPECT_TRUE(std::filesystem::exists(f.Path("new_2.kvd"))) << "the first free number";
    EXPECT_EQ(Main().Caption, "Tesmora: " + f.Path("new_2.kvd").string());

    // The imported table was saved, so opening the next file does not ask to save it.
    f.host.ExpectRiskyYesNo("már létezik", ui::Answer::No);
    // The given name's extension is replaced: "mine.dat" is saved as mine.kvd.
    f.host.ExpectQuestion(QuestionKind::Input, "Adjon meg egy új fájlnevet", f.Path("mine.dat").string());
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("t.txt")));
    EXPECT_TRUE(std::filesystem::exists(f.Path("mine.kvd")));

    // Yes now overwrites t.kvd with the import.
    f.host.ExpectRiskyYesNo("már létezik", ui::Answer::Yes);
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("t.txt")));
    EXPECT_NE(ProgramFixture::ReadFile(f.Path("t.kvd")), "old");
    EXPECT_TRUE(f.host.AllQuestionsAsked());
}

// No to the overwrite and then Cancel for the new name ends the open as Cancel in the import
// dialog does: nothing is written and the table stays.
TEST_F(OpenData, NoAndThenCancelForAnExistingTargetWritesNothingAndKeepsTheTable) {
    ProgramFixture::WriteFile(f.Path("a.csv"), "x,y\r\n1,2\r\n");
    ASSERT_TRUE(Open(f.Path("a.csv")));
    const std::vector<std::string> before = Snapshot();
    ProgramFixture::WriteFile(f.Path("t.txt"), "v\r\n1\r\n");
    ProgramFixture::WriteFile(f.Path("t.kvd"), "old");

    f.host.ExpectRiskyYesNo("A fájl (" + f.Path("t.kvd").string() + ") már létezik. Felül akarja írni?", ui::Answer::No);
    // kCancelled stands for Cancel in the name question, so the open returns false and writes no
    // file.
    f.host.ExpectQuestion(QuestionKind::Input, "Adjon meg egy új fájlnevet", ui::kCancelled);
    EXPECT_FALSE(Open(f.Path("t.txt")));
    EXPECT_TRUE(f.host.AllQuestionsAsked());
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("t.kvd")), "old");
    EXPECT_FALSE(std::filesystem::exists(f.Path("new_1.kvd")));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(f.Data().Unchanged());
}

TEST_F(OpenData, AnImportThatCannotBeSavedStaysMarkedAsChanged) {
    ProgramFixture::WriteFile(f.Path("u.txt"), "v\r\n1\r\n");
    ProgramFixture::WriteFile(f.Path("u.kvd"), "old");
    f.host.ExpectRiskyYesNo("már létezik", ui::Answer::No);
    // The answer points into a folder that does not exist, so the save fails after the import is
    // already in the grid.
    f.host.ExpectQuestion(QuestionKind::Input, "Adjon meg egy új fájlnevet", "no/such/folder/u");
    // The open itself still succeeds; only the save fails.
    ASSERT_TRUE(Open(f.Path("u.txt")));
    EXPECT_TRUE(f.host.MessageShown("Az adatfájl mentése nem sikerült"));
    EXPECT_EQ(Cell(1, 1), "1") << "the imported table is kept";
    EXPECT_FALSE(f.Data().Unchanged()) << "closing must ask to save it";
}

TEST_F(OpenData, TheImportDialogOffersToDeleteEmptyRows) {
    tablewindows::TextImportDialog& dialog = f.program->Window<tablewindows::TextImportDialog>();
    // "" and " \t" both count as empty, which gives the two rows the message reports.
    dialog.fileText.SetLines({"a", "1", "", " \t", "2"});
    dialog.FormActivate();
    EXPECT_TRUE(dialog.emptyRowsPanel.Visible);
    EXPECT_TRUE(f.host.MessageShown("(2 sor)"));
    dialog.RemoveEmptyRows();
    EXPECT_EQ(dialog.fileText.Lines, (std::vector<std::string>{"a", "1", "2"}));
    EXPECT_FALSE(dialog.emptyRowsPanel.Visible);
}

TEST_F(OpenData, TheRecentListKeepsOneEntryPerFileNewestFirstAndDropsMissingFiles) {
    const std::filesystem::path a = f.Path("A.kvd");
    const std::filesystem::path b = f.Path("b.kvd");
    // Each save runs through SaveDataFile and leaves the file on disk; the next step replaces
    // last.mod with a list written by hand.
    ASSERT_TRUE(run::SaveDataFile(*f.program, a));
    ASSERT_TRUE(run::SaveDataFile(*f.program, b));
    // "B.kvd" exists on disk too, as it would on a case-blind file system: it is the same
    // entry as "b.kvd" and is shown once, where and as b first stands.
    io::WriteTextFile(f.Frame().BaseDir / "last.mod",
                      {b.string(), a.string(), f.Path("B.kvd").string(), f.Path("gone.kvd").string()});
    ProgramFixture::WriteFile(f.Path("B.kvd"), "");
    tablewindows::RecentFilesWindow& window = f.program->Window<tablewindows::RecentFilesWindow>();
    // Activation drops entries that name the same file ignoring case and entries whose file is
    // missing, then writes the cleaned list back to last.mod.
    window.FormActivate();
    EXPECT_EQ(window.recentFiles.Items, (std::vector<std::string>{b.string(), a.string()}));
    EXPECT_EQ(LastMod(), window.recentFiles.Items);

    window.recentFiles.ItemIndex = 1;
    // Index 1 is A.kvd; opening it puts it first in the list at the next activation.
    window.OpenSelectedFile();
    window.FormActivate();
    EXPECT_EQ(window.recentFiles.Items.front(), a.string()) << "the opened file moves to the top";
    EXPECT_EQ(window.recentFiles.Count(), 2);
}

// OK in the recent-files window with no file chosen opens nothing, keeps the window open and says
// what to do: with an empty list, that Cancel closes it; with a list, to choose a file first.
TEST_F(OpenData, OkInTheRecentFilesWindowWithNothingChosenKeepsTheWindowAndSaysWhatToDo) {
    tablewindows::RecentFilesWindow& window = f.program->Window<tablewindows::RecentFilesWindow>();
    window.FormActivate();
    ASSERT_EQ(window.recentFiles.Count(), 0);
    window.Visible = true;
    // With an empty list OK opens nothing; the window stays visible and Result stays None, so it
    // does not close.
    window.okButton.Click();
    EXPECT_TRUE(
        f.host.MessageShown("A legutóbb szerkesztett fájlok listája üres: itt nincs megnyitható fájl. A Mégse "
                            "gomb bezárja az ablakot."));
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.Result, ui::ModalResult::None);

    const std::filesystem::path file = f.Path("kept.kvd");
    ASSERT_TRUE(run::SaveDataFile(*f.program, file));
    // The English button switches the next message to English.
    Main().englishButton.Click();
    window.FormActivate();
    ASSERT_EQ(window.recentFiles.Count(), 1);
    // A filled list with no selection gives the choose-a-file message instead of the empty-list
    // one.
    window.recentFiles.ItemIndex = -1;
    f.host.ClearMessages();
    const std::vector<std::string> before = Snapshot();
    window.okButton.Click();
    EXPECT_TRUE(f.host.MessageShown("Select a file in the list, then press OK."));
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.Result, ui::ModalResult::None);
    EXPECT_EQ(Snapshot(), before) << "nothing was opened";
}

TEST_F(OpenData, ANewTableHasTheSizeAskedAndRefusesImpossibleSizes) {
    tablewindows::NewTableDialog& dialog = f.program->Window<tablewindows::NewTableDialog>();
    // The insert-variables template gives each new variable its type, labels and group kind.
    std::vector<std::string>& defaults = f.program->Window<tablewindows::InsertVariablesDialog>().defaultTemplate.Items;
    defaults[table::VarType] = "num=1_5;";
    defaults[table::VarLabels] = "1=a;/";
    defaults[table::VarGroupKind] = "kódokkal";
    dialog.variableCount.Text = "3";
    dialog.caseCount.Text = "10";
    // 3 variables and 10 cases give 4 columns, column 0 holding the case number, and 11 rows, row
    // 0 holding the names. Accept sets Result to Yes.
    dialog.Accept();
    EXPECT_EQ(dialog.Result, ui::ModalResult::Yes);
    EXPECT_EQ(Main().dataGrid.ColCount(), 4);
    EXPECT_EQ(Main().dataGrid.RowCount(), 11);
    EXPECT_EQ(Cell(3, 0), "var_3");
    EXPECT_EQ(Var(1, 2), "var_2");
    EXPECT_EQ(Var(3, 3), "num=1_5;");
    EXPECT_EQ(Var(4, 3), "1=a;/");
    EXPECT_EQ(Var(5, 1), "kódokkal");
    const std::filesystem::path document = f.Frame().BaseDir / "dat" / "new_1.kvd";
    EXPECT_EQ(Main().Caption, "Tesmora: " + document.string());
    // The new table only names its document path in the caption; nothing is written until it is
    // saved.
    EXPECT_FALSE(std::filesystem::exists(document));
    EXPECT_TRUE(f.host.MessageShown("Ha szeretne több sort vagy oszlopot,"));

    const std::pair<std::string, std::string> refused[] = {
        {"0", "10"}, {"1001", "10"}, {"3", "0"}, {"3", "1000001"}, {"", "10"}};
    for (const auto& [columns, rows] : refused) {
        // Result is reset before each try, so None after Accept shows this size alone was refused;
        // the grid keeps its 4 by 11.
        dialog.Result = ui::ModalResult::None;
        dialog.variableCount.Text = columns;
        dialog.caseCount.Text = rows;
        dialog.Accept();
        EXPECT_EQ(dialog.Result, ui::ModalResult::None) << columns << " x " << rows;
        EXPECT_EQ(Main().dataGrid.ColCount(), 4) << columns << " x " << rows;
        EXPECT_EQ(Main().dataGrid.RowCount(), 11) << columns << " x " << rows;
    }
    EXPECT_TRUE(f.host.MessageShown("A változók megnövelt száma = 1001."));
    EXPECT_TRUE(f.host.MessageShown("Az esetek megnövelt száma = 1000001."));

    // A non-digit typed into the count clears the whole field, not just the "x", and a message
    // names the character.
    dialog.variableCount.SetText("1x");
    EXPECT_TRUE(f.host.MessageShown("You can write in number characters: x"));
    EXPECT_EQ(dialog.variableCount.Text, "");
}

TEST_F(OpenData, TheCurrentVariableFieldsFollowTheDefinitionRow) {
    ui::StringGrid& vars = Main().variableGrid;
    // Row 0 of the variable grid holds headers, and rows 1 to 5 hold one variable each across 11
    // columns.
    vars.SetRowCount(6);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "age", "Age in years", "num=0_120;", "1=young;/2=old;/", "codes", "99", "", "", "", "help\\text"},
        {"2", "x", "", "num=5;", "1=a;/", "none", "-1", "", "", "", ""},
        {"3", "s", "", "string=;", "", "none", "9", "", "", "", ""},
        {"4", "d", "", "date=;", "1=a;/", "kódokkal", "9", "", "", "", ""},
        {"5", "w", "", "string=12;", "", "none", "", "", "", "", ""},
    };
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 11; ++c)
            vars.SetCell(c, r + 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    // The type "num=0_120;" splits into minimum 0 and maximum 120, and the frame keeps 120 as
    // CurrentTypeMax. The labels cell splits at each "/" into entries that keep their ";".
    tablewindows::ShowVariableInfo(*f.program, 1);
    EXPECT_EQ(Main().currentShortName.Text, "age");
    EXPECT_EQ(Main().currentLongName.Text, "Age in years");
    EXPECT_EQ(Main().currentMinimum.Text, "0");
    EXPECT_EQ(Main().currentMaximum.Text, "120");
    EXPECT_EQ(f.Frame().CurrentTypeMax, 120.0);
    EXPECT_EQ(Main().currentLabels.Items, (std::vector<std::string>{"1=young;", "2=old;"}));
    EXPECT_EQ(Main().currentMissingValues.Text, "99");
    EXPECT_EQ(Main().currentHelpText.Text, "help\\text");

    // A type with one bound, "num=5;", fills only the maximum. With group kind "none" no labels
    // are shown, even though the labels cell holds "1=a;/".
    tablewindows::ShowVariableInfo(*f.program, 2);
    EXPECT_EQ(Main().currentMinimum.Text, "");
    EXPECT_EQ(Main().currentMaximum.Text, "5");
    EXPECT_TRUE(Main().currentLabels.Items.empty()) << "no group definition, no labels";
    EXPECT_EQ(Main().currentMissingValues.Text, "-1");

    // "string=;" with no length shows and stores 0.
    tablewindows::ShowVariableInfo(*f.program, 3);
    EXPECT_EQ(Main().currentTypeWord.Text, "string");
    EXPECT_EQ(Main().currentLength.Text, "0");
    EXPECT_EQ(f.Frame().CurrentStringLength, 0);
    EXPECT_EQ(Main().currentMissingValues.Text, "");

    // For a date type every numeric field, the missing value "9" and the labels stay empty.
    tablewindows::ShowVariableInfo(*f.program, 4);
    EXPECT_EQ(Main().currentTypeWord.Text, "date");
    EXPECT_TRUE(Main().currentMinimum.Text.empty() && Main().currentMaximum.Text.empty() &&
                Main().currentLength.Text.empty() && Main().currentMissingValues.Text.empty() &&
                Main().currentLabels.Items.empty());

    tablewindows::ShowVariableInfo(*f.program, 5);
    EXPECT_EQ(Main().currentLength.Text, "12");
    EXPECT_EQ(f.Frame().CurrentStringLength, 12);
}

TEST_F(OpenData, TheTabExportWritesNamesAndCellsAsTheGridHoldsThem) {
    // The store is sized columns by rows: one variable in column 1 and rows 0 to 2. Column 0, the
    // case number, is never written, and the empty row 2 still gives a line.
    ui::GridStore one(2, 3);
    one.Set(1, 0, "v");
    one.Set(1, 1, "1,5");
    ASSERT_TRUE(WriteTabDelimited(f.Path("one.txt"), one).Written);
    // Cells are written as stored: "1,5" keeps its comma.
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("one.txt")), "v\r\n1,5\r\n\r\n") << "one variable writes no TAB";

    ui::GridStore two(3, 2);
    two.Set(0, 1, "1");
    two.Set(1, 0, "a");
    two.Set(2, 0, "b");
    two.Set(1, 1, " ");
    ASSERT_TRUE(WriteTabDelimited(f.Path("two.txt"), two).Written);
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("two.txt")), "a\tb\r\n \t\r\n")
        << "a blank stays a blank, the case number is not written";

    Main().dataGrid.SetCell(1, 0, "év");
    ASSERT_TRUE(ExportTabDelimited(*f.program, f.Path("out.txt")));
    // é is written as its single Windows-1250 byte.
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("out.txt")), "\xE9v\r\n\r\n") << "Windows-1250 on disk";
    EXPECT_FALSE(f.host.MessageShown("kódlapon")) << "every character was written";
    // A path into a missing folder makes the export return false and show the write-failure
    // message.
    EXPECT_FALSE(ExportTabDelimited(*f.program, f.Path("no/such/folder/out.txt")));
    EXPECT_TRUE(f.host.MessageShown("A fájl írása nem sikerült"));
}

TEST_F(OpenData, TheTabExportCountsTheCharactersWindows1250CannotHoldOnce) {
    // One character in each name is outside Windows-1250, and Москва has 6 such characters, while
    // ő is in it. 1 + 6 + 1 = 8, and each character becomes one "?", the emoji included.
    Main().dataGrid.SetColCount(3);
    Main().dataGrid.SetCell(1, 0, "Iñaki");
    Main().dataGrid.SetCell(2, 0, "Москва");
    Main().dataGrid.SetCell(1, 1, "ő 😀");
    f.host.ClearMessages();
    ASSERT_TRUE(ExportTabDelimited(*f.program, f.Path("out.txt")));
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("out.txt")), "I?aki\t??????\r\n\xF5 ?\t\r\n");
    // The count message is the second of the two messages the export shows.
    ASSERT_EQ(f.host.Messages().size(), 2u);
    EXPECT_EQ(f.host.Messages()[1].Text,
              "A Windows-1250 kódlapon nem ábrázolható karakterek száma: 8. A fájlban mindegyik helyén \"?\" áll.");
}

}  // namespace
}  // namespace tesmora::table
