#pragma once
// Stands in for R in the tests of the R modules: instead of starting R it copies the files of a
// recorded run (R's log and the outputs) into the folder R would have run in and ends with the
// chosen outcome. The requests it was given are kept for the test to look at.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "rbridge/RProcess.hpp"

namespace tesmora::test {

class PlaybackRProcess : public rbridge::RProcess {
public:
    // The files of the recorded run, each copied under its own name.
    std::vector<std::filesystem::path> Recorded;
    ui::ProcessResult Result{ui::ProcessOutcome::Finished, 0, {}};
    std::vector<ui::ProcessRequest> Requests;

    ui::ProcessResult Run(ui::Host&, const ui::ProcessRequest& request) override {
        Requests.push_back(request);
        for (const std::filesystem::path& file : Recorded) {
            std::filesystem::copy_file(file, request.WorkingDir / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return Result;
    }
};

}  // namespace tesmora::test
