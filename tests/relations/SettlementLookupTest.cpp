/*
 * Checks how settlement names are folded and how far two folded names are apart, then runs the
 * lookup through the relationship dialog. LookupTable writes a control list, a reference table of
 * sizes and a list of input names into the table's base folder before the run. Running the
 * item-analysis code on A1 and A2 then yields a report of matches and a tab-separated output file.
 * The tests read both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "relations/SettlementLookup.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;

using test::Has;

TEST(SettlementLookup, FoldingAndDistance) {
    // Folding drops a leading quote and trailing dots and blanks, capitalises only the first
    // letter and turns Ő into Ö, so "\"hódmezővásárhely. " comes out as "Hódmezövásárhely".
    EXPECT_EQ(FoldSettlementName("\"hódmezővásárhely. "), "Hódmezövásárhely");
    EXPECT_EQ(FoldSettlementName("ŐRISZENTPÉTER"), "Öriszentpéter");
    EXPECT_EQ(FoldSettlementName("TISZAÚJVÁROS."), "Tiszaújváros");
    EXPECT_EQ(FoldSettlementName("Íny"), FoldSettlementName("iny"));
    EXPECT_EQ(SettlementNameDistance(FoldSettlementName("Hódmezővásárhely"), FoldSettlementName("Hódmezővásárhely.")), 0);
    const struct {
        const char* Reference;
        const char* Input;
        int Distance;
    } cases[] = {{"Kecskemét", "Kecskemet", 1},  // 9 letters, one differs
                 {"Eger", "Egex", 3},            // below 8 letters each difference counts 3
                 {"Szeged", "Szegedx", 3},       // the missing letter differs
                 {"Kecskemét", "Kecskem", 6}};   // lengths differ by 2
    // Folding both sides first makes case and accents no part of the distance. The counts in the
    // table are the expected results as the cases list them.
    for (const auto& c : cases)
        EXPECT_EQ(SettlementNameDistance(FoldSettlementName(c.Reference), FoldSettlementName(c.Input)), c.Distance)
            << c.Input;
}

struct LookupTable : RelationshipTable {
    // Every file is written in binary mode, so the \r\n line ends reach the lookup as given.
    LookupTable(const std::string& control, const std::string& reference, const std::string& input, bool english = true)
        : RelationshipTable({{"A1", {"1", "2", "3"}}, {"A2", {"2", "2", "3"}}}, english) {
        const std::filesystem::path folder = Frame().BaseDir / "Bterkep";
        std::filesystem::create_directories(folder);
        std::ofstream(Frame().BaseDir / "megyebetolt.txt", std::ios::binary) << control;
        std::ofstream(folder / "tsize.txt", std::ios::binary) << reference;
        std::ofstream(folder / "telepdat.txt", std::ios::binary) << input;
        // Only the path is kept; whether the file exists is left to the run, as the empty-list
        // test checks.
        Output = folder / "telepout.txt";
    }
    Lines Run() {
        // The lookup is reached through the item-analysis code with A1 and A2 on the X list, and
        // its lines are read under that analysis's title in the interface language.
        Activate(ItemAnalysisCode);
        Move({"A1", "A2"}, Dialog.xArrow);
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? "Scale reliability and item analysis" : "Skála-reliabilitás és itemanalízis");
    }
    std::filesystem::path Output;
};

TEST(SettlementLookup, MatchesNamesAndWritesTheirSizes) {
    // The control list names entries 1 and 3; Nowhere's row is never read. Egex is nearest to Eger
    // at distance 3, yet its output row holds zeros.
    LookupTable t("1\r\n3\r\nunused\r\n",
                  "1700000;9 1;Budapest\r\n10000;3 2;Kecskemét\r\n5000;2 2;Eger\r\n4000;1 1;Nowhere\r\n",
                  "budapest.\r\nKecskemet\r\nEgex\r\n");
    const Lines lines = t.Run();
    EXPECT_TRUE(Has(lines, "(Budapest)\t1700000\t9\t1"));
    EXPECT_FALSE(Has(lines, "(Nowhere)\t4000\t1\t1")) << "only the announced entries are read";
    EXPECT_TRUE(Has(lines, "Egex\tEger\t3"));
    EXPECT_TRUE(Has(lines, "Settlement sizes have been successfully written to file " + t.Output.string()));
    // With the lookup files present, the run shows no item-analysis lines.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("ITEM ANALYSIS"); }));
    const std::optional<std::vector<std::string>> output = io::ReadTextFile(t.Output);
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, (std::vector<std::string>{"Budapest\t1\t1700000\t20\t1\t", "Kecskemet\t2\t10000\t3\t2\t",
                                                 "Egex\t3\t0\t0\t0\t"}));
}

// A control list of "0" announces no entries. Each language prints its own notice, and no output
// file is created.
TEST(SettlementLookup, AnEmptyListWritesNothingInEitherLanguage) {
    for (const bool english : {true, false}) {
        LookupTable t("0\r\n", "10000;3 2;Kecskemét\r\n", "Kecskemet\r\n", english);
        const Lines lines = t.Run();
        EXPECT_TRUE(Has(lines, english ? "The list of settlements is empty; nothing is written."
                                       : "A településlista üres; nem írtunk ki semmit."));
        EXPECT_FALSE(std::filesystem::exists(t.Output));
    }
}

}  // namespace
}  // namespace tesmora::relations
