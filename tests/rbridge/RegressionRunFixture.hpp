#pragma once
// A table for the runs of the R regression modules with recorded R runs: the R analyses dialog
// set to the module's code, R played back from recorded files, and helpers for the cells of the
// table and the lines of the report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "support/PlaybackRProcess.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression::fixture {

using Lines = std::vector<std::string>;

// Cells of a column: the texts given, repeated to the number of cases.
inline std::vector<std::string> Cells(const std::vector<std::string>& values, std::size_t cases) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < cases; ++i) cells.push_back(values[i % values.size()]);
    return cells;
}

// 0, 1, 2, ... (times step) as cell texts.
inline std::vector<std::string> Counting(std::size_t cases, double step = 1.0) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < cases; ++i) cells.push_back(RNumber(static_cast<double>(i) * step));
    return cells;
}

inline bool Holds(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline std::size_t CountOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The lines after the first line equal to `line`, up to `count` of them.
inline Lines After(const Lines& lines, const std::string& line, std::size_t count) {
    auto at = std::find(lines.begin(), lines.end(), line);
    if (at == lines.end()) return {};
    ++at;
    return Lines(at, at + static_cast<std::ptrdiff_t>(
                              std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - at))));
}

inline std::size_t CellsOf(const std::string& row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), '\t')) + 1;
}

struct RegressionRunTable : test::TestTable {
    // `title` is the report's title line, without its "#".
    RegressionRunTable(const std::vector<test::TestVariable>& variables, bool english, int code, std::string title)
        : TestTable(variables, english), Dialog(Program().Window<RAnalysisDialog>()), title_(std::move(title)) {
        // Long names as short as the short names, so that the report names carry no suffix.
        for (std::size_t col = 1; col <= variables.size(); ++col)
            Vars().SetCell(table::VarLongName, static_cast<int>(col), variables[col - 1].Name);
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = code;
        Dialog.FormActivate();
        Frame().RProgPath = (std::filesystem::path(TESMORA_FIXTURES) / ".." / "rbridge" / "fake-R").string();
        Program().RBridge.Process = Playback;
    }
    void Choose(const Lines& names, ui::SpeedButton& arrow) {
        ui::ListBox& offered = Dialog.offeredVariables;
        for (int i = 0; i < offered.Count(); ++i) {
            const std::string& item = offered.Items[static_cast<std::size_t>(i)];
            offered.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        arrow.Click();
    }
    void Roles(const Lines& x, const Lines& y, const Lines& condition = {}) {
        Choose(x, Dialog.inputArrow);
        Choose(y, Dialog.dependentArrow);
        if (!condition.empty()) Choose(condition, Dialog.conditionArrow);
    }
    // A recorded R run writing these files (and a log of `script` when none is given) and ending so.
    void Record(const std::string& script, std::vector<std::pair<std::string, Lines>> files,
                ui::ProcessResult result = {ui::ProcessOutcome::Finished, 0, {}}) {
        const std::filesystem::path folder = f.Path("recorded") / std::to_string(++recorded_);
        std::filesystem::create_directories(folder);
        const std::string log = script + ".Rout";
        if (std::none_of(files.begin(), files.end(), [&](const auto& file) { return file.first == log; }))
            files.emplace_back(log, Lines{"> dat <- read.delim(\"tmpdat.txt\")", "> sink()"});
        test::RecordedRRun run{{}, result};
        for (const auto& [name, lines] : files) {
            run.Files.push_back(folder / name);
            EXPECT_TRUE(io::WriteTextFile(run.Files.back(), lines));
        }
        Playback->Add(run);
    }
    // Runs the analysis; the report after its title.
    Lines Run() {
        Dialog.runButton.Click();
        return ReportBody(title_);
    }
    std::filesystem::path WorkFile(const std::string& name) { return Frame().RWorkFolder / name; }

    RAnalysisDialog& Dialog;
    std::shared_ptr<test::PlaybackRProcess> Playback = std::make_shared<test::PlaybackRProcess>();

private:
    std::string title_;
    int recorded_ = 0;
};

}  // namespace tesmora::rbridge::regression::fixture
