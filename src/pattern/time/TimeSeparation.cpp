/*
 * Runs the time separation, the reverse of the fusion, through the common analysis driver. Each
 * case holding T × K measure variables becomes T lines of a new file, one per time point, each
 * with the case code, the time number and the K measures. Prepare reads the page's counts and
 * variable grid, lays them out in xnn after a placeholder, adds the optional case-code and
 * conditional variables, and builds the output names once. AnalyseGroup then writes one file per
 * conditional group from that layout. SeparationRun keeps the options and names between the two
 * calls.
 */
#include "pattern/time/TimeSeparation.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/time/TimeDataFile.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

namespace {

struct SeparationOptions {
    int TimePoints = 0;  // T
    int Measures = 0;    // K
    int CaseCodeVar = 0;
    // Measure s of time point t is the variable Variables[t * K + s].
    std::vector<int> Variables;
};

class SeparationRun {
public:
    explicit SeparationRun(run::Program& program) : program_(program) {}

    bool Prepare(run::AnalysisRun& run) {
        if (!ReadOptions()) return false;
        table::TableState& table = program_.Table;
        // GetCase reads the measures time point by time point, then the case code.
        table.xnn.assign(1, 0);
        table.xnn.insert(table.xnn.end(), options_.Variables.begin(), options_.Variables.end());
        if (options_.CaseCodeVar > 0) table.xnn.push_back(options_.CaseCodeVar);
        // The conditional variable is read after the case code, so it does not shift the places
        // AnalyseGroup reads.
        if (run.Selection.CondVar > 0) table.xnn.push_back(run.Selection.CondVar);
        table.Nv = static_cast<int>(table.xnn.size()) - 1;
        // The names are built once and reused by every group's file.
        names_ = NewVariableNames();
        run::ReportWriter& out = program_.Frame.OutText;
        out.Line(program_.Text("Total number of cases read . . . . . . .", "Beolvasott esetek száma . . . . . . .") +
                 run::RightAligned(table.Mx, 5));
        out.Line();
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const int T = options_.TimePoints;
        const int K = options_.Measures;
        const char sep = program_.Frame.DecimalSep;
        // The group's index is in the file name, so each conditional group gets a file of its own.
        const std::filesystem::path path = program_.Frame.DataDir / ("TIMEsepar~" + std::to_string(group.Index) + ".KVD");
        // Each case gives T lines: 25 cases with T = 4 declare 100 cases.
        TimeDataFile file(path, CurrentHeaderTag, names_, static_cast<long long>(group.Size) * T);
        std::string code;
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            code.clear();
            // Without a code variable the case's row number is the code; with one, a missing code
            // leaves the field empty on all T lines.
            if (options_.CaseCodeVar == 0) {
                code = std::to_string(row.Row);
            } else if (const std::size_t k = static_cast<std::size_t>(T) * K + 1; row.Missing[k] == 0) {
                // Halves go to the even neighbour.
                AppendValueText(code, false, std::nearbyint(row.Values[k]), sep);
            }
            // The same code heads each of the case's T lines, followed by the time number 1..T.
            for (int t = 0; t < T; ++t) {
                std::string& line = file.Line();
                line += code;
                line += '\t';
                line += std::to_string(t + 1);
                for (int s = 0; s < K; ++s) {
                    const std::size_t k = static_cast<std::size_t>(t) * K + s + 1;
                    line += '\t';
                    AppendValueText(line, row.Missing[k] != 0, row.Values[k], sep);
                }
                file.EndLine();
            }
        });
        // The group header is written after the file's lines and before the report lines of
        // CompleteTimeFile, and only for conditional groups.
        if (group.Conditional()) {
            WritePatternGroupHeader(program_, group, TimeSeparationGroupHeader);
        }
        return CompleteTimeFile(program_, file, path);
    }

private:
    // The options of the page; false after the message of the first that is missing.
    bool ReadOptions() {
        const PatternDialog& dialog = program_.Window<PatternDialog>();
        // T is read before K, and only the first missing count gives a message.
        const std::optional<int> T = PositiveCount(dialog.timePointCount.Text);
        if (!T) {
            program_.Message("The number of time points has not been specified. Program stops.",
                             "Az időpontok száma nincs megadva, ezért a program megáll.");
            return false;
        }
        const std::optional<int> K = PositiveCount(dialog.variablesPerTimePoint.Text);
        if (!K) {
            program_.Message("The number of dependent variables has not been specified. Program stops.",
                             "A függő változók száma nincs megadva, ezért a program megáll.");
            return false;
        }
        options_.TimePoints = *T;
        options_.Measures = *K;
        if (dialog.caseCodeVariable.Count() > 0)
            options_.CaseCodeVar = table::FindVariableRow(program_, dialog.caseCodeVariable.Items.front());
        const auto& boxes = program_.Table.TimePointVariables;
        bool complete = true;
        // A grid that is too short, or a box without a variable, gives 0, which marks the list
        // incomplete. All T × K entries are still pushed, so the Variables[t * K + s] layout
        // holds.
        for (int t = 0; t < *T; ++t) {
            for (int s = 0; s < *K; ++s) {
                int variable = 0;
                if (t < static_cast<int>(boxes.size()) && s < static_cast<int>(boxes[static_cast<std::size_t>(t)].size()))
                    variable = boxes[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)];
                complete = complete && variable > 0;
                options_.Variables.push_back(variable);
            }
        }
        // The message is given once, after the whole grid is checked.
        if (!complete) {
            program_.Message("The list of the dependent variables is incomplete. Program stops.",
                             "A függő változók listája hiányos, ezért a program megáll.");
        }
        return complete;
    }

    // CaseCode (or the case code variable's name), Time, then the measures named after their
    // variable at time point 1 without its closing "1"; all distinct within the file.
    std::vector<std::string> NewVariableNames() const {
        const std::vector<std::string> shortNames = ReportShortNames(program_);
        std::vector<std::string> names;
        names.push_back(options_.CaseCodeVar > 0 ? shortNames[static_cast<std::size_t>(options_.CaseCodeVar)]
                                                 : std::string("CaseCode"));
        names.push_back("Time");
        for (int s = 0; s < options_.Measures; ++s) {
            // The names come from time point 1's variables: "Weight1" becomes "Weight", while
            // "Height" stays as it is.
            std::string name = shortNames[static_cast<std::size_t>(options_.Variables[static_cast<std::size_t>(s)])];
            if (!name.empty() && name.back() == '1') name.pop_back();
            names.push_back(name);
        }
        // Dropping the trailing "1" can make names equal each other or "Time", hence the pass that
        // makes them distinct.
        MakeNamesDistinct(names);
        return names;
    }

    run::Program& program_;
    SeparationOptions options_;
    std::vector<std::string> names_;
};

}  // namespace

void RunTimeSeparation(run::Program& program) {
    SeparationRun separation(program);
    run::RunSteps steps;
    steps.Prepare = [&](run::AnalysisRun& run) { return separation.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return separation.AnalyseGroup(run, group);
    };
    steps.GroupLabelWidth = table::ShortLabelWidth;
    run::RunAnalysis(program, TimeSeparationCode, steps);
}

}  // namespace tesmora::pattern
