// The table built from the files R writes for an SPSS system file; the R side is tested with the
// installed R in tests/r-integration/SavImportTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamgmt/SavFile.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

// The records as savimport.R writes them for
//   haven::write_sav(data.frame(
//     sex = labelled_spss(c(1, 2, 8), labels = c(Male = 1, Female = 2), na_values = c(8, 9), label = "Sex"),
//     score = c(1.5, 7, NA), income = labelled_spss(c(10, 95, 99), na_range = c(90, 99)),
//     name = c("abcdefghijkl", "b", ""), longername = c(1, 2, 3), low = labelled_spss(c(1, -5, 3),
//     na_range = c(-Inf, 0)), city = labelled(c("a", "b", "a"), labels = c(Alpha = "a"))), "x.sav")
const std::string kFeatures =
    "1\tsex\tnumeric\tSex\t2\t1\tMale\t2\tFemale\t2\t8\t9\t\t\n"
    "2\tscore\tnumeric\t\t0\t0\t\t\n"
    "3\tincome\tnumeric\t\t0\t0\t90\t99\n"
    "4\tname\tstring\t\t0\t0\t\t\n"
    "5\tlongername\tnumeric\tlong\\tlabel \\\\ here\t1\t1\tit's a very long; label/x\t0\t\t\n"
    "6\tlow\tnumeric\t\t0\t0\t-Inf\t0\n"
    "7\tcity\tstring\t\t1\ta\tAlpha\t0\t\t\n";
const std::string kData =
    "1\t1.5\t10\tabcdefghijkl\t1\t1\ta\n"
    "2\t7\t95\t b \t2\t-5\tb\n"
    "8\t\t99\t\t3\t3\ta\n";

std::vector<std::string> Column(const table::TableModel& model, int col) {
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < model.Vars.RowCount(); ++row) {
        cells.push_back(std::string(model.Vars.Get(static_cast<std::size_t>(col), row)));
    }
    return cells;
}

TEST(SavFile, TheVariablesGetTheirNamesTypesLabelsAndMissingCodes) {
    const std::optional<std::vector<SavVariable>> variables = ParseSavFeatures(kFeatures, table::MaxVariables);
    ASSERT_TRUE(variables);
    ASSERT_EQ(variables->size(), 7U);
    EXPECT_EQ((*variables)[4].Label, "long\tlabel \\ here");

    for (const char separator : {',', '.'}) {
        const SavTable table = BuildSavTable(*variables, kData, {separator, true});
        ASSERT_TRUE(table.Read);
        const table::TableModel& m = table.Model;
        const std::string point(1, separator);
        EXPECT_EQ(Column(m, table::VarShortName),
                  (std::vector<std::string>{"", "sex", "score", "income", "name", "V1001***", "low", "city"}));
        EXPECT_EQ(Column(m, table::VarLongName),
                  (std::vector<std::string>{"", "Sex", "", "", "", "longername***long\tlabel \\ here", "", ""}));
        EXPECT_EQ(Column(m, table::VarType),
                  (std::vector<std::string>{"", "num=1_8;", "num=1" + point + "5_7;", "num=10_99;", "string=12;",
                                            "num=1_3;", "num=-5_3;", "string=1;"}));
        EXPECT_EQ(Column(m, table::VarLabels),
                  (std::vector<std::string>{"", "1=Male;/2=Female;/", "", "", "", "1=it's a very long, label,x;/", "",
                                            ""}));
        EXPECT_EQ(Column(m, table::VarGroupKind),
                  (std::vector<std::string>{"", "codes", "none", "none", "none", "codes", "none", "none"}));
        // The open end of a range stays open.
        EXPECT_EQ(Column(m, table::VarMissing),
                  (std::vector<std::string>{"", "8/9", "", "90_99", "", "", "LO_0", ""}));
        EXPECT_EQ(m.Data.Get(2, 1), "1" + point + "5");
        EXPECT_EQ(m.Data.Get(1, 3), "8") << "a user-missing code stays in its cell";
        EXPECT_EQ(m.Data.Get(2, 3), "");
        EXPECT_EQ(m.Data.Get(4, 2), "b") << "blanks around a text are padding";
        EXPECT_EQ(m.Data.Get(5, 0), "V1001***");
        EXPECT_EQ(m.Data.Get(0, 3), "3");
        EXPECT_TRUE(table.LongNames);
        EXPECT_EQ(table.LongGroupLabels, 1);
        EXPECT_EQ(table.UnkeptLabels, std::vector<std::string>{"city"});
    }
}

TEST(SavFile, NumbersKeepEveryDigitAndDatesStayText) {
    const std::string features = "1\tx\tnumeric\t\t0\t0\t\t\n2\tday\tdate\t\t0\t0\t\t\n";
    const SavTable table = BuildSavTable(*ParseSavFeatures(features, 10),
                                         "0.30000000000000004\t2024-01-15\n1e-12\t\n-2.5e+20\t1999-01-01\n"
                                         "1000000\t\n0.10000000000000001\t\n", {',', true});
    ASSERT_TRUE(table.Read);
    EXPECT_EQ(table.Model.Data.Get(1, 1), "0,30000000000000004");
    EXPECT_EQ(table.Model.Data.Get(1, 2), "1e-12");
    EXPECT_EQ(table.Model.Data.Get(1, 4), "1000000");
    EXPECT_EQ(table.Model.Data.Get(1, 5), "0,1") << "17 digits shortened to the shortest exact text";
    EXPECT_EQ(table.Model.Data.Get(2, 1), "2024-01-15");
    EXPECT_EQ(table.Model.Vars.Get(table::VarType, 2), "string=10;");
    EXPECT_EQ(table.Model.Vars.Get(table::VarType, 1), "num=-250000000000000000000_1000000;");
}

TEST(SavFile, DamagedRecordsAndLinesRefuseTheImport) {
    const std::vector<std::string> badFeatures{
        "2\tx\tnumeric\t\t0\t0\t\t\n",           // not numbered from 1
        "1\tx\tcomplex\t\t0\t0\t\t\n",           // an unknown kind
        "1\tx\tnumeric\t\t3\t1\ta\t0\t\t\n",     // more labels than fields
        "1\tx\tnumeric\t\t0\t1\t\t\n",           // a missing code short
        "1\tx\tnumeric\tbad \\q escape\t0\t0\t\t\n",
        "1\t\tnumeric\t\t0\t0\t\t\n",            // no name
    };
    for (const std::string& text : badFeatures) EXPECT_FALSE(ParseSavFeatures(text, 10)) << text;

    const std::vector<SavVariable> two = *ParseSavFeatures("1\ta\tnumeric\t\t0\t0\t\t\n2\tb\tstring\t\t0\t0\t\t\n", 10);
    EXPECT_TRUE(BuildSavTable(two, "1\tx\n2\ty\n", {}).Read);
    const SavTable cut = BuildSavTable(two, "1\tx\n2\n", {});
    EXPECT_FALSE(cut.Read) << "a line without its TAB";
    EXPECT_EQ(cut.Model.Data.ColCount(), 0U);
}

TEST(SavFile, OnlyTheVariablesTheTableHoldsAreRead) {
    std::string features;
    for (int j = 1; j <= 1200; ++j) features += std::to_string(j) + "\tv" + std::to_string(j) + "\tnumeric\t\t0\t0\t\t\n";
    const std::optional<std::vector<SavVariable>> variables = ParseSavFeatures(features, table::MaxVariables);
    ASSERT_TRUE(variables);
    EXPECT_EQ(variables->size(), static_cast<std::size_t>(table::MaxVariables));
    EXPECT_EQ(variables->back().Name, "v1000");
}

}  // namespace
}  // namespace tesmora::datamgmt
