/*
 * Tests the program's startup through ProgramFixture, which gives each test a fresh program
 * folder, a user data folder and a host that records messages and shown forms. Each test seeds
 * files into those folders, calls Start (optionally with command-line arguments), then checks the
 * frame settings, the main window's texts, the files written back and what the host recorded.
 * Files must be written before Start, because Start reads them. Recreate followed by a second
 * Start simulates a later run on the same folders, so settings written by the first run are what
 * the second run reads.
 */
#include <gtest/gtest.h>

#include "app/Language.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/WorkFolders.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;

// With no seeded files, every setting takes its default: a Hungarian interface, the designed font
// size, an empty R path and an empty table marked as unchanged. FirstActivation is already false
// after Start, so the first-activation work has run by the time Start returns.
TEST(Startup, WithoutConfigurationTheProgramSpeaksHungarianAndShowsTheUntouchedTable) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    EXPECT_FALSE(f.Frame().UiEnglish);
    EXPECT_EQ(main.dataPage.Caption, "Adattáblázat");
    EXPECT_EQ(main.variablesPage.Caption, "Változók deklarációi");
    EXPECT_EQ(main.variableGrid.Cell(1, 0), "Rövid név");
    EXPECT_EQ(main.variableGrid.Cell(7, 0), "Súgó");
    // The language folder is built from the program folder and the language's name, so a change of
    // language also changes this path.
    EXPECT_EQ(f.Frame().LangDir, f.ProgDir() / "language" / "magyar");
    EXPECT_EQ(f.Frame().FontSize, DesignedFontSize);
    EXPECT_EQ(f.Frame().RProgPath, "");
    EXPECT_TRUE(table::DataTableIsEmpty(main.dataGrid.Table(), main.variableGrid.Table()));
    EXPECT_EQ(main.variableGrid.Cell(table::VarGroupKind, 1), "nincs");
    EXPECT_TRUE(f.Data().Unchanged());
    EXPECT_FALSE(f.Frame().FirstActivation);
    EXPECT_TRUE(f.host.Messages().empty());
    EXPECT_TRUE(f.host.ShownForms().empty()) << "an empty recent-files list is not shown";

    // The first activation wrote the settings in the work folder, and the default variable.
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "Tesmora.cfg"),
              (std::vector<std::string>{"nyelv=magyar;", "LastModEv=;", "LastModHo=;", "LastModNap=;", "VerNum=;"}));
    // Each settings file is rewritten with a fixed set of keys in a fixed order, and an unset
    // value is written as empty rather than left out.
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "r_path.cfg"),
              (std::vector<std::string>{"font_size=10;", "R_prog_path=;"}));
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "default.var"), (std::vector<std::string>{"num=0_0;", "", "nincs"}));
    // This file checks whether the folder can be written; the test further down puts a folder at
    // this path to make that write fail.
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "teszt.txt"), std::vector<std::string>{"teszt"});
}

// Only the exact line "nyelv=angol;" turns on English, so a changed case or added spaces keep
// Hungarian. When the file has several language lines, the last one wins, as the last two cases
// show.
TEST(Startup, TheLanguageLineMustMatchExactly) {
    const std::pair<std::string, bool> cases[] = {
        {"nyelv=angol;\r\n", true},
        {"nyelv=Angol;\r\n", false},
        {"nyelv = angol;\r\n", false},
        {"nyelv=magyar;\r\nnyelv=angol;\r\n", true},
        {"nyelv=angol;\r\nnyelv=magyar;\r\n", false},
    };
    // Each case gets its own fixture, so no settings carry over from one case to the next.
    for (const auto& [content, english] : cases) {
        ProgramFixture f;
        ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg", content);
        // ADD_FAILURE with continue is used instead of ASSERT, because an ASSERT would leave the
        // whole test and skip the remaining cases.
        if (!f.Start()) {
            ADD_FAILURE() << "expected f.Start()";
            continue;
        }
        EXPECT_EQ(f.Frame().UiEnglish, english) << content;
        EXPECT_EQ(f.Main().dataPage.Caption, english ? "Data matrix" : "Adattáblázat");
        EXPECT_EQ(f.Main().variableGrid.Cell(table::VarGroupKind, 1), english ? "none" : "nincs");
    }
}

// The settings files are found whatever the case of their names and are rewritten under the
// canonical names. Known values are kept exactly as written, so "03" stays "03". The unknown key
// "other=x" is dropped on rewrite.
TEST(Startup, TheSettingsKeepTheirValuesAndAreFoundWhateverTheCase) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / "TESMORA.CFG",
                              "nyelv=angol;\r\nLastModEv=2021;\r\nLastModHo=03;\r\nLastModNap=9;\r\nVerNum=2.1;\r\nother=x;\r\n");
    ProgramFixture::WriteFile(f.ProgDir() / "R_path.cfg", "font_size=big;\r\nR_prog_path=/opt/R/bin/R;\r\n");
    ASSERT_TRUE(f.Start());
    EXPECT_TRUE(f.Frame().UiEnglish);
    // Because "big" is not a number, the size falls back to the default and is written back as 10.
    EXPECT_EQ(f.Frame().FontSize, DesignedFontSize) << "a size that is no number is ignored";
    EXPECT_EQ(f.Frame().RProgPath, "/opt/R/bin/R");
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "Tesmora.cfg"),
              (std::vector<std::string>{"nyelv=angol;", "LastModEv=2021;", "LastModHo=03;", "LastModNap=9;", "VerNum=2.1;"}));
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "r_path.cfg"),
              (std::vector<std::string>{"font_size=10;", "R_prog_path=/opt/R/bin/R;"}));
}

// Existing new_1, new_2 and new_4 make the program pick new_3, so the first gap is filled rather
// than the highest number plus one. The output folder and the imputed-data file name are both
// derived from this chosen stem.
TEST(Startup, TheNewFileTakesTheFirstFreeNumber) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / "dat" / "new_1.kvd", "");
    ProgramFixture::WriteFile(f.ProgDir() / "dat" / "new_2.kvd", "");
    ProgramFixture::WriteFile(f.ProgDir() / "dat" / "new_4.kvd", "");
    ASSERT_TRUE(f.Start());
    std::filesystem::path expected = f.ProgDir() / "dat" / "new_3.kvd";
    EXPECT_EQ(f.Main().Caption, "Tesmora: " + expected.string());
    EXPECT_EQ(f.program->Table.DocumentPath, expected);
    EXPECT_EQ(f.Frame().FileOutputDir, f.ProgDir() / "output" / "new_3");
    EXPECT_EQ(f.Main().saveDataFileDialog.FileName, expected.string());
    EXPECT_EQ(f.program->Window<pattern::PatternDialog>().imputedDataFile.Text,
              (f.ProgDir() / "dat" / "new_3_imp.kvd").string());
}

TEST(Startup, AProgramFolderThatCannotBeWrittenMovesTheWorkFolderToTheUsersDataFolder) {
    ProgramFixture f;
    // A folder where the test file should go makes the write fail, for root as for anyone.
    std::filesystem::create_directories(f.ProgDir() / "teszt.txt");
    ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg", "nyelv=angol;\r\n");
    ASSERT_TRUE(f.Start());
    // Once the writability check fails, the base, data and output folders all move to the user
    // data folder.
    EXPECT_EQ(f.Frame().BaseDir, f.UserDataDir());
    EXPECT_EQ(f.Frame().DataDir, f.UserDataDir());
    EXPECT_EQ(f.Frame().OutputDir, f.UserDataDir() / "output");
    for (const char* folder : WorkSubFolders) EXPECT_TRUE(std::filesystem::is_directory(f.UserDataDir() / folder)) << folder;
    EXPECT_TRUE(f.Frame().UiEnglish) << "the shipped settings are read from the program folder";
    EXPECT_EQ(f.Main().Caption, "Tesmora: " + (f.UserDataDir() / "dat" / "new_1.kvd").string());

    // Switching the language writes the work folder's copy, which the next start prefers.
    f.Main().hungarianButton.Click();
    // The language button writes only the work folder's copy, so the program folder's copy still
    // says English. After Recreate, the Hungarian result shows that the user copy is preferred.
    EXPECT_EQ(io::ReadTextFile(f.UserDataDir() / "Tesmora.cfg")->front(), "nyelv=magyar;");
    EXPECT_EQ(io::ReadTextFile(f.ProgDir() / "Tesmora.cfg")->front(), "nyelv=angol;");
    f.Recreate();
    ASSERT_TRUE(f.Start());
    EXPECT_FALSE(f.Frame().UiEnglish);
    EXPECT_EQ(f.Frame().BaseDir, f.UserDataDir());
}

// The fixture built with false lacks the folder the test's name refers to. Start then returns
// false after two messages, English first and then Hungarian, each prefixed with the program
// folder. Because neither the test file nor the dat folder exists afterwards, the check runs
// before any write.
TEST(Startup, WithoutItsStatTabFolderTheProgramSaysSoTwiceAndEnds) {
    ProgramFixture f(false);
    EXPECT_FALSE(f.program->Start({}));
    ASSERT_EQ(f.host.Messages().size(), 2u);
    std::string folder = f.ProgDir().string();
    EXPECT_EQ(f.host.Messages()[0].Text,
              folder + " The tesmora.exe is not in its natural place!\nMove it to the tesmora folder!\nThe Tesmora terminates.");
    EXPECT_EQ(f.host.Messages()[1].Text,
              folder + " Nincs a helyén a tesmora.exe!\nMozgassa vissza a tesmora mappába!\nA program kilép.");
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / "teszt.txt"));
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / "dat"));
}

// With two arguments, the recent-files form lists the entries from last.mod and no file is opened.
// The data folder still follows the first argument. With a single argument, the file is opened
// directly and no further form is shown.
TEST(Startup, TheRecentFilesWindowIsShownUnlessOneFileIsNamed) {
    ProgramFixture f;
    std::filesystem::path file = f.Path("one.kvd");
    // This is a minimal data file with one variable named x and one case whose value is 7.
    ProgramFixture::WriteFile(file, "<Tesmora_for_windows>=2.0;\r\n<variables>=1;\r\n<cases>=1;\r\n#=1;\r\n<name>=x;\r\n"
                                    "$num=0_0;\r\n<datamatrix>=;\r\n7\r\n");
    ProgramFixture::WriteFile(f.ProgDir() / "last.mod", file.string() + "\r\n");

    ASSERT_TRUE(f.Start({file.string(), "second"}));
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"TLastEdForm"});
    EXPECT_EQ(f.program->Window<tablewindows::RecentFilesWindow>().recentFiles.Items,
              std::vector<std::string>{file.string()});
    EXPECT_TRUE(table::DataTableIsEmpty(f.program->Data.Cases, f.program->Data.Dictionary)) << "nothing is opened";
    EXPECT_EQ(f.Frame().DataDir, file.parent_path()) << "the data folder follows the first argument";

    f.Recreate();
    // The count of shown forms is compared before and after, rather than against empty, so forms
    // recorded by the first start do not affect the check.
    std::size_t shownBefore = f.host.ShownForms().size();
    ASSERT_TRUE(f.Start({file.string()}));
    EXPECT_EQ(f.host.ShownForms().size(), shownBefore);
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "7");
    // The expected width is the measured width of the text "x" at the current font size plus 4.
    EXPECT_EQ(f.Main().dataGrid.ColWidth(1), f.host.TextWidth("x", f.Frame().FontSize) + 4)
        << "the column fitted to its texts";
}

TEST(Startup, LeftoverReportCopiesAreDeleted) {
    ProgramFixture f;
    // Only the two report-copy files are expected to be removed; keep.txt shows that other files
    // in the output folder survive.
    for (const char* name : {"vemi_akt1.xlsx", "vemi_tot101.xlsx", "keep.txt"}) {
        ProgramFixture::WriteFile(f.ProgDir() / "output" / name, "x");
    }
    ASSERT_TRUE(f.Start());
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / "output" / "vemi_akt1.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / "output" / "vemi_tot101.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(f.ProgDir() / "output" / "keep.txt"));
}

TEST(Startup, TheWindowsShortcutsSwitchLanguageAndShowMenus) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    EXPECT_EQ(main.switchLanguageKey.ShortCut, "Ctrl+L");
    main.switchLanguageKey.Click();
    EXPECT_TRUE(f.Frame().UiEnglish);
    EXPECT_EQ(main.variableGrid.Cell(2, 0), "Long name");
    main.switchLanguageKey.Click();
    EXPECT_FALSE(f.Frame().UiEnglish);

    EXPECT_FALSE(main.internetMenu.Visible);
    main.toggleInternetKey.Click();
    EXPECT_TRUE(main.internetMenu.Visible);
    main.toggleInternetSecondKey.Click();
    EXPECT_FALSE(main.internetMenu.Visible);
    // Storing the current state and then expecting a different one checks that the key flips the
    // menu, whatever its start state.
    bool rShown = main.rAnalysesMenu.Visible;
    EXPECT_TRUE(rShown) << "with R or without, the R analyses have their menu";
    main.toggleRAnalysesKey.Click();
    EXPECT_NE(main.rAnalysesMenu.Visible, rShown);
    // The statistical analyses menu stays visible after the R toggle, so that key affects only its
    // own menu.
    EXPECT_TRUE(main.statisticalAnalysesMenu.Visible);

    // The "Hint edit" switches are hidden at the first activation; the hot key shows them again.
    const ui::SpeedButton& descriptives = f.program->Window<descriptives::DescriptivesDialog>().hintEditSwitch;
    const ui::SpeedButton& types = f.program->Window<tablewindows::VariableTypeDialog>().hintEditButton;
    EXPECT_FALSE(descriptives.Visible);
    EXPECT_FALSE(types.Visible);
    main.toggleHintEditKey.Click();
    EXPECT_TRUE(descriptives.Visible);
    EXPECT_TRUE(types.Visible);
}

}  // namespace
}  // namespace tesmora::run
