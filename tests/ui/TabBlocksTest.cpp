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
    EXPECT_EQ(TabColumnStarts(table, 2), (std::vector<int>{0, 7, 17}));
}

}  // namespace
}  // namespace tesmora::ui
