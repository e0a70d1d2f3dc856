// The blocks every report of the relationship and comparison analyses is made of: number cells,
// the table of the conditional groups and the group headers, in text and HTML, in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/MarkLevels.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/TestTable.hpp"

namespace tesmora::run {
namespace {

using Lines = std::vector<std::string>;

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct ReportTable : test::TestTable {
    explicit ReportTable(bool english = true) : TestTable({{"x", {"1", "2", "3"}}}, english) {
        Program().Table.Mx = 3;
        Program().Table.vnam = {"", "cond"};
    }
    Lines Cells(int width, int decimals, double x, stats::NearOneRule nearOne = stats::NearOneRule::AsOne) {
        return Report([&] {
            ReportWriter& out = Frame().OutText;
            out.Write("v");
            stats::FormatReportCell(out, width, decimals, x, Frame().UiEnglish, nearOne);
            out.EndLine();
        });
    }
};

TEST(ReportBlocks, NumberCellsInTextReports) {
    struct Case {
        int Width;
        int Decimals;
        double X;
        stats::NearOneRule NearOne;
        const char* English;
        const char* Hungarian;
    };
    constexpr auto one = stats::NearOneRule::AsOne;
    const Case cases[] = {
        {8, 0, 3.0, one, "3", "3"},
        {8, 8, 3.0, one, "3.000", "3.000"},
        {8, 9, 0.000003, one, "0", "0"},
        {8, 0, 0.9999999999, one, "1", "1"},
        {8, 0, 0.9999999999, stats::NearOneRule::AsIs, "1.000", "1.000"},
        {8, 2, 1e8, one, "TooBig", "TúlNagy"},
        {8, 2, -1e8, one, "TooBig", "TúlNagy"},
        {8, 2, 99999999.5, one, "99999999.50", "99999999.50"},
        {8, 0, 1234.56, one, "1234.6", "1234.6"},
        {8, 0, 0.05, one, "0.0500", "0.0500"},
        {8, 3, 2.5, one, "2.500", "2.500"},
        {2, 0, 1e9, one, "1000000000", "1000000000"},
    };
    for (bool english : {true, false}) {
        ReportTable t(english);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Width << "," << c.Decimals << "," << c.X);
            EXPECT_EQ(t.Cells(c.Width, c.Decimals, c.X, c.NearOne),
                      (Lines{std::string("v\t") + (english ? c.English : c.Hungarian)}));
        }
    }
}

TEST(ReportBlocks, AnHtmlNumberCellKeepsItsWidthInsideAWellFormedTable) {
    ReportTable t;
    t.Frame().OutputFormat = ReportFormat::Html;
    const std::string html = Joined(t.Cells(9, 9, 12.3456));
    EXPECT_NE(html.find("<TABLE BORDER=\"1\" CELLPADDING=\"2\">\n<TR><TD>v</TD><TD ALIGN=\"right\">    12.35</TD></TR>\n</TABLE>"),
              std::string::npos)
        << html;
    ReportTable hungarian(false);
    hungarian.Frame().OutputFormat = ReportFormat::Html;
    EXPECT_NE(Joined(hungarian.Cells(8, 2, 1e9)).find("<TD> T&#250;lNagy</TD>"), std::string::npos);
}

TEST(ReportBlocks, ShortMarks) {
    EXPECT_EQ(run::ToShortStr2("***"), "**");
    EXPECT_EQ(run::ToShortStr2("*"), "*");
    EXPECT_EQ(run::ToShortStr2(""), "");
}

table::CodingSlot Groups(const Lines& names) {
    table::CodingSlot slot;
    slot.GroupNames = names;
    return slot;
}

TEST(ReportBlocks, TheConditionalGroupTablePadsTheLabelsByTheirLetters) {
    ReportTable t;
    const table::CodingSlot groups = Groups({"abcd", "abcde", "abcdefg", "abcdefghijklmn", "abcdefghijklmno", "Őrség"});
    const Lines report = t.Report([&] { WriteConditionalGroupTable(t.Program(), 1, groups, {0, 1, 2, 3, 4, 5, 6}); });
    const Lines expected = {"Conditional grouping variable: cond",
                            "",
                            "Frequencies of conditional groups",
                            "Index\tGroup name   \tFrequency",
                            "1\tabcd" + std::string(18, ' ') + "\t1",
                            "2\tabcde" + std::string(11, ' ') + "\t2",
                            "3\tabcdefg" + std::string(7, ' ') + "\t3",
                            "4\tabcdefghijklmn \t4",
                            "5\tabcdefghijklmno \t5",
                            "6\tŐrség" + std::string(11, ' ') + "\t6"};
    EXPECT_EQ(report, expected);
}

TEST(ReportBlocks, AnHtmlGroupLabelIsEscapedInsideAWellFormedTable) {
    ReportTable t;
    t.Frame().OutputFormat = ReportFormat::Html;
    const table::CodingSlot groups = Groups({"<b>A&B</b>"});
    const std::string html = Joined(t.Report([&] { WriteConditionalGroupTable(t.Program(), 1, groups, {0, 3}); }));
    EXPECT_NE(html.find("<TR><TD ALIGN=\"right\">1</TD><TD>&lt;b&gt;A&amp;B&lt;/b&gt;    </TD><TD ALIGN=\"right\">3</TD></TR>\n</TABLE>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST(ReportBlocks, EachGroupHeaderVariantWritesItsLines) {
    const table::CodingSlot groups = Groups({"men", "women"});
    const ConditionalGroup first{1, 2, &groups, 1};
    const ConditionalGroup second{2, 1, &groups, 1};
    const ConditionalGroup whole{1, 3, nullptr, 0};
    struct Case {
        const char* What;
        const GroupHeaderStyle& Style;
        const ConditionalGroup& Group;
        bool English;
        Lines Expected;
    };
    const Case cases[] = {
        {"common, first group",
         CommonGroupHeader,
         first,
         true,
         {"", "", "GROUP INDEX: 1.  GROUP NAME: men", "", "Total number of cases read:        3",
          "Number of cases in this group:    2", "Number of listwise complete cases:     2",
          "Only listwise complete cases are used in the analysis"}},
        {"common, Hungarian",
         CommonGroupHeader,
         second,
         false,
         {"", "", "CSOPORTINDEX: 2.  CSOPORTNÉV: women", "", "A beolvasott összes eset száma:     3",
          "Az aktuális csoport elemszáma:       1",
          "A minden kiválasztott változóra érvényes adattal rendelkező esetek száma:  2",
          "A jelen elemzésben csak ezek az esetek vesznek részt."}},
        {"common, no conditional variable",
         CommonGroupHeader,
         whole,
         true,
         {"Total number of cases read:        3", "Number of listwise complete cases:     2",
          "Only listwise complete cases are used in the analysis"}},
        {"correlation matrices, Hungarian",
         CorrelationMatrixGroupHeader,
         whole,
         false,
         {"A beolvasott összes eset száma:     3",
          "Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma:  2",
          "A jelen elemzésben csak ezek az esetek vesznek részt."}},
        {"crosstab",
         CrosstabGroupHeader,
         first,
         true,
         {"", "", "GROUP INDEX: 1.  GROUP NAME: men", "Total number of cases read:        3",
          "Number of cases in this group:    2"}},
        {"bivariate",
         BivariateGroupHeader,
         second,
         true,
         {"", "GROUP INDEX: 2.  GROUP NAME: women", "", "Total number of cases read:        3",
          "Number of cases in this group:    1"}},
        {"one-way comparison, first group",
         OneWayComparisonGroupHeader,
         first,
         true,
         {"", "GROUP INDEX: 1.  GROUP NAME: men", "", "Total number of cases read:        3",
          "Number of cases in this group:    2"}},
        {"one-way comparison, later group",
         OneWayComparisonGroupHeader,
         second,
         true,
         {"", "", "GROUP INDEX: 2.  GROUP NAME: women", "", "Total number of cases read:        3",
          "Number of cases in this group:    1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ReportTable t(c.English);
        EXPECT_EQ(t.Report([&] { WriteGroupHeader(t.Program(), c.Group, c.Style, 2); }), c.Expected);
    }
}

TEST(ReportBlocks, TheOneWayHeaderLeavesOutTheCasesOfALargeGroup) {
    ReportTable t;
    const table::CodingSlot groups = Groups({"big"});
    const ConditionalGroup big{1, 20001, &groups, 1};
    EXPECT_EQ(t.Report([&] { WriteGroupHeader(t.Program(), big, OneWayComparisonGroupHeader); }),
              (Lines{"", "GROUP INDEX: 1.  GROUP NAME: big", ""}));
    const ConditionalGroup limit{1, 20000, &groups, 1};
    EXPECT_EQ(t.Report([&] { WriteGroupHeader(t.Program(), limit, OneWayComparisonGroupHeader); }).size(), 5u);
}

}  // namespace
}  // namespace tesmora::run
