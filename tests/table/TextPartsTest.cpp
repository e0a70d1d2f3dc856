/*
 * Pins down the small text helpers that take the table's definition strings apart: key and value
 * around '=' and ';', interval ends around '_', type limits, trimming, file-name parts, help-text
 * line joining, decimal-separator rewriting, real-number parsing and exact list-box lookup. Most
 * of the split helpers run from one case table, so each failure names its routine and its input.
 */
#include <gtest/gtest.h>

#include "ui/Controls.hpp"

#include "table/CellTexts.hpp"
#include "table/FileNameParts.hpp"
#include "table/ListBoxTexts.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {
namespace {

// One split case: Routine takes a string_view, so the std::string Input converts at the call, and
// Name only labels a failure.
struct PartCase {
    std::string (*Routine)(std::string_view);
    const char* Name;
    std::string Input;
    std::string Expected;
};

TEST(TextParts, KeyValueLabelAndTypePartsTakeTheirTextApart) {
    // The cases trace the rules: '&' drops out of keys, so "1&0_20=young;" gives the low end "10";
    // a key with no '_' has no low end but is its own high end; text with no '=' has no key;
    // TrimSpaces also strips the embedded NUL; the extension follows the last dot while the base
    // name stops at the first.
    const PartCase cases[] = {
        {GetValuePart, "GetValuePart", "<help>=a=b;c;", "a=b"},
        {GetValuePart, "GetValuePart", "abc;def", "abc"},
        {GetValuePart, "GetValuePart", "<cases>=12", "12"},
        {GetKeyPart, "GetKeyPart", "1&2=x;", "12"},
        {GetKeyPart, "GetKeyPart", "no equals sign", ""},
        {IntervalLowPart, "IntervalLowPart", "1&0_20=young;", "10"},
        {IntervalLowPart, "IntervalLowPart", "1=male;", ""},
        {IntervalHighPart, "IntervalHighPart", "10_20=young;", "20"},
        {IntervalHighPart, "IntervalHighPart", "1=male;", "1"},
        {IntervalHighPart, "IntervalHighPart", "10_20", ""},
        {TypeMinPart, "TypeMinPart", "num=0,5_1,5;", "0,5"},
        {TypeMaxPart, "TypeMaxPart", "num=0,5_1,5;", "1,5"},
        {TypeMinPart, "TypeMinPart", "string=8;", ""},
        {TypeMaxPart, "TypeMaxPart", "string=8;", "string=8"},
        {DropFirstChar, "DropFirstChar", "$num=0_0;", "num=0_0;"},
        {DropFirstChar, "DropFirstChar", "$", ""},
        {TrimSpaces, "TrimSpaces", std::string("  a b\0 ", 7), "a b"},
        {TrimSpaces, "TrimSpaces", "   ", ""},
        {FileExtensionOf, "FileExtensionOf", "data.old.kvd", "kvd"},
        {FileExtensionOf, "FileExtensionOf", "data", ""},
        {BaseNameOf, "BaseNameOf", "data.old.kvd", "data"},
        {BaseNameOf, "BaseNameOf", "data", "data"},
    };
    for (const PartCase& c : cases) {
        // The routine's name and input are printed, so a failing row can be found in the table.
        EXPECT_EQ(c.Routine(c.Input), c.Expected) << c.Name << "(" << c.Input << ")";
    }
}

TEST(TextParts, CountCharLeavesTheLastCharacterOut) {
    // "a;b;" counts 1 because its closing ';' is the last character and is left out; ";;;" counts
    // 2.
    EXPECT_EQ(CountChar("a;b;", ';'), 1);
    EXPECT_EQ(CountChar(";;;", ';'), 2);
    EXPECT_EQ(CountChar("", ';'), 0);
}

TEST(TextParts, HelpTextTravelsOnOneLineAndBack) {
    EXPECT_EQ(HelpToLine("ab\r\ncd"), "ab\\cd");
    EXPECT_EQ(LineToHelp("ab\\cd"), "ab\r\ncd");
    // With no CRLF left after the first conversion, a second one changes nothing.
    EXPECT_EQ(HelpToLine(HelpToLine("ab\r\ncd")), "ab\\cd");
}

TEST(TextParts, DecimalSeparatorsAndRealValues) {
    EXPECT_EQ(NormalizeDecimalSeparator("num=0.5_1,5;", ','), "num=0,5_1,5;");
    EXPECT_EQ(ParseRealValue("-1.5e2"), -150.0);
    EXPECT_EQ(ParseRealValue("+2"), 2.0);
    // Only '.' parses as the decimal point here, and infinities and empty text give no value.
    EXPECT_EQ(ParseRealValue("1,5"), std::nullopt);
    EXPECT_EQ(ParseRealValue("inf"), std::nullopt);
    EXPECT_EQ(ParseRealValue(""), std::nullopt);
}

TEST(TextParts, ListBoxHasItemComparesExactly) {
    ui::Form form("TForm");
    ui::ListBox list(form, "ListBox1");
    list.Items = {"Age", "income"};
    // "age" misses "Age": the lookup is case sensitive.
    EXPECT_TRUE(ListBoxHasItem("Age", list));
    EXPECT_FALSE(ListBoxHasItem("age", list));
}

}  // namespace
}  // namespace tesmora::table
