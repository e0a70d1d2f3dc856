#pragma once
// A fresh program in a temporary program folder (with its stattab folder and the built language
// files), talking through a HeadlessHost whose user data folder is temporary too, so nothing leaks
// between tests.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/ProgramAssembly.hpp"
#include "run/Program.hpp"
#include "run/ProgramDeclarations.hpp"
#include "support/TestSupport.hpp"
#include "ui/HeadlessHost.hpp"

namespace tesmora::test {

class ProgramFixture {
    TempDir dir_;
    run::ProgramDeclarations added_;
    std::unique_ptr<ui::HeadlessHost> host_;

public:
    explicit ProgramFixture(bool withStatTab = true) : ProgramFixture(run::ProgramDeclarations{}, withStatTab) {}
    // A program with windows and analyses added to its own, talking through a host of the
    // test's own making.
    explicit ProgramFixture(run::ProgramDeclarations added, bool withStatTab = true,
                            std::unique_ptr<ui::HeadlessHost> madeHost = std::make_unique<ui::HeadlessHost>())
        : added_(std::move(added)), host_(std::move(madeHost)), host(*host_) {
        std::filesystem::create_directories(ProgDir());
        if (withStatTab) std::filesystem::create_directories(ProgDir() / "stattab");
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "language", ProgDir() / "language",
                              std::filesystem::copy_options::recursive);
        host.SetUserDataDir(dir_ / "user-data");
        host.SetTempDir(dir_ / "tmp");
        Recreate();
    }

    std::filesystem::path ProgDir() const { return dir_ / "prog"; }
    std::filesystem::path UserDataDir() const { return dir_ / "user-data"; }
    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    // A new program over the same folders, as a second run of the program.
    void Recreate() { program = std::make_unique<run::Program>(host, ProgDir(), added_); }

    // Start-up up to the main window's first activation.
    bool Start(const std::vector<std::string>& args = {}) {
        if (!program->Start(args)) return false;
        program->Window<app::MainWindow>().FormActivate();
        return true;
    }

    app::MainWindow& Main() { return program->Window<app::MainWindow>(); }
    run::FrameState& Frame() { return program->Frame; }
    table::DataTable& Data() { return program->Data; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ui::HeadlessHost& host;
    std::unique_ptr<run::Program> program;
};

// The program's analyses, each with a run that does nothing where it has none, as if every
// analysis were built.
inline run::ProgramDeclarations EveryAnalysisBuilt() {
    run::ProgramDeclarations added;
    for (run::AnalysisDeclaration analysis : app::ProgramAnalyses()) {
        if (!analysis.Built()) analysis.Run = [](run::Program&) {};
        added.Analyses.push_back(std::move(analysis));
    }
    return added;
}

// The analysis codes whose runs were started through RunsRecorded, in order.
inline std::vector<int> StartedRuns;
inline void RecordStartedRun(run::Program& program) { StartedRuns.push_back(program.Frame.AnalysisCode); }

// The program's analyses with codes first..last, each with a run that only records its start.
inline run::ProgramDeclarations RunsRecorded(int first, int last) {
    run::ProgramDeclarations added;
    for (run::AnalysisDeclaration analysis : app::ProgramAnalyses()) {
        if (analysis.Code < first || analysis.Code > last) continue;
        analysis.Run = &RecordStartedRun;
        added.Analyses.push_back(std::move(analysis));
    }
    StartedRuns.clear();
    return added;
}

}  // namespace tesmora::test
