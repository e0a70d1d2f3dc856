/*
 * Exercises reading and saving the table file, the recent-files list in last.mod and loading a
 * second file for merging, each through a ProgramFixture that starts the program in its own
 * folders and records what the host shows. kSurvey is a well-formed file with three variables and
 * two cases. Snapshot records both grids, the caption, the document path and last.mod, so a failed
 * read or save can be shown to leave all of them as they were. Messages are checked in the
 * screen's language, Hungarian in these runs unless a test sets UiEnglish.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/DataFiles.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {
namespace {

using test::ProgramFixture;

// Header lines give the version, the variable count and the case count; each variable block starts
// with "#=n;" and gives name, long name, the type after '$', group kind, labels one per line, help
// with '\' for line breaks, and missing codes. Data lines begin with the case number and are tab
// separated; case 2 has an empty cell and a single space. The long name of sex carries non-ASCII
// bytes that the reader converts, as the check on it shows.
const std::string kSurvey =
    "<Tesmora_for_windows>=2.0;\r\n<variables>=3;\r\n<cases>=2;\r\n"
    "#=1;\r\n<name>=sex;\r\n<longname>=Hallgat\xF3 neme \xF5 \xFB;\r\n$num=1_2;\r\n<assign>=codes;\r\n"
    "<labels>=;\r\n1=male;\r\n2=female;\r\n<help>=first\\second;\r\n<missing>=9;\r\n"
    "#=2;\r\n<name>=agegroups;\r\n<longname>=;\r\n$num=0_0;\r\n<assign>=intervals;\r\n"
    "<labels>=;\r\n0_18=young;\r\n18_99=adult;\r\n<help>=;\r\n<missing>=-1_0/99;\r\n"
    "#=3;\r\n<name>=remark;\r\n<longname>=Remark;\r\n$string=20;\r\n<assign>=none;\r\n<labels>=;\r\n<help>=;\r\n<missing>=;\r\n"
    "<datamatrix>=;\r\n1\t17.50\tfine\r\n2\t\t \r\n";

struct Snapshot {
    std::vector<std::string> DataCells;
    std::vector<std::string> VarCells;
    std::string Caption;
    std::filesystem::path Document;
    std::string LastMod;

    // Flattens a grid column by column after its column and row counts, so cell (col, row) sits at
    // index 2 + col * RowCount + row.
    static std::vector<std::string> Cells(const ui::StringGrid& grid) {
        std::vector<std::string> cells{std::to_string(grid.ColCount()), std::to_string(grid.RowCount())};
        for (int col = 0; col < grid.ColCount(); ++col) {
            for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
        }
        return cells;
    }
    static Snapshot Of(ProgramFixture& f) {
        // LastMod is read as raw file text, so any change to the recent list shows.
        return {Cells(f.Main().dataGrid), Cells(f.Main().variableGrid), f.Main().Caption, f.program->Table.DocumentPath,
                ProgramFixture::ReadFile(f.Frame().BaseDir / "last.mod")};
    }
    // Defaulted equality compares every field, which lets one EXPECT_EQ cover all five.
    bool operator==(const Snapshot&) const = default;
};

TEST(ReadDataFile, ACommandLineFileFillsBothGridsAndEverythingThatFollowsALoad) {
    ProgramFixture f;
    std::filesystem::path file = f.ProgDir() / "dat" / "survey.kvd";
    ProgramFixture::WriteFile(file, kSurvey);
    ASSERT_TRUE(f.Start({file.string()}));

    app::MainWindow& main = f.Main();
    // Four columns are the case number plus three variables; three rows are the titles plus two
    // cases.
    EXPECT_EQ(main.dataGrid.ColCount(), 4);
    EXPECT_EQ(main.dataGrid.RowCount(), 3);
    EXPECT_EQ(main.dataGrid.Cell(1, 0), "sex");
    // agegroups has nine characters: its short name is cut to eight, and its empty long name is
    // filled with the full name.
    EXPECT_EQ(main.dataGrid.Cell(2, 0), "agegroup") << "short names are cut to 8 characters";
    EXPECT_EQ(main.variableGrid.Cell(VarLongName, 2), "agegroups");
    // "17.50" shows as "17.5", and the lone space of case 2 stays a space rather than an empty
    // cell.
    EXPECT_EQ(main.dataGrid.Cell(2, 1), "17.5");
    EXPECT_EQ(main.dataGrid.Cell(3, 2), " ");
    EXPECT_EQ(main.dataGrid.Cell(0, 2), "2");
    EXPECT_EQ(main.variableGrid.Cell(VarLongName, 1), "Hallgató neme ő ű");
    // Labels are joined with '/' after each ';'.
    EXPECT_EQ(main.variableGrid.Cell(VarLabels, 2), "0_18=young;/18_99=adult;/");
    EXPECT_EQ(main.variableGrid.Cell(VarMissing, 2), "-1_0/99");
    EXPECT_EQ(main.variableGrid.Cell(VarShortName, 0), "Rövid név") << "the column titles stay";

    EXPECT_EQ(main.Caption, "Tesmora: " + file.string());
    EXPECT_EQ(f.program->Table.DocumentPath, file);
    // The load also refreshes windows that depend on the table: the case count, the variable
    // lists, and the lists that leave out or disable the text variable remark.
    EXPECT_EQ(f.program->Window<tablewindows::NewTableDialog>().caseCount.Text, "2");
    EXPECT_EQ(f.program->Window<pattern::PatternDialog>().imputedDataFile.Text, "");
    EXPECT_EQ(f.program->Window<tablewindows::VariableListWindow>().shortNames.Items,
              (std::vector<std::string>{"sex", "agegroup", "remark"}));
    EXPECT_EQ(f.program->Window<comparisons::ComparisonDialog>().offeredVariables.Items,
              (std::vector<std::string>{"sex", "agegroup", "remark"}));
    EXPECT_FALSE(f.program->Window<comparisons::ComparisonDialog>().offeredVariables.ItemEnabled(2)) << "a text";
    // Order keys are four-digit positions paired with the short names.
    EXPECT_EQ(f.program->Window<comparisons::ComparisonDialog>().gridOrderKeys.Items,
              (std::vector<std::string>{"0001=sex;", "0002=agegroup;", "0003=remark;"}));
    EXPECT_EQ(f.program->Window<datamgmt::StatisticalFunctionDialog>().offeredVariables.Items,
              (std::vector<std::string>{"sex", "agegroup"}));
    EXPECT_EQ(f.program->Window<datamgmt::CountValuesDialog>().newVariablePlace.Items.size(), 3u);
    // The loaded file is recorded in last.mod, the table counts as unchanged and no message is
    // shown.
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "last.mod"), std::vector<std::string>{file.string()});
    EXPECT_TRUE(f.Data().Unchanged());
    EXPECT_TRUE(f.host.Messages().empty());
}

TEST(ReadDataFile, ADamagedFileChangesNeitherTableNorCaptionNorRecentList) {
    ProgramFixture f;
    std::filesystem::path good = f.Path("good.kvd");
    ProgramFixture::WriteFile(good, kSurvey);
    ASSERT_TRUE(f.Start({good.string()}));
    // An unsaved edit made before the failures shows that no failed read clears the changed flag.
    f.Main().dataGrid.EditCell(3, 1, "edited");
    Snapshot before = Snapshot::Of(f);

    const std::string head = "<Tesmora_for_windows>=2.0;\r\n";
    // Each input fails differently: empty, binary bytes, an unreadable variable count, an
    // oversized case count, fewer case lines than cases, and a variable block numbered beyond the
    // count; each must leave the snapshot as it was.
    const std::pair<std::string, std::string> damaged[] = {
        {"", "Hibás vagy sérült Tesmora fájl!"},
        {std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10), "Ez nem egy szabályos Tesmora fájl"},
        {head + "<variables>=x;\r\n", "Hibás vagy sérült Tesmora fájl!"},
        {head + "<variables>=2;\r\n<cases>=5000000000;\r\n<datamatrix>=;\r\n", "Hibás vagy sérült Tesmora fájl!"},
        {head + "<variables>=1;\r\n<cases>=4;\r\n#=1;\r\n<name>=a;\r\n<datamatrix>=;\r\n1\r\n2\r\n", "Hibás vagy sérült"},
        {head + "<variables>=1;\r\n<cases>=0;\r\n#=2;\r\n<name>=b;\r\n<datamatrix>=;\r\n", "Hibás vagy sérült"},
    };
    std::filesystem::path bad = f.Path("bad.kvd");
    for (const auto& [bytes, message] : damaged) {
        ProgramFixture::WriteFile(bad, bytes);
        f.host.ClearMessages();
        EXPECT_FALSE(run::ReadDataFile(*f.program, bad));
        EXPECT_TRUE(f.host.MessageShown(message)) << message;
        EXPECT_EQ(Snapshot::Of(f), before);
        EXPECT_FALSE(f.Data().Unchanged()) << "the edit made before is still unsaved";
    }
    f.host.ClearMessages();
    // A missing file gives the damaged-file message too and changes nothing, and the host is not
    // left busy afterwards.
    EXPECT_FALSE(run::ReadDataFile(*f.program, f.Path("no-such-file.kvd")));
    EXPECT_TRUE(f.host.MessageShown("Hibás vagy sérült Tesmora fájl!"));
    EXPECT_EQ(Snapshot::Of(f), before);
    EXPECT_FALSE(f.host.Busy());
}

TEST(ReadDataFile, TheDamagedFileMessageSaysWhyInBothLanguages) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    const std::string head = "<Tesmora_for_windows>=2.0;\r\n";
    struct Case {
        std::optional<std::string> Bytes;  // none: there is no file
        std::string English, Hungarian;
    };
    // The first message line says the file is invalid and the second gives the reason, e.g. a
    // matrix holding 2 case lines for 4 cases, or 1001 variables against the limit of 1000.
    const Case cases[] = {
        {std::nullopt,
         "the file cannot be opened: it, or a folder on its path, is not there. System message: No such file or "
         "directory",
         "a fájl nem nyitható meg: az, vagy az elérési útjának egy mappája nem található. A rendszer üzenete: No such "
         "file or directory"},
        {"", "the file is empty", "a fájl üres"},
        {head + "<variables>=1001;\r\n", "the number of variables, 1001, is more than 1000",
         "a változók száma (1001) több, mint 1000"},
        {head + "<variables>=two;\r\n", "the number of variables cannot be read: two",
         "a változók száma nem értelmezhető: two"},
        {head + "<variables>=1;\r\n<cases>=4;\r\n<datamatrix>=;\r\n1\r\n2\r\n",
         "the data matrix holds 2 case lines for 4 cases", "az adatmátrixban 4 esethez csak 2 esetsor van"},
        {head + "<variables>=1;\r\n<cases>=0;\r\n#=1;\r\n<labels>=;\r\n1=a;\r\n",
         "the file ends inside the labels of variable 1", "a fájl a címkék között ér véget (1. változó)"},
    };
    for (const Case& c : cases) {
        // Without bytes the path is never written, so the read meets a missing file.
        const std::filesystem::path bad = f.Path(c.Bytes ? "bad.kvd" : "no-such-file.kvd");
        if (c.Bytes) ProgramFixture::WriteFile(bad, *c.Bytes);
        for (bool english : {true, false}) {
            f.Frame().UiEnglish = english;
            f.host.ClearMessages();
            EXPECT_FALSE(run::ReadDataFile(*f.program, bad));
            // Exactly one message must come; on any other count the case is reported and skipped,
            // so Messages()[0] is never read from an empty list.
            if (f.host.Messages().size() != 1u) {
                ADD_FAILURE() << "expected f.host.Messages().size() == 1u, got "
                              << ::testing::PrintToString(f.host.Messages().size());
                continue;
            }
            EXPECT_EQ(f.host.Messages()[0].Text, english ? "Invalid or damaged Tesmora file\n" + c.English
                                                         : "Hibás vagy sérült Tesmora fájl!\n" + c.Hungarian);
        }
    }
}

TEST(SaveDataFile, ATableSavedAndReadBackIsTheSameTable) {
    ProgramFixture f;
    // The host uses ',' as its decimal separator for this round trip, matching the "4,5" typed
    // into the data.
    f.host.SetDecimalSeparator(',');
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    main.dataGrid.SetSize(3, 3);
    main.variableGrid.SetRowCount(3);
    // One row per variable with one entry per definition column; the group kinds are given as the
    // screen shows them and the help keeps its '\' line break.
    const char* row1[] = {"1", "Nem", "Hallgató neme ő ű", "num=1_2;", "1=férfi;/2=nő;/", "kódokkal", "9", "", "", "",
                          "első sor\\második"};
    const char* row2[] = {"2", "jegy", "", "num=1_5;", "1_2=gyenge;/3_5=jó;/", "övezetekkel", "0/9", "", "", "", ""};
    for (int col = 0; col < VarColumnCount; ++col) {
        main.variableGrid.SetCell(col, 1, row1[col]);
        main.variableGrid.SetCell(col, 2, row2[col]);
    }
    const char* data[3][3] = {{"", "Nem", "jegy"}, {"1", "1", "4,5"}, {"2", "2", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) main.dataGrid.SetCell(col, row, data[row][col]);
    }
    Snapshot saved = Snapshot::Of(f);

    std::filesystem::path file = f.Frame().BaseDir / "dat" / "grades.kvd";
    ASSERT_TRUE(run::SaveDocumentAs(*f.program, file));
    EXPECT_EQ(main.Caption, "Tesmora: " + file.string());
    EXPECT_TRUE(f.Data().Unchanged());
    std::string bytes = ProgramFixture::ReadFile(file);
    // Labels are saved one per line after the group kind, with their non-ASCII letters as single
    // bytes.
    EXPECT_NE(bytes.find("<assign>=codes;\r\n<labels>=;\r\n1=f\xE9rfi;\r\n2=n\xF5;\r\n"), std::string::npos);

    // An edit before reading back shows that the read replaces the grid instead of keeping it.
    main.dataGrid.EditCell(1, 1, "2");
    ASSERT_TRUE(run::ReadDataFile(*f.program, file));
    Snapshot read = Snapshot::Of(f);
    // The only normalisation: group kinds come back as the file stores them, in English.
    auto expected = saved.VarCells;
    // The definition grid has three rows, so (col, row) is at 2 + col * 3 + row in the flattened
    // cells.
    auto at = [&](int col, int row) -> std::string& { return expected[2 + static_cast<std::size_t>(col * 3 + row)]; };
    at(VarGroupKind, 1) = "codes";
    at(VarGroupKind, 2) = "intervals";
    EXPECT_EQ(read.VarCells, expected);
    EXPECT_EQ(read.DataCells, saved.DataCells);

    std::filesystem::path again = f.Frame().BaseDir / "dat" / "again.kvd";
    // Saving the read-back table again gives byte-identical file contents.
    ASSERT_TRUE(run::SaveDataFile(*f.program, again));
    EXPECT_EQ(ProgramFixture::ReadFile(again), bytes);
}

TEST(SaveDataFile, ASideFileLeavesTheCurrentDocumentAlone) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // An edit makes the document unsaved, which a side save must not clear.
    f.Main().dataGrid.EditCell(1, 1, "5");
    std::string caption = f.Main().Caption;
    std::filesystem::path document = f.program->Table.DocumentPath;
    std::filesystem::path side = f.Path("part1.kvd");

    ASSERT_TRUE(run::SaveDataFile(*f.program, side));
    EXPECT_TRUE(std::filesystem::exists(side));
    EXPECT_EQ(f.Main().Caption, caption);
    EXPECT_EQ(f.program->Table.DocumentPath, document);
    EXPECT_FALSE(f.Data().Unchanged()) << "the document itself is not saved";
    EXPECT_TRUE(f.host.MessageShown("Mentve: " + side.string())) << "in the language of the screen";
    // The side file still enters last.mod.
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "last.mod"), std::vector<std::string>{side.string()});
}

TEST(SaveDataFile, AFailedSaveSaysSoAndChangesNothing) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Main().dataGrid.EditCell(1, 1, "5");
    Snapshot before = Snapshot::Of(f);
    // The folder does not exist, so the save fails.
    EXPECT_FALSE(run::SaveDocumentAs(*f.program, f.Path("missing-folder/x.kvd")));
    EXPECT_TRUE(f.host.MessageShown("Az adatfájl mentése nem sikerült"));
    // No success message may follow the failure.
    EXPECT_FALSE(f.host.MessageShown("Mentve: "));
    EXPECT_EQ(Snapshot::Of(f), before);
    EXPECT_FALSE(f.Data().Unchanged());
}

TEST(RecentFiles, SavesGoToTheTopLoadsToTheEndAndTheWindowDropsWhatIsGone) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    std::filesystem::path a = f.Path("a.kvd"), b = f.Path("b.kvd"), gone = f.Path("gone.kvd");
    // last.mod starts with a and gone, and gone is never created.
    ProgramFixture::WriteFile(f.Frame().BaseDir / "last.mod", a.string() + "\r\n" + gone.string() + "\r\n");

    // The save puts b first and keeps the older entries: b, a, gone.
    ASSERT_TRUE(run::SaveDataFile(*f.program, b));
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "last.mod"),
              (std::vector<std::string>{b.string(), a.string(), gone.string()}))
        << "earlier entries survive a save in a run that never showed the list";

    // Saving a puts it on top without dropping its older line, and loading b leaves b once, at the
    // end: a, a, gone, b.
    ASSERT_TRUE(run::SaveDataFile(*f.program, a));
    ASSERT_TRUE(run::ReadDataFile(*f.program, b));
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "last.mod"),
              (std::vector<std::string>{a.string(), a.string(), gone.string(), b.string()}));

    // A file whose name differs from a only in letter case is created, so it exists when the
    // window checks its entries.
    std::string upper = a.string();
    upper.replace(upper.size() - 5, 5, "A.KVD");
    ProgramFixture::WriteFile(upper, "");
    ProgramFixture::WriteFile(f.Frame().BaseDir / "last.mod",
                              a.string() + "\r\n" + upper + "\r\n" + gone.string() + "\r\n" + b.string() + "\r\n");
    tablewindows::RecentFilesWindow& window = f.program->Window<tablewindows::RecentFilesWindow>();
    // Activation keeps a and b, drops the case-only duplicate and the absent gone, rewrites
    // last.mod to match and selects the first entry.
    window.FormActivate();
    EXPECT_EQ(window.recentFiles.Items, (std::vector<std::string>{a.string(), b.string()}));
    EXPECT_EQ(window.recentFiles.ItemIndex, 0);
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "last.mod"), window.recentFiles.Items);

    // OK on the second entry loads b and closes the window with Ok.
    window.recentFiles.ItemIndex = 1;
    window.okButton.Click();
    EXPECT_EQ(f.program->Table.DocumentPath, b);
    EXPECT_EQ(window.Result, ui::ModalResult::Ok);
}

TEST(ReadMergeFile, LoadsTheSecondFileIntoTheMergeWindowOnlyWhenItReadsWhole) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    datamgmt::MergeWindow& merge = f.program->Window<datamgmt::MergeWindow>();
    std::filesystem::path file = f.Path("more.kvd");
    ProgramFixture::WriteFile(file, kSurvey);

    // The button's Tag selects adding variables, which the caption then names.
    merge.mergeButton.Tag = datamgmt::AddVariablesTag;
    ASSERT_TRUE(tablewindows::ReadMergeFile(*f.program, file));
    EXPECT_EQ(merge.Caption, "Merge files: add variables from " + file.string());
    // Laid out as the definition grid: missing-value codes in their column, the help text in its own.
    EXPECT_EQ(merge.addedDefinitions.ColCount(), VarColumnCount);
    EXPECT_EQ(merge.addedDefinitions.Cell(VarMissing, 1), "9");
    EXPECT_TRUE(merge.addedDefinitions.Cell(VarHelp, 1).starts_with("first"));
    EXPECT_EQ(merge.addedDefinitions.Cell(VarShortName, 0), f.Main().variableGrid.Cell(VarShortName, 0));
    EXPECT_EQ(merge.addedDefinitions.Cell(VarType, 3), "string=20;");
    EXPECT_EQ(merge.addedData.Cell(3, 1), "fine");
    // The corner cell of the added data stays empty.
    EXPECT_EQ(merge.addedData.Cell(0, 0), "");
    EXPECT_TRUE(f.Data().Unchanged()) << "the working table is not touched";

    // The revision is kept so the failing reads below can be shown to leave the added data
    // untouched.
    std::uint64_t revision = merge.addedData.Revision();
    // Three cases but one case line: the read fails with the table-reading message.
    ProgramFixture::WriteFile(file, "<Tesmora_for_windows>=2.0;\r\n<variables>=1;\r\n<cases>=3;\r\n<datamatrix>=;\r\n1\r\n");
    EXPECT_FALSE(tablewindows::ReadMergeFile(*f.program, file));
    EXPECT_TRUE(f.host.MessageShown("Hiba az adattábla olvasása közben.\nBeolvasás félbeszakítva."));
    EXPECT_EQ(merge.addedData.Revision(), revision);
    // Text without the file header is refused with the not-a-file message.
    ProgramFixture::WriteFile(file, "plain text\r\n");
    EXPECT_FALSE(tablewindows::ReadMergeFile(*f.program, file));
    EXPECT_TRUE(f.host.MessageShown("Ez nem egy szabályos Tesmora állomány"));
}

}  // namespace
}  // namespace tesmora::table
