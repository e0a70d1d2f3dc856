/*
 * Limits how often a run's progress is shown. Nothing shows during the first second after
 * construction, and afterwards at most once every tenth of a second. The first shown tick opens
 * the please-wait window. With a status bar the tick writes the text; without one it only
 * repaints. The destructor hides the window and empties the bar if a tick wrote to it.
 */
#include "run/RunProgress.hpp"

#include "run/PleaseWaitWindows.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"

namespace tesmora::run {

namespace {

constexpr std::chrono::seconds kLongRun{1};
constexpr std::chrono::milliseconds kTickInterval{100};

}  // namespace

RunProgress::RunProgress(Program& program, ui::StatusBar* bar) : program_(program), bar_(bar) {}

RunProgress::~RunProgress() {
    if (waitShown_) program_.Host().HideWaitWindow(program_.Window<RunWaitWindow>());
    if (ticked_ && bar_ != nullptr) ShowStatusMessage(program_, *bar_, "");
}

void RunProgress::Show(const std::string& text) {
    if (bar_ != nullptr) ShowStatusMessage(program_, *bar_, text);
}

void RunProgress::Tick(const std::function<std::string()>& text) {
    const Clock::time_point now = Clock::now();
    // Both limits are checked against the time of construction and the time of the last shown
    // tick.
    if (now - start_ < kLongRun || now - lastTick_ < kTickInterval) return;
    lastTick_ = now;
    if (!waitShown_) {
        program_.Host().ShowWaitWindow(program_.Window<RunWaitWindow>());
        waitShown_ = true;
    }
    ticked_ = true;
    if (bar_ != nullptr) {
        Show(text());
    } else {
        program_.PaintProgress();
    }
}

}  // namespace tesmora::run
