/*
 * Tests the analysis registry of the assembled program. Every declaration from ProgramAnalyses
 * must name a window the program has, and each nonzero code and each menu item may appear only
 * once. Built analyses must carry both titles and a help topic. The menu's captions come from the
 * declarations. AnalysisTitle gives each code's title in the language that Frame.UiEnglish holds
 * when it is called.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/MainWindow.hpp"
#include "app/ProgramAssembly.hpp"
#include "run/AnalysisRegistry.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

TEST(AnalysisRegistry, EveryDeclarationNamesAWindowAndEveryCodeAndMenuItemIsDeclaredOnce) {
    test::ProgramFixture f;
    std::set<int> codes;
    std::set<const ui::MenuItem*> items;
    for (const AnalysisDeclaration& analysis : app::ProgramAnalyses()) {
        SCOPED_TRACE(analysis.Code);
        // The check passes only if looking up the dialog's window throws nothing.
        EXPECT_NO_THROW(f.program->Window(analysis.Dialog)) << "its dialog is a window of the program";
        // Code 0 is left out of the uniqueness check, so any number of declarations may carry it.
        if (analysis.Code != 0) {
            EXPECT_TRUE(codes.insert(analysis.Code).second);
        }
        // menu.Item is a pointer to a MainWindow member. Applying it to the fixture's window gives
        // that item's address, so two declarations naming the same item collide in the set.
        for (const AnalysisMenuItem& menu : analysis.Menu) EXPECT_TRUE(items.insert(&(f.Main().*menu.Item)).second);
        // Titles and help topics are required only of analyses that report Built().
        if (!analysis.Built()) continue;
        EXPECT_FALSE(analysis.EnglishTitle.empty() || analysis.HungarianTitle.empty());
        EXPECT_FALSE(analysis.HelpTopic.empty());
    }
}

TEST(AnalysisRegistry, TheMenuTakesItsCaptionsFromTheDeclarations) {
    test::ProgramFixture f;
    app::MainWindow& main = f.Main();
    // Where a declaration gives no caption, the menu item shows the analysis title.
    EXPECT_EQ(main.basicDescriptivesItem.Caption, "Basic descriptive statistics")
        << "the title where no caption is given";
    EXPECT_EQ(main.detailedStatisticsItem.Caption, "Detailed statistics");
    // The two k-centres clustering items must show the same caption.
    EXPECT_EQ(main.statisticsKCentresClusteringItem.Caption, main.kCentresClusteringItem.Caption);
    EXPECT_EQ(main.roundItem.Caption, "Round to c decimals");
}

TEST(AnalysisRegistry, ReportsCarryTheTitlesOfTheirModules) {
    test::ProgramFixture f;
    const struct {
        int Code;
        const char* English;
        const char* Hungarian;
    } titles[] = {
        {11, "Basic descriptive statistics", "Alapstatisztikák"},
        {12, "Detailed descriptive statistics", "Részletes leíró statisztikák"},
        {13, "Frequencies, histogram", "Gyakoriság, hisztogram"},
        {14, "Tests on the mean and the median", "Változók középértékére vonatkozó hipotézisek vizsgálata"},
        {15, "Test of normality (Null hypothesis: X is normally distributed)",
         "Normalitásvizsgálat (a normális eloszlás nullhipotézisének tesztelése)"},
        {21, "One-way comparison of independent samples", "Független minták egyszempontos összehasonlítása"},
        {22, "One-way comparison of repeated measures", "Összetartozó minták egyszempontos összehasonlítása"},
        {23, "Two-way comparison of independent samples", "Független minták kétszempontos összehasonlítása"},
        {24, "Repeated measures ANOVA with a grouping factor", "Kétszempontos vegyes varianciaanalízis"},
        {25, "Two-way stochastic comparison of independent samples",
         "Független minták kétszempontos sztochasztikus összehasonlítása"},
        {26, "Computation of intraclass correlation coefficient (ICC) for assessing inter-rater reliability",
         "Intraclass korrelációs együttható (ICC) számítása inter-rater reliabilitás méréséhez"},
        {31, "Bivariate correlation, linear regression", "Korreláció, lineáris regresszió"},
        {32, "Construction of correlation matrices", "Korrelációs mátrix készítése"},
        {33, "Multiple linear regression", "Többszörös lineáris regresszió"},
        {34, "Relationship of discrete variables: analysis of bivariate frequency tables",
         "Diszkrét változók kapcsolatvizsgálata"},
        {35, "Scale reliability and item analysis", "Skála-reliabilitás és itemanalízis"},
        {51, "DESCRIBE: Basic statistics and report about dropouts",
         "ADATLEÍRÁS: Alapstatisztikák és tájékoztató a hiányzó adatokról"},
        {52, "IMPUTE: Imputation of missing values", "Hiányzó adatok pótlása"},
        {53, "RESIDUE: Locate and remove outliers", "Reziduálanalízis: Kilógó (kakukktojás) személyek azonosítása"},
        {54, "CLUSTER: Agglomerative hierarchical cluster analysis with optional relocation",
         "Hierarchikus klaszteranalízis"},
        {55, "RELOCATE: Nonhierarchical (K-means) cluster analysis: Improve on a cluster solution by relocation of "
             "objects",
         "Nemhierarchikus, k-közép klaszteranalízis"},
        {56, "CFA: Configural frequency analysis for identifying value patterns",
         "Konfigurációelemzés (KFE): diszkrét változók tipikus és atipikus értékkombinációinak azonosítása"},
        {57, "EXACON: Exact cell-wise analysis of two-way frequency tables",
         "Exacon: kétszempontos gyakorisági táblázatok celláinak elemzése egzakt próbákkal"},
        {58, "CENTROID: Centroid comparison of different groups and cluster solutions",
         "Centroid: különböző klasztermegoldások centroidjainak összehasonlítása"},
        {59, "DENSEPOINT: Search for objects with many neighbors",
         "Sűrűsödéspont-elemzés: a sok szomszéddal rendelkező személyek azonosítása"},
        {60, "TIME separation: Creates file where data at different time points are treated as subindividuals",
         "Ismételt mérések rekordjainak feldarabolása különböző esetekre."},
        {61, "TIME fusion: Recreation of complete individuals from a time separated file",
         "Az időpontok szerint feldarabolt rekordok összefűzése."},
        {62, "Evaluation and validation of a clustering variable via simulation",
         "Kijelölt klaszterváltozó kiértékelése, illetve validálása szimulációval"},
        // Started from the R analyses dialog, titled as the modules they run.
        {74, "Multiple linear regression", "Többszörös lineáris regresszió"},
        {82, "One-way comparison of independent samples", "Független minták egyszempontos összehasonlítása"},
    };
    // Each code is looked up in the assembled program, and its title is read once with UiEnglish
    // true and once with it false. Codes 74 and 82 come from the R analyses dialog and must give
    // the same titles as 33 and 21.
    for (const auto& title : titles) {
        SCOPED_TRACE(title.Code);
        const AnalysisDeclaration* analysis = f.program->AnalysisOf(title.Code);
        // Skipping a missing code avoids dereferencing a null declaration and lets the other codes
        // still be checked.
        if (analysis == nullptr) {
            ADD_FAILURE() << "expected analysis != nullptr";
            continue;
        }
        f.program->Frame.UiEnglish = true;
        EXPECT_EQ(AnalysisTitle(*f.program, *analysis), title.English);
        f.program->Frame.UiEnglish = false;
        EXPECT_EQ(AnalysisTitle(*f.program, *analysis), title.Hungarian);
    }
}

}  // namespace
}  // namespace tesmora::run
