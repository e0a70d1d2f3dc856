// Splitting the table into two data files through the split dialog.

#include <gtest/gtest.h>

#include "app/MainWindow.hpp"
#include "datamgmt/SplitDialog.hpp"
#include "table/KvdFile.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestVariable;

// Five text variables v1..v5 with `cases` cases; cell (k, r) holds "k.r".
std::vector<TestVariable> FiveVariables(int cases) {
    // For example, v2's 60th cell is "2.60". Each variable is typed as text, so cells read back
    // unchanged.
    std::vector<TestVariable> variables;
    for (int k = 1; k <= 5; ++k) {
        TestVariable v{"v" + std::to_string(k), {}, "", "none", "", "string=10;"};
        for (int r = 1; r <= cases; ++r) v.Cells.push_back(std::to_string(k) + "." + std::to_string(r));
        variables.push_back(v);
    }
    return variables;
}

// Wraps the program's split dialog. Move, Range and Create do what a user would do for one of the
// two target files.
struct SplitTable : test::TestTable {
    explicit SplitTable(int cases = 100, bool english = true)
        : TestTable(FiveVariables(cases), english), Dialog(Program().Window<SplitDialog>()) {
        // The table is marked unchanged so a test can show that splitting leaves it that way.
        f.Data().MarkUnchanged();
        ui::Fire(Dialog.OnActivate);
    }
    void Move(ui::SpeedButton& arrow, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            ui::ListBox& offered = Dialog.offeredVariables;
            // Selects only the named variable, so each arrow click moves one variable.
            for (int i = 0; i < offered.Count(); ++i) offered.SetSelected(i, offered.Items[static_cast<std::size_t>(i)] == name);
            ui::Fire(offered.OnClick);
            arrow.Click();
        }
    }
    void Range(SplitFile& file, const std::string& from, const std::string& to) {
        // Switches the file to a range of cases before filling the bounds. Each SetText is checked
        // as it is typed, as the range test shows.
        file.rangeOfCases.Click();
        file.from.SetText(from);
        file.to.SetText(to);
    }
    table::ReadResult Create(SplitFile& file, const std::string& name) {
        const std::filesystem::path path = f.Path(name);
        file.fileName.SetText(path.string());
        file.createButton.Click();
        // Reads the written file back with '.' as the decimal separator. This happens even when
        // writing failed, so callers check Outcome.
        return table::ReadDataFileAt(path, '.');
    }
    SplitDialog& Dialog;
};

// Column 0 is skipped; a row comes back as its variables' cells only.
std::vector<std::string> Row(const ui::GridStore& grid, std::size_t row) {
    std::vector<std::string> cells;
    for (std::size_t col = 1; col < grid.ColCount(); ++col) cells.emplace_back(grid.Get(col, row).View());
    return cells;
}

TEST(SplitTable, TheFirstFilesEndStartsTheSecondAndEachFileReadsBackAsItsBlockInTableOrder) {
    SplitTable t;
    // v3 goes to both files, first gets v5 and v2, and second gets v1.
    t.Move(t.Dialog.bothArrow, {"v3"});
    t.Move(t.Dialog.first.arrow, {"v5", "v2"});
    t.Move(t.Dialog.second.arrow, {"v1"});
    t.Range(t.Dialog.first, "1", "60");
    // Ending the first file at case 60 fills in 61 as the second file's start.
    EXPECT_EQ(t.Dialog.second.from.Text, "61");
    t.Dialog.second.rangeOfCases.Click();
    t.Dialog.second.to.SetText("100");

    table::ReadResult first = t.Create(t.Dialog.first, "first.kvd");
    ASSERT_EQ(first.Outcome, table::ReadOutcome::Ok);
    // Row 0 is not a case, so 61 rows means 60 cases.
    EXPECT_EQ(first.Model.Data.RowCount(), 61u);
    EXPECT_EQ(first.Model.Vars.Get(table::VarShortName, 1), "v2");
    // The variables are written in table order, v2 v3 v5, though v5 was moved first.
    EXPECT_EQ(first.Model.Vars.Get(table::VarShortName, 3), "v5");
    EXPECT_EQ(Row(first.Model.Data, 1), (std::vector<std::string>{"2.1", "3.1", "5.1"}));
    EXPECT_EQ(Row(first.Model.Data, 60), (std::vector<std::string>{"2.60", "3.60", "5.60"}));
    // The first file can be shown at once, but it can only be opened once both files exist, as the
    // later check shows.
    EXPECT_FALSE(t.Dialog.first.openButton.Enabled);
    EXPECT_TRUE(t.Dialog.first.showButton.Enabled);

    table::ReadResult second = t.Create(t.Dialog.second, "second.kvd");
    ASSERT_EQ(second.Outcome, table::ReadOutcome::Ok);
    // Cases 61 to 100 are 40 cases, plus row 0.
    EXPECT_EQ(second.Model.Data.RowCount(), 41u);
    EXPECT_EQ(Row(second.Model.Data, 1), (std::vector<std::string>{"1.61", "3.61"}));
    EXPECT_EQ(Row(second.Model.Data, 40), (std::vector<std::string>{"1.100", "3.100"}));
    EXPECT_TRUE(t.Host().MessageShown("1\n3\n"));
    EXPECT_TRUE(t.Dialog.first.openButton.Enabled && t.Dialog.second.openButton.Enabled);
    EXPECT_TRUE(t.f.Data().Unchanged()) << "the open table stays as it was";
}

TEST(SplitTable, AllWritesEveryCaseAndNoVariableWritesAnEmptyLinePerCase) {
    SplitTable t(3);
    t.Dialog.first.from.SetText("2");
    // Choosing all cases overrides the start typed just before, so all three cases are written.
    t.Dialog.first.allCases.Click();
    table::ReadResult whole = t.Create(t.Dialog.first, "all.kvd");
    ASSERT_EQ(whole.Outcome, table::ReadOutcome::Ok);
    EXPECT_EQ(whole.Model.Data.RowCount(), 4u);
    const std::string text = test::ProgramFixture::ReadFile(t.f.Path("all.kvd"));
    EXPECT_NE(text.find("<variables>=0;\r\n<cases>=3;\r\n"), std::string::npos) << text;
    // The data matrix line is followed by one empty CRLF line for each of the three cases.
    EXPECT_TRUE(text.ends_with("<datamatrix>=;\r\n\r\n\r\n\r\n")) << text;
}

TEST(SplitTable, RangeEditsTakeWholeNumbersUpToTheCaseCountAndSaySoInTheUsersLanguage) {
    for (const bool english : {true, false}) {
        SplitTable t(100, english);
        // The end of 150 exceeds the 100 cases; the edit is emptied and focus goes back to it.
        t.Range(t.Dialog.first, "1", "150");
        EXPECT_TRUE(t.Host().MessageShown(english ? "You have 100 rows (cases) in your current data table!"
                                                  : "Az aktuális adattáblában 100 sor (eset) van!"));
        EXPECT_EQ(t.Dialog.first.to.Text, "");
        EXPECT_EQ(t.Dialog.FocusRequest, &t.Dialog.first.to);
        t.Dialog.second.from.SetText("1x");
        EXPECT_TRUE(t.Host().MessageShown(english ? "You can write integer (whole number) from 1 to 100!"
                                                  : "Csak 1 és 100 közötti egész számot írhat be!"));
        EXPECT_EQ(t.Dialog.second.from.Text, "");
        // 0 is below 1, so it is refused like any other out-of-range number.
        t.Dialog.second.to.SetText("0");
        EXPECT_EQ(t.Dialog.second.to.Text, "");
    }
}

TEST(SplitTable, AMissingNameOrRangeOrAReversedRangeWritesNothingAndSaysWhyInTheUsersLanguage) {
    struct Case {
        bool First;
        std::string Name, From, To, English, Hungarian;
    };
    const Case cases[] = {
        {true, "", "1", "5", "You must select a target file name!", "Meg kell adnia a célfájl nevét!"},
        {true, "x.kvd", "", "5", "You must select a serial number to begin!", "Meg kell adnia a kezdő sorszámot!"},
        {true, "x.kvd", "1", "", "You must select a serial number to end!", "Meg kell adnia az utolsó sorszámot!"},
        {false, "x.kvd", "", "5", "You must select a starting case index", "Meg kell adnia a kezdő eset sorszámát"},
        {false, "x.kvd", "1", "", "You must select an ending case index", "Meg kell adnia az utolsó eset sorszámát"},
        {true, "x.kvd", "70", "60", "The first case (70) comes after the last one (60)!",
         "Az első eset (70) az utolsó (60) után következik!"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SplitTable t(100, english);
            SplitFile& file = c.First ? t.Dialog.first : t.Dialog.second;
            t.Range(file, c.From, c.To);
            // An empty name stays empty rather than becoming a path, which is how the missing-name
            // case is produced.
            file.fileName.SetText(c.Name.empty() ? "" : t.f.Path(c.Name).string());
            file.createButton.Click();
            // Each failure must produce exactly one message. Otherwise the case is reported and
            // skipped before back() is read.
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size())
                              << "; " << c.English;
                continue;
            }
            EXPECT_EQ(t.Host().Messages().back().Text, english ? c.English : c.Hungarian);
            EXPECT_FALSE(std::filesystem::exists(t.f.Path("x.kvd"))) << c.English;
            // A refused write must not count as a created file.
            EXPECT_FALSE(file.Created);
        }
    }
}

// In the user's language, but for the system's own words.
TEST(SplitTable, AFileThatCannotBeWrittenIsReportedAndShowingAMissingFileSaysSo) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        SplitTable t(5, english);
        t.Create(t.Dialog.first, "no-such-folder/x.kvd");
        const std::string folder = t.f.Path("no-such-folder").string();
        // The reason is phrased in the user's language, but the system message is kept as the
        // system gives it.
        EXPECT_TRUE(t.Host().MessageShown(
            english ? "The file could not be written:\n" + folder +
                          "/x.kvd: it, or a folder on its path, is not there. System message: No such file or directory"
                    : "A fájl nem írható:\n" + folder +
                          "/x.kvd: az, vagy az elérési útjának egy mappája nem található. A rendszer üzenete: No such "
                          "file or directory"));
        // A file that failed to write cannot be shown.
        EXPECT_FALSE(t.Dialog.first.showButton.Enabled);

        t.Create(t.Dialog.second, "shown.kvd");
        t.Dialog.second.showButton.Click();
        EXPECT_EQ(t.Host().ShownForms(), (std::vector<std::string>{"TTextEd2Form"}));
        std::filesystem::remove(t.f.Path("shown.kvd"));
        // Clears the messages so that the message read next can only come from the second show.
        t.Host().ClearMessages();
        t.Dialog.second.showButton.Click();
        EXPECT_EQ(t.Host().Messages().back().Text, english ? "The file not found!" : "A fájl nem található!");
    }
}

TEST(SplitTable, OpeningAWrittenFileReplacesTheTable) {
    SplitTable t(10);
    t.Move(t.Dialog.first.arrow, {"v4"});
    t.Range(t.Dialog.first, "3", "4");
    t.Create(t.Dialog.first, "part.kvd");
    t.Create(t.Dialog.second, "rest.kvd");
    // Answers No to the save question that opening asks before replacing the table.
    t.Host().ExpectYesNoCancel("Do you want to save the current project?", ui::Answer::No);
    t.Dialog.first.openButton.Click();
    EXPECT_EQ(t.Data().RowCount(), 3);
    // The written file holds only v4, so column 1 of row 2 is case 4's v4 cell.
    EXPECT_EQ(t.Data().Cell(1, 2), "4.4");
    // Opening a file also closes the dialog with Ok.
    EXPECT_EQ(t.Dialog.Result, ui::ModalResult::Ok);

    t.Dialog.helpButton.Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "split.hlp");
    EXPECT_TRUE(std::filesystem::exists(t.Frame().HelpPath));
}

}  // namespace
}  // namespace tesmora::datamgmt
