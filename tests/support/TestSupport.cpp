/*
 * Test helpers: a temporary folder removed with its contents on destruction, a wrapper that runs a
 * routine against a real text report and reads it back, fixture paths, and a depth-first walk over
 * a control tree.
 */
#include "support/TestSupport.hpp"

#include <stdexcept>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include <string>

#include <stdlib.h>

namespace tesmora::test {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so after the call `pattern` holds the created
    // folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left in place.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReportText(const std::function<void(run::ReportWriter&)>& write) {
    TempDir dir;
    run::ReportWriter report;
    const auto path = dir / "report.txt";
    if (!report.Open(path, run::ReportFormat::Text)) throw std::runtime_error("cannot open a report");
    write(report);
    if (!report.Commit()) throw std::runtime_error("cannot write a report");
    std::string text;
    // Each line gets its own "\n", so the text ends with one even when the file's last line had
    // none.
    for (const std::string& line : io::SplitLines(io::DecodeFileText(io::ReadFileBytes(path).value()))) {
        text += line + "\n";
    }
    return text;
}

std::filesystem::path FixturePath(const std::string& name) { return std::filesystem::path(TESMORA_FIXTURES) / name; }

void ForEachControl(ui::Control& parent, const std::function<void(ui::Control&)>& visit) {
    for (ui::Control* child : parent.Children()) {
        visit(*child);
        ForEachControl(*child, visit);
    }
}

}  // namespace tesmora::test
