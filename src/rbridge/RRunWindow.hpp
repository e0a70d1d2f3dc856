#pragma once
// The R-run window and where the R program is found.

#include <filesystem>
#include <optional>
#include <string>

#include "ui/Controls.hpp"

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

}  // namespace tesmora::rbridge
