// Whole runs of the model-based cluster module with R's part played by canned files.
#include <gtest/gtest.h>

#include <algorithm>

#include "CannedClusterR.hpp"
#include "rbridge/cluster/ModelBasedClustering.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using test::Has;
using test::HasStart;

// The first group's complete cases in two clusters; the second's in three, the second of them
// empty.
const std::vector<int> kMbcaFirstCodes = {1, 1, 2, 2};
// Clusk.txt will say three clusters for this group while its codes use only 1 and 3, which lets
// the saving test check that cluster 2 gives no homogeneity minimum.
const std::vector<int> kMbcaSecondCodes = {1, 1, 1, 3, 3};

// What R writes for a group: the data with the codes and uncertainties, the best model, the BIC
// table of 2..3 (one positive value, one missing), the ICL table of 2..8 and the probabilities.
CannedRun MbcaFiles(int group, const std::string& model, int k, const std::vector<std::vector<double>>& values,
                    const std::vector<int>& codes) {
    // One canned run stands for one R call: the log it leaves and the files it writes into the
    // work folder, keyed by file name.
    CannedRun run;
    run.Log = "> library(mclust)\n> done\n";
    std::string data = "\"a_z\"\t\"b_z\"\t\"mb$classification\"\t\"mb$uncertainty\"\n";
    std::string probabilities = "\"V1\"\t\"V2\"\n";
    // Rows follow values, so codes must have at least as many entries as values has rows, or
    // codes[r] reads out of range.
    for (std::size_t r = 0; r < values.size(); ++r) {
        const std::string label = "\"" + std::to_string(r + 1) + "\"";
        // Rows are labelled by their quoted 1-based number; the uncertainties 0.012345678 on the
        // first row and 1.5e-05 on the rest come back in the saved column as 0.0123 and 0.0000.
        data += label + "\t" + std::to_string(values[r][0]) + "\t" + std::to_string(values[r][1]) + "\t" +
                std::to_string(codes[r]) + "\t" + (r == 0 ? "0.012345678" : "1.5e-05") + "\n";
        // There are always two probability columns, 0.98/0.02 for code 1 and 0.01/0.99 for any
        // other code, even for the three-cluster group; the saving test shows that the pval header
        // follows the cluster count while its rows copy these values.
        probabilities += label + (codes[r] == 1 ? "\t0.98\t0.02\n" : "\t0.01\t0.99\n");
    }
    run.Files["tmpdat2.txt"] = data;
    run.Files["Clusk.txt"] = "\"\",\"x\"\n\"1\"," + std::to_string(k) + "\n";
    // The model name and k together name the saved variables: VVV and 2 give VVV2 and VVV2u.
    run.Files["Mnam.txt"] = "\"\",\"x\"\n\"1\",\"" + model + "\"\n";
    // The rows for 2 and 3 clusters match the range that SetUpFullRun sets, and the columns match
    // the two models that ChooseTwoModels ticks.
    run.Files["BIC.txt"] = "\"\",\"EII\",\"VVV\"\n\"2\",-10.25,12.34\n\"3\",NA,-7\n";
    std::string icl = "\"\",\"EII\",\"VVV\"\n";
    // std::to_string(-c) + ".5" gives the row "2",-2.5,NA for c = 2; rows 2..8 are what IclRange
    // makes of the range 2..3.
    for (int c = 2; c <= 8; ++c) icl += "\"" + std::to_string(c) + "\"," + std::to_string(-c) + ".5,NA\n";
    run.Files["ICL.txt"] = icl;
    // The probability file carries the group number, so group 1 writes xpval1.txt; the module
    // turns it into pval1.txt and removes this file.
    run.Files["xpval" + std::to_string(group) + ".txt"] = probabilities;
    return run;
}

// Ticking "none" first and then the two models, firing each OnClick, runs the page's handlers as
// clicks would and leaves only EII and VVV chosen.
void ChooseTwoModels(RAnalysisDialog& page) {
    page.noModelType.Checked = true;
    ui::Fire(page.noModelType.OnClick);
    for (ui::CheckBox* model : {&page.modelTypeEII, &page.modelTypeVVV}) {
        model->Checked = true;
        ui::Fire(model->OnClick);
    }
}

// The run of TwoGroups with every table and the probabilities, both variables saved.
void SetUpFullRun(ClusterRun& c) {
    RAnalysisDialog& page = c.Page();
    ChooseTwoModels(page);
    // The range 2..3 matches the rows of the canned BIC table.
    page.fewestClusters.Text = "2";
    page.mostClusters.Text = "3";
    // The ICL table and the probabilities make the module read ICL.txt and the xpval file, which
    // the failure cases spoil one at a time.
    page.iclTable.Checked = true;
    page.classificationPTable.Checked = true;
    page.saveClusterCodes.Checked = true;
    page.saveUncertainties.Checked = true;
}

// The whole reports in both languages and both formats. The layout is what these guard: the
// statistics come from the canned partitions (ClusterStatisticsTest and the real-R runs check the
// figures). The work folder's real path stands as @WORKFOLDER@ in the golden files.
TEST(ModelBasedRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    // Four runs, each compared with its own golden file, for example mbca_hu.html for the
    // Hungarian HTML report.
    for (const bool english : {true, false}) {
        for (const bool html : {false, true}) {
            const std::string name = std::string("mbca") + (english ? "_en" : "_hu") + (html ? ".html" : ".txt");
            SCOPED_TRACE(name);
            ClusterRun c(TwoGroups(), english);
            c.t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
            SetUpFullRun(c);
            // Canned runs are consumed in order; only the Hungarian run queues one more, empty,
            // run ahead of the two fits, just as the accent test queues a probe run before its
            // fit.
            if (!english) c.r->Runs.push_back(CannedRun{});
            CannedRun one = MbcaFiles(1, "VVV", 2, Scaled(kFirstCases), kMbcaFirstCodes);
            // Only group 1 gets a BIC plot file, 200 bytes long, so the goldens cover a group with
            // a plot and one without.
            one.Files["BIC1.jpg"] = std::string(200, 'j');
            c.r->Runs.push_back(one);
            c.r->Runs.push_back(MbcaFiles(2, "EEE", 3, Scaled(kSecondCases), kMbcaSecondCodes));
            c.Run(ModelClusteringCode, kTwoGroupRoles);

            const std::string title = english ? "Model-Based Cluster Analysis (MBCA)" : "Modell-alapú klaszteranalízis (MKA)";
            const fs::path golden = fs::path(TESMORA_FIXTURES) / "cluster" / name;
            // value_or("missing") turns an absent golden file into a plain mismatch.
            EXPECT_EQ(GoldenReportOf(c, html, title), io::ReadFileBytes(golden).value_or("missing"));
        }
    }
}

TEST(ModelBasedRun, SavesCodesUncertaintiesAndProbabilitiesOfEachGroupsCompleteCases) {
    ClusterRun c(TwoGroups());
    SetUpFullRun(c);
    c.r->Runs = {MbcaFiles(1, "VVV", 2, Scaled(kFirstCases), kMbcaFirstCodes),
                 MbcaFiles(2, "EEE", 3, Scaled(kSecondCases), kMbcaSecondCodes)};
    const Lines report = c.Run(ModelClusteringCode, kTwoGroupRoles);
    // AHC3 is column 5; the variables of group 1, then those of group 2.
    EXPECT_EQ(c.t.Data().Cell(6, 0), "VVV2");
    // The codes 1,1,2,2 land on cases 1, 2, 4 and 5; case 3 lacks b and cases 6 to 10 belong to
    // group 2, so their cells stay empty.
    EXPECT_EQ(c.Column(6), "1,1,,2,2,,,,,,");
    EXPECT_EQ(c.t.Data().Cell(7, 0), "VVV2u");
    EXPECT_EQ(c.Column(7), "0.0123,0.0000,,0.0000,0.0000,,,,,,");
    EXPECT_EQ(c.t.Data().Cell(8, 0), "EEE3");
    // R's code 3 is kept as it stands, even though cluster 2 is empty.
    EXPECT_EQ(c.Column(8), ",,,,,1,1,1,3,3,");
    EXPECT_EQ(c.t.Data().Cell(9, 0), "EEE3u");
    // The report names each variable it saved.
    for (const char* name : {"VVV2", "EEE3"}) {
        EXPECT_TRUE(test::Has(report, "The cluster code is saved as a new variable with name: " + std::string(name)));
        EXPECT_TRUE(test::Has(report, "The cluster uncertainty is saved as a new variable with name: " +
                                          std::string(name) + "u"));
    }
    // pval1.txt holds a title, a header and one line for each of the ten cases, 12 lines in all.
    const Lines first = io::ReadTextFile(c.WorkFolder() / "pval1.txt").value_or(Lines{});
    ASSERT_EQ(first.size(), 12U);
    EXPECT_EQ(first[0], "Probabilities of cluster memberships");
    EXPECT_EQ(first[1], "Case\tp_KL1\tp_KL2");
    EXPECT_EQ(first[2], "1\t0.98\t0.02");
    // A case with no row in R's probabilities gets only its number and NA.
    EXPECT_EQ(first[4], "3\tNA") << "case 3 lacks b";
    EXPECT_EQ(first[5], "4\t0.01\t0.99");
    EXPECT_EQ(first[7], "6\tNA") << "of the other group";
    const Lines second = io::ReadTextFile(c.WorkFolder() / "pval2.txt").value_or(Lines{});
    ASSERT_EQ(second.size(), 12U);
    // The header has three columns from the cluster count in Clusk.txt, although the canned rows
    // hold two values.
    EXPECT_EQ(second[1], "Case\tp_KL1\tp_KL2\tp_KL3");
    EXPECT_EQ(second[2], "1\tNA");
    EXPECT_EQ(second[11], "10\t0.01\t0.99");
    EXPECT_FALSE(fs::exists(c.WorkFolder() / "xpval1.txt"));
    for (const char* file : {"Clusk.txt", "Mnam.txt", "BIC.txt", "ICL.txt"}) EXPECT_FALSE(fs::exists(c.WorkFolder() / file)) << file;
    // The empty cluster has no homogeneity to be the smallest.
    for (const std::string& line : report) {
        if (line.starts_with("Weighted mean of cluster Homogeneity Coefficients")) {
            // A minimum of 0.000 would mean that the empty cluster was counted.
            EXPECT_EQ(line.find("(min = 0.000;"), std::string::npos) << line;
        }
    }
}

// A run that ends early closes and shows its report without the references.
TEST(ModelBasedRun, EndsTheRunWhenRFailsFindsNoSolutionOrAFileCannotBeWritten) {
    struct Case {
        const char* what;
        std::function<void(ClusterRun&, CannedRun&)> spoil;
        Lines told;         // report lines
        std::string message;  // shown, when not empty
        bool saved = false;   // the codes were saved before the run ended
    };
    const auto file = [](const char* name, std::string text) {
        return [name, text](ClusterRun&, CannedRun& run) { run.Files[name] = text; };
    };
    const Case cases[] = {
        {"R cancelled", [](ClusterRun&, CannedRun& run) { run.Outcome = ui::ProcessOutcome::Cancelled; }, {}, ""},
        {"no model fits",
         [](ClusterRun&, CannedRun& run) {
             // A bare header with no row is how these files read when no model fits.
             run.Files["Clusk.txt"] = "\"\"\n";
             run.Files["Mnam.txt"] = "\"\"\n";
         },
         {"For the specified set of cluster numbers and model types no valid (convergent) solution exists."},
         ""},
        {"Mclust's own error",
         [](ClusterRun&, CannedRun& run) {
             // With both result files gone and an Error line in the log, the report explains the
             // failed run as well as saying that no solution exists.
             run.Files.erase("Clusk.txt");
             run.Files.erase("Mnam.txt");
             run.Log = "> library(mclust)\n> mb<- Mclust(dat, G=2:3)\n"
                       "Error in match(G, Grange, nomatch = 0) : object 'Grange' not found\n";
         },
         {"The problem of the incorrect run is as follows:",
          "For the specified set of cluster numbers and model types no valid (convergent) solution exists."},
         ""},
        // R's log as R writes it: mclust's start-up lines before the echoed commands go on.
        {"Mclust's own error after its start-up lines",
         [](ClusterRun&, CannedRun& run) {
             run.Files.erase("Clusk.txt");
             run.Files.erase("Mnam.txt");
             // The package's start-up lines sit between library(mclust) and the next echoed
             // command, and the report must still quote the error line itself.
             run.Log = "> library(mclust)\nPackage 'mclust' version 6.1.1\n"
                       "Type 'citation(\"mclust\")' for citing this R package in publications.\n"
                       "> dat <- read.delim(\"tmpdat.txt\")\n> mb<- Mclust(dat, G=2:3)\n"
                       "Error in match(G, Grange, nomatch = 0) : object 'Grange' not found\nExecution halted\n";
         },
         {"Error in match(G, Grange, nomatch = 0) : object 'Grange' not found",
          "The problem of the incorrect run is as follows:",
          "For the specified set of cluster numbers and model types no valid (convergent) solution exists."},
         ""},
        {"no data with the codes", [](ClusterRun&, CannedRun& run) { run.Files.erase("tmpdat2.txt"); },
         {"R's output was incomplete: tmpdat2.txt",
          "For this reason cluster code variables cannot be saved and cluster statistics cannot be computed. "},
         ""},
        {"garbled number of clusters", file("Clusk.txt", "\"\",\"x\"\n\"1\",two\n"),
         {"R's output was incomplete: Clusk.txt"}, ""},
        {"cut model name", file("Mnam.txt", "\"\",\"x\"\n\"1\",\"VV\n"), {"R's output was incomplete: Mnam.txt"}, ""},
        {"cut ICL table", file("ICL.txt", "\"\",\"EII\",\"VVV\"\n\"2\",-2.5,NA\n\"3\",-3.5,NA\n"),
         {"R's output was incomplete: ICL.txt"}, "", true},
        {"garbled ICL table", file("ICL.txt", "\"\",\"EII\",\"VVV\"\n\"2\",-2.5,NA\n\"3\",-3.5\n\"4\",-4.5,NA\n"
                                              "\"5\",-5.5,NA\n\"6\",-6.5,NA\n\"7\",-7.5,NA\n\"8\",-8.5,N/A\n"),
         {"R's output was incomplete: ICL.txt"}, "", true},
        {"cut probabilities", file("xpval1.txt", "\"V1\"\t\"V2\"\n\"1\"\t0.98\t0.02\n"),
         {"R's output was incomplete: xpval1.txt"}, "", true},
        {"probabilities not writable",
         [](ClusterRun& c, CannedRun&) { fs::create_directories(c.t.Frame().RWorkFolder / "pval1.txt" / "taken"); },
         {"CLUSTER STATISTICS FOR 2 CLUSTERS"},
         "The file "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClusterRun c(TwoGroups());
        SetUpFullRun(c);
        // Only group 1's run is queued and every case ends the run within group 1, so group 2's
        // heading must never appear.
        CannedRun one = MbcaFiles(1, "VVV", 2, Scaled(kFirstCases), kMbcaFirstCodes);
        k.spoil(c, one);
        c.r->Runs = {one};
        const Lines report = c.Run(ModelClusteringCode, kTwoGroupRoles);
        for (const std::string& line : k.told) EXPECT_TRUE(Has(report, line)) << line;
        EXPECT_FALSE(Has(report, "GROUP INDEX: 2.  Group name: second"));
        EXPECT_FALSE(Has(report, "References"));
        // The codes are saved before ICL.txt and the probabilities are read: the cases that spoil
        // those, and the one whose pval1.txt cannot be written, find VVV2 in column 6, while cases
        // that fail earlier do not.
        EXPECT_EQ(c.t.Data().ColCount() > 6 && c.t.Data().Cell(6, 0) == "VVV2", k.message == "The file " || k.saved)
            << "saved before the probabilities";
        const auto& messages = c.t.Host().Messages();
        const bool told = std::any_of(messages.begin(), messages.end(), [&](const auto& m) {
            // Only the case that blocks pval1.txt, by making that path a directory, shows this
            // message, which is built from the file's full path in the work folder.
            return m.Text.starts_with("The file " + (c.WorkFolder() / "pval1.txt").string() + " could not be processed.");
        });
        EXPECT_EQ(told, !k.message.empty());
        if (c.t.Host().ShownForms().empty()) {
            ADD_FAILURE() << "expected !c.t.Host().ShownForms().empty()";
            continue;
        }
        EXPECT_EQ(c.t.Host().ShownForms().back(), "TTextEdForm") << "the report is shown";
    }
}

// The data file names its columns by the short names where R takes accented names, else by the
// abbreviations, which lose their vowels from the fifth letter on.
TEST(ModelBasedRun, NamesTheDataColumnsByTheShortNamesWhereRTakesAccents) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        ClusterRun c({{"életkor", {"1", "2", "4", "5"}}, {"súly", {"2", "1", "3", "6"}}}, false);
        CannedRun probe;
        // A log with the multibyte parser error tells the module that R refuses accented names.
        if (refused) probe.Log = "> plot(dat)\nError: invalid multibyte character in parser at line 1\n";
        // The first canned run answers the probe, whose log shows plot(dat), and the second
        // answers the fit.
        c.r->Runs = {probe, CannedRun{}};
        c.Run(ModelClusteringCode, {"X", "X"});
        const Lines data = io::ReadTextFile(c.WorkFolder() / "tmpdat.txt").value_or(Lines{});
        ASSERT_FALSE(data.empty());
        // After a refusal, életkor drops its accents to eletkor and then its vowels from the fifth
        // letter on, giving eletkr; súly has only four letters and becomes suly.
        EXPECT_EQ(data[0], refused ? "eletkr_z\tsuly_z" : "életkor_z\tsúly_z");
    }
}

TEST(ModelBasedRun, WarnsThatRMayRunLongBeyond5000CompleteCases) {
    // 5000 and 5001 sit on either side of the limit: the warning comes only when the count is
    // strictly above 5000.
    for (const int n : {5000, 5001}) {
        SCOPED_TRACE(n);
        std::vector<std::string> a, b;
        for (int i = 0; i < n; ++i) {
            // i % 7 and i % 11 fill every cell, so all n cases are complete.
            a.push_back(std::to_string(i % 7));
            b.push_back(std::to_string(i % 11));
        }
        ClusterRun c({{"a", a}, {"b", b}});
        c.r->Runs = {CannedRun{}};
        c.Run(ModelClusteringCode, {"X", "X"});
        EXPECT_EQ(c.t.Host().MessageShown("Warning: N > 5000, run time maybe more than 1 hour!!!"), n > 5000);
    }
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
