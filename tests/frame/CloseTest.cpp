/*
 * Tests when closing the main window asks questions, and what it does afterwards. Each test drives
 * a ProgramFixture. Its host is given the expected questions and answers in advance through
 * ExpectRiskyYesNo and ExpectYesNoCancel, and AllQuestionsAsked checks that every one was used.
 * Typed cells and added grid columns or rows count as changes to the table. A language switch, the
 * role marks an analysis writes, and a successful save do not. Saving and leaving happen only
 * after Yes answers; a failed save keeps the window open with its data.
 */
#include <gtest/gtest.h>

#include "io/FileIo.hpp"
#include "run/DataFiles.hpp"
#include "stats/DescriptiveRun.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using ui::Answer;

// The risky yes/no question Close asks first when the table holds an unsaved change.
constexpr const char* kLeave = "Tényleg ki akar lépni a Tesmora-ból?";
// The yes/no/cancel question asked only after Yes to kLeave; Yes saves to the table's
// DocumentPath.
constexpr const char* kSave = "El akarja menteni a jelenlegi adatfájlt?";

// A fresh start with no file: no question is scripted, so Close must not ask one, and the output
// folder is left alone.
TEST(Closing, TheUntouchedTableClosesAtOnce) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    std::filesystem::create_directories(f.Frame().OutputDir / "empty");
    f.Main().englishButton.Click();  // a language switch is no change of the data
    EXPECT_TRUE(f.Main().Close());
    EXPECT_TRUE(f.host.AllQuestionsAsked());
    EXPECT_TRUE(std::filesystem::exists(f.Frame().OutputDir / "empty")) << "no clean-up for the untouched table";
}

// A loaded file of two variables and one case, never edited: Close asks nothing and removes only
// the empty output subfolder.
TEST(Closing, AnUnchangedFileClosesWithoutAQuestionAndRemovesEmptyOutputFolders) {
    ProgramFixture f;
    std::filesystem::path file = f.Path("x.kvd");
    ProgramFixture::WriteFile(file, "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=1;\r\n#=1;\r\n<name>=a;\r\n"
                                    "#=2;\r\n<name>=b;\r\n<datamatrix>=;\r\n1\t2\r\n");
    ASSERT_TRUE(f.Start({file.string()}));
    std::filesystem::path output = f.Frame().OutputDir;
    std::filesystem::create_directories(output / "empty");
    ProgramFixture::WriteFile(output / "used" / "report.txt", "x");
    f.Main().englishButton.Click();
    EXPECT_TRUE(f.Main().Close());
    EXPECT_FALSE(std::filesystem::exists(output / "empty"));
    EXPECT_TRUE(std::filesystem::exists(output / "used" / "report.txt"));
}

// The role marks a run writes into the variable grid are no change of the table; the variables a
// run adds are.
TEST(Closing, AnAnalysisRunOnASavedTableLeavesNothingToSave) {
    // Two variables of four cases each; the save right after makes the table unchanged, so later
    // checks see only what the runs do.
    test::RunTable t({{"score", {"1", "2", "3", "4"}}, {"sex", {"1", "1", "2", "2"}}});
    app::MainWindow& main = t.f.Main();
    ASSERT_TRUE(run::SaveDocumentAs(t.Program(), t.f.Path("saved.kvd")));
    t.Choose({"score"});
    t.Run(12);
    // The run wrote "X" into the role column of the chosen variable's row, yet the table still
    // counts as unchanged.
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "X");
    EXPECT_TRUE(t.f.Data().Unchanged());

    // Neither New nor Open asks to save it: they and the close would throw on a question.
    main.newFileItem.Click();
    // Open asks for a file, and the scripted answer reopens the saved table.
    t.Host().ExpectQuestion(ui::QuestionKind::OpenFile, "", t.f.Path("saved.kvd").string());
    main.openItem.Click();
    t.Choose({"sex"});
    t.Run(13);
    EXPECT_TRUE(main.Close());
    EXPECT_TRUE(t.Host().AllQuestionsAsked());

    // Asking for binarized variables adds columns to the data grid, and that does count as a
    // change.
    t.Choose({"score"});
    t.Dialog().scaleTypes.SetSelected(0, true);
    t.Dialog().discreteItem.Click();
    t.Dialog().binarizedVariables.Checked = true;
    t.Run(13);
    ASSERT_GT(t.Data().ColCount(), 3) << "binarized variables were added";
    EXPECT_FALSE(t.f.Data().Unchanged());
}

TEST(Closing, OneTypedValueInEitherGridAsksToLeaveThenToSave) {
    // The same steps run twice: once with a typed data cell, once with a typed long name in the
    // variable grid.
    for (bool inDataGrid : {true, false}) {
        ProgramFixture f;
        ASSERT_TRUE(f.Start());
        app::MainWindow& main = f.Main();
        if (inDataGrid) main.dataGrid.EditCell(1, 1, "42");
        else main.variableGrid.EditCell(table::VarLongName, 1, "Answer");

        // No to the leave question makes Close return false, so the program keeps running.
        f.host.ExpectRiskyYesNo(kLeave, Answer::No);
        EXPECT_FALSE(main.Close()) << "No keeps the program running";

        f.host.ExpectRiskyYesNo(kLeave, Answer::Yes);
        // Yes to leaving and No to saving closes without writing the document file.
        f.host.ExpectYesNoCancel(kSave, Answer::No);
        EXPECT_TRUE(main.Close());
        EXPECT_FALSE(std::filesystem::exists(f.program->Table.DocumentPath));

        // The change is still in place after the unsaved close, so both questions come again; Yes
        // now writes dat/new_1.kvd under the program folder.
        f.host.ExpectRiskyYesNo(kLeave, Answer::Yes);
        f.host.ExpectYesNoCancel(kSave, Answer::Yes);
        EXPECT_TRUE(main.Close());
        EXPECT_TRUE(f.host.AllQuestionsAsked());
        std::filesystem::path saved = f.ProgDir() / "dat" / "new_1.kvd";
        ASSERT_TRUE(std::filesystem::exists(saved));
        std::string bytes = ProgramFixture::ReadFile(saved);
        // The saved text holds the typed value, either as the one cell of the data matrix or as
        // the variable's long name.
        EXPECT_NE(bytes.find(inDataGrid ? "<datamatrix>=;\r\n42\r\n" : "<longname>=Answer;"), std::string::npos);
    }
}

TEST(Closing, AChangeMadeThroughADialogCountsToo) {
    ProgramFixture f;
    std::filesystem::path file = f.Path("x.kvd");
    ProgramFixture::WriteFile(file, "<Tesmora_for_windows>=2.0;\r\n<variables>=1;\r\n<cases>=1;\r\n#=1;\r\n<name>=a;\r\n"
                                    "<datamatrix>=;\r\n1\r\n");
    ASSERT_TRUE(f.Start({file.string()}));
    // A result variable appended by an analysis, as the dialogs do it: one more column.
    f.Main().dataGrid.SetColCount(3);
    f.Main().variableGrid.SetRowCount(3);
    f.host.ExpectRiskyYesNo(kLeave, Answer::No);
    EXPECT_FALSE(f.Main().Close());
    EXPECT_TRUE(f.host.AllQuestionsAsked());
}

TEST(Closing, AFailedSaveKeepsTheProgramOpen) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Main().dataGrid.EditCell(1, 1, "42");
    // A document path inside a missing folder makes the save fail.
    f.program->Table.DocumentPath = f.Path("gone/new_1.kvd");
    f.host.ExpectRiskyYesNo(kLeave, Answer::Yes);
    f.host.ExpectYesNoCancel(kSave, Answer::Yes);
    // Close returns false after the failed save, shows a message, and keeps the typed value in the
    // grid.
    EXPECT_FALSE(f.Main().Close());
    EXPECT_TRUE(f.host.MessageShown("Az adatfájl mentése nem sikerült"));
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "42");
}

// The title marks the unsaved change with a leading "*" until the save; a language switch is no change.
TEST(Closing, SavingMakesTheTableUnchangedAgain) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Main().englishButton.Click();
    // The language switch leaves the title equal to the caption, with no "*" mark.
    EXPECT_EQ(f.Main().Title(), f.Main().Caption);
    f.Main().dataGrid.EditCell(1, 1, "42");
    EXPECT_FALSE(f.Data().Unchanged());
    EXPECT_EQ(f.Main().Title(), "*" + f.Main().Caption);
    // SaveCurrentDocument writes to DocumentPath, clears the change and the "*" mark, so Close
    // then asks nothing.
    ASSERT_TRUE(run::SaveCurrentDocument(*f.program));
    EXPECT_TRUE(f.Data().Unchanged());
    EXPECT_EQ(f.Main().Title(), f.Main().Caption);
    EXPECT_TRUE(f.Main().Close());
}

}  // namespace
}  // namespace tesmora::run
