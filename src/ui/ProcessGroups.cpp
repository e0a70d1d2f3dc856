#include "ui/ProcessGroups.hpp"

#include <signal.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace tesmora::ui {

namespace {

namespace fs = std::filesystem;

// What the system's process list says of a process (/proc/<pid>/stat).
struct ProcessStat {
    char State = 0;  // 'Z' for one that has ended and waits to be reaped
    long Group = 0;
    unsigned long long Start = 0;  // in clock ticks after the boot
};

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Nothing when the process is not there (or has ended while it was read).
std::optional<ProcessStat> ReadProcessStat(const fs::path& processFolder) {
    const std::string text = FileText(processFolder / "stat");
    // The command's name, in brackets, may hold any character; the fields follow its last bracket,
    // from the third: state, parent, group, ..., and the start as the twenty-second.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    ProcessStat stat;
    std::string skipped;
    fields >> stat.State >> skipped >> stat.Group;
    for (int field = 6; field < 22; ++field) fields >> skipped;
    fields >> stat.Start;
    if (!fields) return std::nullopt;
    return stat;
}

fs::path ProcessFolder(pid_t pid) { return fs::path("/proc") / std::to_string(pid); }

std::string BootId() {
    std::string id = FileText("/proc/sys/kernel/random/boot_id");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// How often a wait for a killed group looks whether it has gone.
constexpr std::chrono::milliseconds kGoneLook{10};

}  // namespace

std::optional<ProcessGroupMark> MarkProcessGroup(pid_t leader) {
    const std::optional<ProcessStat> stat = ReadProcessStat(ProcessFolder(leader));
    std::string boot = BootId();
    if (!stat || stat->Group != leader || boot.empty()) return std::nullopt;
    return ProcessGroupMark{leader, stat->Start, std::move(boot)};
}

std::string ProcessGroupMarkText(const ProcessGroupMark& mark) {
    return std::to_string(mark.Group) + " " + std::to_string(mark.LeaderStart) + " " + mark.Boot;
}

std::optional<ProcessGroupMark> ParseProcessGroupMark(std::string_view text) {
    ProcessGroupMark mark;
    const char* end = text.data() + text.size();
    auto [afterGroup, groupError] = std::from_chars(text.data(), end, mark.Group);
    if (groupError != std::errc() || afterGroup == end || *afterGroup != ' ') return std::nullopt;
    auto [afterStart, startError] = std::from_chars(afterGroup + 1, end, mark.LeaderStart);
    if (startError != std::errc() || afterStart == end || *afterStart != ' ') return std::nullopt;
    mark.Boot.assign(afterStart + 1, end);
    // Group 1 is the system's first process, and the number -1 stands for every process there is.
    if (mark.Group <= 1 || mark.Boot.empty() || mark.Boot.find(' ') != std::string::npos) return std::nullopt;
    return mark;
}

void EndMarkedProcessGroup(const ProcessGroupMark& mark, std::chrono::milliseconds bound) {
    if (mark.Group <= 1 || MarkProcessGroup(mark.Group) != mark) return;
    ::kill(-mark.Group, SIGKILL);
    for (const auto deadline = std::chrono::steady_clock::now() + bound;
         LiveProcessesInGroup(mark.Group) != 0 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(kGoneLook);
    }
}

std::optional<int> LiveProcessesInGroup(pid_t group) {
    int live = 0;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process that ends meanwhile leaves its stat unreadable: it no longer runs.
        const std::optional<ProcessStat> stat = ReadProcessStat(entry->path());
        if (stat && stat->Group == group && stat->State != 'Z') ++live;
    }
    if (error) return std::nullopt;
    return live;
}

}  // namespace tesmora::ui
