// Whole runs of the hierarchical cluster modules with R's part played by canned files.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "CannedClusterR.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using test::Has;
using test::HasStart;

// Group 1's complete cases 1, 2, 4, 5 and group 2's five, codes for k = 2..to: a tree of N cases
// is cut into fewer than N clusters.
CannedRun GroupOne() {
    // Each code row holds a case's codes for k = 2 and k = 3. The JPEG file's content is only a
    // marker, so the dendrogram file exists.
    return {{{"tmpdat2.txt", ResultFile({{1, 2}, {2, 1}, {4, 3}, {5, 6}}, {{1, 1}, {1, 1}, {2, 2}, {2, 3}}, 2)},
             {"Dendr1.jpg", "jpeg"}}};
}
CannedRun GroupTwo(int to = 4) {
    std::vector<std::vector<int>> codes = {{1, 1, 1}, {1, 2, 2}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4}};
    // The five code rows hold codes for k = 2, 3, 4. Cutting each row to `to` - 1 columns keeps k
    // = 2..to: to = 3 keeps k = 2 and 3.
    for (std::vector<int>& row : codes) row.resize(static_cast<std::size_t>(to - 1));
    return {{{"tmpdat2.txt", ResultFile({{10, 9}, {11, 12}, {12, 10}, {13, 11}, {14, 15}}, codes, 2)},
             {"Dendr2.jpg", "jpeg"}}};
}

// Details are shown for k = 2..3. Saving is asked for k = 3..5, which is more than either group's
// tree can give.
void DetailAndSave(ClusterRun& c) {
    RAnalysisDialog& page = c.Page();
    page.agglomerativeDetailFrom.Text = "2";
    page.agglomerativeDetailTo.Text = "3";
    page.agglomerativeSave.Checked = true;
    page.agglomerativeSaveFrom.Text = "3";
    page.agglomerativeSaveTo.Text = "5";
}

TEST(ClusterRun, EachGroupIsClusteredFromItsOwnCompleteCasesAndSavedFromItsOwnResult) {
    ClusterRun c(TwoGroups());
    DetailAndSave(c);
    // Long names are set for the first two variables only, so the third has none.
    c.t.Vars().SetCell(table::VarLongName, 1, "a");
    c.t.Vars().SetCell(table::VarLongName, 2, "b in long");
    c.r->Runs = {GroupOne(), GroupTwo()};
    const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);

    EXPECT_TRUE(Has(report, "Agglomerative Hierarchical Cluster Analysis (AHCA)"));
    // Group 1's descriptives, every valid value: mean(1:5) = 3, sd(1:5) = 1.581139;
    // mean(c(2, 1, 3, 6)) = 3, sd(c(2, 1, 3, 6)) = 2.160247.
    const std::string pad(22, ' ');
    // In group 1 the constant variable c has SD 0. Its SD is printed with four decimals where the
    // others have three, and the line after the table says it is dropped.
    EXPECT_EQ(test::From(report, "Distance type of AHCA", 22),
              (Lines{"Distance type of AHCA is Squared Euclidean (SED)",
                     "The method type of AHCA is Ward (MISSQ)",
                     "",
                     "For method types Centroid, Median, and Ward we apply the suggested SED distance type.",
                     "",
                     "Conditional grouping variable: G",
                     "",
                     "Frequencies of conditional groups",
                     "Index\tGroup name   \tFrequency",
                     "1\tfirst           \t5",
                     "2\tsecond          \t5",
                     "",
                     "GROUP INDEX: 1.  Group name: first",
                     "Total number of cases read:    10",
                     "Cases in current group:     5",
                     "",
                     "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED VARIABLES",
                     "Index\tVariable     \tAbbrev.\tCases\tMean\tSD\tMin\tMax",
                     "  1\ta" + pad + "\ta\t5\t3.000\t1.581\t1\t5",
                     "  2\tb" + pad + "\tb\t4\t3.000\t2.160\t1\t6",
                     "  3\tc" + pad + "\tc\t5\t5.000\t0.0000\t5\t5",
                     "Variables having zero SD will be dropped from the analysis."}));
    EXPECT_TRUE(Has(report, "GROUP INDEX: 2.  Group name: second"));
    EXPECT_TRUE(Has(report, "Cases in current group:     5"));
    // Group 2 drops the constant c as well, so the note appears once per group.
    EXPECT_EQ(test::CountOf(report, "Variables having zero SD will be dropped from the analysis."), 2U);
    EXPECT_EQ(test::From(report, "Usable input variables", 4),
              (Lines{"Usable input variables", "Index\tVariable     \tLong name (if it exists)",
                     "  1\ta" + std::string(22, ' ') + "\t", "  2\tb" + std::string(22, ' ') + "\tb in long"}));
    // Case 3 lacks b, so group 1 has 4 complete cases.
    EXPECT_TRUE(Has(report, "Number of complete cases: N = 4"));
    // The solutions from kmax down; the adequacy table in the same order.
    const Lines adequacy = test::From(report, "Adequacy measures for different k-cluster solutions", 4);
    EXPECT_EQ(adequacy[1], "k\tEESS%\tXBmod\tHCmean\tHCmin\tHCmax");
    EXPECT_TRUE(adequacy[2].starts_with("3\t"));
    EXPECT_TRUE(adequacy[3].starts_with("2\t"));
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 3 CLUSTERS"), 2U);
    EXPECT_TRUE(Has(report, "The dendrogram of the agglomerative hierarchical CA has been saved to file " +
                                (c.WorkFolder() / "Dendr2.jpg").string()));
    EXPECT_TRUE(Has(report, "Do not start a new CFA analysis while a pdf or jpg file created by QEV-R is open."));
    // The report ends with the reference list, which appears once even though two groups ran.
    EXPECT_EQ(report.back().substr(0, 9), "Kassambar");
    EXPECT_EQ(test::CountOf(report, "References"), 1U);

    // The last data file: group 2's complete cases, without the constant variable.
    EXPECT_EQ(io::ReadTextFile(c.WorkFolder() / "tmpdat.txt"),
              (Lines{"a\tb", "10\t9", "11\t12", "12\t10", "13\t11", "14\t15"}));
    ASSERT_EQ(c.r->Scripts.size(), 2U);
    EXPECT_NE(c.r->Scripts[1].find("jpeg(\"Dendr2.jpg\""), std::string::npos);

    // Of the saved k = 3, 4, 5 a tree of four cases gives k = 3 only, one of five k = 3 and 4; each
    // under a free name (AHC3 is taken), the other cases empty.
    EXPECT_TRUE(Has(report, "A tree of N = 4 complete cases is cut only into fewer clusters than cases: the solutions "
                            "for k = 4, 5 are left out."));
    EXPECT_TRUE(Has(report, "A tree of N = 5 complete cases is cut only into fewer clusters than cases: the solutions "
                            "for k = 5 are left out."));
    EXPECT_NE(c.r->Scripts[0].find("KL3=cutree(hc,k = 3)"), std::string::npos);
    EXPECT_EQ(c.r->Scripts[0].find("KL4=cutree"), std::string::npos);
    // Group 1's k = 3 column gets a suffix because AHC3 is already a column. Its case 3, which is
    // incomplete, stays empty, as do all of group 2's cases.
    EXPECT_EQ(c.t.Data().Cell(6, 0), "AHC3_1");
    EXPECT_EQ(c.Column(6), "1,1,,2,3,,,,,,");
    // Group 2's k = 3 codes go into a column of their own, next to group 1's.
    EXPECT_EQ(c.Column(7), ",,,,,1,2,2,3,3,");
    EXPECT_EQ(c.t.Data().Cell(8, 0), "AHC4");
    EXPECT_EQ(c.Column(8), ",,,,,1,2,3,4,4,");
    EXPECT_EQ(c.t.Vars().Cell(table::VarLongName, 8), "Agglomerative Hierarchical_Cluster_4");
    // The long name and the type both carry the k of the solution: here 4.
    EXPECT_EQ(c.t.Vars().Cell(table::VarType, 8), "num=0_4;");
    EXPECT_EQ(c.t.Data().ColCount(), 9);
    EXPECT_FALSE(fs::exists(c.WorkFolder() / "AHCA.r.Rout"));
}

TEST(ClusterRun, AFailureInTheSecondGroupKeepsTheFirstGroupsResults) {
    struct Case {
        const char* what;
        CannedRun second;
        bool runEnds;
        const char* line;
    };
    CannedRun noResult = GroupTwo();
    // "No result" drops the result file. "Short result" keeps 2 of the 5 rows. "Garbled result"
    // overwrites the last tab and the character after it with a tab and NA.
    noResult.Files.erase("tmpdat2.txt");
    CannedRun shortResult = GroupTwo();
    shortResult.Files["tmpdat2.txt"] = ResultFile({{10, 9}, {11, 12}}, {{1, 1, 1}, {1, 2, 2}}, 2);
    CannedRun garbledResult = GroupTwo();
    garbledResult.Files["tmpdat2.txt"].replace(garbledResult.Files["tmpdat2.txt"].rfind('\t'), 2, "\tNA");
    // Only a failed start or a cancel ends the whole run. A missing or bad result file is reported
    // as incomplete output, and the run goes on to the note about saving and to the references.
    const Case cases[] = {
        {"not started", {{}, {}, ui::ProcessOutcome::FailedToStart}, true, "Could not run "},
        {"cancelled", {{}, {}, ui::ProcessOutcome::Cancelled}, true, "The R run was cancelled."},
        {"no result", noResult, false, "R's output was incomplete: tmpdat2.txt"},
        {"short result", shortResult, false, "R's output was incomplete: tmpdat2.txt"},
        {"garbled result", garbledResult, false, "R's output was incomplete: tmpdat2.txt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClusterRun c(TwoGroups());
        DetailAndSave(c);
        c.r->Runs = {GroupOne(), k.second};
        const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
        EXPECT_TRUE(HasStart(report, k.line));
        EXPECT_EQ(Has(report, "For this reason cluster code variables cannot be saved and cluster statistics cannot be "
                              "computed. "),
                  !k.runEnds);
        EXPECT_FALSE(HasStart(report, "The R script of the analysis did not run properly."));
        // In every case, group 1's statistics for 2 clusters are reported exactly once, whatever
        // happens in group 2.
        EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 1U);
        EXPECT_EQ(Has(report, "References"), !k.runEnds);
        // Group 1's one variable only (k = 3: its four cases give no more).
        EXPECT_EQ(c.t.Data().ColCount(), 7);
    }
}

// R's words for a lack of memory in the folders' paths that the script echoes, in what it prints and
// in a warning refuse no analysis: both groups are clustered and saved.
TEST(ClusterRun, MemoryWordsInNamesAndPathsRefuseNoAnalysis) {
    ClusterRun c(TwoGroups());
    DetailAndSave(c);
    const std::string folder = "/home/u/Working memory allocation study";
    // The memory words appear only in the folder path that R echoes, in printed column names and
    // in a warning. The too-big-data message must not be shown because of them.
    const std::string log = "> source(\"" + folder + "/R/own.R\")\n> dat <- read.delim(\"" + folder +
                            "/aktualis/tmpdat.txt\")\n> names(dat)\n[1] \"out of memory\" \"not enough memory\"\n"
                            "Warning message:\nIn read.delim(\"" + folder + "/aktualis/tmpdat.txt\") :\n"
                            "  incomplete final line found by readTableHeader on '" + folder + "/aktualis/tmpdat.txt'\n";
    CannedRun first = GroupOne();
    CannedRun second = GroupTwo();
    first.Log = second.Log = log;
    c.r->Runs = {first, second};
    const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
    EXPECT_FALSE(Has(report, "This means the data file is to big to the analysis specified."));
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
    // Both groups saved their three columns, as in the first test.
    EXPECT_EQ(c.t.Data().ColCount(), 9);
}

TEST(ClusterRun, TheHtmlReportEscapesNamesAndTablesTheTabLines) {
    std::vector<test::TestVariable> variables = TwoGroups();
    variables[0].Name = "a<b";
    ClusterRun c(variables, false);
    c.t.Frame().OutputFormat = run::ReportFormat::Html;
    DetailAndSave(c);
    // This is the Hungarian interface, so the first, empty canned run answers the accent probe
    // before the two groups.
    c.r->Runs = {CannedRun{}, GroupOne(), GroupTwo()};
    const std::string html = test::ProgramFixture::ReadFile(
        [&] { c.Run(AgglomerativeClusteringCode, kTwoGroupRoles); return c.t.Frame().ReportPath; }());
    EXPECT_NE(html.find("a&lt;b"), std::string::npos);
    EXPECT_EQ(html.find("a<b"), std::string::npos);
    EXPECT_NE(html.find("<TABLE"), std::string::npos);
    // The Hungarian headings appear with their accented letters written as numeric character
    // references.
    EXPECT_NE(html.find("KLASZTERSTATISZTIK&#193;K 3 KLASZTERRE"), std::string::npos);
    EXPECT_NE(html.find("Hivatkoz&#225;sok"), std::string::npos);
    // The data file names the variable as R may read it.
    EXPECT_EQ(io::ReadTextFile(c.WorkFolder() / "tmpdat.txt").value_or(Lines{}).front(), "ab\tb");
}

TEST(ClusterRun, TheVariableLimitIsCheckedBeforeEachSavedVariable) {
    std::vector<test::TestVariable> variables = TwoGroups();
    // The table is padded to 999 variables, so adding cluster codes reaches the 1000-variable
    // limit almost at once.
    for (int j = static_cast<int>(variables.size()); j < 999; ++j) variables.push_back({"f" + std::to_string(j), {}});
    ClusterRun c(variables);
    DetailAndSave(c);
    c.Page().agglomerativeSaveFrom.Text = "2";
    c.Page().agglomerativeSaveTo.Text = "3";
    c.r->Runs = {GroupOne(), GroupTwo(3)};
    const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
    // Only one column is added: AHC2 at index 1000. The later saves are refused with the message,
    // which is counted twice, and both groups still report their statistics.
    EXPECT_EQ(c.t.Data().ColCount(), 1001);
    EXPECT_EQ(c.t.Data().Cell(1000, 0), "AHC2");
    EXPECT_EQ(test::CountOf(report, "The cluster code as a new variable cannot be saved since the total number of "
                                    "variables would be over 1000."),
              2U);
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
}

TEST(ClusterRun, LimitsOfVariablesAndCases) {
    // 25 input variables are analysed, 26 are not; N = 27 cases.
    for (const int count : {25, 26}) {
        std::vector<test::TestVariable> variables;
        std::vector<std::vector<double>> values(27);
        for (int j = 0; j < count; ++j) {
            test::TestVariable v{"x" + std::to_string(j + 1), {}};
            for (int i = 0; i < 27; ++i) {
                // Each variable's values depend on both i and j, so no variable is constant and no
                // variable matches another. For example, i = 2 and j = 0 give 6 % 11 + 1 = 7.
                const double x = (i * (j + 3)) % 11 + i * 0.5;
                v.Cells.push_back(std::to_string(x));
                values[static_cast<std::size_t>(i)].push_back(x);
            }
            variables.push_back(v);
        }
        ClusterRun c(variables);
        c.Page().agglomerativeDendrogram.Checked = false;
        c.Page().agglomerativeDetailTo.Text = "2";
        std::vector<std::vector<int>> codes(27, {1});
        // Every case gets code 1 except the first, so k = 2 yields two clusters.
        codes[0] = {2};
        c.r->Runs = {{{{"tmpdat2.txt", ResultFile(values, codes, 2)}}}};
        const Lines report = c.Run(AgglomerativeClusteringCode, Lines(static_cast<std::size_t>(count), "X"));
        SCOPED_TRACE(count);
        // With 26 variables the module refuses before R is called, so no script is recorded.
        EXPECT_EQ(c.r->Scripts.size(), count == 25 ? 1U : 0U);
        EXPECT_EQ(Has(report, "Number of selected input variables: V = 26"), count == 26);
        EXPECT_EQ(Has(report, "Since V is greater than 25, no analysis is performed."), count == 26);
        EXPECT_EQ(Has(report, "References"), count == 25);
    }

    // A group with as many complete cases as variables is told so; the next group runs.
    std::vector<test::TestVariable> small = TwoGroups();
    // Cells 2 to 4 are removed from every variable. Group 1 is left with two complete cases for
    // two variables and is refused, while group 2 is still run.
    for (test::TestVariable& v : small) v.Cells.erase(v.Cells.begin() + 2, v.Cells.begin() + 5);
    ClusterRun c(small);
    c.Page().agglomerativeDendrogram.Checked = false;
    c.Page().agglomerativeDetailTo.Text = "2";
    c.r->Runs = {{{{"tmpdat2.txt", ResultFile({{10, 9}, {11, 12}, {12, 10}, {13, 11}, {14, 15}},
                                              {{1}, {1}, {2}, {2}, {2}}, 2)}}}};
    const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
    EXPECT_EQ(test::From(report, "Number of cases without missing values: N = 2", 2),
              (Lines{"Number of cases without missing values: N = 2",
                     "Since N is not greater than the number of input variables (2), cluster analysis cannot be "
                     "performed."}));
    EXPECT_EQ(c.r->Scripts.size(), 1U);
    EXPECT_TRUE(Has(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"));
}

TEST(ClusterRun, TheAccentProbeDecidesTheLanguageOfThePlots) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        std::vector<test::TestVariable> variables = TwoGroups();
        variables.resize(2);
        // Dropping the third cell removes the one incomplete case, so all nine rows given below
        // are complete.
        for (test::TestVariable& v : variables) v.Cells.erase(v.Cells.begin() + 2);
        ClusterRun c(variables, false);
        c.Page().agglomerativeDetailTo.Text = "2";
        CannedRun probe;
        // An R parse error in the probe's log counts as R refusing accented text. The group script
        // then uses English plot labels, while the report stays Hungarian.
        probe.Log = refused ? "> plot(dat)\nError: invalid multibyte character in parser at line 1\n" : "> plot(dat)\n";
        CannedRun run{{{"tmpdat2.txt", ResultFile({{1, 2}, {2, 1}, {4, 3}, {5, 6}, {10, 9}, {11, 12}, {12, 10},
                                                   {13, 11}, {14, 15}},
                                                  {{1}, {1}, {1}, {1}, {2}, {2}, {2}, {2}, {2}}, 2)},
                       {"Dendr1.jpg", "jpeg"}}};
        c.r->Runs = {probe, run};
        const Lines report = c.Run(AgglomerativeClusteringCode, {"X", "X"});
        ASSERT_EQ(c.r->Scripts.size(), 2U);
        // The first recorded script is the probe's, and it carries an accented title for R to
        // parse.
        EXPECT_NE(c.r->Scripts[0].find("main=\"k-medián elemzés\""), std::string::npos);
        EXPECT_EQ(c.r->Scripts[1].find("ylab=\"Height\"") != std::string::npos, refused);
        EXPECT_EQ(c.r->Scripts[1].find("ylab=\"Összevonási szint\"") != std::string::npos, !refused);
        EXPECT_TRUE(Has(report, "KLASZTERSTATISZTIKÁK 2 KLASZTERRE"));
        // Once the run is over, no file of the probe is left in the base folder.
        for (const fs::directory_entry& entry : fs::directory_iterator(c.t.Frame().BaseDir)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("Rchk")) << "the probe's files are gone";
        }
        EXPECT_EQ(c.t.Program().RBridge.RRunMode, 0);
    }

    // A probe that R cannot run ends the run before any group; the English interface runs no probe
    // (its one R run is the group's). Neither touches a probe's file of another copy of the program.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        std::vector<test::TestVariable> variables = TwoGroups();
        variables.resize(2);
        ClusterRun c(variables, english);
        // A file with the probe's name that another copy of the program may be using. Neither run
        // may touch it.
        test::ProgramFixture::WriteFile(c.t.Frame().BaseDir / "Rchk.r.Rout", "left over");
        c.r->Runs = {CannedRun{{}, {}, ui::ProcessOutcome::FailedToStart}};
        const Lines report = c.Run(AgglomerativeClusteringCode, {"X", "X"});
        EXPECT_EQ(c.r->Scripts.size(), 1U);
        // In Hungarian the failed run is the probe, and it ends the run before any descriptive
        // statistics. In English the failed run is the group's own, after its descriptives.
        EXPECT_EQ(HasStart(report, english ? "BASIC DESCRIPTIVE" : "ALAPSTATISZTIKÁK"), english);
        EXPECT_FALSE(Has(report, english ? "References" : "Hivatkozások"));
        EXPECT_EQ(test::ProgramFixture::ReadFile(c.t.Frame().BaseDir / "Rchk.r.Rout"), "left over");
    }
}

TEST(ClusterRun, APlotIsNamedOnlyWhenItsFileIsThere) {
    ClusterRun c(TwoGroups());
    DetailAndSave(c);
    // The WSS plot is requested, but the canned runs give no WSSplot file, so group 1 reports that
    // R could not draw it. Group 2's script then leaves the plot out.
    c.Page().agglomerativeTotalError.Checked = true;
    // Group 1: the dendrogram but no WSS plot; the WSS plot is then off for group 2.
    c.r->Runs = {GroupOne(), GroupTwo()};
    const Lines report = c.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
    ASSERT_EQ(c.r->Scripts.size(), 2U);
    EXPECT_NE(c.r->Scripts[0].find("WSSplot1.jpg"), std::string::npos);
    EXPECT_EQ(c.r->Scripts[1].find("fviz_nbclust"), std::string::npos);
    EXPECT_FALSE(HasStart(report, "The WSS Scatter Plot"));
    EXPECT_TRUE(Has(report, "R could not draw the WSS Scatter Plot (" + (c.WorkFolder() / "WSSplot1.jpg").string() + ")."));
    EXPECT_TRUE(HasStart(report, "The dendrogram of the agglomerative hierarchical CA has been saved to file "));
    // A plot is an extra: group 1's results are read without it.
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
    EXPECT_EQ(c.t.Data().ColCount(), 9);

    // The flexible beta method draws neither plot of the number of clusters and says so.
    ClusterRun flexible(TwoGroups());
    DetailAndSave(flexible);
    flexible.Page().agglomerativeSilhouette.Checked = true;
    // The expected message shows that item 6 of the linkage list is the flexible beta method. That
    // method makes neither plot for the number of clusters, and says so once per group.
    flexible.Page().linkageMethod.SetItemIndex(6);
    flexible.r->Runs = {GroupOne(), GroupTwo()};
    const Lines flexibleReport = flexible.Run(AgglomerativeClusteringCode, kTwoGroupRoles);
    EXPECT_EQ(test::CountOf(flexibleReport, "In the case of Flexible beta method the module does not create either a "
                                            "WSS Scatter Plot or a Silhouette Plot yet."),
              2U);
    EXPECT_EQ(test::CountOf(flexibleReport, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
}

TEST(ClusterRun, TheDivisiveModuleRunsUpwardsAndSavesUnderItsOwnNames) {
    for (const bool english : {true, false}) {
        std::vector<test::TestVariable> variables = TwoGroups();
        // Only the first four variables are kept, so the saved codes start at column 5.
        variables.resize(4);
        ClusterRun c(variables, english);
        RAnalysisDialog& page = c.Page();
        page.divisiveDendrogram.Checked = false;
        page.divisiveStandardise.Checked = false;
        page.divisiveDetailTo.Text = "3";
        page.divisiveSave.Checked = true;
        page.divisiveSaveTo.Text = "3";
        const CannedRun one{{{"tmpdat2.txt", ResultFile({{1, 2}, {2, 1}, {4, 3}, {5, 6}}, {{1, 1}, {1, 1}, {2, 2}, {2, 3}}, 2)}}};
        const CannedRun two{{{"tmpdat2.txt", ResultFile({{10, 9}, {11, 12}, {12, 10}, {13, 11}, {14, 15}},
                                                        {{1, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3}}, 2)}}};
        c.r->Runs.clear();
        // The Hungarian interface first runs the accent probe, so it needs an extra empty canned
        // run.
        if (!english) c.r->Runs.push_back(CannedRun{});
        c.r->Runs.push_back(one);
        c.r->Runs.push_back(two);
        const Lines report = c.Run(DivisiveClusteringCode, kTwoGroupRoles);
        // The last recorded script is group 2's divisive run.
        const std::string script = c.r->Scripts.back();
        EXPECT_NE(script.find("hc <- diana(tavm^2, diss=\"TRUE\",trace.lev=1)"), std::string::npos);
        const Lines adequacy = test::From(report, english ? "Adequacy measures" : "Adekvációs mutatók", 4);
        EXPECT_EQ(adequacy[1], english ? "k\tEESS%\tXBmod\tHCmean\tHCmeanS\tHCminS\tHCmaxS"
                                       : "k\tEESS%\tXBmod\tHCátlag\tHCátlagS\tHCminS\tHCmaxS");
        EXPECT_TRUE(adequacy[2].starts_with("2\t"));
        EXPECT_TRUE(adequacy[3].starts_with("3\t"));
        EXPECT_TRUE(HasStart(report, english ? "HCmeanS = " : "HCátlagS = "));
        EXPECT_TRUE(Has(report, english ? "Notation: HCst = HCstan" : "Jelölés: HCst = HCstan"));
        EXPECT_TRUE(HasStart(report, english ? "Zt-STANDARDIZED MEANS" : "Zt-STANDARDIZÁLT ÁTLAGOK"));
        EXPECT_EQ(c.t.Data().Cell(5, 0), english ? "DHC2" : "OHK2");
        EXPECT_EQ(c.t.Data().Cell(6, 0), english ? "DHC3" : "OHK3");
        // Case 3 of group 1 is incomplete, so it stays empty. Group 2's cases are blank in these
        // columns.
        EXPECT_EQ(c.Column(5), "1,1,,2,2,,,,,,");
        EXPECT_EQ(c.Column(6), "1,1,,2,3,,,,,,");
    }
}

// The whole reports of both modules on TwoGroups, in both languages and both formats, with a fixed
// partition for k = 2, 3 in each group. The layout is what these guard: the statistics come from the
// canned partitions, and ClusterStatisticsTest checks those figures against R. The work folder's
// real path stands as @WORKFOLDER@ in the golden files.
TEST(ClusterRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    struct Module {
        const char* name;
        int code;
        bool standardize;
        std::string dendrogram;  // the plot file's stem
        run::BilingualWord title;
    };
    const Module modules[] = {
        // Standardized variables, Ward's method (the page's defaults).
        {"ahca", AgglomerativeClusteringCode, true, "Dendr",
         {"Agglomerative Hierarchical Cluster Analysis (AHCA)",
          "Agglomeratív/összevonó hierarchikus klaszteranalízis (AHKA)"}},
        // Raw data.
        {"dhca", DivisiveClusteringCode, false, "Dendr_",
         {"DIANA Divisive Hierarchical Cluster Analysis (DHCA)", "DIANA Osztódó hierarchikus klaszteranalízis (OHKA)"}},
    };
    // The complete cases of each group (case 3 lacks b) and their codes for k = 2, 3.
    const std::vector<std::vector<double>> firstCases = {{1, 2}, {2, 1}, {4, 3}, {5, 6}};
    const std::vector<std::vector<int>> firstCodes = {{1, 1}, {1, 1}, {2, 2}, {2, 3}};
    const std::vector<std::vector<double>> secondCases = {{10, 9}, {11, 12}, {12, 10}, {13, 11}, {14, 15}};
    const std::vector<std::vector<int>> secondCodes = {{1, 1}, {1, 2}, {1, 1}, {2, 3}, {2, 3}};
    for (const Module& module : modules) {
        for (const bool english : {true, false}) {
            for (const bool html : {false, true}) {
                const std::string name = std::string(module.name) + (english ? "_en" : "_hu") + (html ? ".html" : ".txt");
                SCOPED_TRACE(name);
                ClusterRun c(TwoGroups(), english);
                c.t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
                RAnalysisDialog& page = c.Page();
                const bool agglomerative = module.code == AgglomerativeClusteringCode;
                (agglomerative ? page.agglomerativeStandardise : page.divisiveStandardise).Checked = module.standardize;
                (agglomerative ? page.agglomerativeDetailFrom : page.divisiveDetailFrom).Text = "2";
                (agglomerative ? page.agglomerativeDetailTo : page.divisiveDetailTo).Text = "3";
                (agglomerative ? page.agglomerativeSave : page.divisiveSave).Checked = true;
                (agglomerative ? page.agglomerativeSaveFrom : page.divisiveSaveFrom).Text = "2";
                (agglomerative ? page.agglomerativeSaveTo : page.divisiveSaveTo).Text = "3";
                // When the module standardizes, the canned result carries the scaled cases instead
                // of the raw ones.
                const auto values = [&](const std::vector<std::vector<double>>& cases) {
                    return module.standardize ? Scaled(cases) : cases;
                };
                c.r->Runs.clear();
                // A Hungarian run needs an empty canned run first, for the accent probe, before
                // the two groups.
                if (!english) c.r->Runs.push_back(CannedRun{});
                c.r->Runs.push_back({{{"tmpdat2.txt", ResultFile(values(firstCases), firstCodes, 2)},
                                      {module.dendrogram + "1.jpg", "jpeg"}}});
                c.r->Runs.push_back({{{"tmpdat2.txt", ResultFile(values(secondCases), secondCodes, 2)},
                                      {module.dendrogram + "2.jpg", "jpeg"}}});
                c.Run(module.code, kTwoGroupRoles);

                const std::string title(english ? module.title.English : module.title.Hungarian);
                const std::string got = GoldenReportOf(c, html, title);
                const fs::path golden = fs::path(TESMORA_FIXTURES) / "cluster" / name;
                EXPECT_EQ(got, io::ReadFileBytes(golden).value_or("missing"));
            }
        }
    }
}

// R's divisive analysis takes steeply longer with more cases: above 3000 complete cases the user is
// asked first, with the time expected, and a No ends the run before R clusters them.
TEST(ClusterRun, TheDivisiveModuleAsksBeforeClusteringManyCases) {
    struct Case {
        int cases;
        bool english;
        std::optional<ui::Answer> answer;  // none: no question
        std::string question, stopped;
    };
    const Case cases[] = {
        {3000, true, std::nullopt, "", ""},
        {3001, true, ui::Answer::Yes, "Warning: N = 3001 complete cases; the divisive analysis may take R about 2 minutes.", ""},
        {3001, true, ui::Answer::No, "Warning: N = 3001 complete cases; the divisive analysis may take R about 2 minutes.",
         "The analysis was stopped at the user's request before the divisive clustering of N = 3001 complete cases."},
        {3001, false, ui::Answer::No,
         "Figyelem: N = 3001 komplett eset; az osztódó elemzés az R-ben körülbelül 2 percig tarthat.",
         "Az elemzés a felhasználó kérésére leállt az N = 3001 komplett eset osztódó klaszterezése előtt."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.question);
        std::vector<std::string> a, b;
        // Cycles of 7 and 11 make neither variable constant across the 3001 cases.
        for (int i = 0; i < k.cases; ++i) {
            a.push_back(std::to_string(i % 7));
            b.push_back(std::to_string(i % 11));
        }
        ClusterRun c({{"a", a}, {"b", b}}, k.english);
        c.Page().divisiveDendrogram.Checked = false;
        // The question, with the given answer, is registered only when one is expected. The check
        // afterwards fails if a registered question was never asked.
        if (k.answer) c.t.Host().ExpectYesNo(k.question, *k.answer);
        c.r->Runs = {CannedRun{}, CannedRun{}};
        const Lines report = c.Run(DivisiveClusteringCode, {"X", "X"});
        EXPECT_TRUE(c.t.Host().AllQuestionsAsked());
        const bool stopped = !k.stopped.empty();
        // The Hungarian interface's first run is the accent probe.
        EXPECT_EQ(c.r->Scripts.size(), (k.english ? 0U : 1U) + (stopped ? 0U : 1U));
        if (stopped) {
            EXPECT_TRUE(Has(report, k.stopped));
        }
        // References are shown whenever the divisive run goes ahead, even though its empty canned
        // run returns no result file.
        EXPECT_EQ(Has(report, "References"), !stopped);
    }
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
