/*
 * Tests small text routines used by the table code: integer and real parsing with clamping, number
 * cleaning, single-pass replacement, splitting on "=", ";", underscores, separators and blanks,
 * Hungarian case folding, path splitting and four-decimal formatting. Each expectation pairs one
 * fixed input with its output.
 */
#include <gtest/gtest.h>

#include "table/CellTexts.hpp"

#include "table/FileNameParts.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {
namespace {

TEST(TableRoutines, ParseIntInRangeKeepsDigitsAndALeadingMinus) {
    struct Case {
        std::string Text;
        int Default, Min, Max;
        std::string Expected;
    };
    // "12a3" keeps its digits, giving 123, which is clamped to 100. "2.6" drops the dot, giving
    // 26. A minus that is not first, as in "1-2", or a text with no digits gives the default. An
    // empty text returns the default even when it lies outside the range, as 50 does for 0..10.
    const Case cases[] = {
        {"12a3", 5, 0, 100, "100"}, {"", 5, 0, 100, "5"},   {"-", 5, 0, 100, "0"},   {"+7", 5, 0, 100, "7"},
        {"7", 5, 10, 20, "10"},     {"-12", 5, 0, 100, "0"}, {"2.6", 5, 0, 100, "26"}, {"1-2", 5, 0, 100, "5"},
        {"abc", 5, 0, 100, "5"},    {"", 50, 0, 10, "50"},    {"99999999999999", 1, 1, 1000, "1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIntInRange(c.Text, c.Default, c.Min, c.Max), c.Expected)
            << c.Text << " default " << c.Default << " in " << c.Min << ".." << c.Max;
    }
}

TEST(TableRoutines, CleanNumberTextKeepsTheFirstSeparatorAndSign) {
    // Either '.' or ',' counts as a separator: the first one is kept and written as the given
    // character, and later ones are dropped.
    EXPECT_EQ(CleanNumberText("1.234,5", ','), "1,2345");
    EXPECT_EQ(CleanNumberText("1.234,5", '.'), "1.2345");
    EXPECT_EQ(CleanNumberText("-3-2", '.'), "-32");
    // The plus and the trailing minus are dropped.
    EXPECT_EQ(CleanNumberText("+5-", '.'), "5");
    // Letters, blanks and the 'e' are dropped, and the comma becomes '.'.
    EXPECT_EQ(CleanNumberText("a1 b,2e3", '.'), "1.23");
}

TEST(TableRoutines, CleanRealInRangeClampsAllButTheDefault) {
    for (char separator : {'.', ','}) {
        EXPECT_EQ(CleanRealInRange("abc", 1, 0, 10, separator), "1") << separator;
        EXPECT_EQ(CleanRealInRange("12,5", 1, 0, 10, separator), "10") << separator;
        EXPECT_EQ(CleanRealInRange("12.5", 1, 0, 10, separator), "10") << separator;
        // The default is returned unclamped, as 20 is for the range 0..10.
        EXPECT_EQ(CleanRealInRange("abc", 20, 0, 10, separator), "20") << separator;
    }
    // The value is rounded to four decimals and written with the requested separator.
    EXPECT_EQ(CleanRealInRange("3.14159", 1, 0, 10, ','), "3,1416");
    EXPECT_EQ(CleanRealInRange("-2,50", 1, -5, 10, '.'), "-2.5");
}

TEST(TableRoutines, ReplaceAllMakesOnePassEvenWhenTheNewTextHoldsTheOld) {
    EXPECT_EQ(ReplaceAll("a|b|c", "|", "\r\n"), "a\r\nb\r\nc");
    EXPECT_EQ(ReplaceAll("a\r\nb", "\r\n", "|"), "a|b");
    EXPECT_EQ(ReplaceAll("a|b", "|", "||"), "a||b");
    // Scanning resumes after each replaced match, so "aaa" yields "ba" rather than "bb".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    // An empty search text leaves the input as it is.
    EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
}

TEST(TableRoutines, TextPiecesAndCaseFolding) {
    // Pairs are counted from 1, and the text between "=" and ";" is returned; a pair without ";"
    // gives an empty result.
    EXPECT_EQ(SplitPairText("k=v;w=z;", 1), "v");
    EXPECT_EQ(SplitPairText("k=v;w=z;", 2), "z");
    EXPECT_EQ(SplitPairText("k=v", 1), "");
    EXPECT_EQ(TrimBlanksNuls(std::string("  \0a\0  ", 7)), "a");
    // Blanks inside the NULs stay: the blanks are trimmed first.
    EXPECT_EQ(TrimBlanksNuls(std::string("\0 a \0", 5)), " a ");
    EXPECT_TRUE(HasUnderscore("1_5"));
    EXPECT_FALSE(HasUnderscore("15"));
    // Blanks are removed from the pieces, and everything after the first underscore is kept, so
    // the result is "5_6".
    EXPECT_EQ(TextBeforeUnderscore(" 1 _ 5 _6"), "1");
    EXPECT_EQ(TextAfterUnderscore(" 1 _ 5 _6"), "5_6");
    EXPECT_EQ(TextBeforeUnderscore("15"), "");
    EXPECT_EQ(TextAfterUnderscore("15"), "");
    EXPECT_EQ(TextBeforeSeparator("a1_x-b 2", '-'), "a1_x");
    EXPECT_EQ(TextAfterSeparator("a1_x-b 2", '-'), "b2");
    EXPECT_EQ(TextAfterFirstBlank("Tesmora: /data/my file.kvd"), "/data/my file.kvd");
    EXPECT_EQ(CountCharAll("a;b;", ';'), 2);
    EXPECT_EQ(RemoveStars("**x*y"), "xy");
    EXPECT_EQ(LowerCaseHu("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), "árvíztűrő tükörfúrógép");
    EXPECT_EQ(UpperCaseHu("árvíztűrő tükörfúrógép"), "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
    // Letters outside the Hungarian alphabet are left unchanged.
    EXPECT_EQ(LowerCaseHu("ÄŠ"), "ÄŠ");
    EXPECT_DOUBLE_EQ(TextToReal("2.5e1"), 25.0);
    // A comma is not read as a decimal separator, so the result is 0.
    EXPECT_DOUBLE_EQ(TextToReal("2,5"), 0.0);
}

TEST(TableRoutines, PathPartsUseTheLastSlash) {
    EXPECT_EQ(ExtractDirWithSlash("/a/b/c.kvd"), "/a/b/");
    EXPECT_EQ(ExtractDirWithSlash("c.kvd"), "");
    EXPECT_EQ(ExtractParentDirWithSlash("/a/b/"), "/a/");
    EXPECT_EQ(ExtractParentDirWithSlash("/a/b/c.kvd"), "/a/b/");
    // A path with no slash gives an empty text.
    EXPECT_EQ(ExtractParentDirWithSlash("c"), "");
    EXPECT_EQ(ExtractBareFileName("/a/b/c.d.kvd"), "c.d");
    // A dot in a directory name is not taken as the extension.
    EXPECT_EQ(ExtractBareFileName("/a.b/c"), "c");
}

TEST(TableRoutines, FourDecimalTextIsShortest) {
    EXPECT_EQ(FourDecimalText(1.5, '.'), "1.5");
    EXPECT_EQ(FourDecimalText(1.5, ','), "1,5");
    EXPECT_EQ(FourDecimalText(2, '.'), "2");
    EXPECT_EQ(FourDecimalText(0.12345, '.'), "0.1235");
    // The value rounds to zero, and no minus sign is kept.
    EXPECT_EQ(FourDecimalText(-0.00001, '.'), "0");
    EXPECT_EQ(FourDecimalText(-12.3, '.'), "-12.3");
}

}  // namespace
}  // namespace tesmora::table
