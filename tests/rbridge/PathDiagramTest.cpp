// The path diagrams: the R call that writes a model's DOT text, and the pdf that graphviz's dot
// draws from it, or the report's line when it cannot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rbridge/PathDiagram.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunFixture.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;
using test::ScopedEnv;

const std::string kGraphvizLine = "The path diagram could not be drawn: graphviz (dot) is needed.";

// Two diagrams in the work folder, the first with a label that holds an escaped quote and
// backslash, and a pdf of each left from an earlier run.
std::vector<PathDiagramFile> TwoDiagrams(RRunProgram& p) {
    const fs::path folder = p.WorkFolder();
    fs::create_directories(folder);
    test::ProgramFixture::WriteFile(folder / "d1.dot",
                                    "digraph paths {\n  v1 [label=\"a\\\"b\\\\c\", shape=box];\n  v2 [label=\"Érték\", "
                                    "shape=box];\n  v1 -> v2 [label=\"0.500***\"];\n}\n");
    test::ProgramFixture::WriteFile(folder / "d2.dot", "digraph paths {\n  v1 -> v2;\n}\n");
    test::ProgramFixture::WriteFile(folder / "modplot1_x.m&n.y.pdf", "stale");
    test::ProgramFixture::WriteFile(folder / "d2.pdf", "stale");
    return {{"d1.dot", "modplot1_x.m&n.y.pdf"}, {"d2.dot", "d2.pdf"}};
}

TEST(PathDiagram, TheRCallCarriesTheStyle) {
    EXPECT_EQ(PathDiagramCall("fit", "modplot1_1.dot", {}),
              "tesmora_path_dot(fit, \"modplot1_1.dot\", rankdir = \"LR\", digits = 2, sig = 1, stars = character(0), "
              "covariances = FALSE)");
    const PathDiagramStyle style{.Direction = DiagramDirection::TopToBottom,
                                 .Digits = 3,
                                 .ShownBelowP = 0.5,
                                 .Starred = {"~", "=~"},
                                 .Covariances = true};
    EXPECT_EQ(PathDiagramCall("paths", "cfa.dot", style),
              "tesmora_path_dot(paths, \"cfa.dot\", rankdir = \"TB\", digits = 3, sig = 0.5, stars = c(\"~\", \"=~\"), "
              "covariances = TRUE)");
}

TEST(PathDiagram, DotDrawsEachDiagramAsAPdf) {
    RRunProgram p;
    const std::vector<PathDiagramFile> diagrams = TwoDiagrams(p);
    EXPECT_EQ(DrawPathDiagrams(*p.f.program, p.WorkFolder(), diagrams), 2);
    for (const PathDiagramFile& diagram : diagrams)
        EXPECT_TRUE(test::ProgramFixture::ReadFile(p.WorkFolder() / diagram.Pdf).starts_with("%PDF")) << diagram.Pdf;
    EXPECT_TRUE(p.Report().empty());
}

// Without dot, or when dot fails, the report says once that graphviz is needed; no pdf of an
// earlier run is left to be taken for this run's.
TEST(PathDiagram, WithoutAWorkingDotTheReportNamesGraphviz) {
    struct Case {
        const char* what;
        fs::path program;
        std::string status;
    };
    const std::vector<Case> cases{
        {"no dot", "tesmora-no-such-dot", "0"},
        {"dot fails", test::kFakeR, "1"},
        {"dot writes nothing", test::kFakeR, "0"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(c.what);
            RRunProgram p(english);
            p.f.program->RBridge.DotProgram = c.program;
            const ScopedEnv status("FAKE_R_STATUS", c.status);
            const std::vector<PathDiagramFile> diagrams = TwoDiagrams(p);
            EXPECT_EQ(DrawPathDiagrams(*p.f.program, p.WorkFolder(), diagrams), 0);
            for (const PathDiagramFile& diagram : diagrams) EXPECT_FALSE(fs::exists(p.WorkFolder() / diagram.Pdf));
            EXPECT_EQ(p.Report(), (Lines{"", english ? kGraphvizLine
                                                     : "Az útvonaldiagram nem készült el: ehhez graphviz (dot) kell."}));
        }
    }
}

// dot runs under the R dialog's running notice; its Cancel stops the drawing.
TEST(PathDiagram, CancelLeavesTheRestUndrawn) {
    RRunProgram p;
    const fs::path record = p.f.Path("record.txt");
    const ScopedEnv recording("FAKE_R_RECORD", record.string());
    const ScopedEnv sleeping("FAKE_R_SLEEP", "30");
    p.f.program->RBridge.DotProgram = test::kFakeR;
    RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
    int waits = 0;
    p.f.host.WhileWaiting([&] {
        ++waits;
        if (fs::exists(record) && dialog.rRunningPanel.Visible) dialog.cancelRRunButton.Click();
    });
    const std::vector<PathDiagramFile> diagrams = TwoDiagrams(p);
    EXPECT_EQ(DrawPathDiagrams(*p.f.program, p.WorkFolder(), diagrams), 0);
    EXPECT_GT(waits, 0);
    EXPECT_FALSE(dialog.rRunningPanel.Visible);
    const Lines arguments = {"arg=-Tpdf", "arg=-o", "arg=modplot1_x.m&n.y.pdf", "arg=d1.dot"};
    const std::string recorded = test::ProgramFixture::ReadFile(record);
    for (const std::string& argument : arguments) EXPECT_NE(recorded.find(argument + "\n"), std::string::npos) << argument;
    EXPECT_TRUE(fs::exists(p.WorkFolder() / "d2.pdf")) << "the second diagram is not drawn";
    EXPECT_TRUE(p.Report().empty());
}

}  // namespace
}  // namespace tesmora::rbridge
