/*
 * Checks the mark helpers: how a mark string maps to a level and a rank, which of two marks
 * StrongerStars keeps, and the percentage text given for each level.
 */
#include <gtest/gtest.h>

#include "run/MarkLevels.hpp"

namespace tesmora::run {
namespace {

TEST(MarkLevels, StarsLevelAndMarkRankOrderTheMarks) {
    struct Case {
        const char* Mark;
        int Level;
        int Rank;
    };
    // A lone "*" and an unknown mark such as "x" both get level 2 but rank 0, blanks count as no
    // mark, and three or more stars stop at level and rank 3.
    const Case cases[] = {
        {"", 0, 0},   {" ", 0, 0},  {"  ", 0, 0},  {"+", 1, 1},   {"+ ", 1, 1},
        {"*", 2, 0},  {"* ", 2, 2}, {"**", 3, 3},  {"***", 3, 3}, {"x", 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StarsLevel(c.Mark), c.Level) << '"' << c.Mark << '"';
        EXPECT_EQ(MarkRank(c.Mark), c.Rank) << '"' << c.Mark << '"';
    }
}

TEST(MarkLevels, StrongerStarsKeepsTheStrongerAndTheSecondOnATie) {
    EXPECT_EQ(StrongerStars("* ", "*  "), "*  ");
    EXPECT_EQ(StrongerStars("**", "+ "), "**");
    EXPECT_EQ(StrongerStars("+ ", "**"), "**");
    EXPECT_EQ(StrongerStars("  ", "+ "), "+ ");
    EXPECT_EQ(StrongerStars("* ", "*"), "* ");  // a lone "*" ranks below "* "
    // A mark longer than three stars comes back cut to "***".
    EXPECT_EQ(StrongerStars("  ", "**** "), "***");
}

TEST(MarkLevels, LevelPercentText) {
    EXPECT_EQ(LevelPercentText(0), "10%");
    EXPECT_EQ(LevelPercentText(1), "5%");
    EXPECT_EQ(LevelPercentText(2), "1%");
}

}  // namespace
}  // namespace tesmora::run
