#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/TabBlocks.hpp"

namespace tesmora::ui {
namespace {

using Lines = std::vector<std::string>;

TEST(TabBlocks, RunsOfLinesWithAndWithoutTabsAreTheBlocks) {
    const Lines lines = {"Title", "", "Index\tMean", "1\t2.5", "Notation", "\tindented"};
    std::vector<std::pair<Lines, bool>> blocks;
    ForEachTabBlock(lines, [&](std::span<const std::string> block, bool table) {
        blocks.emplace_back(Lines(block.begin(), block.end()), table);
    });
    const std::vector<std::pair<Lines, bool>> expected = {
        {{"Title", ""}, false}, {{"Index\tMean", "1\t2.5"}, true}, {{"Notation"}, false}, {{"\tindented"}, true}};
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(TabFields("a\t\tb"), (std::vector<std::string_view>{"a", "", "b"}));
}

TEST(TabBlocks, AColumnIsAsWideAsItsWidestFieldInCharacters) {
    // "hűségesű" is eight characters in twelve bytes.
    const Lines table = {"Index\tVariable\tCases", "1\thűségesű\t12", "10\tab"};
    EXPECT_EQ(TabLayout(table, 2).Columns(), (std::vector<TabColumn>{{0, 5}, {7, 8}, {17, 5}}));
}

TEST(TabBlocks, AHeadingOverTheColumnsLeftWidensNoneOfThem) {
    // The crosstab's frequency table: the heading over the value columns stands in the third field.
    const Lines table = {"\t\tValues of variable: gear", "cyl         \t3\t4\t5\tTOTAL", "4\t1\t8\t2\t11",
                         "TOTAL\t15\t12\t5\t32"};
    const TabLayout layout(table, 2);
    EXPECT_EQ(layout.Columns(), (std::vector<TabColumn>{{0, 12}, {14, 2}, {18, 2}, {22, 1}, {25, 5}}));
    EXPECT_TRUE(layout.Spans("Values of variable: gear", 2, 3));
    // A number, or a text that fits, at the end of a shorter line stays in its column.
    const TabLayout fitting(Lines{"a\tb\tccc", "x\t12345", "y\tlong"}, 1);
    EXPECT_EQ(fitting.Columns(), (std::vector<TabColumn>{{0, 1}, {2, 5}, {8, 3}}));
    EXPECT_FALSE(fitting.Spans("long", 1, 2));
    EXPECT_FALSE(fitting.Spans("12345", 1, 2));
}

TEST(TabBlocks, NumbersAreTellingFromText) {
    for (const char* number : {"12", " -3.5 ", "+0,25", "1e-05", "2.5E+3", "0.0110*", "0.0001***", ".5"})
        EXPECT_TRUE(IsNumberField(number)) << number;
    for (const char* text : {"", "  ", "-", "TOTAL", "1.2.3", "12a", "e5", "1e", "*", "3 4", "<0.001"})
        EXPECT_FALSE(IsNumberField(text)) << text;
}

}  // namespace
}  // namespace tesmora::ui
