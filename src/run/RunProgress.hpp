#pragma once
// The progress of an analysis run in its dialog's status bar. The texts the run shows are painted
// at once (unless the last paint was a tenth of a second ago); once the run has taken a second,
// the please-wait window shows and the frame's passes over the cases say where they are, at most
// ten times a second. The user's input waits until the run ends.

#include <chrono>
#include <functional>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

class RunProgress {
public:
    // bar may be nullptr for a dialog without a status bar: then only the please-wait window shows.
    RunProgress(Program& program, ui::StatusBar* bar);
    // Hides the please-wait window and empties the bar the passes wrote into.
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // A text of the run, such as ProgressLabel and the variable's index.
    void Show(const std::string& text);
    // Cheap enough for a loop: from a second on, shows `text()` when a tenth of a second has
    // passed since the last one.
    void Tick(const std::function<std::string()>& text);

private:
    using Clock = std::chrono::steady_clock;

    Program& program_;
    ui::StatusBar* bar_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastTick_ = start_;
    bool waitShown_ = false;
    bool ticked_ = false;
};

}  // namespace tesmora::run
