/*
 * Pins the outputs of the small text helpers for chosen inputs: decimal separators, number parsing
 * and clamping, name padding, Hungarian articles, case folding, sign tests and short names. Most
 * tests are tables of input and expected output run through one helper. The short-name tests first
 * fill the main window's variable grid of a ProgramFixture through SetVariables, because the
 * helpers read the names from that grid.
 */
#include <gtest/gtest.h>

#include "run/DialogValues.hpp"
#include "run/ReportTexts.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using table::HunArticle;
using table::HunArticleName;
using table::IsDigit;
using table::LowerCaseFrom;
using table::LowerChar;
using table::ShortNameExists;
using table::SwapDecimalSeparator;
using table::UniqueShortName;

// The variable-definition grid with these short names (and, when given, long names).
void SetVariables(ProgramFixture& f, const std::vector<std::string>& shortNames,
                  const std::vector<std::string>& longNames = {}) {
    // Row 0 is not filled. The grid gets one more row than there are names, and name i goes to row
    // i + 1, so three names give a grid of four rows.
    ui::StringGrid& vars = f.Main().variableGrid;
    vars.SetSize(table::VarColumnCount, static_cast<int>(shortNames.size()) + 1);
    for (std::size_t i = 0; i < shortNames.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        vars.SetCell(table::VarShortName, row, shortNames[i]);
        // A missing long name is written as an empty cell. A shorter longNames vector therefore
        // leaves the later rows blank rather than holding an old value.
        vars.SetCell(table::VarLongName, row, i < longNames.size() ? longNames[i] : "");
    }
}

TEST(TextHelpers, SwapDecimalSeparatorChangesOnlyTheFirstSeparator) {
    // "1.5,2" becomes "1,5,2", so only the first separator found is swapped. Text without a
    // separator, the empty string included, comes back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"1.5", "1,5"}, {"1,5", "1.5"}, {"1.5,2", "1,5,2"}, {"1,5,2", "1.5,2"}, {"15", "15"}, {"", ""},
    };
    for (const auto& [text, swapped] : cases) EXPECT_EQ(SwapDecimalSeparator(text), swapped) << text;
}

TEST(TextHelpers, EditToIntRoundsHalvesToEvenAndClampsTheDefaultToo) {
    struct Case {
        std::string Text;
        int Default, Min, Max, Expected;
    };
    // Each row is text, default, min, max and the expected result. Halves go to the even
    // neighbour: 2,5 gives 2, 3.5 gives 4 and -2.5 gives -2. Unreadable text gives the default,
    // and the default is clamped too: "x" with default 1 in 2..5 gives 2. Values out of range
    // clamp: 1e3 gives 100 and an eleven-digit number gives 50. Surrounding spaces are accepted,
    // and "1.2.3" falls back to 6.
    const Case cases[] = {
        {"2,5", 0, 1, 10, 2},  {"3.5", 0, 1, 10, 4},   {"-2.5", 0, -10, 10, -2}, {"x", 4, 2, 5, 4},
        {"9", 4, 2, 5, 5},     {"x", 1, 2, 5, 2},      {"", 3, 1, 10, 3},        {" 7 ", 0, 1, 10, 7},
        {"1e3", 0, 1, 100, 100}, {"1.2.3", 6, 1, 10, 6}, {"99999999999", 0, 0, 50, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditToInt(c.Text, c.Default, c.Min, c.Max), c.Expected)
            << c.Text << " default " << c.Default << " in " << c.Min << ".." << c.Max;
    }
}

TEST(TextHelpers, EditToFloatReadsEitherSeparatorAndClamps) {
    // Reading "0,3" gives 0.3, which is below the minimum 0.5 and is raised to it. Likewise, the
    // default 3 given for "abc" is lowered to the maximum 0.95.
    EXPECT_DOUBLE_EQ(EditToFloat("0,3", 1, 0.5, 2), 0.5);
    EXPECT_DOUBLE_EQ(EditToFloat("abc", 0.5, 0.05, 0.95), 0.5);
    EXPECT_DOUBLE_EQ(EditToFloat("0.25", 0.5, 0.05, 0.95), 0.25);
    EXPECT_DOUBLE_EQ(EditToFloat("0,25", 0.5, 0.05, 0.95), 0.25);
    EXPECT_DOUBLE_EQ(EditToFloat("abc", 3, 0.05, 0.95), 0.95);
}

TEST(TextHelpers, DecimalCommaTextTurnsOnlyPointsBeforeDigits) {
    // Only a point followed by a digit becomes the given separator, so ".021" turns into ",021". A
    // point before a space, an end or a letter stays. With '.' as the separator the text is left
    // alone.
    EXPECT_EQ(DecimalCommaText("t = 2.31 (p = .021)", ','), "t = 2,31 (p = ,021)");
    EXPECT_EQ(DecimalCommaText("End.", ','), "End.");
    EXPECT_EQ(DecimalCommaText("Version 2. and 3.x", ','), "Version 2. and 3.x");
    EXPECT_EQ(DecimalCommaText("t = 2.31", '.'), "t = 2.31");
}

TEST(TextHelpers, PadNameCountsCharactersNotBytes) {
    // The pad is not a fixed width: "a" grows to 23 characters, "age" to 21, eight letters to 16,
    // and twelve letters get none. "Kör" gets the same 18 spaces as "age", so its two-byte ö
    // counts as one character.
    EXPECT_EQ(PadName("age"), "age" + std::string(18, ' '));
    EXPECT_EQ(PadName("a"), "a" + std::string(22, ' '));
    EXPECT_EQ(PadName("abcdefgh"), "abcdefgh" + std::string(8, ' '));
    EXPECT_EQ(PadName("abcdefghijkl"), "abcdefghijkl");
    EXPECT_EQ(PadName("Kör"), "Kör" + std::string(18, ' '));
}

TEST(TextHelpers, HunArticleFollowsTheFirstSound) {
    // Vowels take "az", accented Hungarian vowels in either case included, and so do the digits 1
    // and 5, while 2 takes "a". "Äpfel" and "_u" take "a", so Ä and the underscore do not count as
    // vowels.
    const std::pair<std::string, std::string> small[] = {
        {"Életkor", "az Életkor"}, {"Ápolás", "az Ápolás"}, {"1. skála", "az 1. skála"}, {"5 pont", "az 5 pont"},
        {"2. skála", "a 2. skála"}, {"x", "a x"},            {"alma", "az alma"},         {"őr", "az őr"},
        {"Őr", "az Őr"},           {"Ügy", "az Ügy"},       {"ügy", "az ügy"},           {"Äpfel", "a Äpfel"},
        {"_u", "a _u"},
    };
    for (const auto& [name, expected] : small) EXPECT_EQ(HunArticleName(name, 'a'), expected) << name;
    // An uppercase second argument capitalises the article. HunArticle gives the article alone
    // with its trailing space.
    EXPECT_EQ(HunArticleName("Életkor", 'A'), "Az Életkor");
    EXPECT_EQ(HunArticle("Életkor", 'A'), "Az ");
    EXPECT_EQ(HunArticle("Nem", 'a'), "a ");
}

TEST(TextHelpers, CaseFoldingAndSmallTests) {
    // The second argument is the 1-based position from which letters are lowered: 1 lowers all, 2
    // keeps the first letter and 3 keeps "AB". Á and Ő fold, but Ä is left as it is.
    EXPECT_EQ(LowerCaseFrom("ÁLLAPOT", 1), "állapot");
    EXPECT_EQ(LowerCaseFrom("ÁLLAPOT", 2), "Állapot");
    EXPECT_EQ(LowerCaseFrom("ABC", 3), "ABc");
    EXPECT_EQ(LowerCaseFrom("ŐSZ ÄR", 1), "ősz Är");
    EXPECT_EQ(LowerChar('Q'), 'q');
    EXPECT_EQ(LowerChar('q'), 'q');
    EXPECT_EQ(LowerChar('1'), '1');
    EXPECT_TRUE(IsDigit('0'));
    EXPECT_TRUE(IsDigit('9'));
    EXPECT_FALSE(IsDigit('a'));
    // The code is 2 for yes, 1 for "if significant" and 0 for no, in English or Hungarian. The
    // texts match only with their surrounding spaces, so a bare "Yes" gives 0.
    EXPECT_EQ(YesNoSignifCode(" Yes "), 2);
    EXPECT_EQ(YesNoSignifCode(" No "), 0);
    EXPECT_EQ(YesNoSignifCode(" If signif. "), 1);
    EXPECT_EQ(YesNoSignifCode(" Igen "), 2);
    EXPECT_EQ(YesNoSignifCode(" Ha szignif. "), 1);
    EXPECT_EQ(YesNoSignifCode("Yes"), 0);
}

TEST(TextHelpers, CorrSignBlankLooksAtTheRoundedClampedCoefficient) {
    // A blank comes back only where the coefficient, clamped into -1..1 and rounded, is not
    // negative. -0.00004 rounds to zero and gets a blank; -0.3 and -1.7 get none, and 1.7 gets
    // one.
    EXPECT_EQ(CorrSignBlank(-0.00004), " ");
    EXPECT_EQ(CorrSignBlank(-0.3), "");
    EXPECT_EQ(CorrSignBlank(1.7), " ");
    EXPECT_EQ(CorrSignBlank(-1.7), "");
    EXPECT_EQ(CorrSignBlank(0), " ");
}

TEST(TextHelpers, SignTolHasADeadBandAroundZero) {
    // 1e-9 on either side counts as zero, while 1e-7 already has a sign. The width of the band
    // lies between these two values.
    EXPECT_EQ(SignTol(-1e-7), -1);
    EXPECT_EQ(SignTol(-1e-9), 0);
    EXPECT_EQ(SignTol(1e-9), 0);
    EXPECT_EQ(SignTol(1e-7), 1);
}

TEST(TextHelpers, ShortNameExistsIgnoresCaseAndRefreshesTheNameTable) {
    ProgramFixture f;
    SetVariables(f, {"age", "állapot", "averylongname"});
    table::TableState& table = f.program->Table;
    // vnam is preset with a stale entry so the test can show that a lookup rebuilds the names from
    // the grid instead of using what is there.
    table.vnam = {"", "stale"};
    EXPECT_TRUE(ShortNameExists(*f.program, "AGE"));
    EXPECT_TRUE(ShortNameExists(*f.program, "ÁLLAPOT"));
    // Names compare on their first eight characters, in any case. "averylongname" is stored as
    // "averylon" and matches a query that starts with those letters.
    EXPECT_TRUE(ShortNameExists(*f.program, "AVERYLON_whatever"));
    EXPECT_FALSE(ShortNameExists(*f.program, "ages"));
    // After the lookups, vnam holds the three grid names from index 1, the long one cut to eight
    // characters.
    EXPECT_EQ(table.NI, 3);
    ASSERT_GE(table.vnam.size(), 4u);
    EXPECT_EQ(table.vnam[1], "age");
    EXPECT_EQ(table.vnam[2], "állapot");
    EXPECT_EQ(table.vnam[3], "averylon");
}

TEST(TextHelpers, UniqueShortNameDerivesAFreeName) {
    ProgramFixture f;
    SetVariables(f, {"age", "age1", "score", "item12"});
    // A taken name gets the smallest free number: age and age1 are taken, so age gives age2.
    // Trailing digits are dropped first, so item12 gives item1. A free name stays, cut to eight
    // characters, and the case of the input is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"age", "age2"},     {"weight", "weight"},         {"score", "score1"},
        {"item12", "item1"}, {"satisfaction", "satisfac"}, {"AGE", "AGE2"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(UniqueShortName(*f.program, name), expected) << name;
}

TEST(TextHelpers, UniqueShortNameCutsLongCandidatesAndTrailingDigits) {
    ProgramFixture f;
    SetVariables(f, {"abcdefgh", "abcde1", "ab12345", "x9", "satisfac"});
    // When the candidate is taken, the stem is shortened before the number is added. "abcdefgh"
    // gives "abcde2" because "abcde1" is taken, and "satisfaction" gives "satis1" because
    // "satisfac" is taken.
    EXPECT_EQ(UniqueShortName(*f.program, "abcdefgh"), "abcde2");
    EXPECT_EQ(UniqueShortName(*f.program, "ab12345"), "ab121");
    EXPECT_EQ(UniqueShortName(*f.program, "x9"), "x1");
    EXPECT_EQ(UniqueShortName(*f.program, "satisfaction"), "satis1");
}

TEST(TextHelpers, UniqueShortNameEndsWhenTheNameStaysLongAfterItsDigits) {
    // Every "satisfaction<k>" begins with the taken "satisfac"; counting k up would never end.
    ProgramFixture f;
    SetVariables(f, {"satisfac", "abcdefgh"});
    // Both inputs end in digits, and their stems still begin with a taken eight-character name.
    // The expected result is the cut stem with no number.
    EXPECT_EQ(UniqueShortName(*f.program, "satisfaction2"), "satis");
    EXPECT_EQ(UniqueShortName(*f.program, "abcdefghij12"), "abcde");
}

TEST(TextHelpers, LongNameSuffixOnlyForLongerLongNames) {
    table::TableState table;
    table.vnam = {"", "age", "income", "x"};
    table.vnamlong = {"", "Age in years", "inc", "x"};
    // The long name is added in brackets only when it is longer than the short name: "inc" is
    // shorter than "income", and "x" equals "x". An index past the table gives an empty suffix.
    EXPECT_EQ(LongNameSuffix(table, 1), " (Age in years)");
    EXPECT_EQ(LongNameSuffix(table, 2), "");
    EXPECT_EQ(LongNameSuffix(table, 3), "");
    EXPECT_EQ(LongNameSuffix(table, 7), "");
}

}  // namespace
}  // namespace tesmora::run
