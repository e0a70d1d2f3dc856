#pragma once
// The R-run window and where the R program is found.

#include <chrono>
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

// Runs the program as R once (in batch mode, in a scratch folder of its own) for the version it
// reports, such as "R version 4.2.2 (2022-10-31)"; nothing when it does not run as R does.
std::optional<std::string> RVersionOf(run::Program& program, const std::filesystem::path& rProgram);

// The longest the version check may take.
inline constexpr std::chrono::minutes kRVersionTimeLimit{2};

}  // namespace tesmora::rbridge
