#pragma once
// Whole runs of the cluster modules with R's part played by canned files: the canned runs, the
// program that runs a module on a table, and the small tables of two conditional groups.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RProcess.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/GoldenReport.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::cluster {

namespace fs = std::filesystem;
using test::Lines;

inline const fs::path kFakeR = fs::path(TESMORA_FIXTURES) / ".." / "rbridge" / "fake-R";

// What R does in one run: the files it writes into its folder, its log, how it ends.
struct CannedRun {
    std::map<std::string, std::string> Files;
    std::string Log = "> library(cluster)\n> done\n";
    ui::ProcessOutcome Outcome = ui::ProcessOutcome::Finished;
};

// Plays canned runs in order, writing the log where R would (the last argument, relative to the
// folder R runs in); keeps each script as it was when R was asked to run it.
class CannedR : public RProcess {
public:
    std::deque<CannedRun> Runs;
    Lines Scripts;

    ui::ProcessResult Run(ui::Host&, const ui::ProcessRequest& request) override {
        Scripts.push_back(test::ProgramFixture::ReadFile(request.WorkingDir / request.Arguments.at(5)));
        if (Runs.empty()) {
            ADD_FAILURE() << "R run " << Scripts.size() << " has no canned run";
            return {ui::ProcessOutcome::FailedToStart, -1, "no canned run"};
        }
        const CannedRun run = Runs.front();
        Runs.pop_front();
        if (run.Outcome == ui::ProcessOutcome::FailedToStart) return {run.Outcome, -1, "cannot start"};
        test::ProgramFixture::WriteFile(request.WorkingDir / request.Arguments.back(), run.Log);
        for (const auto& [name, text] : run.Files) test::ProgramFixture::WriteFile(request.WorkingDir / name, text);
        return {run.Outcome, 0, {}};
    }
};

// tmpdat2.txt as R's write.table writes it: quoted names and row labels, the values, the codes
// of k = from, from + 1, ...
inline std::string ResultFile(const std::vector<std::vector<double>>& values, const std::vector<std::vector<int>>& codes,
                       int from) {
    std::string text;
    for (std::size_t j = 0; j < values.front().size(); ++j) text += (j ? "\t\"v" : "\"v") + std::to_string(j) + "\"";
    for (std::size_t k = 0; k < codes.front().size(); ++k) text += "\t\"KL" + std::to_string(from + k) + "\"";
    text += "\n";
    for (std::size_t r = 0; r < values.size(); ++r) {
        text += "\"" + std::to_string(r + 1) + "\"";
        for (const double x : values[r]) text += "\t" + std::to_string(x);
        for (const int c : codes[r]) text += "\t" + std::to_string(c);
        text += "\n";
    }
    return text;
}

class ClusterRun {
public:
    explicit ClusterRun(const std::vector<test::TestVariable>& variables, bool english = true) : t(variables, english) {
        t.Frame().RProgPath = kFakeR.string();
        t.Program().RBridge.Process = r;
    }

    RAnalysisDialog& Page() { return t.Program().Window<RAnalysisDialog>(); }
    // Runs the analysis as the R dialog's Run starts it, the variables in the roles given; the
    // report's lines after its title.
    Lines Run(int code, const Lines& roles) {
        for (std::size_t k = 0; k < roles.size(); ++k) t.Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
        Page().selection.FillSelectionTables(ScaleTypeWords);
        run::SetRunReportPaths(t.Program());
        t.Frame().AnalysisCode = code;
        run::RunCurrentAnalysis(t.Program());
        return io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
    }
    fs::path WorkFolder() { return fs::canonical(t.Frame().RWorkFolder); }
    std::string Column(int col) {
        std::string cells;
        for (int row = 1; row < t.Data().RowCount(); ++row) cells += t.Data().Cell(col, row) + ",";
        return cells;
    }

    test::TestTable t;
    std::shared_ptr<CannedR> r = std::make_shared<CannedR>();
};

// Two conditional groups of five cases; c is constant, case 3 lacks b, and AHC3 is taken.
inline std::vector<test::TestVariable> TwoGroups() {
    return {{"a", {"1", "2", "3", "4", "5", "10", "11", "12", "13", "14"}},
            {"b", {"2", "1", "", "3", "6", "9", "12", "10", "11", "15"}},
            {"c", {"5", "5", "5", "5", "5", "5", "5", "5", "5", "5"}},
            {"G", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}, "1=first;/2=second;/", "codes"},
            {"AHC3", std::vector<std::string>(10, "")}};
}

inline const Lines kTwoGroupRoles = {"X", "X", "X", "N"};

// The complete cases of TwoGroups' first group and its second's, on a and b.
inline const std::vector<std::vector<double>> kFirstCases = {{1, 2}, {2, 1}, {4, 3}, {5, 6}};
inline const std::vector<std::vector<double>> kSecondCases = {{10, 9}, {11, 12}, {12, 10}, {13, 11}, {14, 15}};

// Each column as scale() gives it: centred, divided by its SD.
inline std::vector<std::vector<double>> Scaled(std::vector<std::vector<double>> rows) {
    for (std::size_t j = 0; j < rows.front().size(); ++j) {
        double mean = 0, squares = 0;
        for (const auto& row : rows) mean += row[j] / static_cast<double>(rows.size());
        for (const auto& row : rows) squares += (row[j] - mean) * (row[j] - mean);
        const double sd = std::sqrt(squares / static_cast<double>(rows.size() - 1));
        for (auto& row : rows) row[j] = (row[j] - mean) / sd;
    }
    return rows;
}

// A run's report from its title on, as the golden files hold it: the work folder's real path
// stands as @WORKFOLDER@.
inline std::string GoldenReportOf(ClusterRun& c, bool html, const std::string& title) {
    std::string got = html ? test::HtmlFromTitle(c.t.Frame().ReportPath, title)
                           : test::TextFromTitle(c.t.Frame().ReportPath, title);
    const std::string folder = c.WorkFolder().string();
    for (auto at = got.find(folder); at != std::string::npos; at = got.find(folder, at)) {
        got.replace(at, folder.size(), "@WORKFOLDER@");
    }
    return got;
}

}  // namespace tesmora::rbridge::cluster
