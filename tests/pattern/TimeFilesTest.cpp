// Time separation and time fusion run from the pattern dialog: the new data files, their names
// and values (checked against R's reshape), the refusals, and files that open in the program.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/time/TimeFusion.hpp"
#include "run/DataFiles.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using test::CountOf;
using test::From;
using test::Has;
using test::Lines;

// The variable names of a data file and its case lines.
struct DataFileLines {
    // Every line before the data matrix except the name, "#=" and long-name lines, in file order.
    Lines Header;
    // The variable names, with "<name>=" and the closing ";" removed.
    Lines Names;
    // The tab-separated case lines after the data matrix marker.
    Lines Cases;
};
// A file that cannot be read yields three empty lists, so a missing file shows up as failed
// comparisons rather than a crash.
DataFileLines ReadDataFileLines(const std::filesystem::path& file) {
    DataFileLines result;
    const Lines lines = io::ReadTextFile(file).value_or(Lines{});
    bool cases = false;
    for (const std::string& line : lines) {
        // The flag is set only after the current line is sorted, so "<datamatrix>=;" itself ends
        // the Header list.
        if (cases) result.Cases.push_back(line);
        else if (line.starts_with("<name>=")) result.Names.push_back(line.substr(7, line.size() - 8));
        else if (!line.starts_with("#=") && !line.starts_with("<longname>")) result.Header.push_back(line);
        cases = cases || line == "<datamatrix>=;";
    }
    return result;
}

// Test fixture that opens the pattern dialog on time separation and knows where that analysis
// writes its files.
struct SeparationTable : test::PatternTable {
    explicit SeparationTable(const std::vector<test::TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(TimeSeparationCode, variables, english, sep) {}
    // The time-point boxes: one list of names per time point.
    void Boxes(const std::vector<Lines>& boxes) {
        // The per-point count comes from the first box. A shorter later box is what makes the list
        // incomplete in the refusal test.
        Dialog.timePointCount.Text = std::to_string(boxes.size());
        Dialog.variablesPerTimePoint.Text = std::to_string(boxes.front().size());
        // Box t of the dialog receives the names of time point t + 1, in order.
        for (std::size_t t = 0; t < boxes.size(); ++t) Dialog.timeBoxes[t].Items = boxes[t];
    }
    // Each group's file is DataDir/TIMEsepar~<group>.KVD. A run without groups writes group 1.
    std::filesystem::path File(int group) const {
        return f.program->Frame.DataDir / ("TIMEsepar~" + std::to_string(group) + ".KVD");
    }
};

// df <- data.frame(anx1 = c(3, 4.5, 2, 5, 1.25, 3, 4, 2, 5, 3.5), dep1 = c(10, 12, NA, 15, 11, 9, 13, 14, 10, 12),
//                  str1 = c(0.5, 0.75, 1, 1.5, 2, 0.25, 1, 1.25, 0.5, 2.5), anx2 = c(2.5, 4, 2.5, 4.75, 1, 2, 3.5, 2.5, 4, 3),
//                  dep2 = c(9, 11, 8, 14, 10.5, 9, 12, 13, NA, 11), str2 = c(0.25, 1, 1.25, 1, 1.75, 0.5, 0.75, 1, 1, 2))
std::vector<test::TestVariable> Repeated() {
    // Three measures at two time points. Cases 3 and 9 each miss one value, to show empty cells
    // carried into the long file.
    return {{"anx1", {"3", "4.5", "2", "5", "1.25", "3", "4", "2", "5", "3.5"}},
            {"dep1", {"10", "12", "", "15", "11", "9", "13", "14", "10", "12"}},
            {"str1", {"0.5", "0.75", "1", "1.5", "2", "0.25", "1", "1.25", "0.5", "2.5"}},
            {"anx2", {"2.5", "4", "2.5", "4.75", "1", "2", "3.5", "2.5", "4", "3"}},
            {"dep2", {"9", "11", "8", "14", "10.5", "9", "12", "13", "", "11"}},
            {"str2", {"0.25", "1", "1.25", "1", "1.75", "0.5", "0.75", "1", "1", "2"}}};
}

TEST(TimeSeparation, EveryCaseBecomesOneCasePerTimePointAsInRsReshape) {
    SeparationTable t(Repeated());
    t.Boxes({{"anx1", "dep1", "str1"}, {"anx2", "dep2", "str2"}});
    const Lines report = t.Run();
    // Five variables and 20 cases, which is 10 cases times 2 time points. Each variable has its
    // own block from "$num" to "<end>".
    const DataFileLines file = ReadDataFileLines(t.File(1));
    EXPECT_EQ(file.Header, (Lines{"<Tesmora_for_windows>=1.0;", "<title>=sss;", "<description>=;", "</description>=;",
                                  "<variables>=5;", "<cases>=20;", "<type_of_file>=1;", "$num=-1000000_1000000;",
                                  "<assign>=none;", "<labels>=;", "<help>=;", "<end>=;", "$num=-1000000_1000000;",
                                  "<assign>=none;", "<labels>=;", "<help>=;", "<end>=;", "$num=-1000000_1000000;",
                                  "<assign>=none;", "<labels>=;", "<help>=;", "<end>=;", "$num=-1000000_1000000;",
                                  "<assign>=none;", "<labels>=;", "<help>=;", "<end>=;", "$num=-1000000_1000000;",
                                  "<assign>=none;", "<labels>=;", "<help>=;", "<end>=;", "<datamatrix>=;"}));
    // CaseCode and Time come first, then the time-1 names without their final digit.
    EXPECT_EQ(file.Names, (Lines{"CaseCode", "Time", "anx", "dep", "str"}));
    // long <- reshape(df, direction = "long", varying = list(c("anx1", "anx2"), c("dep1", "dep2"), c("str1", "str2")),
    //                 v.names = c("anx", "dep", "str"), timevar = "Time", idvar = "CaseCode", sep = "")
    // long[order(long$CaseCode, long$Time), ], values by sub("\\.?0+$", "", sprintf("%.4f", x)), NA empty
    EXPECT_EQ(file.Cases,
              (Lines{"1\t1\t3\t10\t0.5", "1\t2\t2.5\t9\t0.25", "2\t1\t4.5\t12\t0.75", "2\t2\t4\t11\t1", "3\t1\t2\t\t1",
                     "3\t2\t2.5\t8\t1.25", "4\t1\t5\t15\t1.5", "4\t2\t4.75\t14\t1", "5\t1\t1.25\t11\t2",
                     "5\t2\t1\t10.5\t1.75", "6\t1\t3\t9\t0.25", "6\t2\t2\t9\t0.5", "7\t1\t4\t13\t1", "7\t2\t3.5\t12\t0.75",
                     "8\t1\t2\t14\t1.25", "8\t2\t2.5\t13\t1", "9\t1\t5\t10\t0.5", "9\t2\t4\t\t1", "10\t1\t3.5\t12\t2.5",
                     "10\t2\t3\t11\t2"}));
    const std::string path = t.File(1).string();
    EXPECT_EQ(From(report, "Total number", 5),
              (Lines{"Total number of cases read . . . . . . .   10", "",
                     "The new data file has been successfully created.", "The name of the new data file is " + path}));
    // Separation writes a new file and leaves the open table untouched.
    EXPECT_EQ(t.Program().Table.NI, 6) << "the table stays as it was";
    ASSERT_TRUE(run::ReadDataFile(t.Program(), t.File(1))) << "the new file opens";
    // The opened file has 21 rows for its 20 cases.
    EXPECT_EQ(t.Data().RowCount(), 21);
    // Column 4 is dep, and row 18 is case 9 at time 2, whose dep2 was missing.
    EXPECT_EQ(t.Data().Cell(4, 18), "");
}

// In Hungarian with the decimal comma and a case-code variable. Here SCORE1 gives Score and ITEM11
// gives Item1, while X2 is kept as it is.
TEST(TimeSeparation, NamesCaseCodesAndValueTexts) {
    SeparationTable t({{"SCORE1", {"1", "2"}}, {"ITEM11", {"2.50004", "3"}}, {"X2", {"4", ""}},
                       {"SCORE2", {"5", "6"}}, {"ITEM12", {"7", "8"}}, {"X3", {"9", "10"}},
                       {"id", {"17.6", "16.5"}}},
                      false, ',');
    t.Boxes({{"SCORE1", "ITEM11", "X2"}, {"SCORE2", "ITEM12", "X3"}});
    // The case codes come from id, rounded as the R comment below shows.
    t.Dialog.caseCodeVariable.Items = {"id"};
    t.Run();
    const DataFileLines file = ReadDataFileLines(t.File(1));
    EXPECT_EQ(file.Names, (Lines{"id", "Time", "Score", "Item1", "X2"}));
    // round(c(17.6, 16.5)) is 18 16 (halves to even); 2.50004 at four decimals with the decimal comma.
    EXPECT_EQ(file.Cases, (Lines{"18\t1\t1\t2,5\t4", "18\t2\t5\t7\t9", "16\t1\t2\t3\t", "16\t2\t6\t8\t10"}));

    // Time-1 names that would meet in the file: ITEM1 and ITEM, and measures named Time and CaseCode.
    SeparationTable same({{"ITEM1", {"1"}}, {"ITEM", {"2"}}, {"Time", {"3"}}, {"CaseCode", {"4"}},
                          {"ITEM2", {"5"}}, {"b2", {"6"}}, {"c2", {"7"}}, {"d2", {"8"}}});
    same.Boxes({{"ITEM1", "ITEM", "Time", "CaseCode"}, {"ITEM2", "b2", "c2", "d2"}});
    same.Run();
    const Lines names = ReadDataFileLines(same.File(1)).Names;
    EXPECT_EQ(names, (Lines{"CaseCode", "Time", "ITEM", "ITEM1", "Time1", "Casec1"}));
    ASSERT_TRUE(run::ReadDataFile(same.Program(), same.File(1)));
    // Column 6, Casec1, still holds the CaseCode measure's value 4.
    EXPECT_EQ(same.Data().Cell(6, 1), "4");
}

// g codes rows 1 to 3 as groups 1, 3 and 3. Row 4 has no code and group 2 has no rows.
TEST(TimeSeparation, OneFilePerConditionalGroupWithCases) {
    SeparationTable t({{"a1", {"1", "2", "3", "4"}}, {"a2", {"5", "6", "7", "8"}},
                       {"g", {"1", "3", "3", ""}, "1=first;/2=second;/3=third group;/", "codes"}});
    t.Boxes({{"a1"}, {"a2"}});
    t.Move({"g"}, t.Dialog.conditionArrow);
    const Lines report = t.Run();
    // Case codes are the rows' places in the table, so group 3's cases are 2 and 3.
    EXPECT_EQ(ReadDataFileLines(t.File(1)).Cases, (Lines{"1\t1\t1", "1\t2\t5"}));
    // A group without cases writes no file.
    EXPECT_FALSE(std::filesystem::exists(t.File(2)));
    EXPECT_EQ(ReadDataFileLines(t.File(3)).Cases, (Lines{"2\t1\t2", "2\t2\t6", "3\t1\t3", "3\t2\t7"}));
    // The group name is cut to ten letters and padded in the report's group table.
    EXPECT_TRUE(Has(report, "3\tthird grou    \t2")) << "group names of 10 letters in the group table";
    EXPECT_EQ(From(report, "GROUP INDEX: 3", 5),
              (Lines{"GROUP INDEX: 3.  GROUP NAME: third grou", "", "Cases in current group:     2", "",
                     "The new data file has been successfully created."}));
}

TEST(TimeSeparation, AnIncompleteListOrAnUnwritableFolderWritesNoFile) {
    SeparationTable t(Repeated());
    // Three names are announced per time point, but the second box holds two.
    t.Boxes({{"anx1", "dep1", "str1"}, {"anx2", "dep2"}});
    t.Run();
    EXPECT_TRUE(t.Host().MessageShown("The list of the dependent variables is incomplete. Program stops."));
    EXPECT_FALSE(std::filesystem::exists(t.File(1)));

    // A folder that cannot hold files: a plain file stands where it should be.
    SeparationTable u(Repeated());
    u.Boxes({{"anx1", "dep1", "str1"}, {"anx2", "dep2", "str2"}});
    // A plain file stands at the data folder's path, so the new data file cannot be created inside
    // it.
    const std::filesystem::path notAFolder = u.f.Path("not-a-folder");
    test::ProgramFixture::WriteFile(notAFolder, "x");
    u.Frame().DataDir = notAFolder;
    const Lines report = u.Run();
    EXPECT_TRUE(u.Host().MessageShown("The new data file could not be written"));
    EXPECT_FALSE(Has(report, "The new data file has been successfully created."));
    // The file in the way keeps its content.
    EXPECT_EQ(test::ProgramFixture::ReadFile(notAFolder), "x");
    EXPECT_TRUE(Has(report, "Total number of cases read . . . . . . .   10")) << "the report is shown";
}

// Test fixture that opens the pattern dialog on time fusion.
struct FusionTable : test::PatternTable {
    explicit FusionTable(const std::vector<test::TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(TimeFusionCode, variables, english, sep) {}
};

// Count consecutive integers as text from start: Numbers(20, 101) gives "101" to "120".
std::vector<std::string> Numbers(int count, int start = 1) {
    std::vector<std::string> cells;
    for (int i = 0; i < count; ++i) cells.push_back(std::to_string(start + i));
    return cells;
}

// Each run fuses 20 rows into 10 cases of two time points, once with the layout that groups each
// time point's measures and once with the layout that groups each measure's time points.
TEST(TimeFusion, TheLayoutsOrderTheNewVariablesByTimeOrByMeasure) {
    for (const bool together : {true, false}) {
        FusionTable t({{"anx", Numbers(20)}, {"dep", Numbers(20, 101)}});
        // With an opened file, the fused file takes its name and folder: data/study.kvd leads to
        // data/study1_BACK.KVD. The folder must exist beforehand.
        t.Program().Table.OpenedFilePath = t.f.Path("data/study.kvd");
        std::filesystem::create_directories(t.f.Path("data"));
        t.Move({"anx", "dep"}, t.Dialog.analysedArrow);
        t.Dialog.fusedTimePointCount.Text = "2";
        t.Dialog.timePointsTogether.Checked = together;
        t.Dialog.timePointsSeparated.Checked = !together;
        t.Run();
        const DataFileLines file = ReadDataFileLines(t.f.Path("data/study1_BACK.KVD"));
        EXPECT_EQ(file.Header.front(), "<quendrix_for_windows>=1.0;");
        EXPECT_TRUE(Has(file.Header, "<variables>=5;"));
        // 20 rows over 2 time points give 10 cases, and 5 variables: CaseInd and 2 measures times
        // 2 points.
        EXPECT_TRUE(Has(file.Header, "<cases>=10;"));
        const Lines names = together ? Lines{"CaseInd", "anx1", "dep1", "anx2", "dep2"}
                                     : Lines{"CaseInd", "anx1", "anx2", "dep1", "dep2"};
        EXPECT_EQ(file.Names, names);
        EXPECT_EQ(file.Cases.size(), 10u);
        // Fused case 1 is rows 1 and 2, so anx 1 and 2 with dep 101 and 102, ordered by the
        // layout.
        EXPECT_EQ(file.Cases.front(), together ? "1\t1\t101\t2\t102" : "1\t1\t2\t101\t102");
        // The next run takes the next number: an existing file is never replaced.
        t.Run();
        EXPECT_TRUE(std::filesystem::exists(t.f.Path("data/study2_BACK.KVD")));
    }
}

TEST(TimeFusion, RefusalsWriteNoFile) {
    FusionTable t({{"anx", Numbers(25)}});
    t.Move({"anx"}, t.Dialog.analysedArrow);
    t.Dialog.fusedTimePointCount.Text = "3";
    Lines report = t.Run();
    // 25 rows cannot be split into blocks of 3, so the run is refused and no file is written.
    EXPECT_TRUE(Has(report, "ERROR: The number of cases (25) is not divisible with the number of time points (3)"));
    // Both zero and an empty count stop the run with the same message.
    for (const std::string count : {"0", ""}) {
        t.Dialog.fusedTimePointCount.Text = count;
        t.Run();
        EXPECT_TRUE(t.Host().MessageShown("Number of time points has not been specified. Program stops."));
    }
    // With no opened file the default name is TIME1_BACK.KVD in the data folder, and none was
    // written.
    EXPECT_FALSE(std::filesystem::exists(t.Frame().DataDir / "TIME1_BACK.KVD"));

    // The Hungarian refusal of a zero count, with the report still shown.
    FusionTable h({{"anx", Numbers(4)}}, false);
    h.Move({"anx"}, h.Dialog.analysedArrow);
    h.Dialog.fusedTimePointCount.Text = "0";
    report = h.Run();
    EXPECT_TRUE(h.Host().MessageShown("Az időpontok száma nincs megadva, ezért a program megáll."));
    EXPECT_TRUE(Has(report, "Az időpontok szerint feldarabolt rekordok összefűzése.")) << "the report is shown";
}

// Names are kept to eight letters: ANXIETY gives Anxiety1 to Anxiety9 and then Anxiet10, and
// DEPRESS1 loses its 1 before being numbered.
TEST(TimeFusion, NamesStayWithinEightLettersAndDistinct) {
    std::vector<std::string> anxiety;
    // Each block of 12 rows holds the values 1,25 to 12,25 in order, so the first case begins with
    // 1,25 and 2,25.
    for (int i = 0; i < 24; ++i) anxiety.push_back(std::to_string(i % 12 + 1) + ".25");
    FusionTable t({{"ANXIETY", anxiety}, {"DEPRESS1", Numbers(24)}, {"id", Numbers(24, 1)}}, true, ',');
    t.Move({"ANXIETY", "DEPRESS1"}, t.Dialog.analysedArrow);
    t.Move({"id"}, t.Dialog.caseCodeArrow);
    // 24 rows over 12 time points leave 2 cases.
    t.Dialog.fusedTimePointCount.Text = "12";
    t.Dialog.timePointsSeparated.Checked = true;
    t.Dialog.timePointsTogether.Checked = false;
    t.Run();
    const std::filesystem::path path = t.Frame().DataDir / "TIME1_BACK.KVD";
    const DataFileLines file = ReadDataFileLines(path);
    EXPECT_EQ(file.Names, (Lines{"id", "Anxiety1", "Anxiety2", "Anxiety3", "Anxiety4", "Anxiety5", "Anxiety6", "Anxiety7",
                                 "Anxiety8", "Anxiety9", "Anxiet10", "Anxiet11", "Anxiet12", "Depress1", "Depress2",
                                 "Depress3", "Depress4", "Depress5", "Depress6", "Depress7", "Depress8", "Depress9",
                                 "Depres10", "Depres11", "Depres12"}));
    EXPECT_TRUE(file.Cases.front().starts_with("1\t1,25\t2,25\t")) << "values with the decimal comma";
    ASSERT_TRUE(run::ReadDataFile(t.Program(), path));
    // The opened file has 3 rows for its 2 cases, as 20 cases gave 21 rows above.
    EXPECT_EQ(t.Data().RowCount(), 3);

    // A case code of 12.5 stays 12.5.
    FusionTable c({{"v", {"1", "2"}}, {"code", {"12.5", "3"}}});
    c.Move({"v"}, c.Dialog.analysedArrow);
    c.Move({"code"}, c.Dialog.caseCodeArrow);
    c.Dialog.fusedTimePointCount.Text = "2";
    c.Run();
    EXPECT_EQ(ReadDataFileLines(c.Frame().DataDir / "TIME1_BACK.KVD").Cases, (Lines{"12.5\t1\t2"}));
}

// The separated file is opened in place of the table and fused back. Its Time column is used as
// the time index.
TEST(TimeFusion, ASeparatedFileFusesBackWithoutTimeIndexErrors) {
    SeparationTable t(Repeated());
    t.Boxes({{"anx1", "dep1", "str1"}, {"anx2", "dep2", "str2"}});
    t.Run();
    t.f.Data().MarkUnchanged();
    ASSERT_TRUE(tablewindows::OpenDataFile(t.Program(), t.File(1)));
    t.Frame().AnalysisCode = TimeFusionCode;
    // Firing OnActivate makes the dialog take up the fusion analysis set on the frame just before.
    ui::Fire(t.Dialog.OnActivate);
    t.Move({"anx", "dep", "str"}, t.Dialog.analysedArrow);
    t.Move({"CaseCode"}, t.Dialog.caseCodeArrow);
    // Time holds 1 and 2 in each case's pair of rows, matching each row's place in its block, so
    // no time-index error is printed.
    t.Move({"Time"}, t.Dialog.conditionArrow);
    t.Dialog.fusedTimePointCount.Text = "2";
    const Lines report = t.Run();
    EXPECT_EQ(CountOf(report, "Error with time index value."), 0u);
    // The opened file's name less ".KVD", then the run's number.
    const std::filesystem::path back = t.Frame().DataDir / "TIMEsepar~11_BACK.KVD";
    const DataFileLines file = ReadDataFileLines(back);
    EXPECT_EQ(file.Names, (Lines{"CaseCode", "anx1", "dep1", "str1", "anx2", "dep2", "str2"}));
    // Case 3 puts its time-1 values, with the empty dep1, before its time-2 values.
    EXPECT_EQ(file.Cases[2], "3\t2\t\t1\t2.5\t8\t1.25");
    ASSERT_TRUE(tablewindows::OpenDataFile(t.Program(), back));

    // A time-point variable that is not the row's place in its block is named, the row still used.
    FusionTable wrong({{"v", {"1", "2", "3", "4"}}, {"time", {"1", "2", "2", ""}}});
    wrong.Move({"v"}, wrong.Dialog.analysedArrow);
    wrong.Move({"time"}, wrong.Dialog.conditionArrow);
    wrong.Dialog.fusedTimePointCount.Text = "2";
    const Lines lines = wrong.Run();
    // Each error gives the row and the index its place expected, not the value found, and the file
    // is still created.
    EXPECT_EQ(From(lines, "Error with", 3), (Lines{"Error with time index value. Case = 3, Time index = 1",
                                                  "Error with time index value. Case = 4, Time index = 2",
                                                  "The new data file has been successfully created."}));
}

}  // namespace
}  // namespace tesmora::pattern
