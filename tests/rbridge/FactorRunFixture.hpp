#pragma once
// A table for whole runs of the factor modules with R's part played by recorded runs: the page of
// the R dialog to set, the recordings in the order R is asked, the report and the saved columns.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/PlaybackRProcess.hpp"
#include "support/ReportLines.hpp"
#include "support/TestSupport.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

class RecordedFactorRun {
public:
    RecordedFactorRun(const std::vector<TestVariable>& variables, bool english) : t(variables, english) {
        t.Frame().RProgPath = (std::filesystem::path(TESMORA_FIXTURES) / ".." / "rbridge" / "fake-R").string();
        t.Program().RBridge.Process = r;
    }

    rbridge::RAnalysisDialog& Page() { return t.Program().Window<rbridge::RAnalysisDialog>(); }
    // A recorded run writing these files and the log, ending as given.
    void Record(const std::vector<std::pair<std::string, std::string>>& files,
                ui::ProcessResult result = {ui::ProcessOutcome::Finished, 0, {}}) {
        const std::filesystem::path dir = recordings / std::to_string(r->RecordingsLeft() + r->Requests.size());
        RecordedRRun run{{}, result};
        for (const auto& [name, text] : files) {
            ProgramFixture::WriteFile(dir / name, text);
            run.Files.push_back(dir / name);
        }
        r->Add(run);
    }
    // Runs the analysis of `code` with the variables' roles and gives its report.
    Lines RunCode(int code, const Lines& roles) {
        for (std::size_t k = 0; k < roles.size(); ++k) t.Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
        Page().selection.FillSelectionTables(rbridge::ScaleTypeWords);
        run::SetRunReportPaths(t.Program());
        t.Frame().AnalysisCode = code;
        run::RunCurrentAnalysis(t.Program());
        return io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
    }
    // The cells of a column below its name, each followed by a comma.
    std::string Column(int col) {
        std::string cells;
        for (int row = 1; row < t.Data().RowCount(); ++row) cells += t.Data().Cell(col, row) + ",";
        return cells;
    }

    TestTable t;
    TempDir recordings;
    std::shared_ptr<PlaybackRProcess> r = std::make_shared<PlaybackRProcess>();
};

}  // namespace tesmora::test
