/*
 * Maps filter levels to percent texts and ranks significance marks so that two marks can be
 * compared.
 */
#include "run/MarkLevels.hpp"

#include "table/Strings.hpp"

namespace tesmora::run {

std::string LevelPercentText(int level) {
    switch (level) {
        case 0: return "10%";
        case 1: return "5%";
        case 2: return "1%";
        default: return {};
    }
}

std::string ToShortStr2(std::string_view mark) { return table::Utf8Prefix(mark, 2); }

int StarsLevel(std::string_view mark) {
    if (mark.empty() || mark.front() == ' ') return 0;
    if (mark.front() == '+') return 1;
    // Checked after "+", so "**" and "***" both give 3 and a lone "*" gives 2.
    if (mark.starts_with("**")) return 3;
    return 2;
}

int MarkRank(std::string_view mark) {
    // Cut to two characters first, so "***" ranks as "**" (3), while a lone "*" is not "* " and
    // ranks 0.
    mark = mark.substr(0, 2);
    if (mark.starts_with('+')) return 1;
    if (mark == "* ") return 2;
    if (mark == "**") return 3;
    return 0;
}

std::string StrongerStars(std::string_view a, std::string_view b) {
    return std::string(MarkRank(b) >= MarkRank(a) ? b.substr(0, 3) : a.substr(0, 3));
}

}  // namespace tesmora::run
