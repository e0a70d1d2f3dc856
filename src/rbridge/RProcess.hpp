#pragma once
// How R is started. The program starts it through the host; module tests put a player of
// recorded runs in its place.

#include "ui/Host.hpp"

namespace tesmora::rbridge {

class RProcess {
public:
    virtual ~RProcess() = default;
    // Runs R as the request says and waits for it.
    virtual ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) = 0;
};

class HostRProcess : public RProcess {
public:
    ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) override {
        return host.RunProcess(request);
    }
};

}  // namespace tesmora::rbridge
