// The report routines and run helpers shared by the pattern modules.

#include <gtest/gtest.h>

#include "pattern/common/PatternReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/TestTable.hpp"

namespace tesmora::pattern {
namespace {

// Each case is run under both rule sets: the Common column with the default rules and the Describe
// column with CellRules::Describe. The last four cases are where the two sets give different text.
TEST(PatternReport, NumberCellsFollowTheDecimalsAskedForOrTheSizeOfTheValue) {
    struct Case {
        int Decimals;
        double Value;
        double Divisor;
        const char* Common;
        const char* Describe;
    };
    const Case cases[] = {
        {0, 123456789, 1, "TooBig", "TooBig"},
        {0, 0.000000005, 1, "0", "0"},
        {8, 0.000000005, 1, "0.0000", "0.0000"},
        {0, 2.0, 1, "2", "2"},
        {8, 2.0, 1, "2.000", "2.000"},
        {8, 0.05, 1, "0.0500", "0.0500"},
        {8, 12.3456, 1, "12.35", "12.35"},
        {8, 1234.56, 1, "1234.6", "1234.6"},
        {8, 2500000.4, 1, "2500000", "2500000"},
        {8, 5, 0, "......", "......"},
        {3, 2.0, 1, "2.000", "2.000"},
        // Where the two rules part: values next to 1, and zeros with decimals 9.
        {0, 0.999999999, 1, "1", "1.000"},
        {9, 0.000000005, 1, "0.0000", "0"},
        {9, 0.0, 1, "0.0000", "0"},
        {0, -0.000000005, 1, "0", "0"},
    };
    for (const Case& c : cases) {
        // Several cases share their decimals, so the trace names both the decimals and the value
        // of the failing case.
        SCOPED_TRACE(std::to_string(c.Decimals) + " " + std::to_string(c.Value));
        // A divisor of 0 gives the dotted cell instead of a number, as in the case {8, 5, 0}.
        EXPECT_EQ(ReportCellText(8, c.Decimals, c.Value, 1, c.Divisor, true), c.Common);
        EXPECT_EQ(ReportCellText(8, c.Decimals, c.Value, 1, c.Divisor, true, CellRules::Describe), c.Describe);
    }
    // With the last flag false the overflow text is the Hungarian word, so this flag picks the
    // language.
    EXPECT_EQ(ReportCellText(8, 0, 123456789, 1, 1, false), "TúlNagy");
    // Negative decimals together with a negative fourth argument give the dotted cell, even though
    // the divisor is 1.
    EXPECT_EQ(ReportCellText(8, -1, 5, -1, 1, true), "......") << "negative decimals and flag";
    // 7 / 2 = 3.5, shown with three decimals as 2.0 is shown with decimals 8.
    EXPECT_EQ(ReportCellText(8, 8, 7, 1, 2, true), "3.500") << "the value is divided by the divisor";
}

// The cases trace the steps: |Z| 0.435 gives "-"; 0.5 is bracketed unless NoParentheses; 0.674 and
// 1.0 give the bare letter; 1.405, 1.5, 2.0 and 2.5 add one to four pluses. The letter is H/L in
// English and M/A in Hungarian by sign, and 150 falls back to "-".
TEST(PatternReport, PatternMarksGrowWithTheSizeOfTheStandardizedValue) {
    struct Case {
        double Z;
        bool NoParentheses;
        const char* English;
        const char* Hungarian;
    };
    const Case cases[] = {
        {0.435, false, "-", "-"},     {0.5, false, "(H)", "(M)"}, {-0.5, false, "(L)", "(A)"},
        {0.5, true, "H", "M"},        {0.674, false, "H", "M"},   {1.0, false, "H", "M"},
        {1.405, false, "H+", "M+"},   {1.5, false, "H++", "M++"}, {2.0, false, "H+++", "M+++"},
        {-2.5, false, "L++++", "A++++"}, {150, false, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Z);
        EXPECT_EQ(PatternSymbol('-', c.NoParentheses, c.Z, true), c.English);
        EXPECT_EQ(PatternSymbol('-', c.NoParentheses, c.Z, false), c.Hungarian);
    }
}

TEST(PatternReport, DistanceNamesOfEachModuleAndOtherTypesLeaveTheText) {
    struct Case {
        int Type;
        bool English;
        DistanceNames Names;
        const char* Text;
    };
    const Case cases[] = {
        {1, true, DistanceNames::Common, "Average Squared Euclidean (ASED)"},
        {1, false, DistanceNames::Common, "Átlagos négyzetes eltérés"},
        {2, true, DistanceNames::Common, "Pearson correlation (r)"},
        {2, false, DistanceNames::DensePoint, "Pearson korreláció (r)"},
        {1, true, DistanceNames::Residue, "Average Squared Euclidian (ASED)"},
        {1, false, DistanceNames::Residue, "Átlagos négyzetes eltérés"},
        {1, false, DistanceNames::Relocation, "Átlagos négyzetes eltérés (ASED)"},
        {1, true, DistanceNames::Relocation, "Average Squared Euclidean (ASED)"},
        {1, true, DistanceNames::DensePoint, "Average Squared Euclidean Distance"},
        {0, true, DistanceNames::Common, "kept"},
        {3, false, DistanceNames::Common, "kept"},
    };
    for (const Case& c : cases) {
        // The text starts as "kept", so the type 0 and type 3 cases show that the routine leaves
        // the text alone for other types.
        std::string text = "kept";
        // The names set picks the module's own wording, so type 1 in English reads differently for
        // Residue, Relocation and DensePoint.
        DistanceTypeName(c.Type, text, c.English, c.Names);
        EXPECT_EQ(text, c.Text);
    }
}

TEST(PatternReport, WeightsAreReadWithTheDecimalSeparatorAndAWrongOneStopsTheRun) {
    // This table uses a decimal comma, so weights must be written with ',' to parse.
    test::TestTable t({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}, {"d", {"4"}}}, true, ',');
    table::TableState& table = t.Program().Table;
    table.NI = 4;
    // Index 0 is unused: variables 1 to 4 map to columns 1 to 4, and their weights sit at the same
    // indices.
    table.xnn = {0, 1, 2, 3, 4};
    // The expected vector reads "" as 1, "-2" as its magnitude 2, and "1,23456" rounded to four
    // decimals, 1.2346. Index 0 stays 0.
    table.VariableWeights = {"", "", "-2", "0,5", "1,23456"};
    run::SetRunReportPaths(t.Program());
    // The report must be open before loading, because a failed load closes it, as checked below.
    ASSERT_TRUE(run::OpenOutput(t.Program(), "Title"));
    ASSERT_TRUE(LoadVariableWeights(t.Program(), 4));
    EXPECT_EQ(table.varsuly, (std::vector<double>{0, 1.0, 2.0, 0.5, 1.2346}));
    EXPECT_TRUE(t.Frame().OutText.IsOpen());

    // Index 3 is the variable named "c", which the message below quotes.
    table.VariableWeights[3] = "0.5";  // not a number under a decimal comma
    EXPECT_FALSE(LoadVariableWeights(t.Program(), 4));
    EXPECT_TRUE(t.Host().MessageShown("The weight of the variable c is not a number: \"0.5\". No analysis is performed."));
    EXPECT_FALSE(t.Frame().OutText.IsOpen()) << "the report is closed";
}

TEST(PatternReport, GroupHeadersOfTheModulesDifferOnlyByTheirFlags) {
    struct Case {
        const char* Name;
        PatternGroupHeader Style;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"common", CommonPatternGroupHeader,
         {"", "GROUP INDEX: 2.  Group name: <b>x</b>", "Total number of cases read:     3", "Cases in current group:     2", ""}},
        {"describe", DescribeGroupHeader,
         {"", "GROUP INDEX: 2.  GROUP NAME: <b>x</b>", "", "Total number of cases read:     3",
          "Cases in current group:     2", ""}},
        {"imputation", ImputationGroupHeader,
         {"", "", "GROUP INDEX: 2.  GROUP NAME: <b>x</b>", "", "Total number of cases read:     3",
          "Number of cases in current group:     2"}},
        {"residue", ResidueGroupHeader,
         {"", "", "GROUP INDEX: 2.  GROUP NAME: a long group na", "", "Total number of cases read:     3",
          "Cases in current group:     2", ""}},
        {"time separation", TimeSeparationGroupHeader,
         {"", "", "GROUP INDEX: 2.  GROUP NAME: a long gro", "", "Cases in current group:     2", ""}},
        {"relocation", RelocationGroupHeader,
         {"", "", "GROUP INDEX: 2.  Group name: <b>x</b>", "", "Total number of cases read:     3",
          "Cases in current group:     2", ""}},
    };
    // The long name shows cutting: the residue text form keeps 15 letters and the time separation
    // form keeps 10.
    table::CodingSlot longName;
    longName.GroupNames = {"first", "a long group name"};
    table::CodingSlot coding;
    coding.GroupNames = {"first", "<b>x</b>"};
    const run::ConditionalGroup group{2, 2, &coding, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TestTable t({{"g", {"1", "2", "2"}}});
        // Mx sets the "Total number of cases read" count of 3.
        t.Program().Table.Mx = 3;
        // The long name is used only for styles that cut to 10 letters in text or HTML, so the cut
        // is visible in the expected lines.
        const run::ConditionalGroup shown{2, 2, c.Style.HtmlNameLetters == 10 || c.Style.NameLetters == 10 ? &longName : &coding, 1};
        EXPECT_EQ(t.Report([&] { WritePatternGroupHeader(t.Program(), shown, c.Style); }), c.Lines);
    }
    // HTML: the common header's own wording, as escaped text; the describe header keeps its text form.
    test::TestTable t({{"g", {"1", "2", "2"}}});
    t.Program().Table.Mx = 3;
    t.Frame().OutputFormat = run::ReportFormat::Html;
    for (const PatternGroupHeader& style : {CommonPatternGroupHeader, DescribeGroupHeader}) {
        t.Report([&] { WritePatternGroupHeader(t.Program(), group, style); });
        // value_or("") turns a missing file into an empty page, so the find below fails instead of
        // throwing.
        const std::string page = io::ReadFileBytes(t.Frame().ReportPath).value_or("");
        // TextFormInHtml chooses between the upper-case text wording and the common header's
        // mixed-case wording. In both, the group name appears escaped.
        EXPECT_NE(page.find(style.TextFormInHtml ? "GROUP INDEX: 2.  GROUP NAME: &lt;b&gt;x&lt;/b&gt;"
                                                 : "Group index: 2.  Group name: &lt;b&gt;x&lt;/b&gt;"),
                  std::string::npos)
            << page;
        // No raw "<b>" may appear, because the group name is escaped rather than passed through as
        // markup.
        EXPECT_EQ(page.find("<b>"), std::string::npos);
        EXPECT_EQ(page.find("<TABLE"), std::string::npos) << "no table is left open";
    }
    // The residue header cuts the name to 10 letters in HTML and sets the group line apart.
    const run::ConditionalGroup residueGroup{2, 2, &longName, 1};
    t.Report([&] { WritePatternGroupHeader(t.Program(), residueGroup, ResidueGroupHeader); });
    const std::string page = io::ReadFileBytes(t.Frame().ReportPath).value_or("");
    // In HTML the residue header keeps 10 letters and leaves a blank CRLF line before the totals.
    EXPECT_NE(page.find("Group index: 2.  Group name: a long gro\r\n\r\nTotal"), std::string::npos) << page;
}

}  // namespace
}  // namespace tesmora::pattern
