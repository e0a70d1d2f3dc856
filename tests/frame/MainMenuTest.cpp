/*
 * Checks the main menu's wiring. Each analysis item must store its code and open its family's
 * dialog with the matching list entry or R-menu mark, and items of analyses not built only show a
 * message. The tests also cover the dialogs' lists mapping entries back to codes, the presets of
 * the transformation and recode dialogs, and the file, export, merge, internet, report, toolbar
 * and help commands. kAnalysisItems holds member pointers, so one loop can click every analysis
 * item; ListEntryOf and CheckedRAnalysis give the expected state. The FileCommands fixture starts
 * the program and types into the grid, so the table differs from the untouched one.
 */
#include <gtest/gtest.h>

#include "app/BrowserWindow.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/DataFiles.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using ui::QuestionKind;
using Item = ui::MenuItem app::MainWindow::*;

// Used only to check that a message was not shown.
constexpr const char* kNotAvailable = "Ez a parancs még nem érhető el.";

// One analysis menu item, the analysis code its click must store, and the name of the window it
// must show last.
struct Dispatch {
    Item MenuItem;
    int Code;
    const char* Dialog;
};

// Every row of the analysis-code table that a menu item sets, with the dialog it opens.
const Dispatch kAnalysisItems[] = {
    {&app::MainWindow::basicDescriptivesItem, 11, "TKijelolForm"},
    {&app::MainWindow::detailedStatisticsItem, 12, "TKijelolForm"},
    {&app::MainWindow::frequencyHistogramItem, 13, "TKijelolForm"},
    {&app::MainWindow::meanMedianTestsItem, 14, "TKijelolForm"},
    {&app::MainWindow::normalityTestItem, 15, "TKijelolForm"},
    {&app::MainWindow::oneWayIndependentItem, 21, "TK20Form"},
    {&app::MainWindow::oneWayRepeatedItem, 22, "TK20Form"},
    {&app::MainWindow::twoWayIndependentItem, 23, "TK20Form"},
    {&app::MainWindow::twoWayMixedItem, 24, "TK20Form"},
    {&app::MainWindow::twoWayRankItem, 25, "TK20Form"},
    {&app::MainWindow::interRaterItem, 26, "TK20Form"},
    {&app::MainWindow::correlationRegressionItem, 31, "TK31Form"},
    {&app::MainWindow::partialCorrelationItem, 32, "TK31Form"},
    {&app::MainWindow::multipleRegressionItem, 33, "TK31Form"},
    {&app::MainWindow::crosstabItem, 34, "TK31Form"},
    {&app::MainWindow::itemAnalysisItem, 35, "TK31Form"},
    {&app::MainWindow::patternDescriptionItem, 51, "TTyrnaDesForm"},
    {&app::MainWindow::imputationItem, 52, "TTyrnaDesForm"},
    {&app::MainWindow::residueItem, 53, "TTyrnaDesForm"},
    {&app::MainWindow::hierarchicalClusteringItem, 54, "TTyrnaDesForm"},
    {&app::MainWindow::kMeansItem, 55, "TTyrnaDesForm"},
    {&app::MainWindow::configuralFrequencyItem, 56, "TTyrnaDesForm"},
    {&app::MainWindow::exactCellwiseItem, 57, "TTyrnaDesForm"},
    {&app::MainWindow::centroidComparisonItem, 58, "TTyrnaDesForm"},
    {&app::MainWindow::densePointItem, 59, "TTyrnaDesForm"},
    {&app::MainWindow::timeSeparationItem, 60, "TTyrnaDesForm"},
    {&app::MainWindow::timeFusionItem, 61, "TTyrnaDesForm"},
    {&app::MainWindow::clusterValidationItem, 62, "TTyrnaDesForm"},
    {&app::MainWindow::hierarchicalRegressionItem, 71, "TR_rutForm"},
    {&app::MainWindow::polynomialRegressionItem, 72, "TR_rutForm"},
    {&app::MainWindow::logisticRegressionItem, 73, "TR_rutForm"},
    {&app::MainWindow::principalComponentsItem, 75, "TR_rutForm"},
    {&app::MainWindow::exploratoryFactorItem, 76, "TR_rutForm"},
    {&app::MainWindow::confirmatoryFactorItem, 77, "TR_rutForm"},
    {&app::MainWindow::agglomerativeClusteringItem, 78, "TR_rutForm"},
    {&app::MainWindow::divisiveClusteringItem, 79, "TR_rutForm"},
    {&app::MainWindow::kCentresClusteringItem, 80, "TR_rutForm"},
    {&app::MainWindow::modelClusteringItem, 81, "TR_rutForm"},
    {&app::MainWindow::statisticsHierarchicalRegressionItem, 71, "TR_rutForm"},
    {&app::MainWindow::statisticsPolynomialRegressionItem, 72, "TR_rutForm"},
    {&app::MainWindow::statisticsLogisticRegressionItem, 73, "TR_rutForm"},
    {&app::MainWindow::statisticsPrincipalComponentsItem, 75, "TR_rutForm"},
    {&app::MainWindow::statisticsExploratoryFactorItem, 76, "TR_rutForm"},
    {&app::MainWindow::statisticsConfirmatoryFactorItem, 77, "TR_rutForm"},
    {&app::MainWindow::statisticsAgglomerativeClusteringItem, 78, "TR_rutForm"},
    {&app::MainWindow::statisticsDivisiveClusteringItem, 79, "TR_rutForm"},
    {&app::MainWindow::statisticsKCentresClusteringItem, 80, "TR_rutForm"},
    {&app::MainWindow::statisticsModelClusteringItem, 81, "TR_rutForm"},
    {&app::MainWindow::univariateNormalItem, 451, "TGenForm"},
    {&app::MainWindow::bivariateNormalItem, 452, "TGenForm"},
    {&app::MainWindow::uniformDiscreteItem, 453, "TGenForm"},
    {&app::MainWindow::uniformContinuousItem, 454, "TGenForm"},
    {&app::MainWindow::binomialItem, 455, "TGenForm"},
    {&app::MainWindow::poissonItem, 456, "TGenForm"},
    {&app::MainWindow::studentTItem, 458, "TGenForm"},
    {&app::MainWindow::fisherFItem, 459, "TGenForm"},
    {&app::MainWindow::chiSquareItem, 460, "TGenForm"},
    {&app::MainWindow::correlationAndFisherZItem, 461, "TGenForm"},
    {&app::MainWindow::mixedNormalItem, 462, "TGenForm"},
};

// The entry a family dialog shows for a code: the relationship list pairs its entries with
// codes 31, 32, 34, 35, 33; the other lists run in code order.
int ListEntryOf(int code) {
    // Worked values: 31→0, 32→1, 34→2, 35→3, 33→4; 451 to 462 give 0 to 11; 21 to 26 give 0 to 5;
    // 11 to 15 give 0 to 4. Codes of the R and pattern dialogs also reach the last formula, but
    // the caller never asks for them.
    if (code >= 31 && code <= 35) return code == 33 ? 4 : code == 34 ? 2 : code == 35 ? 3 : code - 31;
    if (code >= 451) return code - 451;
    return code >= 21 ? code - 21 : code - 11;
}

// Any name other than the first three is read as the random-variable dialog, so the caller passes
// only these four dialogs.
int ShownListEntry(Program& program, const std::string& dialog) {
    if (dialog == "TKijelolForm") return program.Window<descriptives::DescriptivesDialog>().analysis.ItemIndex;
    if (dialog == "TK20Form") return program.Window<comparisons::ComparisonDialog>().analysis.ItemIndex;
    if (dialog == "TK31Form") return program.Window<relations::RelationshipDialog>().analysis.ItemIndex;
    return program.Window<datamgmt::RandomVariableDialog>().distributions.ItemIndex;
}

// The R menu's marks: which of its ten analyses is checked, 0 for none.
int CheckedRAnalysis(app::MainWindow& main) {
    const ui::MenuItem* items[] = {&main.hierarchicalRegressionItem,  &main.polynomialRegressionItem,
                                   &main.logisticRegressionItem,      &main.principalComponentsItem,
                                   &main.exploratoryFactorItem,       &main.confirmatoryFactorItem,
                                   &main.agglomerativeClusteringItem, &main.divisiveClusteringItem,
                                   &main.kCentresClusteringItem,      &main.modelClusteringItem};
    int checked = 0;
    for (int i = 0; i < 10; ++i) {
        // The first checked item sets its 1-based place; a second checked item turns the result
        // into -1.
        if (items[i]->Checked) checked = checked == 0 ? i + 1 : -1;
    }
    return checked;
}

TEST(MainMenu, EachAnalysisItemStoresItsCodeAndShowsItsFamilysDialog) {
    ProgramFixture f(test::EveryAnalysisBuilt());
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    // The R analyses menu starts hidden, so the check below also accepts items whose parent is
    // that menu.
    main.statisticsRAnalysesMenu.Visible = true;
    for (const Dispatch& row : kAnalysisItems) {
        ui::MenuItem& item = main.*row.MenuItem;
        SCOPED_TRACE(item.Caption);
        EXPECT_TRUE(item.Visible || item.Parent() == &main.statisticsRAnalysesMenu);
        item.Click();
        EXPECT_EQ(f.Frame().AnalysisCode, row.Code);
        // Without a shown form the checks of that row would have nothing to compare, so the loop
        // moves on.
        if (f.host.ShownForms().empty()) {
            ADD_FAILURE() << "expected !f.host.ShownForms().empty()";
            continue;
        }
        EXPECT_EQ(f.host.ShownForms().back(), row.Dialog);
        const std::string dialog = row.Dialog;
        if (dialog == "TR_rutForm") {
            // Codes 71 to 73 give marks 1 to 3, and 75 to 81 give 4 to 10, since no item has code
            // 74; for example 75 gives 4.
            const int kind = row.Code <= 73 ? row.Code - 70 : row.Code - 71;
            EXPECT_EQ(CheckedRAnalysis(main), kind) << "the R dialog marks its analysis in the R menu";
        } else if (dialog != "TTyrnaDesForm") {
            EXPECT_EQ(ShownListEntry(*f.program, dialog), ListEntryOf(row.Code));
        }
    }
    // No row of the loop may have shown a message.
    EXPECT_TRUE(f.host.Messages().empty());
}

TEST(MainMenu, AnAnalysisNotBuiltSaysSoInEitherLanguageAndOpensNothing) {
    // Code 31 declared again without its run stands for an analysis not built yet.
    run::ProgramDeclarations added;
    // Code 31 gets a dialog and a menu item but no run.
    added.Analyses.push_back(run::Analysis(31)
                                 .Dialog<relations::RelationshipDialog>()
                                 .Menu(&app::MainWindow::correlationRegressionItem, "Correlation, regression"));
    ProgramFixture f(added);
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    f.Frame().AnalysisCode = 11;
    // Code 11 is stored beforehand, so the check below shows that a refused item stores nothing.
    for (bool english : {false, true}) {
        f.Frame().UiEnglish = english;
        for (ui::MenuItem* item : {&main.correlationRegressionItem}) {
            f.host.ClearMessages();
            item->Click();
            ASSERT_EQ(f.host.Messages().size(), 1u) << item->Caption;
            EXPECT_EQ(f.host.Messages().back().Text,
                      english ? "This analysis is not available yet." : "Ez az elemzés még nem érhető el.");
        }
    }
    EXPECT_TRUE(f.host.ShownForms().empty());
    EXPECT_EQ(f.Frame().AnalysisCode, 11);
    EXPECT_EQ(f.Frame().StatFuncKind, 0) << "the statistic's selector is not stored";

    // The built descriptives item still opens its dialog, so the refusal is limited to the unbuilt
    // analysis.
    main.basicDescriptivesItem.Click();
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"TKijelolForm"});
}

TEST(MainMenu, ADialogsListRefusesAnAnalysisNotBuiltAndKeepsTheCurrentOne) {
    run::ProgramDeclarations added;
    added.Analyses.push_back(run::Analysis(21)
                                 .Dialog<comparisons::ComparisonDialog>()
                                 .Menu(&app::MainWindow::oneWayIndependentItem)
                                 .Run([](Program&) {}));
    // Code 23 has a dialog but no run, so the ComparisonDialog's entry 2 (21 + 2) must be refused.
    added.Analyses.push_back(run::Analysis(23).Dialog<comparisons::ComparisonDialog>());
    ProgramFixture f(added);
    ASSERT_TRUE(f.Start());
    f.Main().oneWayIndependentItem.Click();
    comparisons::ComparisonDialog& dialog = f.program->Window<comparisons::ComparisonDialog>();
    EXPECT_EQ(f.host.ShownForms().back(), "TK20Form");
    dialog.analysis.Choose(2);
    EXPECT_TRUE(f.host.MessageShown("Ez az elemzés még nem érhető el."));
    EXPECT_EQ(f.Frame().AnalysisCode, 21);
    // The list goes back to the entry of the stored code 21.
    EXPECT_EQ(dialog.analysis.ItemIndex, 0);
}

TEST(MainMenu, TheDialogsListsChangeTheCodeByTheSamePairs) {
    ProgramFixture f(test::EveryAnalysisBuilt());
    ASSERT_TRUE(f.Start());
    Program& program = *f.program;
    // Entries are paired with the codes of ListEntryOf, with 33 last.
    const std::pair<int, int> relationships[] = {{0, 31}, {1, 32}, {2, 34}, {3, 35}, {4, 33}};
    for (auto [entry, code] : relationships) {
        program.Window<relations::RelationshipDialog>().analysis.Choose(entry);
        EXPECT_EQ(f.Frame().AnalysisCode, code);
    }
    program.Window<comparisons::ComparisonDialog>().analysis.Choose(5);
    EXPECT_EQ(f.Frame().AnalysisCode, 26);
    program.Window<descriptives::DescriptivesDialog>().analysis.Choose(3);
    EXPECT_EQ(f.Frame().AnalysisCode, 14);
    // Only the random-variable dialog's own list reaches the lambda distribution.
    program.Window<datamgmt::RandomVariableDialog>().distributions.ItemIndex = 6;
    program.Window<datamgmt::RandomVariableDialog>().DistributionChosen();
    EXPECT_EQ(f.Frame().AnalysisCode, 457);
}

TEST(MainMenu, TheRItemsNamedAfterOtherAnalysesOnlySayTheyAreNotAvailable) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    // An unrelated code stored beforehand must survive all twelve clicks.
    f.Frame().AnalysisCode = 42;
    for (bool english : {true, false}) {
        f.Frame().UiEnglish = english;
        for (ui::MenuItem* item : {&main.statisticsAnovaItem, &main.statisticsDiscriminantItem,
                                   &main.statisticsLogLinearItem, &main.anovaItem, &main.discriminantItem,
                                   &main.logLinearItem}) {
            const std::size_t shown = f.host.Messages().size();
            item->Click();
            ASSERT_EQ(f.host.Messages().size(), shown + 1) << item->Name();
            // These items give the command message, not the analysis message.
            EXPECT_EQ(f.host.Messages().back().Text,
                      english ? "This command is not available yet." : "Ez a parancs még nem érhető el.");
        }
    }
    EXPECT_EQ(f.Frame().AnalysisCode, 42);
    EXPECT_TRUE(f.host.ShownForms().empty());
    // The three items outside the statistics menu exist but are hidden.
    EXPECT_FALSE(main.anovaItem.Visible || main.discriminantItem.Visible || main.logLinearItem.Visible);
}

TEST(MainMenu, TheRMenuMarksOneAnalysisAtATime) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    main.CheckRMenuItem(3);
    EXPECT_EQ(CheckedRAnalysis(main), 3);
    main.CheckRMenuItem(10);
    EXPECT_EQ(CheckedRAnalysis(main), 10);
    // Values outside 1 to 10 leave the current mark as it is.
    for (int other : {0, 11, 255}) {
        main.CheckRMenuItem(other);
        EXPECT_EQ(CheckedRAnalysis(main), 10) << other;
    }
    main.ClearRMenuChecks();
    EXPECT_EQ(CheckedRAnalysis(main), 0);
}

TEST(MainMenu, TransformationItemsSetTheirDialogsSelectors) {
    ProgramFixture f(test::EveryAnalysisBuilt());
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    Program& program = *f.program;

    // The items are listed in the dialog's list order, so each item's place is its expected
    // ItemIndex.
    const Item univariate[] = {&app::MainWindow::signItem, &app::MainWindow::absoluteValueItem, &app::MainWindow::squareItem,
                               &app::MainWindow::squareRootItem, &app::MainWindow::logarithmItem, &app::MainWindow::addConstantItem,
                               &app::MainWindow::multiplyByConstantItem, &app::MainWindow::divideByConstantItem,
                               &app::MainWindow::roundItem};
    for (int index = 0; index < 9; ++index) {
        (main.*univariate[index]).Click();
        EXPECT_EQ(program.Window<datamgmt::UnivariateFunctionDialog>().usedFunction.ItemIndex, index);
        EXPECT_EQ(f.host.ShownForms().back(), "TUnivarForm");
    }
    const Item bivariate[] = {&app::MainWindow::sumItem, &app::MainWindow::differenceItem, &app::MainWindow::productItem,
                              &app::MainWindow::quotientItem};
    for (int index = 0; index < 4; ++index) {
        (main.*bivariate[index]).Click();
        EXPECT_EQ(program.Window<datamgmt::BivariateFunctionDialog>().usedFunction.ItemIndex, index);
        EXPECT_EQ(f.host.ShownForms().back(), "TUnivar_2Form");
    }
    struct Statistic {
        Item MenuItem;
        int Kind;
        int ListIndex;
    };
    // A statistic's stored kind and its list place differ: the median, for example, has kind 6 but
    // place 1.
    const Statistic statistics[] = {{&app::MainWindow::meanItem, 1, 0},     {&app::MainWindow::medianItem, 6, 1},
                                    {&app::MainWindow::standardDeviationItem, 2, 2},       {&app::MainWindow::varianceItem, 3, 3},
                                    {&app::MainWindow::minimumItem, 4, 4},  {&app::MainWindow::maximumItem, 5, 5},
                                    {&app::MainWindow::missingValuesItem, 8, 6}, {&app::MainWindow::usableValuesItem, 7, 7}};
    for (const Statistic& statistic : statistics) {
        (main.*statistic.MenuItem).Click();
        EXPECT_EQ(f.Frame().StatFuncKind, statistic.Kind);
        EXPECT_EQ(program.Window<datamgmt::StatisticalFunctionDialog>().statistic.ItemIndex, statistic.ListIndex);
        EXPECT_EQ(f.host.ShownForms().back(), "TStatFuncForm");
    }
    // The hidden item still answers a click, with a message instead of a dialog.
    EXPECT_FALSE(main.weightedSumItem.Visible);
    main.weightedSumItem.Click();
    EXPECT_TRUE(f.host.MessageShown("Fejlesztés alatt"));
}

TEST(MainMenu, RecodingAndCountingSetUpTheSharedRuleList) {
    ProgramFixture f(test::EveryAnalysisBuilt());
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    datamgmt::OldAndNewValuesDialog& rules = f.program->Window<datamgmt::OldAndNewValuesDialog>();
    datamgmt::RecodeDialog& recode = f.program->Window<datamgmt::RecodeDialog>();
    int valueChoices = 0;
    // Counts the clicks of the value choice, to show when selecting a recode mode runs its action.
    rules.givenNewValue.OnClick = [&] { ++valueChoices; };

    f.Frame().UiEnglish = true;
    main.countValuesItem.Click();
    EXPECT_EQ(f.Frame().RecodeMode, "count");
    EXPECT_EQ(rules.Caption, "Define values");
    EXPECT_EQ(rules.rulesLabel.Caption, "Values to count:");
    // Counting needs no new value, so these controls are hidden.
    EXPECT_FALSE(rules.allOtherValuesLetter.Visible || rules.allOtherValues.Visible || rules.newValueBox.Visible);
    EXPECT_EQ(f.host.ShownForms().back(), "TCountForm");

    main.recodeIntoSameItem.Click();
    EXPECT_EQ(f.Frame().RecodeMode, "same");
    EXPECT_EQ(rules.Caption, "Old and new values") << "the count's names do not stay";
    EXPECT_EQ(rules.rulesLabel.Caption, "Old -> New:");
    EXPECT_TRUE(rules.newValueBox.Visible && rules.allOtherValuesLetter.Visible && rules.allOtherValues.Visible &&
                rules.missingNewValue.Visible);
    EXPECT_FALSE(rules.copyOldValue.Visible);
    EXPECT_TRUE(rules.givenNewValue.Checked);
    // The same-variable mode selects the given-value choice and runs its click action once, even
    // if it was selected already.
    EXPECT_EQ(valueChoices, 1) << "the value choice's click action runs also when it was chosen already";
    EXPECT_FALSE(recode.outputBox.Visible || recode.placeBox.Visible) << "no output variable in place";
    EXPECT_EQ(recode.Caption, "Recode into same variable");
    EXPECT_EQ(f.host.ShownForms().back(), "TSameForm");

    // Selected by hand, to show that the next mode leaves the choice as it is.
    rules.missingNewValue.SetChecked(true);
    main.recodeIntoDifferentItem.Click();
    EXPECT_EQ(f.Frame().RecodeMode, "different");
    EXPECT_TRUE(rules.copyOldValue.Visible);
    EXPECT_TRUE(rules.missingNewValue.Checked) << "no choice is preset";
    // No further click ran, since the different-variable mode presets no choice.
    EXPECT_EQ(valueChoices, 1);
    EXPECT_TRUE(recode.outputBox.Visible && recode.placeBox.Visible);
    EXPECT_EQ(recode.Caption, "Recode into different variable");

    f.Frame().UiEnglish = false;
    main.countValuesItem.Click();
    EXPECT_EQ(rules.Caption, "Értékek megadása") << "the captions follow the interface language";
    EXPECT_EQ(rules.rulesLabel.Caption, "Számlálandó értékek:");
    main.recodeIntoDifferentItem.Click();
    EXPECT_EQ(recode.Caption, "Változók értékeinek átkódolása (új változóba)");
    EXPECT_EQ(rules.Caption, "Régi és új értékek");
}

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.Start()); }

    // One typed value: the table is no longer the untouched one.
    void TypeValue(const std::string& value) {
        // Written through the grid, so the table leaves its untouched state, as the assertion
        // demands.
        f.Main().dataGrid.SetCell(1, 1, value);
        ASSERT_FALSE(f.Data().Unchanged());
    }
    // The path the Save command writes to.
    std::filesystem::path Document() const { return f.program->Table.DocumentPath; }

    ProgramFixture f;
};

TEST_F(FileCommands, NewCancelledAtTheSaveQuestionKeepsTheTable) {
    TypeValue("7");
    // Page 1 is the variable page, where the Cases button is disabled.
    f.Main().gridPages.SelectPage(1);
    EXPECT_FALSE(f.Main().casesButton.Enabled) << "the Cases button belongs to the data page";
    f.host.ExpectQuestion(QuestionKind::YesNoCancel, "El akarja menteni aktuális munkáját?", "Cancel");
    f.Main().newFileItem.Click();
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "7");
    // Even a cancelled New returns to the data page and enables the button again.
    EXPECT_EQ(f.Main().gridPages.ActivePageIndex, 0);
    EXPECT_TRUE(f.Main().casesButton.Enabled);
    EXPECT_TRUE(f.host.ShownForms().empty());
    EXPECT_FALSE(std::filesystem::exists(Document()));
}

TEST_F(FileCommands, NewSavesOnYesThenAsksForTheSizeAndACancelledSizeKeepsTheTable) {
    TypeValue("7");
    // The expected question is matched only by a part of its text.
    f.host.ExpectQuestion(QuestionKind::YesNoCancel, "aktuális munkáját", "Yes");
    f.Main().newFileItem.Click();
    ASSERT_TRUE(std::filesystem::exists(Document()));
    EXPECT_NE(ProgramFixture::ReadFile(Document()).find('7'), std::string::npos);
    // The size dialog comes only after the save. Until it is confirmed, the grid still holds the
    // typed table and its default title.
    ASSERT_EQ(f.host.ShownForms(), std::vector<std::string>{"TUjFileForm"});
    tablewindows::NewTableDialog& dialog = f.program->Window<tablewindows::NewTableDialog>();
    EXPECT_EQ(dialog.variableCount.Text, "3");
    EXPECT_EQ(dialog.caseCount.Text, "10");
    EXPECT_TRUE(dialog.variableCount.Enabled && dialog.caseCount.Enabled);
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "7");
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 0), "var_1");
}

TEST_F(FileCommands, NewGoesNoFurtherWhenTheTableCannotBeSaved) {
    TypeValue("7");
    ProgramFixture::WriteFile(f.Path("a-file"), "x");
    // The document path lies under a regular file, so the save fails and New stops before the size
    // dialog.
    f.program->Table.DocumentPath = f.Path("a-file") / "table.kvd";
    f.host.ExpectQuestion(QuestionKind::YesNoCancel, "", "Yes");
    f.Main().newFileItem.Click();
    EXPECT_TRUE(f.host.ShownForms().empty());
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "7");
}

TEST_F(FileCommands, AdditionalInformationShowsTheSizeOfTheUntouchedTable) {
    f.Main().fileInformationItem.Click();
    tablewindows::NewTableDialog& dialog = f.program->Window<tablewindows::NewTableDialog>();
    // The untouched table has one variable and one case, and this view only shows the sizes.
    EXPECT_EQ(dialog.variableCount.Text, "1");
    EXPECT_EQ(dialog.caseCount.Text, "1");
    EXPECT_FALSE(dialog.variableCount.Enabled || dialog.caseCount.Enabled);
    EXPECT_EQ(f.host.ShownForms().back(), "TUjFileForm");
}

TEST_F(FileCommands, SaveAsWritesTheChosenFileAndMakesItTheDocument) {
    TypeValue("12");
    // A cancelled dialog leaves the data file path empty.
    f.host.ExpectQuestion(QuestionKind::SaveFile, "", ui::kCancelled);
    f.Main().saveAsItem.Click();
    EXPECT_TRUE(f.Frame().DataFilePath.empty());

    const std::filesystem::path chosen = f.Path("chosen.kvd");
    const std::filesystem::path before = Document();
    f.host.ExpectQuestion(QuestionKind::SaveFile, "Mentés másként", chosen.string());
    f.Main().saveAsItem.Click();
    // The dialog was preset with the document path from before the save.
    EXPECT_EQ(f.Main().saveDataFileDialog.FileName, before.string()) << "the dialog proposed the document";
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(f.Frame().DataFilePath, chosen);
    EXPECT_EQ(Document(), chosen);
    EXPECT_EQ(f.Main().Caption, "Tesmora: " + chosen.string());

    // After Save As, a plain Save writes to the chosen file.
    f.Main().dataGrid.SetCell(1, 1, "13");
    f.Main().saveItem.Click();
    EXPECT_NE(ProgramFixture::ReadFile(chosen).find("13"), std::string::npos);
}

TEST_F(FileCommands, TheExportsReportACancelAndTheTabExportWritesItsFile) {
    const std::pair<Item, const char*> exports[] = {
        {&app::MainWindow::exportForSpssItem, "Exportálás SPSS program számára"},
        {&app::MainWindow::exportTabDelimitedItem, "Exportálás tabulált szövegfájl"},
    };
    for (const auto& [item, title] : exports) {
        f.host.ClearMessages();
        f.host.ExpectQuestion(QuestionKind::SaveFile, title, ui::kCancelled);
        (f.Main().*item).Click();
        // Each export reports a cancel with the same message.
        EXPECT_TRUE(f.host.MessageShown("A mentés félbeszakítva."));
    }
    f.host.ClearMessages();
    // The first export replaces the chosen extension with .dat and .sps and writes both beside it.
    f.host.ExpectQuestion(QuestionKind::SaveFile, "Exportálás SPSS program számára", f.Path("export.xyz").string());
    f.Main().exportForSpssItem.Click();
    EXPECT_TRUE(f.host.MessageShown("Az SPSS adatfájl és syntax fájl sikeresen létrejött."));
    EXPECT_TRUE(f.host.MessageShown("spssoutput: \r\n\r\n" + f.Path("export.dat").string() + "\r\n" +
                                    f.Path("export.sps").string()));
    EXPECT_TRUE(std::filesystem::exists(f.Path("export.sps")));

    // The tab export writes a .txt file: the title line and the single empty case, each ending in
    // CR LF.
    f.host.ExpectQuestion(QuestionKind::SaveFile, "Exportálás tabulált szövegfájl", f.Path("export.xyz").string());
    f.Main().exportTabDelimitedItem.Click();
    EXPECT_TRUE(f.host.MessageShown("szövegfájl sikeresen létrejött: (" + f.Path("export.txt").string() + ")"));
    EXPECT_EQ(ProgramFixture::ReadFile(f.Path("export.txt")), "var_1\r\n\r\n");
    // The export dialog is preset to the document path without its extension.
    EXPECT_EQ(f.Main().exportFileDialog.FileName, std::filesystem::path(Document()).replace_extension().string());
}

TEST_F(FileCommands, OpenReadsANativeFileAfterTheSaveQuestionAndRefusesOtherKindsUntouched) {
    TypeValue("5");
    const std::filesystem::path saved = f.Path("saved.kvd");
    // Saved with "5", then changed to "6", so the grid shows whether a file was read.
    ASSERT_TRUE(run::SaveDataFile(*f.program, saved));
    TypeValue("6");

    // Imports that fail, after the save question, and a kind that is never read.
    for (const char* other : {"table.sav", "table.xlsx", "table.xyz"}) {
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", f.Path(other).string());
        // The unknown extension is refused before the save question, and the two imports fail
        // after it; none of them changes the grid.
        if (std::string(other) != "table.xyz") {
            f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
        }
        f.Main().openItem.Click();
        EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "6");
    }
    EXPECT_TRUE(f.host.MessageShown("A megadott fájl nem létezik, ezért nem lehet betölteni."));
    EXPECT_TRUE(f.host.MessageShown(f.Path("table.xlsx").string() +
                                    ":\nA munkafüzet nem olvasható: a fájl hiányzik vagy nem nyitható meg\n"
                                    "Sikertelen adatfájl input."));
    EXPECT_TRUE(f.host.MessageShown("Ez a fájltípus nem nyitható meg: " + f.Path("table.xyz").string()));

    f.host.ExpectQuestion(QuestionKind::OpenFile, "Fájl megnyitása", saved.string());
    f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
    f.Main().openItem.Click();
    // All questions were asked in the expected order, and the grid now shows the saved value.
    EXPECT_TRUE(f.host.AllQuestionsAsked());
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "5");
    EXPECT_EQ(f.Frame().DataFilePath, saved);
    EXPECT_EQ(f.Main().openDataFileDialog.InitialDir, saved.parent_path());
    // Column 5 holds the group kind in the language of the interface.
    EXPECT_EQ(f.Main().variableGrid.Cell(5, 1), "nincs") << "group kinds in the interface language";
}

// Opening fits each column to its name and its texts, so no number is cut; the menu item narrows
// the columns to their names.
TEST_F(FileCommands, OpenSetsKindsWithoutLabelsToNoneAndFitsTheColumnsToTheirTexts) {
    app::MainWindow& main = f.Main();
    main.dataGrid.SetCell(1, 0, "weight");
    main.dataGrid.SetCell(1, 1, "a much longer cell text");
    main.variableGrid.SetCell(table::VarShortName, 1, "weight");
    // The kind "codes" has no labels, so opening resets it to none.
    main.variableGrid.SetCell(table::VarGroupKind, 1, "codes");
    const std::filesystem::path saved = f.Path("kinds.kvd");
    ASSERT_TRUE(run::SaveDataFile(*f.program, saved));

    f.host.ExpectQuestion(QuestionKind::OpenFile, "", saved.string());
    f.host.ExpectYesNoCancel("El akarja menteni az aktuális projektet?", ui::Answer::No);
    main.openItem.Click();
    EXPECT_TRUE(f.host.AllQuestionsAsked());
    EXPECT_EQ(main.variableGrid.Cell(table::VarGroupKind, 1), "nincs") << "no labels: no group kind";
    const int nameWidth = f.host.TextWidth("weight", f.Frame().FontSize) + 4;
    // A column is as wide as its widest text plus 4; here that is the cell text, not the name.
    EXPECT_EQ(main.dataGrid.ColWidth(1), f.host.TextWidth("a much longer cell text", f.Frame().FontSize) + 4);
    EXPECT_TRUE(f.Data().Unchanged()) << "the file as read";

    main.dataGrid.ColWidths[1] = 300;
    // The menu item narrows the column to its name's width plus 4.
    main.columnWidthsFromHeadersItem.Click();
    EXPECT_EQ(main.dataGrid.ColWidth(1), nameWidth);
    EXPECT_FALSE(f.host.MessageShown(kNotAvailable));
    // No page can open before a questionnaire site is set.
    EXPECT_TRUE(f.host.OpenedLinks().empty());
    // With one, the blank and filled pages open from it.
    f.Frame().QuestionnaireSite = "https://q.example.org";
    main.metBlankFormItem.Click();
    main.fullTestFilledFormItem.Click();
    EXPECT_EQ(f.host.OpenedLinks(), (std::vector<std::string>{"https://q.example.org/met/met.html",
                                                               "https://q.example.org/met/g_m_teszt.html"}));
}

TEST_F(FileCommands, TheMergeCommandsNameTheirMergeAndOpenNoWindowForABadFile) {
    const std::filesystem::path other = f.Path("other.kvd");
    ASSERT_TRUE(run::SaveDataFile(*f.program, other));
    datamgmt::MergeWindow& merge = f.program->Window<datamgmt::MergeWindow>();

    f.host.ExpectQuestion(QuestionKind::OpenFile, "Add variables from the file . . .", other.string());
    f.Main().addVariablesItem.Click();
    // The merge window's button Tag tells which merge it will run; only adding variables shows the
    // key variable panel.
    EXPECT_EQ(merge.mergeButton.Tag, datamgmt::AddVariablesTag);
    EXPECT_TRUE(merge.keyVariablesPanel.Visible);
    EXPECT_EQ(f.Main().mergeFileDialog.InitialDir, f.Frame().BaseDir / "dat");
    EXPECT_EQ(f.Main().mergeFileDialog.Filter, "EXCEL fájlok (*.xls, *.xlsx) |*.xls*");

    f.host.ExpectQuestion(QuestionKind::OpenFile, "Add cases from the file . . .", other.string());
    f.Main().addCasesItem.Click();
    EXPECT_EQ(merge.mergeButton.Tag, datamgmt::AddCasesTag);
    EXPECT_FALSE(merge.keyVariablesPanel.Visible);
    EXPECT_EQ(merge.Caption, "Merge files: add cases from " + other.string());
    EXPECT_EQ(f.host.ShownForms(), (std::vector<std::string>{"TMergeCForm", "TMergeCForm"}));

    ProgramFixture::WriteFile(f.Path("bad.kvd"), "not a data file");
    f.host.ExpectQuestion(QuestionKind::OpenFile, "Add cases", f.Path("bad.kvd").string());
    f.Main().addCasesItem.Click();
    // The bad file shows a message and no third merge window.
    EXPECT_EQ(f.host.ShownForms().size(), 2u);
    EXPECT_TRUE(f.host.MessageShown("Ez nem egy szabályos Tesmora állomány"));
}

TEST_F(FileCommands, TheInternetMenuOpensTheQuestionnaireWindows) {
    app::MainWindow& main = f.Main();
    main.internetDataCollectionItem.Click();
    main.puzzleMergeItem.Click();
    main.metDownloadItem.Click();
    EXPECT_EQ(f.host.ShownForms(), (std::vector<std::string>{"TNevForm", "TAmoebaForm", "TElemezForm"}));
    // Without a configured site the questionnaire pages say how to set one.
    main.metBlankFormItem.Click();
    // Without a site, the message names the setting to configure.
    EXPECT_TRUE(f.host.MessageShown("QuestionnaireSite="));
    EXPECT_FALSE(f.host.MessageShown(kNotAvailable));
}

TEST_F(FileCommands, ReportWindowsOpenFromTheirMenuItems) {
    app::MainWindow& main = f.Main();
    main.currentOutputFileItem.Click();
    main.outputFormatWindowItem.Click();
    EXPECT_EQ(f.host.ShownForms(), (std::vector<std::string>{"TTextEdForm", "TOutputForm"}));
}

TEST(MainMenu, CtrlRightClickOnAToolbarButtonTogglesTheRAnalysesOfTheStatisticsMenu) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    ASSERT_FALSE(main.statisticsRAnalysesMenu.Visible);
    // Neither a right click without Ctrl nor a Ctrl-left click toggles the menu, and neither
    // beeps.
    main.openButton.OnMouseDown(ui::MouseButton::Right, {});
    main.englishButton.OnMouseDown(ui::MouseButton::Left, ui::ShiftState{false, true, false});
    EXPECT_FALSE(main.statisticsRAnalysesMenu.Visible);
    EXPECT_EQ(f.host.Beeps(), 0);
    // The second field of ShiftState is Ctrl; a right click with Ctrl shows the menu, and pressing
    // Shift as well still toggles it.
    main.openButton.OnMouseDown(ui::MouseButton::Right, ui::ShiftState{false, true, false});
    EXPECT_TRUE(main.statisticsRAnalysesMenu.Visible);
    main.editModeButton.OnMouseDown(ui::MouseButton::Right, ui::ShiftState{true, true, false});
    EXPECT_FALSE(main.statisticsRAnalysesMenu.Visible);
    // Each toggle beeped once.
    EXPECT_EQ(f.host.Beeps(), 2);
    EXPECT_EQ(main.casesButton.DropDownMenu, &main.casesDropDown);
    EXPECT_EQ(main.variablesButton.DropDownMenu, &main.variablesDropDown);
}

TEST(MainMenu, HelpOpensTheLocalManualAndDocumentsOnly) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    const std::filesystem::path help = f.Frame().LangDir / "help";

    main.htmlManualItem.Click();
    // The missing manual and the missing guide each name the full path they looked for.
    EXPECT_TRUE(f.host.MessageShown("A kézikönyv nem található: " + (help / "manual.html").string()));
    main.statisticalCommandsGuideItem.Click();
    EXPECT_TRUE(f.host.MessageShown("A dokumentum nem található: " + (help / "qev_hun_stat.doc").string()))
        << "a missing document is told";

    ProgramFixture::WriteFile(help / "manual.html", "<html></html>");
    // Written in upper case, yet found from the lower-case name.
    ProgramFixture::WriteFile(help / "QEV_HUN_STAT.DOC", "doc");
    for (ui::MenuItem* item : {&main.htmlManualItem, &main.howToCreateProjectItem, &main.howToDefineVariablesItem,
                               &main.howToModifyVariablesItem, &main.statisticalCommandsGuideItem}) {
        item->Click();
    }
    // Only the guide opens as an external document; the manual and the three how-to items open the
    // viewer.
    EXPECT_EQ(f.host.OpenedDocuments(), std::vector<std::filesystem::path>{help / "QEV_HUN_STAT.DOC"});
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>(4, "TBongeszoForm")) << "the manual opens in its own viewer";
    const app::BrowserWindow& browser = f.program->Window<app::BrowserWindow>();
    EXPECT_EQ(browser.pageView.Source, help / "manual.html");
    // The anchor of the last how-to item is kept apart from the address.
    EXPECT_EQ(browser.pageView.Anchor, "varprop");
    EXPECT_EQ(browser.addressField.Text, (help / "manual.html").string())
        << "the address field keeps the address alone";

    main.englishButton.Click();
    f.host.ClearMessages();
    main.howToCreateProjectItem.Click();
    // In English the first how-to page is not written yet, and the English guide is missing, so
    // the document count stays 1.
    EXPECT_TRUE(f.host.MessageShown("Sorry, under construction."));
    main.statisticalCommandsGuideItem.Click();
    EXPECT_EQ(f.host.OpenedDocuments().size(), 1u) << "no English guide in the English folder";
    EXPECT_TRUE(f.host.MessageShown("The document is not found: " +
                                    (f.Frame().LangDir / "help" / "qev_eng_stat.doc").string()));
}

}  // namespace
}  // namespace tesmora::run
