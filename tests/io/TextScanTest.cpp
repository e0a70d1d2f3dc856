#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"

namespace tesmora::io {
namespace {

std::vector<std::string> LinesOf(std::string_view text, bool final, std::size_t* taken = nullptr) {
    std::vector<std::string> lines;
    const std::size_t used = ForEachLine(text, final, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    if (taken != nullptr) *taken = used;
    return lines;
}

TEST(TextScan, LinesEndAtCrLfLfOrALoneCrWhereverTheyFallInTheScan) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesOf("a\r\nb\nc\rd", true), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(LinesOf("a\r\n\r\n", true), (Lines{"a", ""}));
    EXPECT_EQ(LinesOf("\r\r\n\n", true), (Lines{"", "", ""}));
    EXPECT_EQ(LinesOf("", true), Lines{});

    // A piece of a file: the last line and a CR at the very end wait for what follows.
    std::size_t taken = 0;
    EXPECT_EQ(LinesOf("a\nb\r", false, &taken), Lines{"a"});
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(LinesOf("a\nbc", false, &taken), Lines{"a"});
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(LinesOf("a\r\nb\r", true, &taken), (Lines{"a", "b"}));
    EXPECT_EQ(taken, 5u);

    // Line ends on both sides of the 64-byte groups the scan works in.
    std::string text;
    Lines expected;
    for (std::size_t length = 0; length < 200; length += 7) {
        expected.push_back(std::string(length, 'x'));
        text += expected.back() + (length % 3 == 0 ? "\r\n" : length % 3 == 1 ? "\n" : "\r");
    }
    EXPECT_EQ(LinesOf(text, true), expected);

    // Stopping early tells the bytes of the lines taken.
    int seen = 0;
    EXPECT_EQ(ForEachLine("ab\r\ncd\r\nef", true, [&](std::string_view) { return ++seen < 2; }), 8u);
}

TEST(TextScan, SeparatorsAreCountedInAndBeyondWholeGroups) {
    const std::string wide = std::string(70, 'x') + "\t" + std::string(60, 'y');
    EXPECT_EQ(CountBytesIn(wide + wide, ByteSet('\t', 'y')), 122u);
    EXPECT_EQ(CountBytesIn("", ByteSet('\t')), 0u);

    // Texts of every length up to two groups and a half, with separators at every distance from
    // a group's end: the bytes after the last whole group are looked at in smaller runs.
    for (std::size_t length = 0; length <= 160; ++length) {
        for (std::size_t step : {1, 5, 17}) {
            std::string text(length, 'a');
            std::size_t expected = 0;
            for (std::size_t at = length % step; at < length; at += step, ++expected) text[at] = ';';
            EXPECT_EQ(CountBytesIn(text, ByteSet(';')), expected) << length << " " << step;
        }
    }
}

TEST(TextScan, AsciiAndUtf8ChecksSeeEveryByteWhereverItStands) {
    const std::string oe = "\xC5\x91";  // ő
    for (std::size_t at = 0; at < 70; ++at) {
        std::string text(70, 'a');
        EXPECT_TRUE(IsAscii(text));
        text.replace(at, 2, oe);
        EXPECT_FALSE(IsAscii(text)) << at;
        EXPECT_TRUE(IsValidUtf8(text)) << at;
        text[at] = '\xF5';  // a Windows-1250 ő before an ASCII byte
        text[at + 1] = 'a';
        EXPECT_FALSE(IsValidUtf8(text)) << at;
    }
}

TEST(OrderedBlocks, BlocksFinishInOrderAndAFailureStopsTheRun) {
    constexpr std::size_t kBlocks = 200;
    std::vector<int> results(kBlocks, 0);
    std::vector<std::size_t> finished;
    RunInOrder(
        kBlocks, [&](std::size_t block, std::size_t worker) {
            EXPECT_LT(worker, WorkerCount());
            results[block] = static_cast<int>(block) * 2;
        },
        [&](std::size_t block) {
            EXPECT_EQ(results[block], static_cast<int>(block) * 2);
            finished.push_back(block);
        });
    ASSERT_EQ(finished.size(), kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) EXPECT_EQ(finished[i], i);

    std::atomic<std::size_t> worked = 0;
    EXPECT_THROW(RunInOrder(
                     kBlocks,
                     [&](std::size_t block, std::size_t) {
                         ++worked;
                         if (block == 3) throw std::runtime_error("block 3");
                     },
                     [](std::size_t) {}),
                 std::runtime_error);
    // Work stops soon after the failure: at most two blocks per worker were ahead of it.
    EXPECT_LT(worked.load(), 4 + 3 * WorkerCount());
    EXPECT_THROW(RunInOrder(
                     kBlocks, [](std::size_t, std::size_t) {},
                     [](std::size_t block) {
                         if (block == 5) throw std::runtime_error("finish 5");
                     }),
                 std::runtime_error);
    RunInOrder(0, [](std::size_t, std::size_t) { FAIL(); }, [](std::size_t) { FAIL(); });
}

// The calling thread's processors narrowed to the first `count` of those it may use, as under
// taskset, until the end of the scope.
class NarrowedAffinity {
public:
    explicit NarrowedAffinity(int count) {
        CPU_ZERO(&before_);
        if (::sched_getaffinity(0, sizeof before_, &before_) != 0 || CPU_COUNT(&before_) < count) return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &narrowed);
                ++kept;
            }
        }
        narrowed_ = ::sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
    }
    ~NarrowedAffinity() {
        if (narrowed_) ::sched_setaffinity(0, sizeof before_, &before_);
    }
    NarrowedAffinity(const NarrowedAffinity&) = delete;
    NarrowedAffinity& operator=(const NarrowedAffinity&) = delete;
    bool Narrowed() const { return narrowed_; }

private:
    cpu_set_t before_;
    bool narrowed_ = false;
};

TEST(OrderedBlocks, TheWorkersAreAsManyAsTheProcessorsTheThreadMayRunOn) {
    // The threads that did the work of 64 blocks.
    const auto workingThreads = [] {
        std::mutex mutex;
        std::set<std::thread::id> threads;
        RunInOrder(
            64,
            [&](std::size_t, std::size_t worker) {
                EXPECT_LT(worker, WorkerCount());
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            },
            [](std::size_t) {});
        return threads;
    };
    {
        const NarrowedAffinity one(1);
        ASSERT_TRUE(one.Narrowed());
        EXPECT_EQ(WorkerCount(), 1u);
        EXPECT_EQ(workingThreads(), std::set<std::thread::id>{std::this_thread::get_id()}) << "no worker threads on one processor";
    }
    const NarrowedAffinity three(3);
    if (!three.Narrowed()) GTEST_SKIP() << "fewer than 3 processors to run on";
    EXPECT_EQ(WorkerCount(), 2u);
    EXPECT_LE(workingThreads().size(), 2u);
}

}  // namespace
}  // namespace tesmora::io
