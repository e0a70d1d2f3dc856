// IMPUTE run from the pattern dialog: the mean, twin and regression imputations checked against
// R, the report, the cells that change and those that must not, and the saved data file.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainWindow.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/impute/Impute.hpp"
#include "run/DataFiles.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using test::CountOf;
using test::From;
using test::Has;
using test::Lines;

struct ImputeTable : test::PatternTable {
    explicit ImputeTable(const std::vector<test::TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(ImputeCode, variables, english, sep) {
        Dialog.imputationStandardize.Caption = " No ";
        f.Data().MarkUnchanged();
    }
    // Method 0 mean, 1 twin, 2 regression; distance 0 ASED, 1 correlation.
    void Method(int method, int distance = 0) {
        Dialog.imputationMethod.SetItemIndex(method);
        Dialog.imputationDistance.SetItemIndex(distance);
    }
    std::string Cell(int col, int row) { return Data().Cell(col, row); }
    // The report after the settings block's title.
    Lines Body() { return ReportBody("IMPUTE: Imputation of missing values"); }
    // A fresh selection: the lists as the Reset button leaves them.
    void Select(const std::vector<std::string>& analysed) {
        Dialog.ResetLists();
        Move(analysed, Dialog.analysedArrow);
    }
};

using test::Padded;

// X <- cbind(x1 = c(3, 5, 2, 8, 6, NA, 4, 7, 5, 9, 1, 6), x2 = c(10, 12, 9, 15, NA, 11, 10, 14, 13, 16, 8, NA),
//            x3 = c(1.5, 2.0, 1.0, 3.5, 2.5, 2.0, NA, 3.0, 2.5, 4.0, 0.5, 2.5),
//            x4 = c(20, 25, 18, 31, 27, 22, 21, NA, 26, 33, 15, 24))
std::vector<test::TestVariable> TwinData() {
    return {{"x1", {"3", "5", "2", "8", "6", "", "4", "7", "5", "9", "1", "6"}},
            {"x2", {"10", "12", "9", "15", "", "11", "10", "14", "13", "16", "8", ""}},
            {"x3", {"1.5", "2.0", "1.0", "3.5", "2.5", "2.0", "", "3.0", "2.5", "4.0", "0.5", "2.5"}},
            {"x4", {"20", "25", "18", "31", "27", "22", "21", "", "26", "33", "15", "24"}}};
}

TEST(Impute, TwinValuesAreThoseOfTheRuleWrittenInR) {
    // twin <- function(X, method, standardize, threshold, w = rep(1, 4)) {
    //   mu <- colMeans(X, na.rm = TRUE); s <- apply(X, 2, sd, na.rm = TRUE)
    //   prof <- function(x) if (standardize) ifelse(s > 1e-8, (x - mu) / s, x) else x
    //   donors <- X[complete.cases(X), ]; D <- t(apply(donors, 1, prof))
    //   for (i in which(!complete.cases(X))) { work <- X[i, ]; still <- is.na(work)
    //     for (v in which(is.na(X[i, ]))) {
    //       wv <- ifelse(still, 0, w); wv <- wv / sum(wv); r <- ifelse(still, 0, prof(work))
    //       if (method == 21) d <- as.vector(sweep(D, 2, r)^2 %*% wv) else {
    //         mR <- sum(wv * r); mS <- as.vector(D %*% wv); C <- sweep(D, 1, mS)
    //         cr <- as.vector(C %*% (wv * (r - mR))) / sqrt(sum(wv * (r - mR)^2) * as.vector(C^2 %*% wv))
    //         d <- ifelse(abs(cr) <= 1e-8, 1, 1 - cr) }
    //       best <- min(d)
    //       if (best <= threshold) { work[v] <- mean(donors[abs(d - best) < 1e-8, v]); still[v] <- FALSE }
    //       cat(i, v, best, work[v], "\n") } } }
    struct Case {
        int Distance;  // 0 ASED, 1 correlation
        bool Standardize;
        Lines Weights;  // of x1..x4; none: 1 each
        std::string Threshold;
        // The cells (5, x2), (6, x1), (7, x3), (8, x4), (12, x2) afterwards; empty: not imputed.
        Lines Cells;
        std::string FirstLine;  // the report line of case 5
    };
    const Case cases[] = {
        // twin(X, 21, FALSE, 999): best 0.667 1.75 0.667 0.75 0.75
        {0, false, {}, "999", {"13", "3", "1.5", "31", "12"}, "5\t" + Padded("x2") + "\t0.67\tImputed"},
        // twin(X, 21, FALSE, 999, w = c(1, 2, 1, 0.5)): best 0.6 1.21 0.429 0.8125 0.7
        {0, false, {"1", "2", "1", "0.5"}, "999", {"13", "3", "1.5", "31", "12"}, "5\t" + Padded("x2") + "\t0.60\tImputed"},
        // twin(X, 21, TRUE, 999): best 0.0662 0.151 0.0662 0.180 0.101
        {0, true, {}, "999", {"13", "5", "1.5", "31", "13"}, "5\t" + Padded("x2") + "\t0.07\tImputed"},
        // twin(X, 22, FALSE, 1 - 0.7): best 7.4e-05 6.7e-06 5.4e-06 4.9e-04 3.6e-07
        {1, false, {}, "0.7", {"12", "5", "2", "31", "15"}, "5\t" + Padded("x2") + "\t1.00\tImputed"},
        // twin(X, 22, TRUE, 1 - 0.7): best 0.0032 1.26 0.799 0.0072 1.30
        {1, true, {}, "0.7", {"12", "", "", "25", ""}, "5\t" + Padded("x2") + "\t1.00\tImputed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.Distance) + (test.Standardize ? " standardized" : ""));
        ImputeTable t(TwinData());
        t.Move({"x1", "x2", "x3", "x4"}, t.Dialog.analysedArrow);
        t.Method(1, test.Distance);
        t.Dialog.imputationStandardize.Caption = test.Standardize ? " Yes " : " No ";
        t.Dialog.imputationThreshold.Text = test.Threshold;
        if (!test.Weights.empty()) t.Dialog.variableWeights.Items = test.Weights;
        const Lines report = t.Run();
        EXPECT_EQ((Lines{t.Cell(2, 5), t.Cell(1, 6), t.Cell(3, 7), t.Cell(4, 8), t.Cell(2, 12)}), test.Cells);
        EXPECT_EQ(From(report, "5\t", 1)[0], test.FirstLine);
        EXPECT_FALSE(t.f.Data().Unchanged()) << "imputed cells change the table";
    }
}

TEST(Impute, TheReportOfATwinRunAndItsStatistics) {
    ImputeTable t(TwinData());
    t.Move({"x1", "x2", "x3", "x4"}, t.Dialog.analysedArrow);
    t.Method(1, 1);
    t.Dialog.imputationStandardize.Caption = " Yes ";
    t.Run();
    const Lines report = t.Body();
    // colMeans(X, na.rm = TRUE): 5.090909 11.8 2.272727 23.818182; apply(X, 2, sd, na.rm = TRUE):
    // 2.467977 2.658320 1.033529 5.381787; min/max 1/9 8/16 0.5/4 15/33
    EXPECT_EQ(report, (Lines{"Type of imputation: Twin method with Pearson correlation distance measure.",
                             "In imputation variables are standardized.",
                             "Threshold of imputation: 0.30",
                             "Number of X variables: 4",
                             "Minimal ratio of usable data per variable required for imputation: 80%",
                             "Minimal ratio of usable variable values per case (relative to the number of X variables) "
                             "required for imputation: 75%",
                             "",
                             "Total number of cases read:    12",
                             "Correlation with the nearest neighbor for cases to be imputed",
                             "Case\tVariable      \tCorr.\tImputation",
                             "5\t" + Padded("x2") + "\t1.00\tImputed",
                             "6\t" + Padded("x1") + "\t-0.26\tNot imputed",
                             "7\t" + Padded("x3") + "\t0.20\tNot imputed",
                             "8\t" + Padded("x4") + "\t0.99\tImputed",
                             "12\t" + Padded("x2") + "\t-0.30\tNot imputed",
                             "",
                             "",
                             "BASIC DESCRIPTIVE STATISTICS",
                             "Index\tVariable       \tWeight\tN_used\tMean\tSD\tMin\tMax\tMissing\tImputed",
                             "  1\t" + Padded("x1") + "\t1.00\t11\t5.091\t2.468\t1\t9\t1\t0",
                             "  2\t" + Padded("x2") + "\t1.00\t10\t11.80\t2.658\t8\t16\t2\t1",
                             "  3\t" + Padded("x3") + "\t1.00\t11\t2.273\t1.034\t0.500\t4\t1\t0",
                             "  4\t" + Padded("x4") + "\t1.00\t11\t23.82\t5.382\t15\t33\t1\t1"}));
}

TEST(Impute, EquidistantTwinsAreAveragedAndTheThresholdItselfStillImputes) {
    // Case 1 lacks a; both donors lie at 0.5 x (0^2 + 1^2) = 0.5 from it: (10 + 20) / 2 = 15.
    // A case the twin leaves alone keeps its user-missing code.
    for (const auto& [threshold, cell, verdict] :
         {std::tuple{"0.5", "15", "Imputed"}, std::tuple{"0.4999", "99", "Not imputed"}}) {
        SCOPED_TRACE(threshold);
        ImputeTable t({{"a", {"99", "10", "20"}, "", "none", "99"}, {"b", {"1", "1", "2"}}, {"c", {"1", "2", "1"}}});
        t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
        t.Method(1);
        t.Dialog.usablePerVariable.Text = "50";
        t.Dialog.usablePerCase.Text = "50";
        t.Dialog.imputationThreshold.Text = threshold;
        const Lines report = t.Run();
        EXPECT_EQ(t.Cell(1, 1), cell);
        EXPECT_TRUE(Has(report, "1\t" + Padded("a") + "\t0.50\t" + verdict));
    }
}

TEST(Impute, ACaseWithoutDonorOrWithTooManyMissingValuesIsLeftAsItWas) {
    // Twin, 75 % of V = 4 per case: case 1 misses two values (more than 1) and is left alone; the
    // mean fills both. No case is complete in the second table: no donor for anyone.
    const std::vector<test::TestVariable> twoMissing = {
        {"x1", {"", "2", "3", "4", "5", "6", "7", "8"}, "", "none", "99"},
        {"x2", {"99", "4", "6", "8", "10", "12", "14", "16"}, "", "none", "99"},
        {"x3", {"5", "1", "4", "2", "8", "3", "6", "7"}},
        {"x4", {"1", "3", "2", "5", "4", "7", "6", "8"}}};
    {
        ImputeTable t(twoMissing);
        t.Move({"x1", "x2", "x3", "x4"}, t.Dialog.analysedArrow);
        t.Method(1);
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, "1\t\t" + std::string(24, ' ') + "\tNot imputed due to too many missing variable values"));
        EXPECT_EQ(t.Cell(1, 1), "");
        EXPECT_EQ(t.Cell(2, 1), "99") << "a user-missing code that stays missing stays in its cell";
        EXPECT_TRUE(t.f.Data().Unchanged());
    }
    {
        ImputeTable t(twoMissing);
        t.Move({"x1", "x2", "x3", "x4"}, t.Dialog.analysedArrow);
        t.Method(0);
        t.Run();
        // mean(2:8) = 5, mean(seq(4, 16, 2)) = 10
        EXPECT_EQ(t.Cell(1, 1), "5");
        EXPECT_EQ(t.Cell(2, 1), "10");
    }
    {
        ImputeTable t({{"a", {"99", "1", "2", "3"}, "", "none", "99"}, {"b", {"1", "", "2", "4"}},
                       {"c", {"3", "1", "", "2"}}, {"d", {"2", "3", "1", ""}}});
        t.Move({"a", "b", "c", "d"}, t.Dialog.analysedArrow);
        t.Method(1);
        t.Dialog.usablePerVariable.Text = "50";
        const Lines report = t.Run();
        // The distance of no donor, 1e33, with two decimals.
        EXPECT_TRUE(Has(report, "1\t" + Padded("a") + "\t999999999999999945575230987042816.00\tNot imputed"));
        EXPECT_EQ(t.Cell(1, 1), "99");
        EXPECT_EQ(t.Cell(2, 2), "");
    }
}

TEST(Impute, MeanMethodUsableVariablesAndGroupsWithoutMissingValues) {
    // 10 cases, defaults 80 and 75: a has 7 valid values (not imputable), b 8; mean(b) fills b.
    ImputeTable t({{"a", {"1", "2", "3", "4", "5", "6", "7", "", "", ""}},
                   {"b", {"2", "4", "3", "5", "4", "6", "5", "7", "", ""}},
                   {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}, "1=one;/2=two;/", "codes"}});
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    Lines report = t.Run();
    EXPECT_EQ(From(report, "The following", 3),
              (Lines{"The following variables cannot be imputed due to too many missing cases.", "   a (var_1_long)", ""}));
    // mean(c(2, 4, 3, 5, 4, 6, 5, 7)) = 4.5
    EXPECT_EQ(t.Cell(2, 9), "4.5");
    EXPECT_EQ(t.Cell(2, 10), "4.5");
    EXPECT_EQ(t.Cell(1, 10), "");
    // A second run reads the imputed cells: b has no missing value left.
    t.Select({"b"});
    report = t.Run();
    EXPECT_TRUE(Has(report, "No missing value has been found. Imputation cannot be performed."));

    // With a conditional variable, per group.
    t.Select({"b"});
    t.Move({"g"}, t.Dialog.conditionArrow);
    report = t.Run();
    EXPECT_EQ(CountOf(report, "In the current group no missing value has been found. Imputation cannot be performed."), 2u);
    EXPECT_TRUE(Has(report, "GROUP INDEX: 2.  GROUP NAME: two"));
    EXPECT_TRUE(Has(report, "Number of cases in current group:     5"));

    ImputeTable h({{"b", {"2", "4", "3"}}}, false);
    h.Move({"b"}, h.Dialog.analysedArrow);
    EXPECT_TRUE(Has(h.Run(), "Nincs hiányzó adat, ezért adatpótlás nem végezhető."));
}

TEST(Impute, GroupsThatEndWithTheirMessageLeaveTheTableAsItWas) {
    struct Case {
        std::vector<test::TestVariable> Variables;
        Lines Analysed;
        std::string Dependent;
        std::string Message;
    };
    const Case cases[] = {
        {{{"a", {"1", "2", "", "4"}}, {"k", {"5", "5", "5", ""}}},
         {"a"},
         "k",
         "The dependent variable (k) has zero variance. Imputation cannot be performed."},
        {{{"k", {"5", "5", "5", ""}}, {"m", {"2", "2", "", "2"}}},
         {"k", "m"},
         "",
         "Each variable has a zero variance. No analysis can be performed."},
        {{{"a", {"1", "", "", "4"}}, {"b", {"1", "2", "3", "4"}}},
         {"a", "b"},
         "",
         "For the remaining variables no missing value has been found. Imputation cannot be performed."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Message);
        ImputeTable t(test.Variables);
        t.Move(test.Analysed, t.Dialog.analysedArrow);
        if (!test.Dependent.empty()) t.Move({test.Dependent}, t.Dialog.startingArrow);
        t.Method(1);
        t.Dialog.usablePerVariable.Text = "75";
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, test.Message));
        EXPECT_TRUE(t.f.Data().Unchanged());
    }
    // A variable without spread weighs 0 in the statistics, whatever its weight.
    ImputeTable t({{"a", {"1", "2", "", "4"}}, {"k", {"5", "5", "5", "5"}}});
    t.Move({"a", "k"}, t.Dialog.analysedArrow);
    t.Dialog.usablePerVariable.Text = "75";
    t.Run();
    EXPECT_TRUE(Has(t.Body(), "  2\t" + Padded("k") + "\t0\t4\t5.000\t0\t5\t5\t0\t0"));
    // mean(c(1, 2, 4)) = 2.3333
    EXPECT_EQ(t.Cell(1, 3), "2.3333");
}

TEST(Impute, TheSettingsBlockInBothLanguagesAndBothSeparators) {
    ImputeTable t(TwinData(), false, ',');
    t.Move({"x1", "x2", "x4"}, t.Dialog.analysedArrow);
    t.Move({"x3"}, t.Dialog.startingArrow);
    t.Method(1, 1);
    t.Dialog.imputationThreshold.Text = "0,7";
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "Az adatpótlás (imputálás)", 8),
              (Lines{"Az adatpótlás (imputálás) típusa: Ikermódszer a korrelációs együtthatóval, mint távolságmértékkel.",
                     "Az adatpótlás során a változókat nem standardizáljuk.",
                     "Az adatpótlás felső távolságküszöbe: 0,30",
                     "X-változók száma: 4",
                     "Az adatpótláshoz változónként szükséges érvényes esetek minimális aránya:  80%",
                     "Az adatpótláshoz esetenként szükséges érvényes változók minimális aránya (az X-változók számához "
                     "viszonyítva): 75%",
                     "Függő változó: x3\tVáltozóindex: 3", ""}));
    // With x3 dependent only its line and its cell change: case 7 gets 2, as twin(X, 22, FALSE, 0.3).
    EXPECT_EQ(From(report, "Eset\t", 3),
              (Lines{"Eset\tVáltozó      \tKorrel.\tAdatpótlás", "7\t" + Padded("x3") + "\t1.00\tPótoljuk", ""}));
    EXPECT_EQ(t.Cell(3, 7), "2");
    EXPECT_EQ(t.Cell(2, 5), "") << "only the dependent variable's cells change";
    EXPECT_EQ(t.Cell(4, 8), "");

    ImputeTable one({{"a", {"1", "", "3"}}}, true);
    one.Move({"a"}, one.Dialog.analysedArrow);
    one.Method(2);
    one.Dialog.usablePerVariable.Text = "50";
    const Lines mean = one.Run();
    EXPECT_EQ(From(mean, "With one", 3), (Lines{"With one selected variable missing data can only be imputed via the mean.", "",
                                                "Type of imputation: Imputation with means."}));
    EXPECT_EQ(one.Cell(1, 2), "2");
}

// a <- c(1:12, 5, NA, 7); b <- c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 4, 6, NA)
// cc <- c(2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, 3, 2, 6)
// y <- c(2 + 1.5 * (1:12) + 0.8 * b[1:12] + c(0.3, -0.2, 0.1, -0.4, 0.2, 0, -0.1, 0.3, -0.3, 0.2, -0.1, 0.1), NA, 30, NA)
// d <- data.frame(y, a, b, cc); comp <- d[complete.cases(d), ]
std::vector<test::TestVariable> RegressionData() {
    return {{"y", {"6.2", "5.6", "9.8", "8.4", "13.7", "18.2", "14", "19.1", "19.2", "19.6", "22.4", "26.5", "", "30", ""}},
            {"a", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "5", "", "7"}},
            {"b", {"3", "1", "4", "1", "5", "9", "2", "6", "5", "3", "5", "8", "4", "6", ""}},
            {"cc", {"2", "7", "1", "8", "2", "8", "1", "8", "2", "8", "4", "5", "3", "2", "6"}}};
}

TEST(Impute, RegressionPredictsOneMissingValueFromTheSignificantPredictorsAsRDoes) {
    ImputeTable t(RegressionData());
    t.Move({"y", "a", "b", "cc"}, t.Dialog.analysedArrow);
    t.Method(2);
    t.Run();
    const Lines report = t.Body();
    // Forward entry: y takes a, then b (cc's partial p: anova(lm(y ~ a + b), lm(y ~ a + b + cc)) 0.79);
    // a takes y, then b; b takes y, then a; cc has no single predictor: 2 * pt(-t, 10) = 0.638 for a.
    // summary(lm(y ~ a + b, comp))$r.squared 0.9989945; summary(lm(a ~ y + b, comp))$r.squared 0.9984378;
    // summary(lm(b ~ y + a, comp))$r.squared 0.9902733
    // sapply(d, function(x) c(sum(!is.na(x)), mean(x, na.rm = TRUE), sd(x, na.rm = TRUE), min(x, na.rm = TRUE),
    //                         max(x, na.rm = TRUE))): y 13 16.36154 7.598524 5.6 30; a 14 6.428571 3.344669 1 12;
    // b 14 4.428571 2.376626 1 9; cc 15 4.466667 2.799660 1 8. Imputed: the cases missing only that variable.
    EXPECT_EQ(From(report, "Number of complete cases", 11),
              (Lines{"Number of complete cases = 12", "", "BASIC DESCRIPTIVE STATISTICS",
                     "Index\tVariable\t\tN_used\tMean\tSD\tMin\tMax\tMissing\tImputed",
                     "  1\ty\t\t13\t16.36\t7.599\t5.600\t30\t2\t1", "  2\ta\t\t14\t6.429\t3.345\t1\t12\t1\t1",
                     "  3\tb\t\t14\t4.429\t2.377\t1\t9\t1\t0", "  4\tcc\t\t15\t4.467\t2.800\t1\t8\t0\t0", "",
                     "Variance proportion of input variables explained by the set of significant other variables",
                     "Index\tVariable name\tR-square"}));
    EXPECT_EQ(From(report, "Index\tVariable name", 5),
              (Lines{"Index\tVariable name\tR-square", " 1\t" + Padded("y") + "\t0.999", " 2\t" + Padded("a") + "\t0.998",
                     " 3\t" + Padded("b") + "\t0.990"}));
    // predict(lm(y ~ a + b, comp), newdata = d[13, ]) 12.7158923562; predict(lm(a ~ y + b, comp), d[14, ]) 15.4845172026
    EXPECT_EQ(t.Cell(1, 13), "12.7159");
    EXPECT_EQ(t.Cell(2, 14), "15.4845");
    EXPECT_EQ(t.Cell(1, 15), "") << "a case missing two values stays as it was";
    EXPECT_EQ(t.Cell(3, 15), "");
}

TEST(Impute, RegressionRefusalAndTargetsWithoutAPredictor) {
    {
        // Three usable variables and three complete cases.
        ImputeTable t({{"p", {"1", "2", "3", "4"}}, {"q", {"2", "1", "5", ""}}, {"r", {"3", "5", "4", "2"}}});
        t.Move({"p", "q", "r"}, t.Dialog.analysedArrow);
        t.Dialog.usablePerVariable.Text = "50";
        t.Method(2);
        t.Run();
        EXPECT_EQ(From(t.Body(), "Since the number", 6),
                  (Lines{"Since the number of complete cases is less then the number of selected variables, no "
                         "imputation is done.",
                         "Choose another method of imputation or select fewer variables.", "",
                         "Number of complete cases = 3", "", "BASIC DESCRIPTIVE STATISTICS"}));
        EXPECT_TRUE(Has(t.Body(), "Index\tVariable\t\tN_used\tMean\tSD\tMin\tMax\tMissing"));
        EXPECT_EQ(t.Cell(2, 4), "");
    }
    {
        // u <- c(1:10, 4); v <- c(4, 7, 2, 6, 3, 8, 5, 1, 6, 4, NA): cor.test(u[-11], v[-11])$p.value 0.82,
        // so neither gets a model; v's missing value is mean(v[-11]) = 4.6.
        ImputeTable t({{"u", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "4"}},
                       {"v", {"4", "7", "2", "6", "3", "8", "5", "1", "6", "4", ""}}});
        t.Move({"u", "v"}, t.Dialog.analysedArrow);
        t.Method(2);
        t.Run();
        const Lines report = t.Body();
        EXPECT_EQ(From(report, "Index\tVariable name", 2).back(), "Index\tVariable name\tR-square")
            << "no R-square line follows";
        EXPECT_EQ(report.back(), "Index\tVariable name\tR-square");
        EXPECT_EQ(t.Cell(2, 11), "4.6");
    }
}

TEST(Impute, SavingRefusesANameThatIsNoDataFileBeforeAnyCellChanges) {
    for (const std::string name : {"out.txt", "", "  ", "folder.kvd"}) {
        SCOPED_TRACE(name);
        ImputeTable t({{"a", {"2", "4", ""}}});
        std::filesystem::create_directories(t.f.Path("folder.kvd"));
        t.Move({"a"}, t.Dialog.analysedArrow);
        t.Dialog.usablePerVariable.Text = "50";
        t.Dialog.saveImputedFile.SetChecked(true);
        t.Dialog.imputedDataFile.Text = name == "folder.kvd" ? t.f.Path(name).string() : name;
        t.Run();
        EXPECT_TRUE(t.Host().MessageShown("The name of the new data file must end in .kvd. Program stops."));
        EXPECT_EQ(t.Cell(1, 3), "");
        EXPECT_TRUE(t.f.Data().Unchanged());
    }
    ImputeTable h({{"a", {"2", "4", ""}}}, false);
    h.Move({"a"}, h.Dialog.analysedArrow);
    h.Dialog.saveImputedFile.SetChecked(true);
    h.Dialog.imputedDataFile.Text = "ki.txt";
    h.Run();
    EXPECT_TRUE(h.Host().MessageShown("Az új adatfájl nevének .kvd-re kell végződnie. A program megáll."));
}

TEST(Impute, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        ImputeTable t({{"a", {"2", "4", ""}}});
        const std::filesystem::path file = t.f.Path("old.kvd");
        test::ProgramFixture::WriteFile(file, "kept");
        t.Move({"a"}, t.Dialog.analysedArrow);
        t.Dialog.usablePerVariable.Text = "50";
        t.Dialog.saveImputedFile.SetChecked(true);
        t.Dialog.imputedDataFile.Text = file.string();
        t.Host().ExpectRiskyYesNo("already exists", answer);
        t.Run();
        EXPECT_TRUE(t.Host().AllQuestionsAsked());
        if (answer == ui::Answer::No) {
            EXPECT_EQ(test::ProgramFixture::ReadFile(file), "kept");
            EXPECT_EQ(t.Cell(1, 3), "");
            EXPECT_TRUE(t.f.Data().Unchanged());
        } else {
            EXPECT_EQ(t.Cell(1, 3), "3");
            EXPECT_NE(test::ProgramFixture::ReadFile(file), "kept");
        }
    }
}

TEST(Impute, EachGroupSavesTheWholeTableAsTheNewCurrentDocument) {
    ImputeTable t({{"a", {"2", "4", "", "10", "", "20"}},
                   {"g", {"1", "1", "1", "2", "2", "2"}, "1=one;/2=two;/", "codes"}});
    const std::filesystem::path file = t.f.Path("imputed.kvd");
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.usablePerVariable.Text = "50";
    t.Dialog.saveImputedFile.SetChecked(true);
    t.Dialog.imputedDataFile.Text = file.string();
    const Lines report = t.Run();
    EXPECT_EQ(CountOf(report, "The imputed data file has been saved to the following file: " + file.string()), 2u);
    EXPECT_EQ(t.Cell(1, 3), "3");
    EXPECT_EQ(t.Cell(1, 5), "15");
    EXPECT_EQ(t.Program().Table.DocumentPath, file);
    EXPECT_EQ(t.f.Main().Caption, "Tesmora: " + file.string());
    EXPECT_TRUE(t.f.Data().Unchanged()) << "the table is what the file holds";
    // The file holds both groups' imputations.
    ASSERT_TRUE(run::ReadDataFile(t.Program(), file));
    EXPECT_EQ(t.Cell(1, 3), "3");
    EXPECT_EQ(t.Cell(1, 5), "15");
}

}  // namespace
}  // namespace tesmora::pattern
