#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stats/DescriptiveRun.hpp"
#include "stats/Kijelol.hpp"

namespace tesmora::stats {
namespace {

using test::RunTable;
using test::TestVariable;

const TestVariable kScores{"score", {"2.5", "3.1", "4.7", "5.0"}};
const TestVariable kSex{"sex", {"1", "1", "2", "2"}, "1=male;/2=female;/", "codes"};

TEST(DescriptivesDialog, HelpOpensTheTopicOfTheDialog) {
    RunTable t({kScores});
    t.Dialog().BitBtn3Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "alapstat.hlp");
    EXPECT_EQ(t.Frame().NotesPath, t.Frame().LangDir / "megj" / "alapstat.hlp");
}

}  // namespace
}  // namespace tesmora::stats
