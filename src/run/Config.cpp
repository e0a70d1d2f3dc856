#include "run/Config.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "io/FileLookup.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"

namespace tesmora::run {

namespace {

std::optional<std::filesystem::path> ConfigFileToRead(const Program& program, const std::string& name) {
    std::optional<std::filesystem::path> inWorkFolder = io::FindFileIgnoringCase(program.Frame.BaseDir, name);
    return inWorkFolder ? inWorkFolder : io::FindFileIgnoringCase(program.Frame.ProgDir, name);
}

// A settings file is a few short lines; of a larger one only its beginning is read, so that a
// file of any size starts the program as fast.
constexpr std::size_t kSettingsBytesRead = 64 * 1024;

// Each line whose key is one of `keys` (compared exactly) stores its value; a later line
// replaces an earlier one.
void ReadKeyValueFile(const std::optional<std::filesystem::path>& path,
                      const std::map<std::string, std::function<void(const std::string&)>>& keys) {
    if (!path) return;
    auto lines = ReadSettingsLines(*path);
    if (!lines) return;
    for (const std::string& line : *lines) {
        auto found = keys.find(table::GetKeyPart(line));
        if (found != keys.end()) found->second(table::GetValuePart(line));
    }
}

}  // namespace

std::optional<std::vector<std::string>> ReadSettingsLines(const std::filesystem::path& path) {
    return io::ReadFirstLines(path, kSettingsBytesRead);
}

void ReadConfiguration(Program& program) {
    FrameState& frame = program.Frame;
    ReadKeyValueFile(ConfigFileToRead(program, TesmoraCfgName),
                     // The language name ends up in folder names, so only the two languages count.
                     {{"nyelv", [&](const std::string& value) {
                           if (value == "angol" || value == "magyar") frame.LangName = value;
                       }},
                      {"LastModEv", [&](const std::string& value) { frame.LastModEv = value; }},
                      {"LastModHo", [&](const std::string& value) { frame.LastModHo = value; }},
                      {"LastModNap", [&](const std::string& value) { frame.LastModNap = value; }},
                      {"VerNum", [&](const std::string& value) { frame.VerNum = value; }},
                      {"QuestionnaireSite", [&](const std::string& value) { frame.QuestionnaireSite = value; }}});
    ReadKeyValueFile(ConfigFileToRead(program, RPathCfgName),
                     {{"R_prog_path", [&](const std::string& value) { frame.RProgPath = value; }},
                      {"font_size", [&](const std::string& value) {
                           // A size that is not a positive integer is ignored; a larger one than the
                           // windows fit in is bounded.
                           int size = 0;
                           auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
                           if (error == std::errc() && end == value.data() + value.size() && size > 0)
                               frame.FontSize = std::min(size, LargestFontSize);
                       }}});
}

io::WriteResult WriteTesmoraCfg(const Program& program) {
    const FrameState& frame = program.Frame;
    std::vector<std::string> lines = {frame.UiEnglish ? "nyelv=angol;" : "nyelv=magyar;",
                                      "LastModEv=" + frame.LastModEv + ";", "LastModHo=" + frame.LastModHo + ";",
                                      "LastModNap=" + frame.LastModNap + ";", "VerNum=" + frame.VerNum + ";"};
    if (!frame.QuestionnaireSite.empty()) lines.push_back("QuestionnaireSite=" + frame.QuestionnaireSite + ";");
    return io::WriteTextFile(frame.BaseDir / TesmoraCfgName, lines);
}

io::WriteResult WriteRPathCfg(const Program& program, int fontSize) {
    const FrameState& frame = program.Frame;
    // A path Windows-1250 cannot hold is kept in UTF-8, so the next start finds the same R.
    return io::WriteTextFileExactly(frame.BaseDir / RPathCfgName,
                                    {"font_size=" + std::to_string(fontSize) + ";", "R_prog_path=" + frame.RProgPath + ";"});
}

}  // namespace tesmora::run
