#include "rbridge/RProbe.hpp"

#include "rbridge/RBridgeState.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/WorkFolders.hpp"

namespace tesmora::rbridge {

// The folder lies beside the R work folder, as the probe's files always have; its name is plain,
// as R's batch front end needs the script's path to be.
RProbe::RProbe(run::Program& program) : program_(program), folder_(program.Frame.BaseDir, run::RCheckFolder.Prefix) {}

std::string RProbe::DataPath() const { return "../" + folder_.Path().filename().string() + "/" + run::RCheckData; }

io::WriteResult RProbe::Write(const std::vector<std::string>& script, Data data) {
    if (!folder_.Ok()) return {false, io::SystemFailure(program_.Frame.BaseDir, folder_.ErrorNumber())};
    if (data == Data::Table) {
        RDataWriter table(folder_.Path() / run::RCheckData, {"X1", "X2", "Y1"});
        for (int h = 1; h <= 10; ++h) {
            const double x = h;
            const double row[] = {x, x * (x - 1), x * x * (x - 1)};
            table.Row(row);
        }
        if (io::WriteResult written = table.Commit(); !written) return written;
    }
    return WriteRFile(folder_.Path() / run::RCheckScript, script);
}

RRun RProbe::Run() {
    program_.RBridge.RRunMode = kProbeRunMode;
    RRun run = RunRScript(program_, {.Script = folder_.Path() / run::RCheckScript});
    program_.RBridge.RRunMode = 0;
    return run;
}

bool RRefusedAccents(const RRun& run) {
    return run.Failed == RFailure::None &&
           (FileContains(run.Log, "unexpected character") ||
            FileContains(run.Log, "Error: invalid multibyte character"));
}

}  // namespace tesmora::rbridge
