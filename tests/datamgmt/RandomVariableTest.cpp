/*
 * Tests random-variable generation end to end through its dialogs. Each test builds a RandomTable,
 * opens the distribution dialog with parameter texts, and then runs generation with a fixed-seed
 * uniform source while a handler answers the name confirmation window. Checks cover the new short
 * names, the definition cells (type, labels, long name), the values in the generated column and
 * the host's messages. Open must come before Generate, because Generate only runs the program
 * against whatever state the dialog was left in.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RandomVariables.hpp"
#include "datamgmt/RecodeTable.hpp"
#include "stats/RandomDraws.hpp"
#include "table/Strings.hpp"

namespace tesmora::datamgmt {
namespace {

// One variable "v" whose `cases` cells are all "1", so each generated variable lands in column 2.
// It also holds references to the program's random-variable dialog and its name confirmation
// window.
struct RandomTable : test::RecodeTable {
    explicit RandomTable(int cases, bool english = true, char decimalSep = '.')
        : RecodeTable({{"v", std::vector<std::string>(static_cast<std::size_t>(cases), "1")}}, english, decimalSep),
          Dialog(Program().Window<RandomVariableDialog>()),
          Confirm(Program().Window<RandomNameDialog>()) {}

    // Opens the dialog on a distribution (0 = univariate normal) and sets fields "Edit<k>".
    void Open(int distribution, const std::vector<std::pair<int, std::string>>& fields = {}) {
        // The distribution is picked by offsetting the analysis code before the dialog is shown.
        // For example, Open(2) sets FirstRandomVariableCode + 2, which the discrete uniform test
        // uses.
        Frame().AnalysisCode = FirstRandomVariableCode + distribution;
        Host().ShowModal(Dialog);
        Dialog.DistributionChosen();
        Dialog.FormActivate();
        // Fields are written after DistributionChosen and FormActivate have run; k is the index
        // passed to Parameter, matching the form's "Edit<k>" controls.
        for (const auto& [k, text] : fields) Dialog.Parameter(k).SetText(text);
    }
    // Runs with a fixed seed; the confirmation takes the names given (or keeps its own) and
    // presses Continue, or cancels.
    bool Generate(bool confirm = true, std::vector<std::string> names = {}) {
        // The handler is registered anew on each call. When cancelling, it returns Cancel without
        // touching the form. Otherwise it overrides up to two names, presses Continue and returns
        // whatever result the form set, so a name the form refuses yields its non-Ok result.
        Host().OnShowModal("TConfirmForm", [this, confirm, names](ui::Form&) {
            if (!confirm) return ui::ModalResult::Cancel;
            if (!names.empty()) Confirm.shortName1.SetText(names[0]);
            if (names.size() > 1) Confirm.shortName2.SetText(names[1]);
            Confirm.continueButton.Click();
            return Confirm.Result;
        });
        // The fixed seed makes the draws repeatable, so the bound and moment checks below give the
        // same answer on every run.
        stats::UniformSource u(12345);
        return GenerateRandomVariable(Program(), u);
    }

    // References into the program's windows, bound once in the constructor rather than copied.
    RandomVariableDialog& Dialog;
    RandomNameDialog& Confirm;
};

// Discrete uniform draws over 2000 cases must reach both bounds, and the type and label cells must
// describe the same range.
TEST(RandomVariable, DiscreteUniformRangesAndCodes) {
    struct Case {
        const char* Low;
        const char* High;
        int Min, Max;
        std::size_t Codes;
    };
    // "5","2" shows that swapped bounds are reordered to 2..5 with 4 codes. "3","3" widens to 3..4
    // with 2 codes. 0..200 keeps its range but gets only 101 labels.
    const Case cases[] = {{"5", "2", 2, 5, 4}, {"3", "3", 3, 4, 2}, {"0", "200", 0, 200, 101}};
    for (const Case& c : cases) {
        RandomTable t(2000);
        t.Open(2, {{8, c.Low}, {9, c.High}});
        // A failed case is reported and skipped instead of aborting, so the other cases still run.
        if (!t.Generate()) {
            ADD_FAILURE() << "expected t.Generate()";
            continue;
        }
        if (t.ShortNames() != (std::vector<std::string>{"v", "RanUnD"})) {
            ADD_FAILURE() << "expected t.ShortNames() == (std::vector<std::string>{\"v\", \"RanUnD\"}), got "
                          << ::testing::PrintToString(t.ShortNames());
            continue;
        }
        // The start values lie outside every case's range, so the first cell sets both extremes.
        int low = 1000, high = -1000;
        for (const std::string& cell : t.Column(2)) {
            low = std::min(low, std::stoi(cell));
            high = std::max(high, std::stoi(cell));
        }
        EXPECT_EQ(low, c.Min);
        EXPECT_EQ(high, c.Max);
        EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=" + std::to_string(c.Min) + "_" + std::to_string(c.Max) + ";");
        const std::string labels = t.Vars().Cell(table::VarLabels, 2);
        // Each label ends in ';', so the count of ';' is the number of codes. For 0..200 that is
        // 101, not 201.
        EXPECT_EQ(static_cast<std::size_t>(table::CountCharAll(labels, ';')), c.Codes) << labels;
        EXPECT_NE(labels.find("=Value" + std::to_string(c.Min) + ";"), std::string::npos) << labels;
        // With labels starting at Value0, a 101st code would be Value100, so Value101 must never
        // appear.
        EXPECT_EQ(labels.find("=Value101;"), std::string::npos) << "no code beyond the 101st";
    }
}

// The bivariate normal (distribution 1) adds two columns whose long names copy their short names
// and whose type is num=-50_250.
TEST(RandomVariable, TheBivariateNormalPairAndItsNames) {
    RandomTable t(50);
    t.Open(1);
    ASSERT_TRUE(t.Generate());
    ASSERT_EQ(t.ShortNames(), (std::vector<std::string>{"v", "RNorm1", "RNorm2"}));
    for (int row : {2, 3}) {
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, row), t.Vars().Cell(table::VarShortName, row));
        EXPECT_EQ(t.Vars().Cell(table::VarType, row), "num=-50_250;");
    }
    EXPECT_EQ(t.Host().Messages().back().Text, "Two new random variables have been successfully created.");

    // When both confirmed names are equal, the second gets the suffix 2: "same" and "same2".
    RandomTable equal(5);
    equal.Open(1);
    ASSERT_TRUE(equal.Generate(true, {"same", "same"}));
    EXPECT_EQ(equal.ShortNames(), (std::vector<std::string>{"v", "same", "same2"}));
}

// Appends four taken names. The next free suffix of RanNorm is 3, matching ignores case while
// keeping the caller's spelling, and RanNor10 does not count as RanNorm with suffix 10.
TEST(RandomVariable, UniqueNamesKeepTheirNumberWhole) {
    RandomTable t(1);
    for (const char* name : {"RanNorm", "RanNorm1", "RanNorm2", "RanNor10"}) {
        // Each name goes into a new last row of the variable grid.
        t.Vars().SetSize(t.Vars().ColCount(), t.Vars().RowCount() + 1);
        t.Vars().SetCell(table::VarShortName, t.Vars().RowCount() - 1, name);
    }
    EXPECT_EQ(MakeUniqueVarName(t.Program(), "RanNorm"), "RanNorm3");
    EXPECT_EQ(MakeUniqueVarName(t.Program(), "ranNORM1"), "ranNORM3");
    EXPECT_EQ(MakeUniqueVarName(t.Program(), "free"), "free");
}

// Each case puts one out-of-range or unparsable text into a single field. The run must fail with
// exactly one message, which names the field by its label, and must add no variable.
TEST(RandomVariable, ParametersOutsideTheirRangesAreRefusedNamingTheField) {
    struct Case {
        int Distribution;
        int Field;
        const char* Text;
        const char* Message;
    };
    // Sample size is tested on both sides of 4..255. The last two cases show that parse errors
    // quote the text instead of naming the field.
    const Case cases[] = {
        {10, 21, "256", "The value of \"Sample size:\" must be between 4 and 255."},
        {10, 21, "0", "The value of \"Sample size:\" must be between 4 and 255."},
        {0, 2, "0", "The value of \"SD:\" must be at least 0.01."},
        {4, 13, "1.5", "The value of \"Binom_p:\" must be between 0 and 1."},
        {7, 17, "0", "The value of \"df:\" must be at least 1."},
        {5, 14, "-1", "The value of \"Lambda:\" must be at least 0."},
        {0, 1, "1-2", "'1-2' is not a valid floating point value"},
        {9, 20, "2.5", "'2.5' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        RandomTable t(3);
        t.Open(c.Distribution, {{c.Field, c.Text}});
        // Messages from opening the dialog are cleared, so only the run's own message is counted.
        t.Host().ClearMessages();
        EXPECT_FALSE(t.Generate());
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_EQ(t.Host().Messages()[0].Text, c.Message);
        EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"v"}));
    }
}

// Drives RunRandomVariable directly. A stale entry planted in the recode dialog's list is cleared
// only when a variable is actually created, and a cancel leaves both the table and that list as
// they were.
TEST(RandomVariable, ANewVariableResetsTheDialogsAndACancelLeavesTableAndDialogs) {
    for (const ui::ModalResult answer : {ui::ModalResult::Cancel, ui::ModalResult::Ok}) {
        const bool confirmed = answer == ui::ModalResult::Ok;
        RandomTable t(3);
        t.Open(0);
        t.Host().OnShowModal("TConfirmForm", [&t, answer](ui::Form&) {
            // For Ok, Continue is pressed so the confirmation accepts its default name before the
            // answer is returned.
            if (answer == ui::ModalResult::Ok) t.Confirm.continueButton.Click();
            return answer;
        });
        t.Program().Window<RecodeDialog>().recodedVariables.Add("stale");
        RunRandomVariable(t.Program());
        EXPECT_EQ(t.ShortNames().size(), confirmed ? 2U : 1U);
        EXPECT_EQ(t.Program().Window<RecodeDialog>().recodedVariables.Count(), confirmed ? 0 : 1);
    }
}

// An empty name, the over-long "RanNorm10" and "V" (taken by "v" regardless of case) must each
// keep the form from returning Ok. The handler then cancels, and the run ends with exactly one
// message.
TEST(RandomVariable, TheConfirmationRefusesEmptyLongAndTakenNames) {
    for (const char* name : {"", "RanNorm10", "V"}) {
        RandomTable t(3);
        t.Open(0);
        t.Host().OnShowModal("TConfirmForm", [&t, name](ui::Form&) {
            t.Confirm.shortName1.SetText(name);
            t.Confirm.continueButton.Click();
            EXPECT_NE(t.Confirm.Result, ui::ModalResult::Ok) << name;
            return ui::ModalResult::Cancel;
        });
        stats::UniformSource u(1);
        EXPECT_FALSE(GenerateRandomVariable(t.Program(), u));
        EXPECT_EQ(t.Host().Messages().size(), 1u);
    }
}

TEST(RandomVariable, TheConfirmationIsLeftByItsTwoButtonsOnly) {
    RandomTable t(3);
    // The confirmation has no close box, so Escape (mapped to Cancel) and its two buttons are the
    // only ways out.
    EXPECT_FALSE(t.Confirm.CloseBox);
    // Escape is its cancel button.
    t.Confirm.Result = ui::ModalResult::None;
    EXPECT_TRUE(ui::PressKey(t.Confirm, ui::Key::Escape));
    EXPECT_EQ(t.Confirm.Result, ui::ModalResult::Cancel);
}

// Pointing StatTabDir at a folder that does not exist makes the lambda distribution (6) fail with
// a message naming lambda.txt. Nothing is added, and the test process goes on.
TEST(RandomVariable, AMissingLambdaTableStopsTheRunOnly) {
    RandomTable t(3);
    t.Frame().StatTabDir = t.f.UserDataDir() / "no-tables";
    t.Open(6);
    EXPECT_FALSE(t.Generate());
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_NE(t.Host().Messages()[0].Text.find("lambda.txt"), std::string::npos) << t.Host().Messages()[0].Text;
    EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"v"}));
}

TEST(RandomVariable, ANegativeSkewnessMirrorsTheNearestLambdaRow) {
    RandomTable t(2000);
    // The table is copied under an upper-case file name, which the run must still find.
    std::filesystem::copy_file(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab" / "lambda.txt",
                               t.Frame().StatTabDir / "LAMBDA.TXT");
    // Skewness -0.5 with kurtosis field 0. The long name reports Kurtosis = -0.6, which is the
    // chosen row's 2.4 minus 3.
    t.Open(6, {{15, "-0.5"}, {16, "0"}});
    ASSERT_TRUE(t.Generate());
    // Of the rows of skewness 0.5, the one of kurtosis 2.4 is the nearest to 3.
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 2), "Random Lambda variable with Skewness = -0.5 and Kurtosis = -0.6");
    double sum = 0, cubes = 0;
    for (const std::string& cell : t.Column(2)) {
        const double x = std::stod(cell);
        sum += x;
        cubes += x * x * x;
    }
    // The mean of 2000 draws stays within 0.1 of 0, while the negative mean cube shows the
    // mirrored row was used.
    EXPECT_NEAR(sum / 2000, 0, 0.1);
    EXPECT_LT(cubes / 2000, 0) << "skewed to the left";
}

// With a decimal comma, uniform draws over 0..1000 (distribution 3) are written with ',' and at
// most 8 characters per cell.
TEST(RandomVariable, ValuesUnderADecimalComma) {
    RandomTable t(200, true, ',');
    t.Open(3, {{10, "0"}, {11, "1000"}});
    ASSERT_TRUE(t.Generate());
    for (const std::string& cell : t.Column(2)) {
        EXPECT_LE(cell.size(), 8u);
        EXPECT_EQ(cell.find('.'), std::string::npos);
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
