#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.hpp"
#include "ui/ProcessGroups.hpp"

extern char** environ;

namespace tesmora::ui {
namespace {

namespace fs = std::filesystem;

// Far beyond any step the tests wait for, however busy the machine.
constexpr std::chrono::seconds kWaitBound{30};

bool Await(const std::function<bool()>& done) {
    for (const auto deadline = std::chrono::steady_clock::now() + kWaitBound; !done();) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A process group of the test's own: a shell that leads it and beats (writes a count that rises)
// until it is killed, with a sleeping child. Killed, if it still runs, when the object goes.
class BeatingGroup {
public:
    explicit BeatingGroup(const fs::path& folder) : beat_(folder / "beat"), child_(folder / "child") {
        std::vector<std::string> args{"sh", "-c",
                                      "sleep 600 & echo $! > \"$1\"; i=0; while :; do i=$((i+1)); echo $i > \"$0.part\"; "
                                      "mv \"$0.part\" \"$0\"; sleep 0.01; done",
                                      beat_.string(), child_.string()};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (::posix_spawnp(&leader_, "sh", nullptr, &attributes, argv.data(), environ) != 0) leader_ = 0;
        posix_spawnattr_destroy(&attributes);
    }
    ~BeatingGroup() {
        if (leader_ <= 0) return;
        ::kill(-leader_, SIGKILL);
        while (::waitpid(leader_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    BeatingGroup(const BeatingGroup&) = delete;
    BeatingGroup& operator=(const BeatingGroup&) = delete;

    pid_t Leader() const { return leader_; }
    pid_t Child() const {
        std::ifstream in(child_);
        pid_t child = 0;
        in >> child;
        return child;
    }

    // Whether the count rises from what it is now: the leader runs on.
    bool BeatsOn() const {
        const int now = Count();
        return Await([&] { return Count() > now; });
    }
    // Once the leader beats and has started its child.
    bool Started() const {
        return leader_ > 0 && Await([&] { return Count() > 0 && Child() > 0; });
    }

private:
    int Count() const {
        std::ifstream in(beat_);
        int count = 0;
        in >> count;
        return count;
    }

    fs::path beat_;
    fs::path child_;  // holds the sleeping child's process id
    pid_t leader_ = 0;
};

// A marked group is killed with every process in it while it is still the marked group, and the
// killing waits until none of them runs. A mark that no longer fits, as when the group has ended
// and the system has given its number to another process, signals nothing: the leader's start
// differs, or the mark is of another boot of the system.
TEST(ProcessGroups, OnlyTheMarkedGroupItselfIsEnded) {
    struct Case {
        const char* what;
        std::function<ProcessGroupMark(const ProcessGroupMark&)> mark;
        bool ends;
    };
    const std::vector<Case> cases{
        {"the group itself", [](const ProcessGroupMark& group) { return group; }, true},
        {"a leader of another start",
         [](const ProcessGroupMark& group) {
             ProcessGroupMark other = group;
             ++other.LeaderStart;
             return other;
         },
         false},
        {"another boot",
         [](const ProcessGroupMark& group) {
             ProcessGroupMark other = group;
             other.Boot = "00000000-0000-0000-0000-000000000000";
             return other;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const BeatingGroup group(dir.Path());
        ASSERT_TRUE(group.Started());
        const std::optional<ProcessGroupMark> mark = MarkProcessGroup(group.Leader());
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->Group, group.Leader());

        EndMarkedProcessGroup(c.mark(*mark), kWaitBound);

        if (c.ends) {
            EXPECT_EQ(LiveProcessesInGroup(group.Leader()), 0) << "the killing waits until the group has gone";
        } else {
            // The group is killed whole or not at all.
            EXPECT_TRUE(group.BeatsOn());
        }
    }
}

TEST(ProcessGroups, AMarkIsReadBackFromItsTextAndNothingElseIs) {
    const ProcessGroupMark mark{4242, 123456789, "d0b1e853-181a-4b88-8332-1b4855c3ef74"};
    EXPECT_EQ(ParseProcessGroupMark(ProcessGroupMarkText(mark)), mark);
    // Group 1 is the system's first process, and -1 would stand for every process.
    for (const char* text : {"", "4242", "4242 123456789", "4242 123456789 ", "x 1 boot", "4242 x boot",
                             "4242 123456789 boot more", "1 123456789 boot", "0 123456789 boot",
                             "-1 123456789 boot"}) {
        EXPECT_FALSE(ParseProcessGroupMark(text)) << text;
    }
}

TEST(ProcessGroups, OnlyTheLeaderOfAGroupMarksIt) {
    test::TempDir dir;
    const BeatingGroup group(dir.Path());
    ASSERT_TRUE(group.Started());
    EXPECT_TRUE(MarkProcessGroup(group.Leader()));
    EXPECT_FALSE(MarkProcessGroup(group.Child()));
}

}  // namespace
}  // namespace tesmora::ui
