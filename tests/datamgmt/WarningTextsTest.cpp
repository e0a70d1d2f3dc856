// What the importers' warnings make of the texts and lists of a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamgmt/WarningTexts.hpp"

namespace tesmora::datamgmt {
namespace {

// Every character that would start a line of its own, or hide in one, is a blank; letters of any
// script stay, and so do bytes that are not UTF-8, which break no line.
TEST(WarningTexts, AFilesTextStaysOnItsLine) {
    const struct {
        std::string Text;
        std::string Shown;
    } cases[] = {
        {"Spring\nWARNING! forged", "Spring WARNING! forged"},
        {"a\r\nb", "a  b"},
        {"tab\there\x0b\x0c", "tab here  "},
        {std::string("nul\0end", 7), "nul end"},
        {"del\x7f", "del "},
        {"next\xc2\x85line \xc2\x9f", "next line  "},              // C1: NEL and U+009F
        {"line\xe2\x80\xa8paragraph\xe2\x80\xa9", "line paragraph "},  // U+2028, U+2029
        {"árvíztűrő € \xe2\x80\xaf", "árvíztűrő € \xe2\x80\xaf"},
        {"\xff\xc3 cut", "\xff\xc3 cut"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownFileText(c.Text), c.Shown) << c.Text;
}

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back("v" + std::to_string(k));
    return names;
}

TEST(WarningTexts, AListNamesItsFirstTenAndHowManyThereAre) {
    const std::string ten = "v1, v2, v3, v4, v5, v6, v7, v8, v9, v10";
    const struct {
        int Count;
        std::string English;
        std::string Hungarian;
    } cases[] = {
        {0, "", ""},
        {1, "v1", "v1"},
        {10, ten, ten},
        {11, ten + ", ... (11 in all)", ten + ", ... (összesen 11)"},
        {20000, ten + ", ... (20000 in all)", ten + ", ... (összesen 20000)"},
    };
    for (const auto& c : cases) {
        const NamedList list(Names(c.Count));
        EXPECT_EQ(list.Empty(), c.Count == 0);
        EXPECT_EQ(list.Count(), static_cast<std::size_t>(c.Count));
        EXPECT_EQ(list.English(), c.English) << c.Count;
        EXPECT_EQ(list.Hungarian(), c.Hungarian) << c.Count;
    }
    NamedList sets;
    sets.Add("$a\r\nforged");
    sets.Add("$b");
    EXPECT_EQ(sets.English(), "$a  forged, $b");
}

}  // namespace
}  // namespace tesmora::datamgmt
