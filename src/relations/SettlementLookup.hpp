#pragma once
// A file-driven lookup of settlement sizes: a control file in the work folder switches it on and
// says how many entries the reference list holds; every name of the input list is matched to
// the closest reference name and written with its three sizes to the output list.

#include <string>
#include <string_view>

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

inline constexpr std::size_t kSettlementNameLetters = 22;

// The name as the comparison sees it: 22 characters at most, a leading quotation mark and a
// trailing blank and full stop dropped, capitalised, long and short i, o and u accents folded.
std::string FoldSettlementName(std::string_view name);

// The differing positions of two folded names, weighted 3 unless the input name has at least
// 8 characters and the lengths differ by less than 2.
int SettlementNameDistance(std::string_view reference, std::string_view input);

// Runs the lookup into the open report when its control file and reference list exist; false
// when it does not run, so that the item analysis goes on.
bool SettlementLookup(run::Program& program);

}  // namespace tesmora::relations
