#pragma once
// A started program with an open R report, for the tests of the R runner: it runs R scripts as an
// R module does and shows what the report, Rreport.txt and the message boxes got.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/ReportFrame.hpp"
#include "run/RunFrame.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// Opens the report of an R analysis as its run does: with the R banner, and with the R work folder
// the run's.
inline bool OpenRReport(run::Program& program, std::string_view title) {
    const run::RunSteps steps = rbridge::RRunSteps(program);
    return run::OpenOutput(program, title, steps.Banner, steps.OpenWork);
}

// The script that stands in for R, and for other programs, in the runner's tests (see its head).
inline const std::filesystem::path kFakeR = std::filesystem::path(TESMORA_FIXTURES) / ".." / "rbridge" / "fake-R";

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct RRunProgram {
    explicit RRunProgram(bool english = true, run::ReportFormat format = run::ReportFormat::Text) {
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = english;
        f.Frame().OutputFormat = format;
        EXPECT_TRUE(OpenRReport(*f.program, "R runner test"));
    }

    std::filesystem::path WorkFolder() { return f.Frame().RWorkFolder; }
    std::filesystem::path Script(const std::string& name = "test.r") { return WorkFolder() / name; }
    rbridge::RRun Run(rbridge::RRunRequest request) { return rbridge::RunRScript(*f.program, request); }

    // The report of the run so far, from the line after the title and the empty line below it.
    Lines Report() {
        if (f.Frame().OutText.IsOpen()) {
            EXPECT_TRUE(run::CloseOutput(*f.program));
        }
        Lines lines = io::ReadTextFile(f.Frame().ReportPath).value_or(Lines{});
        const auto title = std::find(lines.begin(), lines.end(), "R runner test");
        EXPECT_TRUE(title + 1 < lines.end() && title[1].empty());
        return title + 1 < lines.end() ? Lines(title + 2, lines.end()) : lines;
    }
    // Writes the script, which writes "name value" lines into oo1.txt, runs it and returns the
    // values by name.
    std::map<std::string, double> RunForFigures(const Lines& script) {
        EXPECT_TRUE(rbridge::WriteRFile(Script(), script));
        const rbridge::RRun run = Run({.Script = Script(), .Outputs = {"oo1.txt"}});
        EXPECT_EQ(run.ExitStatus, 0);
        std::map<std::string, double> figures;
        for (const std::string& line : io::ReadTextFile(WorkFolder() / "oo1.txt").value_or(Lines{})) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos) figures[line.substr(0, blank)] = std::stod(line.substr(blank + 1));
        }
        return figures;
    }
    Lines RReport() { return io::ReadTextFile(WorkFolder() / "Rreport.txt").value_or(Lines{"<none>"}); }
    Lines Messages() {
        Lines texts;
        for (const ui::RecordedMessage& message : f.host.Messages()) texts.push_back(message.Text);
        return texts;
    }

    ProgramFixture f;
};

}  // namespace tesmora::test
