// The option pages of the R analyses dialog: their stored defaults, the checks of the edits when
// the user leaves them, and the couplings that show or set one control by another.

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "rbridge/RAnalysisDialog.hpp"
#include "run/Program.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::rbridge {

namespace {

// Position of "Minkowski" in both distance lists, counting from 0; only that choice shows a page's
// exponent panel, so reordering the lists means changing this.
constexpr int MinkowskiIndex = 5;
// Position of "Flexible Beta" in both linkage lists, counting from 0; only that choice shows the
// beta panel.
constexpr int FlexibleBetaIndex = 6;
// Position of "Ward" in both linkage lists, the linkage selected when the page is set up.
constexpr int WardIndex = 5;
// The smallest number of clusters a "from" edit stands for when its text is no integer.
constexpr int FewestClusters = 2;
// Upper limit for the "to" edits of the hierarchical pages and for the model-based page's edits;
// CheckClusterLimits uses one less than it as its ceiling.
constexpr int MostClusters = 25;
// The model-based page's largest number of clusters when its edit holds no integer.
constexpr int DefaultModelClusters = 9;

// Rewrites the edit's own text with what ParseIntInRange returns for the given default and bounds,
// so later reads of Text see the checked value rather than what was typed.
void CheckInteger(ui::Edit& edit, int defaultValue, int min, int max) {
    edit.Text = table::ParseIntInRange(edit.Text, defaultValue, min, max);
}

// Replaces any earlier OnExit handler of the edit. The edit is captured by reference and the
// bounds by value, so the same numbers are applied each time focus leaves it.
void OnExitInteger(ui::Edit& edit, int defaultValue, int min, int max) {
    edit.OnExit = [&edit, defaultValue, min, max] { CheckInteger(edit, defaultValue, min, max); };
}

// The value of a "from" edit of the cluster counts.
int FromValue(const ui::Edit& from) {
    // With INT_MIN and INT_MAX as bounds, any integer text passes through unchanged, and
    // FewestClusters is only the default. For example, "7" gives 7, while a text that is no
    // integer gives 2. std::stoi then reads the returned text.
    return std::stoi(table::ParseIntInRange(from.Text, FewestClusters, INT_MIN, INT_MAX));
}

// The control shows exactly while the switch is checked.
void ShowWhileChecked(ui::CheckBox& on, ui::Control& shown) {
    // Sets visibility only when the switch is clicked; the initial state comes from firing OnClick
    // at the end of SetUpPages.
    on.OnClick = [&on, &shown] { shown.Visible = on.Checked; };
}

// As ShowWhileChecked, and the switch's save option is off whenever the switch is.
void SaveOptionWhileChecked(ui::CheckBox& on, ui::CheckBox& save, ui::Control& shown) {
    // Unchecking the switch also unchecks its save option, so a hidden save option is never left
    // checked. For example, a click that turns the switch off leaves save unchecked and hides both
    // save and the shown box; turning it back on shows them but leaves save unchecked.
    on.OnClick = [&on, &save, &shown] {
        if (!on.Checked) save.Checked = false;
        save.Visible = shown.Visible = on.Checked;
    };
}

// Sets each radio button's caption from its pair, so many captions can be written as one list.
void Captions(std::initializer_list<std::pair<ui::RadioButton*, const char*>> buttons) {
    for (auto [button, caption] : buttons) button->Caption = caption;
}

}  // namespace

// Sets captions and defaults, attaches the handlers, then fires chosen OnClick and OnExit
// handlers. The handlers must be attached before that final firing so that visibility and stored
// texts start out matching the defaults set here.
void RAnalysisDialog::SetUpPages() {
    // Switching to another tab calls PageChanged.
    pages.OnChange = [this] { PageChanged(); };
    // Pairs each tab with its caption, in the same order as the page groups in PagesLayout.
    const std::pair<ui::TabSheet*, const char*> tabs[] = {
        {&hierarchicalPage, "HierReg"},     {&polynomialPage, "PolReg"},      {&logisticPage, "BinLogReg"},
        {&stepwisePage, "DA"},              {&componentsPage, "PCA"},         {&exploratoryPage, "EFA"},
        {&confirmatoryPage, "CFA"},         {&agglomerativePage, "AggHierCA"}, {&divisivePage, "DivHierCA"},
        {&kCentresPage, "k-centreCA"},      {&modelPage, "ModelCA"},          {&oneWayPage, "LLA"},
        {&emptyPage, "ANOVA"}};
    for (auto [tab, caption] : tabs) tab->Caption = caption;
    // Only the seven factor- and cluster-analysis pages get tags here, numbered 4007 to 4013 in
    // page order; the other pages' tags are not set in this method.
    componentsPage.Tag = 4007;
    exploratoryPage.Tag = 4008;
    confirmatoryPage.Tag = 4009;
    agglomerativePage.Tag = 4010;
    divisivePage.Tag = 4011;
    kCentresPage.Tag = 4012;
    modelPage.Tag = 4013;

    // Regression pages.
    for (ui::GroupBox* box : {&hierarchicalLevelBox, &polynomialLevelBox, &logisticLevelBox})
        box->Caption = "Significance level for entering the model";
    Captions({{&hierarchicalLevel10, "10%"}, {&hierarchicalLevel5, "5%"}, {&hierarchicalLevel1, "1%"},
              {&polynomialLevel10, "10%"},   {&polynomialLevel5, "5%"},   {&polynomialLevel1, "1%"},
              {&logisticLevel10, "10%"},     {&logisticLevel5, "5%"},     {&logisticLevel1, "1%"}});
    // Each of the three regression pages starts at the 5% level.
    for (ui::RadioButton* level : {&hierarchicalLevel5, &polynomialLevel5, &logisticLevel5}) level->Checked = true;
    influentialCases.Caption = "Identify influential cases";
    saveInfluence.Caption = "Save influence variable";
    cookMultiplierBox.Caption = "Multiplier of the standard influence threshold (4/n)";
    // The bound labels show the range that the exit check of both multiplier edits enforces, 0.5
    // to 2.
    cookMultiplierFrom.Caption = extremityMultiplierFrom.Caption = "0,50 <";
    cookMultiplierTo.Caption = extremityMultiplierTo.Caption = "< 2,0";
    // "1.0" is also the default passed to both multipliers' exit checks.
    cookMultiplier.Text = extremityMultiplier.Text = "1.0";
    // The influence threshold box and the save option show only while influential cases are to be
    // identified.
    SaveOptionWhileChecked(influentialCases, saveInfluence, cookMultiplierBox);
    highestPowerCaption.Caption = "Highest power in PolReg";
    // Its exit check keeps the power between 2 and 5, with 5 as the default.
    highestPower.Text = "5";
    cutOffCaption.Caption = "Classification cut-off ratio: ";
    cutOffFrom.Caption = "0 <";
    cutOffTo.Caption = "< 1";
    // The exit check narrows the cut-off to 0.05 to 0.95, inside the 0 to 1 shown by the labels.
    cutOff.Text = "0.5";

    // Factor-analysis pages.
    componentCountBox.Caption = factorCountBox.Caption = "Factors to retain";
    componentsByEigenvalue.Caption = "Eigenvalue greater than:";
    componentsByNumber.Caption = "Number:";
    componentEigenvalueCaption.Caption = componentEigenvalueLimitCaption.Caption =
        factorEigenvalueLimitCaption.Caption = "Eigenvalue:";
    componentNumberCaption.Caption = "Components:";
    factorNumberCaption.Caption = "Factors:";
    // This text is not among those normalised at the end of setup, so it stays as written here
    // until the user leaves the edit.
    componentEigenvalue.Text = "1,0";
    componentNumber.Text = "3";
    // The components page starts by retaining components by eigenvalue rather than by a fixed
    // number.
    componentsByEigenvalue.Checked = true;
    componentRotationBox.Caption = factorRotationBox.Caption = "Rotation";
    Captions({{&componentNoRotation, "No rotation"},       {&factorNoRotation, "No rotation"},
              {&componentVarimax, "Orthogonal (Varimax)"}, {&factorVarimax, "Orthogonal (Varimax)"},
              {&componentPromax, "Oblique (Promax)"},      {&factorPromax, "Oblique (Promax)"},
              {&componentOblimin, "Oblique (Oblimin)"},    {&factorOblimin, "Oblique (Oblimin)"}});
    // Both rotation groups start at Oblimin.
    componentOblimin.Checked = factorOblimin.Checked = true;
    saveComponents.Caption = saveFactors.Caption = "Save factors";
    reliability.Caption = "Compute reliability indices";
    extremeCases.Caption = "Identify extreme cases (outliers)";
    saveExtremity.Caption = "Save case extremity variable";
    extremityMultiplierBox.Caption = "Multiplier of the built-in extremity threshold";
    // The extremity multiplier box and the save option show only while extreme cases are to be
    // identified.
    SaveOptionWhileChecked(extremeCases, saveExtremity, extremityMultiplierBox);
    Captions({{&factorsByParallel, "Parallel method"},
              {&factorsByComponentEigenvalue, "PCA eigenvalue greater than:"},
              {&factorsByFactorEigenvalue, "EFA eigenvalue greater than:"},
              {&factorsByNumber, "Fixed value:"},
              {&maximumLikelihood, "Maximum likelihood (ML)"},
              {&principalAxis, "Principal axis factoring (PAF)"},
              {&minimumResidual, "Minimum residual (MinRes)"}});
    // The exploratory page starts with the parallel method for the number of factors and MinRes
    // extraction.
    factorsByParallel.Checked = minimumResidual.Checked = true;
    extractionBox.Caption = "EFA type";
    // This text is normalised by its exit check at the end of setup and then set back to this
    // value.
    componentEigenvalueLimit.Text = "1.0";
    factorEigenvalueLimit.Text = "0.1";
    factorNumber.Text = "3";
    estimatorBox.Caption = "Model estimator";
    Captions({{&estimatorMlmv, "MLMV (+ ML)"},
              {&estimatorMlr, "MLR (+ ML)"},
              {&estimatorUlsmv, "ULSMV (+ ULS)"},
              {&estimatorWlsm, "WLSM (+ DWLS)"},
              {&estimatorWlsmv, "WLSMV (+ DWLS)"},
              {&horizontalPaths, "Horizontal (Left to right)"},
              {&verticalPaths, "Vertical (Top to bottom)"}});
    // The confirmatory page starts with the MLMV estimator and a vertical path diagram.
    estimatorMlmv.Checked = verticalPaths.Checked = true;
    pathDirectionBox.Caption = "Direction of path diagram";
    modificationBox.Caption = "Modification index thresholds";
    withinFactorsCaption.Caption = "For residual covariances within factors";
    betweenFactorsCaption.Caption = "Between items of different factors";
    modelCovarianceCaption.Caption = "Modification index threshold for model covariances";
    // The three modification thresholds are checked as reals from 5 to 100000, each with its own
    // default text as the default.
    withinFactorsThreshold.Text = "400";
    betweenFactorsThreshold.Text = "500";
    modelCovarianceThreshold.Text = "600";
    saveFactorScales.Caption = "Save scales defined by factor indices";
    secondOrder.Caption = "Second-order CFA";
    bifactor.Caption = "Run bifactor CFA";
    // Bifactor CFA can be chosen only while second-order CFA is checked.
    ShowWhileChecked(secondOrder, bifactor);

    // Cluster-analysis pages.
    englishDistanceTypes.Items = {"Squared Euclidean", "Euclidean", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    hungarianDistanceTypes.Items = {
        "Négyzetes euklideszi", "Euklideszi", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    // Same order as the Hungarian list, so WardIndex and FlexibleBetaIndex pick the same method in
    // either language.
    englishLinkageMethods.Items = {"Average", "Single", "Complete", "Centroid", "Median", "Ward", "Flexible Beta",
                                   "Mcquitty"};
    hungarianLinkageMethods.Items = {"Átlagos távolság", "Minimális távolság", "Maximális távolság", "Centroid",
                                     "Medián",           "Ward",               "Flexibilis béta",    "Mcquitty"};
    // These four list boxes are never shown; they only hold the items copied into the combo boxes.
    for (ui::ListBox* source :
         {&englishDistanceTypes, &hungarianDistanceTypes, &englishLinkageMethods, &hungarianLinkageMethods})
        source->Visible = false;
    // The language is read once, here; the combo boxes are filled in that language and are not
    // refilled by this code.
    const bool english = program_.Frame.UiEnglish;
    for (ui::ComboBox* distance : {&agglomerativeDistance, &divisiveDistance}) {
        distance->Items = english ? englishDistanceTypes.Items : hungarianDistanceTypes.Items;
        // Both distance combos start at the first item, squared Euclidean.
        distance->SetItemIndex(0);
    }
    linkageMethod.Items = english ? englishLinkageMethods.Items : hungarianLinkageMethods.Items;
    linkageMethod.SetItemIndex(WardIndex);
    // The Minkowski exponent applies only to that distance, so its panel shows only while
    // Minkowski is selected.
    agglomerativeDistance.OnChange = [this] {
        agglomerativeExponentPanel.Visible = agglomerativeDistance.ItemIndex == MinkowskiIndex;
    };
    divisiveDistance.OnChange = [this] {
        divisiveExponentPanel.Visible = divisiveDistance.ItemIndex == MinkowskiIndex;
    };
    // The beta edit applies only to flexible beta linkage, so its panel shows only while that
    // method is selected.
    linkageMethod.OnChange = [this] { betaPanel.Visible = linkageMethod.ItemIndex == FlexibleBetaIndex; };
    // Fires the three OnChange handlers once so the panels match the default selections. For
    // example, index 0 is not 5, so both exponent panels hide, and Ward's index 5 is not 6, so the
    // beta panel hides.
    for (ui::ComboBox* combo : {&agglomerativeDistance, &divisiveDistance, &linkageMethod}) ui::Fire(combo->OnChange);
    agglomerativeDistanceCaption.Caption = divisiveDistanceCaption.Caption = "Distance type";
    linkageMethodCaption.Caption = kCentresMethodBox.Caption = "Method";
    agglomerativeExponentCaption.Caption = divisiveExponentCaption.Caption = "p=";
    // The hint matches the exponents' exit check, which allows integers from 1 to 5 with 3 as the
    // default.
    agglomerativeExponent.Hint = divisiveExponent.Hint = "1...5";
    agglomerativeExponent.Text = divisiveExponent.Text = "3";
    // The caption shows the lower bound that beta's exit check enforces, with the check running
    // from 0.1 to 1.
    betaCaption.Caption = "beta :  0,1 <";
    betaTo.Caption = "< 1";
    beta.Hint = "-1...1";
    beta.Text = "0,5";
    agglomerativeStandardise.Caption = divisiveStandardise.Caption = kCentresStandardise.Caption =
        modelStandardise.Caption = "Standardise variables";
    agglomerativeDendrogram.Caption = divisiveDendrogram.Caption = "Dendrogram";
    agglomerativeBanner.Caption = divisiveBanner.Caption = "Banner plot";
    agglomerativeTotalError.Caption = divisiveTotalError.Caption = "Total error plot";
    agglomerativeSilhouette.Caption = divisiveSilhouette.Caption = "Silhouette plot";
    // Standardising is on by default on all four cluster pages, and dendrograms are on for both
    // hierarchical pages.
    for (ui::CheckBox* on : {&agglomerativeStandardise, &agglomerativeDendrogram, &divisiveStandardise,
                             &divisiveDendrogram, &kCentresStandardise, &modelStandardise})
        on->Checked = true;
    agglomerativeDetailBox.Caption = divisiveDetailBox.Caption = " Detailed output for these numbers of clusters";
    for (ui::Label* from : {&agglomerativeDetailFromCaption, &agglomerativeSaveFromCaption, &divisiveDetailFromCaption,
                            &divisiveSaveFromCaption, &fewestClustersCaption})
        from->Caption = "from";
    for (ui::Label* to : {&agglomerativeDetailToCaption, &agglomerativeSaveToCaption, &divisiveDetailToCaption,
                          &divisiveSaveToCaption, &mostClustersCaption})
        to->Caption = "to";
    // Detailed output starts at 2 to 9 clusters, and saving starts at exactly 2 clusters.
    agglomerativeDetailFrom.Text = divisiveDetailFrom.Text = "2";
    agglomerativeDetailTo.Text = divisiveDetailTo.Text = "9";
    agglomerativeSaveFrom.Text = agglomerativeSaveTo.Text = divisiveSaveFrom.Text = divisiveSaveTo.Text = "2";
    agglomerativeSave.Caption = divisiveSave.Caption = "Save cluster variables for these numbers of clusters";
    // Each hierarchical page's save range shows only while saving cluster variables is checked.
    ShowWhileChecked(agglomerativeSave, agglomerativeSavePanel);
    ShowWhileChecked(divisiveSave, divisiveSavePanel);

    Captions({{&kMeans, "k-means analysis"},
              {&kMedoids, "k-medoid analysis"},
              {&kMedians, "k-median analysis"},
              {&hartiganWong, "Hartigan-Wong"},
              {&macQueen, "MacQueen"},
              {&lloydForgy, "Lloyd/Forgy"},
              {&silhouetteCriterion, "Silhouette"},
              {&explainedErrorCriterion, "EESS%"},
              {&heterogeneityCriterion, "Average heterogeneity"},
              {&distortionCriterion, "Distortion f(k)"}});
    // The k-centres page starts with k-means, the Hartigan-Wong algorithm and the silhouette
    // criterion.
    kMeans.Checked = hartiganWong.Checked = silhouetteCriterion.Checked = true;
    // All three method buttons share one handler. The algorithm choice applies only to k-means, so
    // its box shows only while k-means is the checked method.
    for (ui::RadioButton* method : {&kMeans, &kMedoids, &kMedians})
        method->OnClick = [this] { kMeansAlgorithmBox.Visible = kMeans.Checked; };
    kMeansAlgorithmBox.Caption = "Algorithm";
    clusterCountCaption.Caption = "Number of clusters:";
    clusterCount.Text = "3";
    iterationsCaption.Caption = "Maximal number of iterations:";
    // The caption shows the range the iterations edit is checked against, 1 to 200 with 25 as the
    // default.
    iterationsRange.Caption = "( 1 - 200 )";
    iterations.Text = "25";
    saveFinalClusters.Caption = "Save final clustering variable";
    plotFinalClusters.Caption = "Plot final clusters";
    optimalCountPlot.Caption = "Plot for the optimal number of clusters";
    // The maximal cluster count and criterion controls show only while the optimal-count plot is
    // checked.
    ShowWhileChecked(optimalCountPlot, optimalCountPanel);
    largestCountCaption.Caption = "Maximal number of clusters:";
    largestCountRange.Caption = "( 5 - 20 )";
    // 10 is also the default passed to this edit's exit check, which allows 5 to 25.
    largestCount.Text = "10";
    countCriterionBox.Caption = "Determining the number of clusters...";

    clusterLimitsBox.Caption = "Limits of the number of clusters";
    // The model page's limits start at 2 to 9 clusters; 9 matches DefaultModelClusters.
    fewestClusters.Text = "2";
    mostClusters.Text = "9";
    clusterLimitsRange.Caption = "( 2 - 25 )";
    modelTypesBox.Caption = "Model type";
    allModelTypes.Caption = "All";
    noModelType.Caption = "None";
    // The 14 model-type boxes, in the same order as typeNames, which supplies their captions by
    // index.
    const std::vector<ui::CheckBox*> types = {&modelTypeEII, &modelTypeVII, &modelTypeEEI, &modelTypeVEI, &modelTypeEVI,
                                              &modelTypeVVI, &modelTypeEEE, &modelTypeVEE, &modelTypeEVE, &modelTypeVVE,
                                              &modelTypeEEV, &modelTypeVEV, &modelTypeEVV, &modelTypeVVV};
    const char* typeNames[] = {"EII", "VII", "EEI", "VEI", "EVI", "VVI", "EEE",
                               "VEE", "EVE", "VVE", "EEV", "VEV", "EVV", "VVV"};
    // Each type gets its caption, starts checked so that it agrees with "All" being checked, and
    // gets a handler that keeps "All" and "None" consistent with it.
    for (std::size_t i = 0; i < types.size(); ++i) {
        ui::CheckBox& type = *types[i];
        type.Caption = typeNames[i];
        type.Checked = true;
        // Checking any type means not every type is off, so "None" is cleared. Unchecking one
        // means not every type is on, so "All" is cleared. The captured reference is to the
        // dialog's own check box.
        type.OnClick = [this, &type] {
            if (type.Checked) {
                noModelType.SetChecked(false);
            } else {
                allModelTypes.SetChecked(false);
            }
        };
    }
    allModelTypes.Checked = true;
    // The vector of pointers is captured by value because the local vector ends with SetUpPages,
    // while this handler runs later.
    allModelTypes.OnClick = [this, types] {
        // Only turning "All" on acts; turning it off leaves the individual types as they are.
        if (!allModelTypes.Checked) return;
        for (ui::CheckBox* type : types) type->SetChecked(true);
        noModelType.SetChecked(false);
    };
    // Turning "None" on clears "All" and every type; turning it off changes nothing.
    noModelType.OnClick = [this, types] {
        if (!noModelType.Checked) return;
        allModelTypes.SetChecked(false);
        for (ui::CheckBox* type : types) type->SetChecked(false);
    };
    tablesBox.Caption = "Tables";
    bicTable.Caption = "BIC values";
    iclTable.Caption = "ICL values";
    classificationPTable.Caption = "Classification p-values";
    plotFilesBox.Caption = "Save plots to jpg files";
    bicPlot.Caption = "BIC plot";
    iclPlot.Caption = "ICL plot";
    bestStructurePlot.Caption = "Best cluster structure";
    bicTable.Checked = bicPlot.Checked = true;
    fewInputsBox.Caption = "Only with two input variables";
    classificationPlot.Caption = "Classification";
    uncertaintyPlot.Caption = "Uncertainties";
    densityPlot.Caption = "Density plot";
    // The two-input plot group starts hidden, and nothing in this method shows it.
    fewInputsBox.Visible = false;
    attachBox.Caption = "Attach to the data file";
    saveClusterCodes.Caption = "Cluster code values";
    saveUncertainties.Caption = "Uncertainty values";

    // Checks on leaving an edit.
    const auto onExitReal = [this](ui::Edit& edit, double defaultValue, double min, double max) {
        edit.OnExit = [this, &edit, defaultValue, min, max] {
            edit.Text = table::CleanRealInRange(edit.Text, defaultValue, min, max, program_.Frame.DecimalSep);
        };
    };
    // The arguments are the default, the lowest and the highest value. For example, the influence
    // multiplier is kept between 0.5 and 2, with 1 as the default.
    onExitReal(cookMultiplier, 1, 0.5, 2);
    onExitReal(cutOff, 0.5, 0.05, 0.95);
    onExitReal(componentEigenvalue, 1, 0.01, 500);
    onExitReal(extremityMultiplier, 1, 0.5, 2);
    onExitReal(componentEigenvalueLimit, 1, 0.1, 500);
    onExitReal(factorEigenvalueLimit, 0.1, 0.05, 500);
    onExitReal(withinFactorsThreshold, 400, 5, 100000);
    onExitReal(betweenFactorsThreshold, 500, 5, 100000);
    onExitReal(modelCovarianceThreshold, 600, 5, 100000);
    onExitReal(beta, 0.5, 0.1, 1);
    // The integer edits follow the same default, lowest, highest pattern. For example, the highest
    // power is kept between 2 and 5.
    OnExitInteger(highestPower, 5, 2, 5);
    OnExitInteger(componentNumber, 3, 1, 100);
    OnExitInteger(factorNumber, 3, 1, 100);
    OnExitInteger(agglomerativeExponent, 3, 1, 5);
    OnExitInteger(divisiveExponent, 3, 1, 5);
    OnExitInteger(iterations, 25, 1, 200);
    // The largest cluster count is checked from 5 to 25 with 10 as the default.
    OnExitInteger(largestCount, 10, 5, 25);
    OnExitInteger(clusterCount, 3, 2, 25);
    // Each "to" edit is checked against its own "from" edit, so it cannot fall below the "from"
    // value or exceed 25. The "from" edits themselves get no exit check here.
    agglomerativeDetailTo.OnExit = [this] { CheckToEdit(agglomerativeDetailTo, agglomerativeDetailFrom, MostClusters); };
    divisiveDetailTo.OnExit = [this] { CheckToEdit(divisiveDetailTo, divisiveDetailFrom, MostClusters); };
    agglomerativeSaveTo.OnExit = [this] { CheckToEdit(agglomerativeSaveTo, agglomerativeSaveFrom, MostClusters); };
    divisiveSaveTo.OnExit = [this] { CheckToEdit(divisiveSaveTo, divisiveSaveFrom, MostClusters); };
    // Leaving the fewest-clusters edit checks both limits, so a larger "from" value also pushes
    // the "to" edit's range up.
    fewestClusters.OnExit = [this] { CheckClusterLimits(); };
    mostClusters.OnExit = [this] {
        // Leaving the most-clusters edit alone uses a range from the "from" value, capped at 25,
        // up to 25, with 9 as the default. For example, a "from" of 4 gives 4 to 25.
        CheckInteger(mostClusters, DefaultModelClusters, std::min(FromValue(fewestClusters), MostClusters), MostClusters);
    };
    // The switched parts start as their switches say.
    for (ui::CheckBox* box : {&influentialCases, &extremeCases, &secondOrder, &agglomerativeSave, &divisiveSave,
                              &optimalCountPlot})
        ui::Fire(box->OnClick);
    // The stored texts are normalised once.
    for (ui::Edit* edit : {&withinFactorsThreshold, &componentEigenvalueLimit, &highestPower, &componentNumber})
        ui::Fire(edit->OnExit);
    // Resets the text after the normalising OnExit calls, so this edit starts as "1.0" whatever
    // its check produced; the other three normalised edits keep their checked texts.
    componentEigenvalueLimit.Text = "1.0";
}

// Taking the smaller of the "from" value and max keeps the range from being inverted. For example,
// a "from" of 30 with max 25 gives 25 to 25, and a "from" that is no integer reads as 2, giving 2
// to 25. The "from" value serves as both the default and the lower bound.
void RAnalysisDialog::CheckToEdit(ui::Edit& to, const ui::Edit& from, int max) {
    const int fewest = std::min(FromValue(from), max);
    to.Text = table::ParseIntInRange(to.Text, fewest, fewest, max);
}

void RAnalysisDialog::CheckClusterLimits() {
    // The "from" edit is checked first, into 2 to 24, so the read that follows sees the checked
    // value and there is always room above it for the "to" edit.
    CheckInteger(fewestClusters, FewestClusters, FewestClusters, MostClusters - 1);
    const int fewest = FromValue(fewestClusters);
    // The "to" edit is checked from the fewest value to 24, with 2 as its default. For example, a
    // "from" of 5 gives 5 to 24.
    CheckInteger(mostClusters, FewestClusters, fewest, MostClusters - 1);
}

// Describes the layout as a tree of groups, rows, columns and labelled fields for each page.
// Nothing here sets captions or values; SetUpPages does that.
ui::Layout RAnalysisDialog::PagesLayout() {
    // A level box holding its three radio buttons side by side.
    const auto levels = [](ui::GroupBox& box, ui::RadioButton& a, ui::RadioButton& b, ui::RadioButton& c) {
        return ui::Group{box, ui::Row{a, b, c}};
    };
    // A bound label, a 6-character edit and another bound label in one row, used by both
    // multiplier boxes.
    const auto range = [](ui::Label& from, ui::Edit& edit, ui::Label& to) {
        return ui::Row{ui::Labelled{from, ui::Chars{6, edit}}, to};
    };
    // A "from" edit and a "to" edit, 3 characters wide each, in one row, used by the cluster-count
    // ranges.
    const auto fromTo = [](ui::Label& fromCaption, ui::Edit& from, ui::Label& toCaption, ui::Edit& to) {
        return ui::Row{ui::Labelled{fromCaption, ui::Chars{3, from}}, ui::Labelled{toCaption, ui::Chars{3, to}}};
    };
    // One group per tab, in the same order as the caption list in SetUpPages; the stepwise,
    // one-way and ANOVA pages get empty columns.
    return ui::Pages{
        pages,
        {ui::Group{hierarchicalPage,
                   ui::Column{levels(hierarchicalLevelBox, hierarchicalLevel10, hierarchicalLevel5, hierarchicalLevel1),
                              influentialCases, saveInfluence,
                              ui::Group{cookMultiplierBox, range(cookMultiplierFrom, cookMultiplier, cookMultiplierTo)}}},
         ui::Group{polynomialPage,
                   ui::Column{ui::Labelled{highestPowerCaption, ui::Chars{3, highestPower}},
                              levels(polynomialLevelBox, polynomialLevel10, polynomialLevel5, polynomialLevel1)}},
         ui::Group{logisticPage,
                   ui::Column{ui::Row{ui::Labelled{cutOffCaption, ui::Row{cutOffFrom, ui::Chars{6, cutOff}}}, cutOffTo},
                              levels(logisticLevelBox, logisticLevel10, logisticLevel5, logisticLevel1)}},
         ui::Group{stepwisePage, ui::Column{}},
         ui::Group{componentsPage,
                   ui::Column{ui::Group{componentCountBox,
                                        ui::Column{ui::Row{componentsByEigenvalue,
                                                           ui::Labelled{componentEigenvalueCaption,
                                                                        ui::Chars{6, componentEigenvalue}}},
                                                   ui::Row{componentsByNumber,
                                                           ui::Labelled{componentNumberCaption,
                                                                        ui::Chars{4, componentNumber}}}}},
                              ui::Group{componentRotationBox,
                                        ui::Column{ui::Row{componentNoRotation, componentVarimax},
                                                   ui::Row{componentPromax, componentOblimin}}},
                              ui::Row{saveComponents, reliability}, ui::Row{extremeCases, saveExtremity},
                              ui::Group{extremityMultiplierBox,
                                        range(extremityMultiplierFrom, extremityMultiplier, extremityMultiplierTo)}}},
         ui::Group{exploratoryPage,
                   ui::Column{
                       ui::Group{factorCountBox,
                                 ui::Column{factorsByParallel,
                                            ui::Row{factorsByComponentEigenvalue,
                                                    ui::Labelled{componentEigenvalueLimitCaption,
                                                                 ui::Chars{6, componentEigenvalueLimit}}},
                                            ui::Row{factorsByFactorEigenvalue,
                                                    ui::Labelled{factorEigenvalueLimitCaption,
                                                                 ui::Chars{6, factorEigenvalueLimit}}},
                                            ui::Row{factorsByNumber,
                                                    ui::Labelled{factorNumberCaption, ui::Chars{4, factorNumber}}}}},
                       ui::Row{ui::Group{factorRotationBox, ui::Column{factorNoRotation, factorVarimax, factorPromax,
                                                                       factorOblimin}},
                               ui::Group{extractionBox, ui::Column{maximumLikelihood, principalAxis, minimumResidual}}},
                       saveFactors}},
         ui::Group{confirmatoryPage,
                   ui::Column{ui::Row{ui::Group{estimatorBox, ui::Column{estimatorMlmv, estimatorMlr, estimatorUlsmv,
                                                                         estimatorWlsm, estimatorWlsmv}},
                                      ui::Group{pathDirectionBox, ui::Column{horizontalPaths, verticalPaths}}},
                              ui::Group{modificationBox,
                                        ui::Column{ui::Labelled{withinFactorsCaption, ui::Chars{8, withinFactorsThreshold}},
                                                   ui::Labelled{betweenFactorsCaption,
                                                                ui::Chars{8, betweenFactorsThreshold}},
                                                   ui::Labelled{modelCovarianceCaption,
                                                                ui::Chars{8, modelCovarianceThreshold}}}}}},
         ui::Group{agglomerativePage,
                   ui::Column{
                       ui::Row{ui::Labelled{agglomerativeDistanceCaption, agglomerativeDistance},
                               ui::Group{agglomerativeExponentPanel,
                                         ui::Labelled{agglomerativeExponentCaption, ui::Chars{3, agglomerativeExponent}}}},
                       ui::Row{ui::Labelled{linkageMethodCaption, linkageMethod},
                               ui::Group{betaPanel, ui::Row{ui::Labelled{betaCaption, ui::Chars{5, beta}}, betaTo}}},
                       ui::Row{agglomerativeStandardise, agglomerativeDendrogram, agglomerativeBanner},
                       ui::Row{agglomerativeTotalError, agglomerativeSilhouette},
                       ui::Group{agglomerativeDetailBox,
                                 fromTo(agglomerativeDetailFromCaption, agglomerativeDetailFrom,
                                        agglomerativeDetailToCaption, agglomerativeDetailTo)},
                       agglomerativeSave,
                       ui::Group{agglomerativeSavePanel, fromTo(agglomerativeSaveFromCaption, agglomerativeSaveFrom,
                                                                agglomerativeSaveToCaption, agglomerativeSaveTo)}}},
         ui::Group{divisivePage,
                   ui::Column{
                       ui::Row{ui::Labelled{divisiveDistanceCaption, divisiveDistance},
                               ui::Group{divisiveExponentPanel,
                                         ui::Labelled{divisiveExponentCaption, ui::Chars{3, divisiveExponent}}}},
                       ui::Row{divisiveStandardise, divisiveDendrogram, divisiveBanner},
                       ui::Row{divisiveTotalError, divisiveSilhouette},
                       ui::Group{divisiveDetailBox, fromTo(divisiveDetailFromCaption, divisiveDetailFrom,
                                                           divisiveDetailToCaption, divisiveDetailTo)},
                       divisiveSave,
                       ui::Group{divisiveSavePanel, fromTo(divisiveSaveFromCaption, divisiveSaveFrom,
                                                           divisiveSaveToCaption, divisiveSaveTo)}}},
         ui::Group{kCentresPage,
                   ui::Column{
                       ui::Row{ui::Group{kCentresMethodBox, ui::Column{kMeans, kMedoids, kMedians}},
                               ui::Group{kMeansAlgorithmBox, ui::Column{hartiganWong, macQueen, lloydForgy}}},
                       ui::Group{clusterCountPanel, ui::Labelled{clusterCountCaption, ui::Chars{3, clusterCount}}},
                       ui::Row{ui::Labelled{iterationsCaption, ui::Chars{4, iterations}}, iterationsRange},
                       ui::Row{saveFinalClusters, plotFinalClusters}, ui::Row{kCentresStandardise, optimalCountPlot},
                       ui::Group{optimalCountPanel,
                                 ui::Row{ui::Column{ui::Labelled{largestCountCaption, ui::Chars{3, largestCount}},
                                                    largestCountRange},
                                         ui::Group{countCriterionBox,
                                                   ui::Column{ui::Row{silhouetteCriterion, explainedErrorCriterion},
                                                              ui::Row{heterogeneityCriterion, distortionCriterion}}}}}}},
         ui::Group{modelPage,
                   ui::Column{
                       ui::Row{modelStandardise,
                               ui::Group{clusterLimitsBox,
                                         ui::Row{fromTo(fewestClustersCaption, fewestClusters, mostClustersCaption,
                                                        mostClusters),
                                                 clusterLimitsRange}}},
                       ui::Group{modelTypesBox,
                                 ui::Column{ui::Row{allModelTypes, noModelType},
                                            ui::Row{modelTypeEII, modelTypeVII, modelTypeEEI, modelTypeVEI, modelTypeEVI,
                                                    modelTypeVVI, modelTypeEEE},
                                            ui::Row{modelTypeVEE, modelTypeEVE, modelTypeVVE, modelTypeEEV, modelTypeVEV,
                                                    modelTypeEVV, modelTypeVVV}}},
                       ui::Row{ui::Group{tablesBox, ui::Column{bicTable, iclTable, classificationPTable}},
                               ui::Group{plotFilesBox, ui::Column{bicPlot, iclPlot, bestStructurePlot}}},
                       ui::Row{ui::Group{fewInputsBox, ui::Column{classificationPlot, uncertaintyPlot, densityPlot}},
                               ui::Group{attachBox, ui::Column{saveClusterCodes, saveUncertainties}}}}},
         ui::Group{oneWayPage, ui::Column{}},
         ui::Group{emptyPage, ui::Column{}}}};
}

}  // namespace tesmora::rbridge
