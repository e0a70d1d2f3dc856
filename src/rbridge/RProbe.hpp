#pragma once
// A check of what the installed R accepts: a short script "Rchk.r", with a small data table when
// it needs one, run in probe mode (its log kept out of the run report). Its files lie in a folder
// of the copy's own beside the R work folder, so that the checks of two copies of the program
// never read, rewrite or delete each other's files; the folder goes with everything in it when the
// object goes:
//
//     RProbe probe(program);
//     if (!probe.Write({"dat <- read.delim(" + RString(probe.DataPath()).value() + ")", ...}, RProbe::Data::Table)) ...
//     const RRun run = probe.Run();
//     ... read run.Log before the probe goes ...

#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "io/ScratchFolder.hpp"
#include "rbridge/RRunner.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

class RProbe {
public:
    enum class Data { None, Table };

    explicit RProbe(run::Program& program);

    // The path by which the script reads the probe's data table, from the R work folder, where R
    // runs (plain: ASCII letters, digits, "_", "." and "/"). The table: a header X1, X2, Y1, then
    // ten cases h, h(h - 1), h²(h - 1) for h = 1..10, TAB-separated whole numbers.
    std::string DataPath() const;
    // Writes the table (when asked for) and the script; not Ok with the system's reason when the
    // folder could not be made or a file could not be written.
    io::WriteResult Write(const std::vector<std::string>& script, Data data);
    // Runs R on the script, RRunMode the probe's meanwhile.
    RRun Run();

private:
    run::Program& program_;
    io::ScratchFolder folder_;
};

// True when a probe's log shows that R refused an accented name or text in the script.
bool RRefusedAccents(const RRun& run);

}  // namespace tesmora::rbridge
