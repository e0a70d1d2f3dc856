#pragma once
// A written report from its title on, to compare with a golden file: what a run wrote, without the
// lines of the report frame before the title (banner, input file).

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::test {

// An HTML report from its title on.
inline std::string HtmlFromTitle(const std::filesystem::path& report, const std::string& title) {
    const std::string text = io::ReadFileBytes(report).value_or("");
    const auto at = text.find(run::HtmlEscape(title));
    return at == std::string::npos ? text : text.substr(at);
}

// A text report's lines from its title on, each ended by a line feed.
inline std::string TextFromTitle(const std::filesystem::path& report, const std::string& title) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    std::string text;
    for (auto line = std::find(lines.begin(), lines.end(), title); line != lines.end(); ++line) text += *line + "\n";
    return text;
}

}  // namespace tesmora::test
