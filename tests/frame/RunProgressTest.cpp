#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "descriptives/DescriptivesDialog.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "run/RunProgress.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

TEST(RunProgress, ARunPastASecondShowsWhereItIsWithThePleaseWaitWindow) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    ui::StatusBar& bar = f.program->Window<descriptives::DescriptivesDialog>().statusBar;
    RunWaitWindow& wait = f.program->Window<RunWaitWindow>();
    {
        const auto shown = std::chrono::steady_clock::now();
        RunProgress progress(*f.program, &bar);
        progress.Show("Variable index: 1");
        EXPECT_EQ(bar.SimpleText, "Variable index: 1") << "the run's own texts show at once";
        EXPECT_EQ(f.host.ProgressPaints(), 1);
        progress.Tick([] { return "Cases read: 4096 / 10000"; });
        // A busy machine may hold this thread past the second after which a pass is told.
        if (std::chrono::steady_clock::now() - shown < std::chrono::seconds(1)) {
            EXPECT_EQ(bar.SimpleText, "Variable index: 1") << "a short pass says nothing";
            EXPECT_FALSE(wait.Visible);
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        const auto painted = std::chrono::steady_clock::now();
        progress.Tick([] { return "Cases read: 8192 / 10000"; });
        EXPECT_EQ(bar.SimpleText, "Cases read: 8192 / 10000");
        EXPECT_TRUE(wait.Visible);
        EXPECT_EQ(f.host.WaitWindowsShown(), std::vector<std::string>{"TWaitForm"});
        progress.Tick([] { return "Cases read: 9999 / 10000"; });
        // A busy machine may hold this thread past a tenth of a second; then a new text is due.
        if (std::chrono::steady_clock::now() - painted < std::chrono::milliseconds(100)) {
            EXPECT_EQ(bar.SimpleText, "Cases read: 8192 / 10000") << "at most ten texts a second";
        }
    }
    EXPECT_FALSE(wait.Visible) << "the run's end hides the please-wait window";
    EXPECT_EQ(bar.SimpleText, "");
}

}  // namespace
}  // namespace tesmora::run
