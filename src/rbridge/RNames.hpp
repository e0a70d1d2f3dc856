#pragma once
// Variable names as R object names. A module that writes names into R code as names (not as
// string literals) makes them acceptable to R first, and refuses the analysis for a name that
// cannot be made acceptable. The rules work on characters: ASCII letters and digits, ".", and the
// letters of any alphabet are acceptable; everything else is not.

#include <string>
#include <string_view>

namespace tesmora::rbridge {

// The name as R accepts it unquoted: up to eight unacceptable leading characters dropped (one
// test per character class, in a fixed order), every other unacceptable character made ".", and a
// reserved word (if, NA, ...) given another case ("If", "na"); "..." becomes "V...".
std::string RSafeName(std::string_view name);

// The name with every unacceptable character and every "." removed, wherever it stands, and a
// reserved word given another case: Pár.Sz gives PárSz, x_1 gives x1, "%/" gives "".
std::string StripToRName(std::string_view name);

// The name with a reserved word given another case ("function" gives "Function"), else as it is.
std::string NotReservedRName(std::string name);

// RSafeName, folded to ASCII letters and digits when the R in use does not accept accented names.
std::string RScriptName(std::string_view name, bool noAccents);

// What can be made of the name, after the first two steps of RSafeName.
enum class RNameVerdict {
    NoAcceptableCharacter = 0,  // empty, or dots only
    DigitFirst = 1,             // a digit stands before the first letter
    Acceptable = 3,
};
RNameVerdict RNameDiagnosis(std::string_view name);

}  // namespace tesmora::rbridge
