// The settings of the hierarchical clustering pages and the R scripts written from them.
#include <gtest/gtest.h>

#include <algorithm>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/cluster/AgglomerativeClustering.hpp"
#include "rbridge/cluster/DivisiveClustering.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using Lines = std::vector<std::string>;

// Matches only a whole line of the script exactly, so a line with extra text around the expected
// one fails.
bool HasLine(const Lines& script, const std::string& line) {
    return std::find(script.begin(), script.end(), line) != script.end();
}
// Matches any line that contains the text anywhere, for plot commands that carry more around the
// checked part.
bool Mentions(const Lines& script, const std::string& text) {
    return std::any_of(script.begin(), script.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Each Page starts its own program fixture and expects the start to succeed. Dialog must only be
// used after that start, because it reads the window from the started program.
struct Page {
    Page() { EXPECT_TRUE(f.Start()); }
    RAnalysisDialog& Dialog() { return f.program->Window<RAnalysisDialog>(); }
    test::ProgramFixture f;
};

TEST(AgglomerativeScript, MethodsSetTheirDistancesAndBeta) {
    struct Case {
        int distanceIndex, methodIndex;
        const char* beta;
        Lines lines;
    };
    // Each case checks only the lines it lists. As the cases show, a beta of "0,05" is written as
    // 0.100, "1,2" and an empty beta as 1.000, and "0.35" as 0.350. Flexible linkage squares the
    // distances for distance index 0 but not for index 1.
    const Case cases[] = {
        // Centroid and median linkage run on squared Euclidean distances whatever was chosen.
        {2, 3, "", {"tavm <- dist(dat, method = \"eucl\")", "hc <- hclust(tavm^2, method=\"centroid\")"}},
        {5, 4, "", {"tavm <- dist(dat, method = \"eucl\")", "hc <- hclust(tavm^2, method=\"median\")"}},
        // Ward's on Euclidean ones.
        {0, 5, "", {"tavm <- dist(dat, method = \"eucl\")", "hc <- hclust(tavm, method=\"ward.D2\")"}},
        {5, 0, "", {"tavm <- dist(dat, method = \"mink\", p=3)", "hc <- hclust(tavm, method=\"average\")"}},
        {0, 6, "0,05", {"hc<-agnes(tavm^2,diss=\"T\",method=\"flexible\",par.method=0.100)"}},
        {1, 6, "1,2", {"hc<-agnes(tavm,diss=\"T\",method=\"flexible\",par.method=1.000)"}},
        {1, 6, "", {"hc<-agnes(tavm,diss=\"T\",method=\"flexible\",par.method=1.000)"}},
        {1, 6, "0.35", {"hc<-agnes(tavm,diss=\"T\",method=\"flexible\",par.method=0.350)"}},
    };
    for (const Case& c : cases) {
        // A fresh Page for every case keeps one case's settings from leaking into the next.
        Page p;
        p.Dialog().agglomerativeDistance.SetItemIndex(c.distanceIndex);
        p.Dialog().linkageMethod.SetItemIndex(c.methodIndex);
        p.Dialog().beta.Text = c.beta;
        // The second argument of AhcaScript appears in the file names, as WSSplot2.jpg when it is
        // 2.
        const Lines script = AhcaScript(ReadAhcaSettings(*p.f.program), 1, true);
        for (const std::string& line : c.lines) EXPECT_TRUE(HasLine(script, line)) << line;
    }
}

TEST(AgglomerativeScript, RangesAndPlots) {
    Page p;
    RAnalysisDialog& d = p.Dialog();
    d.agglomerativeDetailFrom.Text = "5";
    d.agglomerativeDetailTo.Text = "3";
    d.agglomerativeSave.Checked = true;
    d.agglomerativeSaveFrom.Text = "7";
    d.agglomerativeSaveTo.Text = "2";
    d.agglomerativeTotalError.Checked = true;
    AhcaSettings s = ReadAhcaSettings(*p.f.program);
    EXPECT_EQ(s.Options.Range.kmin, 3);
    EXPECT_EQ(s.Options.Range.kmax, 5);
    EXPECT_EQ(s.Options.Range.savemin, 2);
    EXPECT_EQ(s.Options.Range.savemax, 7);
    Lines script = AhcaScript(s, 2, true);
    // The first saved code column, KL2 for savemin 2, is bound to dat. Later ones, up to KL7, are
    // bound to d.
    EXPECT_TRUE(HasLine(script, "KL2=cutree(hc,k = 2)"));
    EXPECT_TRUE(HasLine(script, "d <- cbind(dat, KL2)"));
    EXPECT_TRUE(HasLine(script, "d <- cbind(d, KL7)"));
    EXPECT_TRUE(HasLine(script, "write.table(d,file =\"tmpdat2.txt\",sep='\\t')"));
    EXPECT_TRUE(Mentions(script, "jpeg(\"WSSplot2.jpg\",height=4,width=4,units='in', res=350)"));
    EXPECT_TRUE(Mentions(script, "FUN=hcut,method=\"wss\",k.max=min(10, nrow(dat) - 1), hc_method = \"ward.D2\")+"));
    // No rectangles are drawn on the dendrogram while kmin and kmax differ.
    EXPECT_FALSE(Mentions(script, "rect.hclust"));

    // Equal bounds give a single cluster count, so the dendrogram gets rect.hclust boxes for k =
    // 12.
    d.agglomerativeDetailFrom.Text = d.agglomerativeDetailTo.Text = "12";
    d.agglomerativeSave.Checked = false;
    d.agglomerativeSaveFrom.Text = d.agglomerativeSaveTo.Text = "2";
    // With false as the last argument, the plot titles checked below come out in Hungarian.
    script = AhcaScript(ReadAhcaSettings(*p.f.program), 1, false);
    EXPECT_TRUE(Mentions(script, "rect.hclust(hc, k = 12, border = 2:4)"));
    EXPECT_TRUE(Mentions(script, "FUN=hcut,method=\"wss\",k.max=min(12, nrow(dat) - 1), hc_method = \"ward.D2\")+"));
    EXPECT_TRUE(Mentions(script, "  ggtitle(\"Összhiba lejtődiagram\")+ labs(x=\"Klaszterszám\", y=\"Klasztereken belüli "
                                "összhiba\")"));
}

// The agglomerative exponent 2 is set only to show that the divisive script takes its Minkowski p
// from divisiveExponent, here 4.
TEST(DivisiveScript, ItsOwnPageAndDiana) {
    Page p;
    RAnalysisDialog& d = p.Dialog();
    d.agglomerativeExponent.Text = "2";
    d.divisiveDistance.SetItemIndex(5);
    d.divisiveExponent.Text = "4";
    d.divisiveDetailTo.Text = "11";
    d.divisiveSilhouette.Checked = true;
    Lines script = DhcaScript(ReadDhcaSettings(*p.f.program), 3, true);
    EXPECT_TRUE(HasLine(script, "tavm <- dist(dat, method = \"mink\", p=4)"));
    EXPECT_TRUE(HasLine(script, "hc <- diana(tavm, diss=\"TRUE\",trace.lev=1)"));
    EXPECT_TRUE(Mentions(script, "jpeg(\"Silhouette_3.jpg\",height=4,width=4,units='in', res=350)"));
    // A detail upper bound of 11 gives k.max 12, while 20 gives 20 further down.
    EXPECT_TRUE(Mentions(script, "FUN=hcut,method=\"silhouette\",k.max=min(12, nrow(dat) - 1))+"));
    EXPECT_TRUE(Mentions(script, "jpeg(\"Dendr_3.jpg\", height=4, width=4, units='in', res=350)"));

    // Distance index 0 makes diana work on squared distances.
    d.divisiveDistance.SetItemIndex(0);
    d.divisiveDetailTo.Text = "20";
    script = DhcaScript(ReadDhcaSettings(*p.f.program), 1, true);
    EXPECT_TRUE(HasLine(script, "hc <- diana(tavm^2, diss=\"TRUE\",trace.lev=1)"));
    EXPECT_TRUE(Mentions(script, "FUN=hcut,method=\"silhouette\",k.max=min(20, nrow(dat) - 1))+"));
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
