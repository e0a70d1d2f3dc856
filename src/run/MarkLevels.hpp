#pragma once
// Comparing, ordering and naming significance marks ("+", "*", "**", "***" and their padded
// two-character forms) and the levels of the dialogs' significance filters.

#include <string>
#include <string_view>

namespace tesmora::run {

// "10%", "5%" or "1%" for the filter levels 0, 1, 2.
std::string LevelPercentText(int level);
// 0 for no mark (empty or beginning with a blank), 1 for "+", 3 for "**" and "***", 2 for any other.
int StarsLevel(std::string_view mark);
// 0..3 for the two-character marks "  ", "+ ", "* ", "**"; any other text ranks 0.
int MarkRank(std::string_view mark);
// The first two letters of a mark ("***" -> "**").
std::string ToShortStr2(std::string_view mark);
// The stronger of two marks by MarkRank, the second on a tie, cut to three characters.
std::string StrongerStars(std::string_view a, std::string_view b);

}  // namespace tesmora::run
