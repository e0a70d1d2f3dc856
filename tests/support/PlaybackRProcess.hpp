#pragma once
// Stands in for R in the tests of the R modules: instead of starting R it plays the recorded runs
// it was given, one per request in the order of the requests. Playing a run copies its files (R's
// log where the request names it, the outputs into the folder R would have run in) and ends with
// the run's outcome. A request without a recording left fails the test and ends as R that could
// not be started. The requests it was given are kept for the test to look at.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "rbridge/RProcess.hpp"

namespace tesmora::test {

struct RecordedRRun {
    // Copied under their own names.
    std::vector<std::filesystem::path> Files;
    ui::ProcessResult Result{ui::ProcessOutcome::Finished, 0, {}};
};

class PlaybackRProcess : public rbridge::RProcess {
public:
    PlaybackRProcess() = default;
    explicit PlaybackRProcess(std::vector<RecordedRRun> runs) : recordings_(runs.begin(), runs.end()) {}

    void Add(RecordedRRun run) { recordings_.push_back(std::move(run)); }
    std::size_t RecordingsLeft() const { return recordings_.size(); }

    std::vector<ui::ProcessRequest> Requests;

    ui::ProcessResult Run(ui::Host&, const ui::ProcessRequest& request) override {
        Requests.push_back(request);
        if (recordings_.empty()) {
            std::string command = request.Program.string();
            for (const std::string& argument : request.Arguments) command += " " + argument;
            ADD_FAILURE() << "R request " << Requests.size() << " has no recorded run left: " << command;
            return {ui::ProcessOutcome::FailedToStart, -1, "no recorded run left"};
        }
        const RecordedRRun run = std::move(recordings_.front());
        recordings_.pop_front();
        // R's log goes where the request names it (a probe's in its own folder), the other
        // files into the work folder.
        const std::filesystem::path log = request.Arguments.empty() ? std::filesystem::path()
                                                                    : std::filesystem::path(request.Arguments.back());
        for (const std::filesystem::path& file : run.Files) {
            const std::filesystem::path to = file.filename() == log.filename() ? request.WorkingDir / log
                                                                               : request.WorkingDir / file.filename();
            std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing);
        }
        return run.Result;
    }

private:
    std::deque<RecordedRRun> recordings_;
};

}  // namespace tesmora::test
