#pragma once
// The two configuration files, Tesmora.cfg (language and version values) and r_path.cfg (font
// size and R program). Each is read from the work folder when it is there, else from the
// program folder as shipped; both are written to the work folder only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {

class Program;

inline constexpr const char* TesmoraCfgName = "Tesmora.cfg";
inline constexpr const char* RPathCfgName = "r_path.cfg";

// The lines of a settings file (the configuration files, last.mod) from its first 64 kB only, so
// that a file of any size costs a start no more; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadSettingsLines(const std::filesystem::path& path);

// Fills LangName, the version values, RProgPath and FontSize; a missing file keeps defaults.
void ReadConfiguration(Program& program);

io::WriteResult WriteTesmoraCfg(const Program& program);
io::WriteResult WriteRPathCfg(const Program& program, int fontSize);

}  // namespace tesmora::run
