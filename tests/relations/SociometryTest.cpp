/*
 * Checks the sociometric analysis: how cells are tidied and parsed into choices, how many choice
 * matrices come out for a given number of questions, and a full run through the relationship
 * dialog. ClassTable holds a name column, a gender column and two question columns. It sets the
 * document path so that the run writes osztaly.soc next to it. Each run uses the item-analysis
 * code with the frequency-table box checked. The report lines, and the exact bytes of the .soc
 * file, are compared with values worked by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "relations/Sociometry.hpp"
#include "table/DataTable.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

using test::Has;

TEST(Sociometry, ChoiceListsAndTidiedCells) {
    std::vector<std::string> bad;
    // Tidying with true turns ';', '/' and blanks into separators that ParseChoices reads. Numbers
    // above the person count (10 here) or non-numeric fields go to bad, and an empty field between
    // commas is dropped without a report.
    EXPECT_EQ(ParseChoices(TidySociometryCell(" 3; 5/7. ", true), 10, bad), (std::vector<int>{3, 5, 7}));
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(ParseChoices("2,51,x,,4", 10, bad), (std::vector<int>{2, 4}));
    EXPECT_EQ(bad, (std::vector<std::string>{"51", "x"}));
    // Quotes and apostrophes around a name and trailing blanks are removed; a longer name is cut
    // to 40 characters.
    EXPECT_EQ(TidySociometryCell("\"'\"Kiss Anna ", false), "Kiss Anna");
    EXPECT_EQ(TidySociometryCell(std::string(50, 'a'), false), std::string(40, 'a'));
}

// Three girls with the same choices in every question: A chooses 2, while B and C choose 1.
SociometryInput Questions(int count) {
    SociometryInput in;
    in.Names = {"A", "B", "C"};
    in.Gender = {2, 2, 2};  // no boys
    for (int q = 0; q < count; ++q) {
        in.Titles.push_back("Q" + std::to_string(q + 1));
        in.Choices.push_back({"2", "1", "1"});
    }
    return in;
}

// One question gives one matrix. Two to four questions add a combined matrix to the per-question
// ones (2 gives 3, 4 gives 5). Five questions give 5, with no combined matrix.
TEST(Sociometry, CombinedMatrixOnlyForTwoToFourQuestions) {
    const struct {
        int Questions;
        std::size_t Matrices;
    } cases[] = {{1, 1}, {2, 3}, {4, 5}, {5, 5}};
    for (const auto& c : cases) {
        const Sociometry s = AnalyseSociometry(Questions(c.Questions));
        EXPECT_EQ(s.Matrices.size(), c.Matrices) << c.Questions;
        if (c.Questions == 5) {
            // Without the combined matrix, no one counts as chosen in all questions, so every
            // percentage stays 0.
            for (const PersonIndices& p : s.Persons) EXPECT_EQ(p.ChosenByAllPercent, 0.0);
        }
        EXPECT_FALSE(s.Class[7].has_value()) << "no boys: no dominance index";
        EXPECT_FALSE(s.Class[9].has_value());
    }
}

// Anna and Béla answered, Cili did not; persons numbered in row order: Anna 1, Cili? 2, Béla 3.
struct ClassTable : RelationshipTable {
    // Column 1 holds the names and column 2 the genders. Columns 3 and 4 hold the choices by row
    // number: K1 gives rows 011, 000 and 100, and K2 gives 001, 100 and 010.
    explicit ClassTable(bool english)
        : RelationshipTable({{"Nev", {"Anna", "Cili?", "Béla"}},
                             {"Nem", {"2", "2", "1"}},
                             {"K1", {"3; 2", "", "1"}},
                             {"K2", {"3", "1", "2"}}},
                            english) {
        // The long names become the question titles in the .soc file, as in "/RokonszenvKedvel".
        Vars().SetCell(table::VarLongName, 3, "Kedvel");
        Vars().SetCell(table::VarLongName, 4, "Barát");
        // The document's stem "osztaly" names the .soc file and opens its first line.
        Program().Table.DocumentPath = Frame().BaseDir / "osztaly.dat";
    }
    Lines Run() {
        Activate(ItemAnalysisCode);
        // This box turns the item-analysis run into the sociometric analysis of the name, gender
        // and question columns.
        Dialog.frequencyTableData.Checked = true;
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? "Scale reliability and item analysis" : "Skála-reliabilitás és itemanalízis");
    }
};

TEST(Sociometry, ReportsIndicesAndWritesTheSociogramFile) {
    ClassTable t(false);
    const Lines lines = t.Run();
    // Ncsop counts all 3 rows, while N0 counts only the 2 persons taken as having filled in the
    // questionnaire.
    EXPECT_TRUE(Has(lines, "Ncsop = 3")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "A szociometriai kérdőívet kitöltő személyek száma: N0 = 2"));
    EXPECT_TRUE(Has(lines, "Kérdés1-2\tVsz1\tVsz2\tVsz3"));
    // Indices by hand from the combined matrix 011 / 100 / 110.
    EXPECT_TRUE(Has(lines, "Anna\t2\t2\t2\t2\t100.0\t100.0\t300.0"));
    EXPECT_TRUE(Has(lines, "Cili?\t2\t1\t1\t2\t100.0\t100.0\t250.0"));
    EXPECT_TRUE(Has(lines, "Béla\t1\t1\t2\t1\t50.0\t100.0\t200.0"));
    EXPECT_TRUE(Has(lines, "Ncsop, N0:\t3\t2"));
    // KKI 2/2; SűrMut 1.5/2; KohInd 3/2; VK% 300/4; VK2% 150/2.5; ES%átlag 500/2; Fiú% 1/2;
    // KKLdom 100(2-1)/3; VálLdom 0; ES%Ldom 100(550-200)/750; FLVál% 300/5; FLKK% 100/1.5: the one
    // mutual pair of a boy and a girl (Anna and Béla) counted once, as the 1.5 mutual pairs are
    EXPECT_TRUE(Has(lines, "1.00\t0.75\t1.50\t75.00\t60.00\t250.00\t50.00\t33.33\t0.00\t46.67\t66.67\t60.00"));
    // The file is written in a single-byte encoding with \r\n line ends. Under <kerdesek> each
    // question has its three rows of 0/1, followed by the combined matrix 011 / 100 / 110.
    const std::string expected =
        "osztaly\r\n<VSZek>=3;\r\nAnna/n#00\r\nCili?/n#02\r\nB\xE9la/f#01\r\n<csoportok>=3;\r\nl\xE1nyok/255;\r\n"
        "fi\xFAk/16711680;\r\nkimaradt/0;\r\n<instrukcio>\r\nIde \xEDrja az instrukci\xF3t!\r\n<kerdesek>\r\n"
        "/RokonszenvKedvel\r\n011\r\n000\r\n100\r\n/RokonszenvBar\xE1t\r\n001\r\n100\r\n010\r\n"
        "/RokonszenvMinden k\xE9rd\xE9s egy\xFCtt\r\n011\r\n100\r\n110\r\n<szociogram>=0;\r\n<vege>\r\n";
    EXPECT_EQ(io::ReadFileBytes(t.Frame().BaseDir / "osztaly.soc"), expected);
}

TEST(Sociometry, EnglishInterfaceWritesEnglishLines) {
    ClassTable t(true);
    const Lines lines = t.Run();
    EXPECT_TRUE(Has(lines, "Number of persons who filled in the questionnaire: N0 = 2"));
    EXPECT_TRUE(Has(lines, "Question1-2\tNo1\tNo2\tNo3"));
    EXPECT_TRUE(Has(lines, "Sociometric indices of the class:"));
    EXPECT_TRUE(Has(lines, "The *.soc file for the sociogram has been created."));
}

TEST(Sociometry, BadChoicesAreReportedAndTooManyCasesGiveTheItemAnalysis) {
    ClassTable t(true);
    // Row 3, column 3 is Béla's K1 cell. 51 exceeds the three persons and x is no number, so each
    // is reported and skipped.
    t.Data().SetCell(3, 3, "1, 51, x");
    const Lines lines = t.Run();
    EXPECT_TRUE(Has(lines, "Person 3, question 1: the choice \"51\" names no person of the list and is ignored."));
    EXPECT_TRUE(Has(lines, "Person 3, question 1: the choice \"x\" names no person of the list and is ignored."));

    // A table of 101 rows with no gender or question columns is run with the same box checked; the
    // expected lines are Ncsop = 101 and the usual item analysis of the scale.
    std::vector<TestVariable> big{{"Nev", {}}, {"A1", {}}, {"A2", {}}};
    for (int row = 1; row <= 101; ++row) {
        big[0].Cells.push_back("P" + std::to_string(row));
        big[1].Cells.push_back(std::to_string(row % 5));
        big[2].Cells.push_back(std::to_string((row * 3) % 5));
    }
    RelationshipTable large(big);
    large.Activate(ItemAnalysisCode);
    large.Move({"A1", "A2"}, large.Dialog.xArrow);
    large.Dialog.frequencyTableData.Checked = true;
    large.Dialog.runButton.Click();
    const Lines report = large.ReportBody("Scale reliability and item analysis");
    EXPECT_TRUE(Has(report, "Ncsop = 101"));
    EXPECT_TRUE(Has(report, "ITEM ANALYSIS PERFORMED FOR SCALE: \"Scale\""));
}

// A class of `persons` with a name and a gender column and `questions` question columns, each
// person choosing person 1 (person 1 choosing person 2).
std::vector<TestVariable> ClassColumns(int persons, int questions) {
    // Genders alternate, with even-numbered persons getting 1 and odd ones 2. Person 1 chooses
    // person 2, and everyone else chooses person 1.
    std::vector<TestVariable> columns{{"Nev", {}}, {"Nem", {}}};
    for (int q = 1; q <= questions; ++q) columns.push_back({"K" + std::to_string(q), {}});
    for (int person = 1; person <= persons; ++person) {
        columns[0].Cells.push_back("P" + std::to_string(person));
        columns[1].Cells.push_back(person % 2 == 0 ? "1" : "2");
        for (int q = 1; q <= questions; ++q) columns[static_cast<std::size_t>(q + 1)].Cells.push_back(person == 1 ? "2" : "1");
    }
    return columns;
}

// 50 persons are analysed; 51 persons, or no question column, end the run with a refusal line and
// no .soc file.
TEST(Sociometry, MoreThanFiftyPersonsOrNoQuestionColumnIsRefusedWithoutASociogramFile) {
    const struct {
        int Persons;
        int Questions;
        const char* Line;  // the line the run ends with, or the analysed class's first line
    } cases[] = {
        {50, 1, "Number of persons who filled in the questionnaire: N0 = 50"},
        {51, 1, "The sociometric analysis takes at most 50 persons."},
        {3, 0, "The sociometric analysis needs a name, a gender and at least one question column."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Persons);
        RelationshipTable t(ClassColumns(c.Persons, c.Questions));
        t.Program().Table.DocumentPath = t.Frame().BaseDir / "osztaly.dat";
        t.Activate(ItemAnalysisCode);
        t.Dialog.frequencyTableData.Checked = true;
        t.Dialog.runButton.Click();
        const Lines lines = t.ReportBody("Scale reliability and item analysis");
        // Ncsop is printed before the checks, so it appears even in a refused run.
        EXPECT_TRUE(Has(lines, "Ncsop = " + std::to_string(c.Persons))) << ::testing::PrintToString(lines);
        EXPECT_TRUE(Has(lines, c.Line));
        // The expectation uses the analysis's own limit constant, so the cases follow it if the
        // limit changes.
        const bool analysed = c.Persons <= kMaxSociometryPersons && c.Questions > 0;
        EXPECT_EQ(std::filesystem::exists(t.Frame().BaseDir / "osztaly.soc"), analysed);
        EXPECT_EQ(Has(lines, "Choices of the persons per question and together"), analysed);
    }
}

}  // namespace
}  // namespace tesmora::relations
