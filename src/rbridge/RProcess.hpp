#pragma once
// How R is started. The program starts it through the host; module tests put a player of
// recorded runs in its place.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ui/Host.hpp"

namespace tesmora::rbridge {

// The run of an R script of the folder as a batch job: `R CMD BATCH --no-restore --no-save
// --no-init-file script script.Rout` in the folder, without the user's start-up files, with R's
// messages in English (which the log checks look for) and its files read and written as UTF-8.
inline ui::ProcessRequest RBatchRequest(const std::filesystem::path& rProgram, const std::filesystem::path& folder,
                                        const std::string& script) {
    ui::ProcessRequest request;
    request.Program = rProgram;
    request.Arguments = {"CMD", "BATCH", "--no-restore", "--no-save", "--no-init-file", script, script + ".Rout"};
    request.WorkingDir = folder;
    request.Environment = {"LANGUAGE=en", "LC_ALL=C.UTF-8"};
    return request;
}

class RProcess {
public:
    virtual ~RProcess() = default;
    // Runs R as the request says and waits for it.
    virtual ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) = 0;
    // Runs R as each request says, together where it can, and waits for every run; one result per
    // request, in their order. Here the runs follow one another through Run.
    virtual std::vector<ui::ProcessResult> RunTogether(ui::Host& host, std::span<const ui::ProcessRequest> requests) {
        std::vector<ui::ProcessResult> results;
        for (const ui::ProcessRequest& request : requests) results.push_back(Run(host, request));
        return results;
    }
};

class HostRProcess : public RProcess {
public:
    ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) override {
        return host.RunProcess(request);
    }
    std::vector<ui::ProcessResult> RunTogether(ui::Host& host, std::span<const ui::ProcessRequest> requests) override {
        return host.RunTogether(requests);
    }
};

}  // namespace tesmora::rbridge
