// The shared parts of the regression modules computed by R: report cells, the reading of R's
// printed tables and the names the reports print.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rbridge/ModuleInputs.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/Program.hpp"
#include "support/ProgramFixture.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {
namespace {

// The R modules' input summaries take their extremes from the data, however large or small the
// values are (the running extremes once started from ±9,999,999,999).
TEST(RegressionFrame, InputExtremesStartFromTheFirstValueWhateverItsSize) {
    const std::vector<std::vector<double>> columns = {
        {2e10, 3e10, 2.5e10}, {-3e10, -2e10, -2.5e10}, {3e-12, 1e-12, 2e-12}, {-1.5, 4.0, 0.25}};
    for (const std::vector<double>& values : columns) {
        SCOPED_TRACE(values.front());
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        VarStats regression;
        RunningDescriptives module;
        for (double x : values) {
            regression.Add(x, 6);
            module.Add(x);
        }
        EXPECT_EQ(regression.Min, *low);
        EXPECT_EQ(regression.Max, *high);
        EXPECT_EQ(module.Minimum, *low);
        EXPECT_EQ(module.Maximum, *high);
        EXPECT_FALSE(module.Constant());
    }
}

// The different values of a variable are told apart alike in every unit: a dichotomous variable
// in units of 1e-9 has two values, as it has in units of 1.
TEST(RegressionFrame, DifferentValuesAreCountedAlikeInEveryUnit) {
    for (double unit : {1.0, 1e-9, 1e9}) {
        SCOPED_TRACE(unit);
        VarStats dichotomous;
        for (double x : {1.0, 2.0, 1.0, 2.0}) dichotomous.Add(x * unit, 6);
        EXPECT_EQ(dichotomous.DiffVal, 2);
        VarStats nearlyEqual;
        for (double x : {1.0, 1.0 + 1e-12, 3.0}) nearlyEqual.Add(x * unit, 6);
        EXPECT_EQ(nearlyEqual.DiffVal, 2);
    }
}

TEST(RegressionFrame, RegCellsFollowTheirDecimalsRules) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Frame().UiEnglish = true;
    struct Case {
        int width;
        int decimals;
        double value;
        const char* text;
    };
    const std::vector<Case> cases{
        {8, 0, -3, "-3"},        {8, 8, 2.000004, "2.000"}, {8, 0, 1, "1"},         {8, 8, 123456789, "TooBig"},
        {8, 8, 0.05, "0.0500"},  {8, 0, 12.3456, "12.35"},  {8, 8, 1, "1.000"},     {8, 0, -3.000004, "-3"},
        {8, 3, 2.5, "2.500"},    {8, 8, 1e-9, "0.0000"},    {8, 0, 1234.56, "1234.6"}, {8, 8, 5e6, "5000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegCellText(*f.program, c.width, c.decimals, c.value), c.text) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(RegCellText(*f.program, 8, 8, 1, 1, 1e-9), "......");
    f.Frame().UiEnglish = false;
    EXPECT_EQ(RegCellText(*f.program, 8, 8, 123456789), "TúlNagy");
}

TEST(RegressionFrame, TableRowsReadLessThanSignsAsZeroAndNonNumbersAsMissing) {
    EXPECT_EQ(ParseRTableRow("1 0.123 < .001 NaN", 0, 4), (std::vector<double>{1, 0.123, 0, kNotANumber}));
    EXPECT_EQ(ParseRTableRow("Model 1 - Model 2      0,25 > 1e5 NA", 23, 4),
              (std::vector<double>{0.25, kNotANumber, kNotANumber, kNotANumber}));
    EXPECT_EQ(ParseRTableRow("Xvar1_1     -1.5e-07   2", 12, 2), (std::vector<double>{-1.5e-07, 2}));
    EXPECT_EQ(ParseRTableRow("Zöld_1      3 4", 12, 2), (std::vector<double>{3, 4})) << "labels count characters";
}

TEST(RegressionFrame, ReportNamesLowerTheirLettersFromTheSixthOn) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    table::TableState& table = f.program->Table;
    table.NI = 4;
    table.vnam = {"", "SCORE_T1", "VARIABLE", "SHORT", "ÁÉÍÓÖŐX"};
    LowerShortNames(table);
    EXPECT_EQ(table.vnam, (std::vector<std::string>{"", "SCORE_t1", "VARIAble", "SHORT", "ÁÉÍÓÖŐx"}));
}

}  // namespace
}  // namespace tesmora::rbridge::regression
