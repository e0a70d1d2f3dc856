// Variable names made acceptable to R as object names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rbridge/RNames.hpp"

namespace tesmora::rbridge {
namespace {

// Worked cases: "@@@x" loses its first sign while the two after become dots, giving "..x";
// reserved words change case ("if" to "If", "NA" to "na"); a name of dots alone gets a leading
// "V"; "#1" keeps a leading digit.
TEST(RNames, SafeNamesDropLeadingSignsReplaceInnerOnesAndAvoidReservedWords) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"my var", "my.var"}, {"a-b/c", "a.b.c"}, {"__x", ".x"},   {"if", "If"},     {"NA", "na"},
        {"...", "V..."},      {"Érz", "Érz"},     {"%", ""},       {"Inf", "inf"},   {"x_1", "x.1"},
        {"ab×c", "ab.c"},     {"×÷ab", "ab"},     {"Ωmega", "Ωmega"}, {"#1", "1"},    {"@@@x", "..x"},
    };
    // Streaming the name makes a failure report which input it was.
    for (const auto& [name, safe] : cases) EXPECT_EQ(RSafeName(name), safe) << name;
    // A name that could only be a reserved word with an underscore in it never keeps the underscore.
    EXPECT_EQ(RSafeName("NA_integer_"), "NA.integer.");
}

// Dots, underscores, blanks and signs such as × all go, while accented letters stay and a leading
// digit stays ("1x").
TEST(RNames, StrippedNamesKeepOnlyLettersAndDigits) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Pár.Sz", "PárSz"}, {"x_1", "x1"}, {"if", "If"},  {"NaN", "nan"}, {".%/_", ""},
        {"a b-c", "abc"},    {"Ωmega", "Ωmega"}, {"ab×c÷", "abc"}, {"1x", "1x"},
    };
    for (const auto& [name, stripped] : cases) EXPECT_EQ(StripToRName(name), stripped) << name;
}

// "_2a" and ".5x" count as DigitFirst because once the signs before the digit go, a digit leads;
// an empty name has nothing to keep.
TEST(RNames, DiagnosisTellsWhetherANameCanBeMadeAcceptable) {
    const std::vector<std::pair<std::string, RNameVerdict>> cases{
        {"2nd", RNameVerdict::DigitFirst},  {".5x", RNameVerdict::DigitFirst},
        {"x2", RNameVerdict::Acceptable},   {"_2a", RNameVerdict::DigitFirst},
        {"...", RNameVerdict::NoAcceptableCharacter}, {"%", RNameVerdict::NoAcceptableCharacter},
        {"Érz", RNameVerdict::Acceptable},  {"", RNameVerdict::NoAcceptableCharacter},
        {"3abc", RNameVerdict::DigitFirst}, {"_3abc", RNameVerdict::DigitFirst},
        {"a.b", RNameVerdict::Acceptable},
    };
    for (const auto& [name, verdict] : cases) EXPECT_EQ(RNameDiagnosis(name), verdict) << name;
}

TEST(RNames, ScriptNamesFoldAccentsOnlyWhenRDoesNotAcceptThem) {
    EXPECT_EQ(RScriptName("Pár.Sz", false), "Pár.Sz");
    // With true, the accent is folded and the dot is dropped as well.
    EXPECT_EQ(RScriptName("Pár.Sz", true), "ParSz");
    // Folding still recases a reserved word.
    EXPECT_EQ(RScriptName("if", true), "If");
}

}  // namespace
}  // namespace tesmora::rbridge
