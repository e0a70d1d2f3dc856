#include <gtest/gtest.h>

#include <set>

#include "frame/AnalysisRegistry.hpp"
#include "frame/MainWindow.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::frame {
namespace {

TEST(AnalysisRegistry, EveryDeclarationNamesAWindowAndEveryCodeAndMenuItemIsDeclaredOnce) {
    test::ProgramFixture f;
    std::set<int> codes;
    std::set<const ui::MenuItem*> items;
    for (const AnalysisDeclaration& analysis : ProgramAnalyses()) {
        SCOPED_TRACE(analysis.Code);
        EXPECT_NO_THROW(f.program->Window(analysis.Dialog)) << "its dialog is a window of the program";
        if (analysis.Code != 0) {
            EXPECT_TRUE(codes.insert(analysis.Code).second);
        }
        for (const AnalysisMenuItem& menu : analysis.Menu) EXPECT_TRUE(items.insert(&(f.Main().*menu.Item)).second);
        if (!analysis.Built()) continue;
        EXPECT_FALSE(analysis.EnglishTitle.empty() || analysis.HungarianTitle.empty());
        EXPECT_FALSE(analysis.HelpTopic.empty());
    }
}

TEST(AnalysisRegistry, TheMenuTakesItsCaptionsFromTheDeclarations) {
    test::ProgramFixture f;
    MainWindow& main = f.Main();
    EXPECT_EQ(main.basicDescriptivesItem.Caption, "Basic descriptive statistics")
        << "the title where no caption is given";
    EXPECT_EQ(main.detailedStatisticsItem.Caption, "Detailed statistics");
    EXPECT_EQ(main.statisticsKCentresClusteringItem.Caption, main.kCentresClusteringItem.Caption);
    EXPECT_EQ(main.roundItem.Caption, "Round to c decimals");
}

}  // namespace
}  // namespace tesmora::frame
