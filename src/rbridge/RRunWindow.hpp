#pragma once
// The R-run window and where the R program is found.

#include <filesystem>
#include <optional>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

class RRunWindow : public ui::Form {
public:
    RRunWindow() : ui::Form("TRprogForm") { Layout = ui::Column{rProgramPath}; }

    ui::Edit rProgramPath{*this, "Edit2"};
};

// The R program: the configured path when it names an executable file, otherwise "R" found on
// the PATH; nothing when R is not installed.
std::optional<std::filesystem::path> FindRProgram(const std::string& rProgPath);

// Why a program chosen with Settings/R-path cannot be the R program, in both languages; nothing
// when it can: an executable file whose path r_path.cfg can hold (no ";", no line break).
struct RProgramProblem {
    std::string English;
    std::string Hungarian;
};
std::optional<RProgramProblem> CheckRProgramChoice(const std::filesystem::path& path);

// What the program chosen as R told of itself when it ran as R once.
struct RVersionCheck {
    // Such as "R version 4.2.2 (2022-10-31)"; nothing when it did not run as R does.
    std::optional<std::string> Version;
    // Without a version, why, in the interface's language: the check could not be made, the
    // program could not start, it ran past the check's time limit, R could not make its temporary
    // folder, or else the last line it wrote on its error output (R's start scripts write why R
    // cannot start there); empty when it told nothing.
    std::string Why;
    bool Cancelled = false;  // by the user, before it ended
};
// Runs the program as R once (in batch mode, in a scratch folder of its own) for the version it
// reports, for at most RBridge.RVersionTimeLimit. Meanwhile the busy line of the main window says
// so, with its Cancel, and the program is busy.
RVersionCheck RVersionOf(run::Program& program, const std::filesystem::path& rProgram);

}  // namespace tesmora::rbridge
