// The declaration of every analysis and transformation command of the menus
// (run/AnalysisRegistry.hpp). An analysis not built yet has only what its menu item and dialog need;
// its titles, run, help topic and tables come with its run. Without a run it answers that it is
// not available yet.

#include "app/ProgramAssembly.hpp"


#include <algorithm>
#include <iterator>

#include "app/MainWindow.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/InterRaterReliability.hpp"
#include "comparisons/MixedAnovaRun.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "comparisons/RepeatedMeasures.hpp"
#include "comparisons/TwoWayComparison.hpp"
#include "comparisons/TwoWayRankAnova.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/BivariateFunctions.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/Counting.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RandomVariables.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/Recoding.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/StatisticalFunctions.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctions.hpp"
#include "descriptives/Descriptives.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/centroid/Centroid.hpp"
#include "pattern/cfa/ConfigFreq.hpp"
#include "pattern/cluster/HierarchicalCluster.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "pattern/describe/Describe.hpp"
#include "pattern/exacon/Exacon.hpp"
#include "pattern/impute/Impute.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "pattern/residue/Residue.hpp"
#include "pattern/time/TimeFusion.hpp"
#include "pattern/time/TimeSeparation.hpp"
#include "pattern/validate/ValidationRun.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/cluster/AgglomerativeClustering.hpp"
#include "rbridge/cluster/DivisiveClustering.hpp"
#include "rbridge/cluster/KCentresClustering.hpp"
#include "rbridge/cluster/ModelBasedClustering.hpp"
#include "rbridge/factor/ConfirmatoryFactor.hpp"
#include "rbridge/factor/ExploratoryFactors.hpp"
#include "rbridge/factor/PrincipalComponents.hpp"
#include "rbridge/regression/BinaryLogisticRegression.hpp"
#include "rbridge/regression/HierarchicalRegression.hpp"
#include "rbridge/regression/PolynomialRegression.hpp"
#include "relations/BivariateModule.hpp"
#include "relations/CorrMatrixModule.hpp"
#include "relations/CrosstabModule.hpp"
#include "relations/ItemAnalysis.hpp"
#include "relations/MultipleRegression.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/AnalysisRegistry.hpp"

namespace tesmora::app {

namespace {

using comparisons::ComparisonDialog;
using datamgmt::RandomVariableDialog;
using descriptives::DescriptivesDialog;
using pattern::PatternDialog;
using rbridge::RAnalysisDialog;
using relations::RelationshipDialog;
using run::Analysis;
using run::AnalysisDeclaration;
using run::Program;
using run::Transformation;

// The relationship dialog shows the entry of the code the menu stored.
void SelectRelationshipEntry(Program& program, int) {
    // AnalysisCodeOfListEntry lists one analysis code per entry of the relationship dialog's list,
    // in list order. The menu item number is ignored because the entry follows the stored analysis
    // code.
    const auto& codes = relations::AnalysisCodeOfListEntry;
    // std::find stops at the first entry holding the code, so if a code appeared twice, the
    // earlier entry would be chosen.
    const auto entry = std::find(std::begin(codes), std::end(codes), program.Frame.AnalysisCode);
    // The entry's index is its distance from the array's start. A code found in the third place
    // selects list index 2.
    program.Window<RelationshipDialog>().analysis.SetItemIndex(static_cast<int>(entry - std::begin(codes)));
}

void SelectUnivariateFunction(Program& program, int item) {
    // The item number is used unchanged as the index of the function list, so the list and the
    // Menu calls of the univariate transformation must keep the same order.
    program.Window<datamgmt::UnivariateFunctionDialog>().usedFunction.SetItemIndex(item);
}

void SelectBivariateFunction(Program& program, int item) {
    // As with the univariate functions, the item number becomes the function list's index
    // directly, so the four Menu calls and the dialog's list must match in order.
    program.Window<datamgmt::BivariateFunctionDialog>().usedFunction.SetItemIndex(item);
}

// The statistic of each menu item (StatFuncKind); the dialog's list entry is the item's place.
constexpr int kStatisticKinds[] = {1, 6, 2, 3, 4, 5, 8, 7};

// item must lie between 0 and 7, as the array has eight entries, one per Menu call of the
// statistical functions. Item 1 sets StatFuncKind to 6, while the list still shows entry 1.
void SelectStatistic(Program& program, int item) {
    program.Frame.StatFuncKind = kStatisticKinds[item];
    program.Window<datamgmt::StatisticalFunctionDialog>().statistic.SetItemIndex(item);
}

void SelectRecodeMode(Program& program, int item) {
    // Item 0 means recoding into the same variable; any other item means a different variable.
    // This follows the order of the two Menu calls on the Recoding transformation.
    program.Window<app::MainWindow>().PrepareRecoding(item == 0 ? "same" : "different");
}

// The single Count menu item needs no item number; PrepareCounting sets the shared
// old-and-new-values dialog to count mode.
void SelectCounting(Program& program, int) { program.Window<app::MainWindow>().PrepareCounting(); }

// The R analyses stand in the R menu and again, hidden, in the statistics menu.
Analysis RAnalysis(int code, ui::MenuItem MainWindow::*item, ui::MenuItem MainWindow::*statisticsItem,
                   std::string_view caption, std::string_view englishTitle = {}, std::string_view hungarianTitle = {}) {
    // Menu is called twice with the same caption, so one declaration serves both the R menu item
    // and the statistics-menu item. The titles are empty unless the caller gives them.
    return std::move(Analysis(code, englishTitle, hungarianTitle)
                         .Dialog<RAnalysisDialog>()
                         .RunsInR()
                         .Menu(item, caption)
                         .Menu(statisticsItem, caption));
}

// This form has no menu item; code 457 uses it alone. Every random-variable declaration shares
// this dialog, run, help topic and title, and differs only in its code.
Analysis RandomVariable(int code) {
    // RunRandomVariable serves every code from 451 to 462, so the run must tell the distributions
    // apart by something other than the function called.
    return std::move(Analysis(code, "Generate a new random variable", "Új random változó készítése")
                         .Dialog<RandomVariableDialog>()
                         .Run(&datamgmt::RunRandomVariable)
                         .Help("gen.hlp"));
}

Analysis RandomVariable(int code, ui::MenuItem MainWindow::*item, std::string_view caption) {
    // This overload adds exactly one menu item to the shared random-variable declaration.
    return std::move(RandomVariable(code).Menu(item, caption));
}

}  // namespace

// The vector is a function-local static built on the first call; every later call returns the same
// object. Program's constructor copies it and appends any added declarations. Program::AnalysisOf
// searches from the back, so an added declaration with the same code wins over one here.
const std::vector<AnalysisDeclaration>& ProgramAnalyses() {
    using M = MainWindow;
    // This deduces an initializer list holding one table loader. Analyses 11, 12, 13 and 15 reuse
    // it, while 14 lists the T-squared, Wilcoxon and sign tables itself.
    const auto tSquared = {&stats::LoadTSquaredTable};
    // Order matters only where two declarations share a code, since AnalysisOf takes the last. The
    // Transformation entries pass no code and are told apart by their dialogs and menu items.
    static const std::vector<AnalysisDeclaration> analyses = {
        Analysis(11, "Basic descriptive statistics", "Alapstatisztikák")
            .Dialog<DescriptivesDialog>()
            .Menu(&M::basicDescriptivesItem)
            .Run(&descriptives::DescriptivesMain)
            .Help("alapstat.hlp")
            .Tables(tSquared),
        Analysis(12, "Detailed descriptive statistics", "Részletes leíró statisztikák")
            .Dialog<DescriptivesDialog>()
            .Menu(&M::detailedStatisticsItem, "Detailed statistics")
            .Run(&descriptives::DescriptivesMain)
            .Help("alapstat.hlp")
            .Tables(tSquared),
        Analysis(13, "Frequencies, histogram", "Gyakoriság, hisztogram")
            .Dialog<DescriptivesDialog>()
            .Menu(&M::frequencyHistogramItem, "Frequency, histogram")
            .Run(&descriptives::DescriptivesMain)
            .Help("alapstat.hlp")
            .Tables(tSquared),
        Analysis(14, "Tests on the mean and the median", "Változók középértékére vonatkozó hipotézisek vizsgálata")
            .Dialog<DescriptivesDialog>()
            .Menu(&M::meanMedianTestsItem, "&Tests on the mean/median")
            .Run(&descriptives::DescriptivesMain)
            .Help("alapstat.hlp")
            .Tables({&stats::LoadTSquaredTable, &stats::LoadWilcoxonTable, &stats::LoadSignTable}),
        Analysis(15, "Test of normality (Null hypothesis: X is normally distributed)",
                 "Normalitásvizsgálat (a normális eloszlás nullhipotézisének tesztelése)")
            .Dialog<DescriptivesDialog>()
            .Menu(&M::normalityTestItem, "Test of normality")
            .Run(&descriptives::DescriptivesMain)
            .Help("alapstat.hlp")
            .Tables(tSquared),
        // No menu item and no entry of the dialog's list choose distribution fitting.
        Analysis(16, "Distribution fitting", "Eloszlásvizsgálat").Dialog<DescriptivesDialog>().Help("alapstat.hlp"),

        Analysis(21, "One-way comparison of independent samples",
                 "Független minták egyszempontos összehasonlítása")
            .Dialog<ComparisonDialog>()
            .Menu(&M::oneWayIndependentItem, "One-way comparison of independent samples")
            .Run(&comparisons::RunOneWayIndependentComparison)
            .Help("k20.hlp")
            .Tables({&stats::LoadFTable, &stats::LoadCtabwTable, &stats::LoadStudentizedRangeTable}),
        Analysis(22, "One-way comparison of repeated measures",
                 "Összetartozó minták egyszempontos összehasonlítása")
            .Dialog<ComparisonDialog>()
            .Menu(&M::oneWayRepeatedItem, "One-way comparison of repeated measures")
            .Run(&comparisons::RunRepeatedMeasuresOneWay)
            .Help("k20.hlp")
            .Tables({&stats::LoadFTable, &stats::LoadCtabwTable, &stats::LoadStudentizedRangeTable,
                     &stats::LoadWilcoxonTable, &stats::LoadSignTable}),
        Analysis(23, "Two-way comparison of independent samples", "Független minták kétszempontos összehasonlítása")
            .Dialog<ComparisonDialog>()
            .Menu(&M::twoWayIndependentItem, "Two-way independent samples ANOVA")
            .Run(&comparisons::RunTwoWayAnova)
            .Help("k20.hlp")
            .Tables({&stats::LoadStudentizedRangeTable}),
        Analysis(24, "Repeated measures ANOVA with a grouping factor", "Kétszempontos vegyes varianciaanalízis")
            .Dialog<ComparisonDialog>()
            .Menu(&M::twoWayMixedItem, "Two-way mixed ANOVA")
            .Run(&comparisons::RunMixedAnova)
            .Help("k20.hlp")
            .Tables({&stats::LoadStudentizedRangeTable}),
        Analysis(25, "Two-way stochastic comparison of independent samples",
                 "Független minták kétszempontos sztochasztikus összehasonlítása")
            .Dialog<ComparisonDialog>()
            .Menu(&M::twoWayRankItem, "Two-way independent samples rank ANOVA")
            .Run(&comparisons::RunTwoWayRankAnova)
            .Help("k20.hlp"),
        Analysis(26, "Computation of intraclass correlation coefficient (ICC) for assessing inter-rater reliability",
                 "Intraclass korrelációs együttható (ICC) számítása inter-rater reliabilitás méréséhez")
            .Dialog<ComparisonDialog>()
            .Menu(&M::interRaterItem, "Inter-rater reliability with quantitative scales")
            .Run(&comparisons::RunInterRaterIcc)
            .Help("k20.hlp"),

        Analysis(31, "Bivariate correlation, linear regression", "Korreláció, lineáris regresszió")
            .Dialog<RelationshipDialog>()
            .Menu(&M::correlationRegressionItem, "Correlation, regression")
            .Help("k31.hlp")
            .Select(&SelectRelationshipEntry)
            .Run(&relations::CorrRegressionAnalysis)
            .Tables({&stats::LoadFTable}),
        Analysis(32, "Construction of correlation matrices", "Korrelációs mátrix készítése")
            .Dialog<RelationshipDialog>()
            .Menu(&M::partialCorrelationItem, "Correlation, partial correlation matrix")
            .Help("k31.hlp")
            .Select(&SelectRelationshipEntry)
            .Run(&relations::CorrMatrixAnalysis)
            .Tables({&stats::LoadFTable}),
        Analysis(relations::MultipleRegressionCode, "Multiple linear regression", "Többszörös lineáris regresszió")
            .Dialog<RelationshipDialog>()
            .Menu(&M::multipleRegressionItem, "Multiple linear regression")
            .Help("k31.hlp")
            .Select(&SelectRelationshipEntry)
            .Run(&relations::MultipleRegressionAnalysis)
            .Tables({&stats::LoadFTable}),
        Analysis(34, "Relationship of discrete variables: analysis of bivariate frequency tables",
                 "Diszkrét változók kapcsolatvizsgálata")
            .Dialog<RelationshipDialog>()
            .Menu(&M::crosstabItem, "Relationship of discrete variables (Crosstab)")
            .Select(&SelectRelationshipEntry)
            .Run(&relations::CrosstabModuleAnalysis)
            .Help("k31.hlp")
            .Tables({&stats::LoadCtabwTable}),
        Analysis(35, "Scale reliability and item analysis", "Skála-reliabilitás és itemanalízis")
            .Dialog<RelationshipDialog>()
            .Menu(&M::itemAnalysisItem, "Item analysis")
            .Help("k31.hlp")
            .Select(&SelectRelationshipEntry)
            .Run(&relations::ItemAnalysis)
            .Tables({&stats::LoadFTable}),

        Analysis(51, "DESCRIBE: Basic statistics and report about dropouts",
                 "ADATLEÍRÁS: Alapstatisztikák és tájékoztató a hiányzó adatokról")
            .Dialog<PatternDialog>()
            .Menu(&M::patternDescriptionItem, "Description")
            .Run(&pattern::RunDescribe)
            .Help("describe.hlp"),
        Analysis(52, "IMPUTE: Imputation of missing values", "Hiányzó adatok pótlása")
            .Dialog<PatternDialog>()
            .Menu(&M::imputationItem, "Imputation")
            .Run(&pattern::RunImpute)
            .Help("impute.hlp"),
        Analysis(53, "RESIDUE: Locate and remove outliers",
                 "Reziduálanalízis: Kilógó (kakukktojás) személyek azonosítása")
            .Dialog<PatternDialog>()
            .Menu(&M::residueItem, "Residue")
            .Run(&pattern::RunResidue)
            .Help("residue.hlp"),
        Analysis(54, "CLUSTER: Agglomerative hierarchical cluster analysis with optional relocation",
                 "Hierarchikus klaszteranalízis")
            .Dialog<PatternDialog>()
            .Menu(&M::hierarchicalClusteringItem, "Hierarchical")
            .Run(&pattern::RunCluster)
            .Help("cluster.hlp"),
        Analysis(55, "RELOCATE: Nonhierarchical (K-means) cluster analysis: Improve on a cluster solution by relocation of objects",
                 "Nemhierarchikus, k-közép klaszteranalízis")
            .Dialog<PatternDialog>()
            .Menu(&M::kMeansItem, "K-means")
            .Run(&pattern::RunRelocate)
            .Help("relocate.hlp"),
        Analysis(56, "CFA: Configural frequency analysis for identifying value patterns",
                 "Konfigurációelemzés (KFE): diszkrét változók tipikus és atipikus értékkombinációinak azonosítása")
            .Dialog<PatternDialog>()
            .Menu(&M::configuralFrequencyItem, "CFA")
            .Run(&pattern::RunConfigFreq)
            .Help("cfa.hlp"),
        Analysis(57, "EXACON: Exact cell-wise analysis of two-way frequency tables",
                 "Exacon: kétszempontos gyakorisági táblázatok celláinak elemzése egzakt próbákkal")
            .Dialog<PatternDialog>()
            .Menu(&M::exactCellwiseItem, "ExaCon")
            .Run(&pattern::RunExacon)
            .Help("exacon.hlp"),
        Analysis(58, "CENTROID: Centroid comparison of different groups and cluster solutions",
                 "Centroid: különböző klasztermegoldások centroidjainak összehasonlítása")
            .Dialog<PatternDialog>()
            .Menu(&M::centroidComparisonItem, "Centroid")
            .Run(&pattern::RunCentroid)
            .Help("centroid.hlp"),
        Analysis(59, "DENSEPOINT: Search for objects with many neighbors",
                 "Sűrűsödéspont-elemzés: a sok szomszéddal rendelkező személyek azonosítása")
            .Dialog<PatternDialog>()
            .Menu(&M::densePointItem, "DensePoint")
            .Run(&pattern::RunDensePoint)
            .Help("denspoint.hlp"),
        Analysis(60, "TIME separation: Creates file where data at different time points are treated as subindividuals",
                 "Ismételt mérések rekordjainak feldarabolása különböző esetekre.")
            .Dialog<PatternDialog>()
            .Menu(&M::timeSeparationItem, "Time separation")
            .Run(&pattern::RunTimeSeparation)
            .Help("isoa1.hlp"),
        Analysis(61, "TIME fusion: Recreation of complete individuals from a time separated file",
                 "Az időpontok szerint feldarabolt rekordok összefűzése.")
            .Dialog<PatternDialog>()
            .Menu(&M::timeFusionItem, "Time fusion")
            .Run(&pattern::RunTimeFusion)
            .Help("isoa2.hlp"),
        Analysis(62, "Evaluation and validation of a clustering variable via simulation",
                 "Kijelölt klaszterváltozó kiértékelése, illetve validálása szimulációval")
            .Dialog<PatternDialog>()
            .Menu(&M::clusterValidationItem, "Validation")
            .Run(&pattern::RunValidation)
            .Help("validation.hlp"),

        RAnalysis(71, &M::hierarchicalRegressionItem, &M::statisticsHierarchicalRegressionItem,
                  "Hierarchikus regresszió (HierR)", "Hierarchical Regression Analysis (HierReg)",
                  "Hierarchikus regresszióelemzés (HierReg)")
            .Run(&rbridge::regression::RunHierReg)
            .Help("r1.hlp"),
        RAnalysis(72, &M::polynomialRegressionItem, &M::statisticsPolynomialRegressionItem,
                  "Polinomiális regresszió (PolR)", "Polynomial Regression Analysis (PolReg)",
                  "Polinomiális regresszióelemzés (PolReg)")
            .Run(&rbridge::regression::RunPolReg)
            .Help("r2.hlp"),
        RAnalysis(73, &M::logisticRegressionItem, &M::statisticsLogisticRegressionItem,
                  "Bináris logisztikus regresszió (BLR)", "Binary Logistic Regression Analysis (BinLogReg)",
                  "Bináris logisztikus regresszióelemzés (BinLogReg)")
            .Run(&rbridge::regression::RunBinLogReg)
            .Help("r3.hlp"),
        // The R dialog's discriminant-analysis page; no menu item.
        // The regression started by the R dialog, computed by the program and titled as its own.
        Analysis(relations::RDialogRegressionCode, "Multiple linear regression", "Többszörös lineáris regresszió")
            .Dialog<RAnalysisDialog>()
            .Run(&relations::RunStepwiseLinReg)
            .Help("k31.hlp")
            .Tables({&stats::LoadFTable}),
        RAnalysis(75, &M::principalComponentsItem, &M::statisticsPrincipalComponentsItem, "Főkomponens-analízis (FKA)",
                  "Principal Component Analysis (PCA)", "Főkomponens-analízis (FKA)")
            .Run(&rbridge::factor::RunPCA)
            .Help("r5.hlp"),
        RAnalysis(76, &M::exploratoryFactorItem, &M::statisticsExploratoryFactorItem, "Feltáró faktoranalízis (EFA)",
                  "Exploratory Factor Analysis (EFA)", "Feltáró faktoranalízis (EFA)")
            .Run(&rbridge::factor::RunEFA)
            .Help("r6.hlp"),
        RAnalysis(77, &M::confirmatoryFactorItem, &M::statisticsConfirmatoryFactorItem,
                  "Konfirmatív faktoranalízis (CFA)", "Confirmatory Factor Analysis (CFA)",
                  "Konfirmatív faktorelemzés (CFA)")
            .Run(&rbridge::factor::RunCFA)
            .Help("r7.hlp"),
        RAnalysis(78, &M::agglomerativeClusteringItem, &M::statisticsAgglomerativeClusteringItem,
                  "Agglomeratív/összevonó hierarchikus klaszteranalízis (AHKA)",
                  "Agglomerative Hierarchical Cluster Analysis (AHCA)",
                  "Agglomeratív/összevonó hierarchikus klaszteranalízis (AHKA)")
            .Run(&rbridge::cluster::RunAHCA)
            .Help("r8.hlp"),
        RAnalysis(79, &M::divisiveClusteringItem, &M::statisticsDivisiveClusteringItem,
                  "Osztódó hierarchikus klaszteranalízis (OHKA)", "DIANA Divisive Hierarchical Cluster Analysis (DHCA)",
                  "DIANA Osztódó hierarchikus klaszteranalízis (OHKA)")
            .Run(&rbridge::cluster::RunDHCA)
            .Help("r9.hlp"),
        RAnalysis(80, &M::kCentresClusteringItem, &M::statisticsKCentresClusteringItem,
                  "k-centrumú klaszteranalízis (KKA)", "K-centers Cluster Analysis (KCA)",
                  "K-centrumú (K-középpontú) klaszteranalízis (KKA)")
            .Run(&rbridge::cluster::RunKCA)
            .Help("r10.hlp"),
        RAnalysis(81, &M::modelClusteringItem, &M::statisticsModelClusteringItem,
                  "Modell-alapú klaszteranalízis (MKA)", "Model-Based Cluster Analysis (MBCA)",
                  "Modell-alapú klaszteranalízis (MKA)")
            .Run(&rbridge::cluster::RunMBCA)
            .Help("r11.hlp"),
        // The R dialog's log-linear-analysis page; no menu item. It runs the one-way comparison of
        // independent samples, computed by the program and titled as its own.
        Analysis(comparisons::RDialogOneWayCode, "One-way comparison of independent samples",
                 "Független minták egyszempontos összehasonlítása")
            .Dialog<RAnalysisDialog>()
            .Run(&comparisons::RunOneWayComparisonM82)
            .Help("k20.hlp")
            .Tables({&stats::LoadFTable, &stats::LoadCtabwTable, &stats::LoadStudentizedRangeTable}),
        // Log-linear analysis: started by the R dialog, it writes the title and the group table.
        Analysis(pattern::LogLinearCode, "LLA: Log-Linear Analyses", "LLA: Log-lineáris analízis")
            .Dialog<RAnalysisDialog>()
            .Run(&pattern::ConfigFreqAnalysisMain)
            .Help("r12.hlp"),

        RandomVariable(451, &M::univariateNormalItem, "Univariate normal"),
        RandomVariable(452, &M::bivariateNormalItem, "Bivariate normal"),
        RandomVariable(453, &M::uniformDiscreteItem, "Uniform (discrete)"),
        RandomVariable(454, &M::uniformContinuousItem, "Uniform (continuous)"),
        RandomVariable(455, &M::binomialItem, "Binomial"),
        RandomVariable(456, &M::poissonItem, "Poisson"),
        // The lambda distribution: only the dialog's seventh page chooses it.
        RandomVariable(457),
        RandomVariable(458, &M::studentTItem, "Student t"),
        RandomVariable(459, &M::fisherFItem, "Fisher F"),
        RandomVariable(460, &M::chiSquareItem, "Chi-square"),
        RandomVariable(461, &M::correlationAndFisherZItem, "r and Z(r)"),
        RandomVariable(462, &M::mixedNormalItem, "Mixed normal"),

        Transformation("Univariate functions", "Egyváltozós függvények")
            .Dialog<datamgmt::UnivariateFunctionDialog>()
            .Menu(&M::signItem, "Sign(X)")
            .Menu(&M::absoluteValueItem, "Abs(X)")
            .Menu(&M::squareItem, "Square(X)")
            .Menu(&M::squareRootItem, "Square_root(X)")
            .Menu(&M::logarithmItem, "Ln(X+c)")
            .Menu(&M::addConstantItem, "X + c")
            .Menu(&M::multiplyByConstantItem, "cX")
            .Menu(&M::divideByConstantItem, "X/c")
            .Menu(&M::roundItem, "Round to c decimals")
            .Select(&SelectUnivariateFunction)
            .Run(&datamgmt::RunUnivariateFunction)
            .Help("univar.hlp"),
        Transformation("Bivariate functions", "Kétváltozós függvények")
            .Dialog<datamgmt::BivariateFunctionDialog>()
            .Menu(&M::sumItem, "X + Y")
            .Menu(&M::differenceItem, "X - Y")
            .Menu(&M::productItem, "X * Y")
            .Menu(&M::quotientItem, "X / Y")
            .Select(&SelectBivariateFunction)
            .Run(&datamgmt::RunBivariateFunction)
            .Help("univar_2.hlp"),
        Transformation("Statistical functions", "Statisztikai függvények")
            .Dialog<datamgmt::StatisticalFunctionDialog>()
            .Menu(&M::meanItem, "Mean")
            .Menu(&M::medianItem, "Median")
            .Menu(&M::standardDeviationItem, "SD")
            .Menu(&M::varianceItem, "Variance")
            .Menu(&M::minimumItem, "Minimum")
            .Menu(&M::maximumItem, "Maximum")
            .Menu(&M::missingValuesItem, "Missing values")
            .Menu(&M::usableValuesItem, "Usable values")
            .Select(&SelectStatistic)
            .Run(&datamgmt::RunStatisticalFunction)
            .Help("statfunc.hlp"),
        Transformation("Count values in cases", "Értékek számlálása az esetekben")
            .Dialog<datamgmt::CountValuesDialog>()
            .Menu(&M::countValuesItem, "Count                               ")
            .Select(&SelectCounting)
            .Run(&datamgmt::RunCounting)
            .Help("count.hlp"),
        Transformation("Recoding", "Átkódolás")
            .Dialog<datamgmt::RecodeDialog>()
            .Menu(&M::recodeIntoSameItem, "into same variable...")
            .Menu(&M::recodeIntoDifferentItem, "into different variable...")
            .Select(&SelectRecodeMode)
            .Run(&datamgmt::RunRecoding)
            .Help("same.hlp"),
    };
    // The returned reference stays valid for the whole run because the vector is static.
    return analyses;
}

}  // namespace tesmora::app
