#pragma once
// Process groups as a later program can know them again. The host starts every program as the
// leader of a group of its own (Host::RunProcess), and the group's number is its leader's process
// id. Once a group has ended, the system may give its number to another process; so a group is
// marked with when its leader started, in which boot of the system, and a marked group is taken
// for the same group only while its leader is there with that start and still leads its group.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::ui {

struct ProcessGroupMark {
    pid_t Group = 0;
    unsigned long long LeaderStart = 0;  // in the system's clock ticks after the boot
    std::string Boot;                    // the boot's id
    bool operator==(const ProcessGroupMark&) const = default;
};

// The mark of the group that the process leads; nothing when it does not lead a group or has ended.
std::optional<ProcessGroupMark> MarkProcessGroup(pid_t leader);

// The mark as one line of text ("<group> <leader start> <boot>"), and back.
std::string ProcessGroupMarkText(const ProcessGroupMark& mark);
std::optional<ProcessGroupMark> ParseProcessGroupMark(std::string_view text);

// Kills the marked group with every process in it, when it is still the marked group (its leader
// there with the marked start, in this boot); else signals nothing. Then waits, up to `bound`,
// until none of the group's processes runs, so that nothing of it writes any more: a process the
// system holds in a call longer than that finishes that call and no other.
void EndMarkedProcessGroup(const ProcessGroupMark& mark, std::chrono::milliseconds bound);

// How many processes of the group still run (ended ones that wait to be reaped do not count);
// nothing when the system's list of processes could not be read whole.
std::optional<int> LiveProcessesInGroup(pid_t group);

}  // namespace tesmora::ui
