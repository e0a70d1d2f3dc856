#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "run/ReportWriter.hpp"
#include "ui/Control.hpp"

namespace tesmora::test {

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::filesystem::path FixturePath(const std::string& name);

// What a routine writes into a text report, decoded to UTF-8 with "\n" line ends.
std::string ReportText(const std::function<void(run::ReportWriter&)>& write);

// Visits every control below `parent`, each before the controls it holds.
void ForEachControl(ui::Control& parent, const std::function<void(ui::Control&)>& visit);

}  // namespace tesmora::test
