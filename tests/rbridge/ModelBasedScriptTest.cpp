// The settings of the model-based page and the script MBCA.r written from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/cluster/ModelBasedClustering.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using Lines = std::vector<std::string>;

// Starts a program fixture and reads the model-based page's settings from it for a given number of
// input variables.
struct MbcaPage {
    MbcaPage() { EXPECT_TRUE(f.Start()); }
    RAnalysisDialog& Dialog() { return f.program->Window<RAnalysisDialog>(); }
    MbcaSettings Settings(int inputCount = 2) { return ReadMbcaSettings(*f.program, inputCount); }
    test::ProgramFixture f;
};

// The script's lines that fit the models.
Lines FitLines(const Lines& script) {
    // Takes everything from the first line that calls Mclust up to, but not including, the
    // write.csv(mb$G line, because a list of models may run over two lines; a script with no
    // Mclust line gives an empty result.
    const auto first = std::find_if(script.begin(), script.end(), [](const std::string& l) { return l.starts_with("mb<- Mclust("); });
    const auto end = std::find_if(first, script.end(), [](const std::string& l) { return l.starts_with("write.csv(mb$G"); });
    return Lines(first, end);
}

TEST(ModelBasedScript, TheChosenModelTypesBecomeMclustsModelArgument) {
    struct Case {
        const char* what;
        std::function<void(RAnalysisDialog&)> choose;
        Lines fit;
    };
    // Clears every type through the "none" box, then ticks each given box through a member
    // pointer, firing its OnClick as a click would.
    const auto tick = [](std::vector<ui::CheckBox RAnalysisDialog::*> models) {
        return [models = std::move(models)](RAnalysisDialog& page) {
            page.noModelType.Checked = true;
            ui::Fire(page.noModelType.OnClick);
            for (ui::CheckBox RAnalysisDialog::*model : models) {
                (page.*model).Checked = true;
                ui::Fire((page.*model).OnClick);
            }
        };
    };
    using D = RAnalysisDialog;
    // When all types or no types are ticked, the call carries no model argument.
    const Case cases[] = {
        {"all ticked", [](D&) {}, {"mb<- Mclust(dat, G=2:9)"}},
        {"none ticked", tick({}), {"mb<- Mclust(dat, G=2:9)"}},
        {"\"All\" ticked with a type cleared",
         [](D& page) {
             // EEE is cleared and "All" is set without firing any handler, yet the settings still
             // read as all models.
             page.modelTypeEEE.Checked = false;
             page.allModelTypes.Checked = true;
         },
         {"mb<- Mclust(dat, G=2:9)"}},
        {"one", tick({&D::modelTypeVVV}), {"mb<- Mclust(dat, G=2:9, \"VVV\")"}},
        {"six", tick({&D::modelTypeEII, &D::modelTypeVII, &D::modelTypeEEI, &D::modelTypeVEI, &D::modelTypeEVI, &D::modelTypeVVV}),
         {"mb<- Mclust(dat, G=2:9, c(\"EII\",\"VII\",\"EEI\",\"VEI\",\"EVI\",\"VVV\"))"}},
        {"seven, split after the sixth",
         tick({&D::modelTypeEII, &D::modelTypeVII, &D::modelTypeEEI, &D::modelTypeVEI, &D::modelTypeEVI, &D::modelTypeVVI,
               &D::modelTypeEEE}),
         {"mb<- Mclust(dat, G=2:9, c(\"EII\",\"VII\",\"EEI\",\"VEI\",\"EVI\",\"VVI\"", ",\"EEE\"))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MbcaPage page;
        c.choose(page.Dialog());
        const MbcaSettings s = page.Settings();
        EXPECT_EQ(FitLines(MbcaScript(s, 1, true)), c.fit);
        // AllModels holds exactly when the fit line has no model argument.
        EXPECT_EQ(s.AllModels(), c.fit.front() == "mb<- Mclust(dat, G=2:9)");
    }
}

TEST(ModelBasedScript, TheIclRangeSpansAtLeastSixFromTwoOn) {
    // Each range is widened to span at least six: (2,5) raises the top to 8, (3,3) becomes 2..8
    // and (9,10) lowers the bottom to 4, while 2..9 and 1..9 already span enough.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{2, 9}, {2, 9}}, {{2, 5}, {2, 8}}, {{3, 3}, {2, 8}}, {{9, 10}, {4, 10}}, {{1, 9}, {1, 9}}};
    for (const auto& [range, icl] : cases) EXPECT_EQ(IclRange(range.first, range.second), icl) << range.first;
}

TEST(ModelBasedScript, ThePagesRangesAndPlotsAreAppliedAgain) {
    MbcaPage page;
    RAnalysisDialog& d = page.Dialog();
    // Out-of-range ends are brought back into range: 0 becomes 1 and 40 becomes 25.
    d.fewestClusters.Text = "0";
    d.mostClusters.Text = "40";
    d.classificationPlot.Checked = d.uncertaintyPlot.Checked = d.densityPlot.Checked = true;
    // With three input variables the three plots are kept; with four they are dropped.
    MbcaSettings s = page.Settings(3);
    EXPECT_EQ(s.KMin, 1);
    EXPECT_EQ(s.KMax, 25);
    EXPECT_TRUE(s.ClassPlot && s.UncertPlot && s.DensityPlot);
    s = page.Settings(4);
    EXPECT_FALSE(s.ClassPlot || s.UncertPlot || s.DensityPlot) << "three plots of few variables";
    // A lowest value above the highest is lowered to it: 7 and 5 give 5 and 5.
    d.fewestClusters.Text = "7";
    d.mostClusters.Text = "5";
    s = page.Settings();
    EXPECT_EQ(s.KMin, 5) << "lo within 1..hi";
    EXPECT_EQ(s.KMax, 5);
}

TEST(ModelBasedScript, WritesEachAskedResultAndPlotOnly) {
    MbcaSettings s;
    s.Models.assign(std::begin(kModelTypes), std::end(kModelTypes));
    // Default settings with every model, and with the BIC table and plot off, must leave out every
    // optional part.
    s.BicTable = s.BicPlot = false;
    const Lines bare = MbcaScript(s, 2, true);
    for (const char* absent : {"mclustICL", "BIC.txt", "xpval", "uncertainty", "# PLOTS", "jpeg"}) {
        EXPECT_TRUE(std::none_of(bare.begin(), bare.end(), [&](const std::string& l) { return l.find(absent) != std::string::npos; }))
            << absent;
    }
    // Turning standardizing off removes the scale line, and the next line turns on each optional
    // output.
    s.Standardize = false;
    s.IclTable = s.BicTable = s.PValues = s.SaveUncertainty = s.BestPlot = s.DensityPlot = true;
    const Lines all = MbcaScript(s, 2, false);
    for (const char* line : {"mi<- mclustICL(dat, G=2:9)", "write.csv(mi,file =\"ICL.txt\")", "write.csv(mb$BIC,file =\"BIC.txt\")",
                             "d <- cbind(d,mb$uncertainty)", "write.table(mb$z,file =\"xpval2.txt\",sep='\\t')"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;
    }
    EXPECT_EQ(std::count(all.begin(), all.end(), "dat <- as.data.frame(scale(dat))"), 0);
    // Each plot in a guarded line of its own, so that one R cannot draw leaves the other.
    std::vector<std::string> guarded;
    // Only lines that open with invisible(tryCatch({ count as guarded plots.
    std::copy_if(all.begin(), all.end(), std::back_inserter(guarded),
                 [](const std::string& l) { return l.starts_with("invisible(tryCatch({"); });
    // The best plot and the density plot each get one guarded line.
    ASSERT_EQ(guarded.size(), 2U);
    for (const char* text : {"mbplot2.jpg", "fviz_cluster(mb,", "stand=(ncol(dat) > 2)", "Végső klaszterek ábrázolása"}) {
        EXPECT_NE(guarded[0].find(text), std::string::npos) << text;
    }
    for (const char* text : {"Density2.jpg", "plot(mb,\"density\")"}) EXPECT_NE(guarded[1].find(text), std::string::npos) << text;
    // Both fits start from the same seed.
    EXPECT_EQ(std::count(all.begin(), all.end(), "set.seed(123)"), 2);
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
