/*
 * Runs time fusion through the common analysis driver. Prepare checks the selection and page
 * options and lays out xnn: the measures, then the optional case code and time-index variables.
 * AnalyseGroup streams the group's cases and gathers every T consecutive rows into one line of the
 * new file. FusionRun holds what the two calls share: the measures, the places of the extra
 * variables in xnn, the index column's name, T and the column order. AnalyseGroup relies on
 * Prepare having succeeded, which also guarantees that the table's case count divides by T.
 */
#include "pattern/time/TimeFusion.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/time/TimeDataFile.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/DataTable.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

namespace {

class FusionRun {
public:
    explicit FusionRun(run::Program& program) : program_(program) {}

    bool Prepare(run::AnalysisRun& run) {
        table::TableState& table = program_.Table;
        const PatternDialog& dialog = program_.Window<PatternDialog>();
        measures_ = run.Selection.Analysed;
        if (measures_.empty()) {
            program_.Message("No variables have been selected. Program stops.",
                             "Nincs változó kiválasztva, ezért a program megáll.");
            return false;
        }
        // The time-point list stands where the conditional grouping variable stands on the other
        // pages: this module has no conditional groups.
        run.Selection.CondVar = 0;
        // Place 0 of xnn is a placeholder, so measure k sits at place k + 1, as AnalyseGroup reads
        // it.
        table.xnn.assign(1, 0);
        table.xnn.insert(table.xnn.end(), measures_.begin(), measures_.end());
        indexName_ = program_.Text("CaseInd", "Sorszám");
        // When a case-code variable is found, its name heads the index column and a nonzero
        // casePlace_ makes AnalyseGroup use its values instead of a running number.
        if (dialog.caseCodeVariable.Count() > 0) {
            if (const int code = table::FindVariableRow(program_, dialog.caseCodeVariable.Items.front()); code > 0) {
                table.xnn.push_back(code);
                casePlace_ = table.xnn.size() - 1;
                indexName_ = table.vnam[static_cast<std::size_t>(code)];
            }
        }
        if (dialog.conditionVariable.Count() > 0) {
            if (const int time = table::FindVariableRow(program_, dialog.conditionVariable.Items.front()); time > 0) {
                table.xnn.push_back(time);
                timePlace_ = table.xnn.size() - 1;
            }
        }
        // Nv counts the places read, without the leading placeholder.
        table.Nv = static_cast<int>(table.xnn.size()) - 1;
        const std::optional<int> T = PositiveCount(dialog.fusedTimePointCount.Text);
        if (!T) {
            program_.Message("Number of time points has not been specified. Program stops.",
                             "Az időpontok száma nincs megadva, ezért a program megáll.");
            return false;
        }
        timePoints_ = *T;
        together_ = dialog.timePointsTogether.Checked;
        // The whole table's case count must divide by T: 30 cases with 4 time points stop the run,
        // with the error going to the report, not to a message box.
        if (table.Mx % timePoints_ != 0) {
            const std::string cases = std::to_string(table.Mx);
            const std::string points = std::to_string(timePoints_);
            program_.Frame.OutText.Line(program_.Text(
                "ERROR: The number of cases (" + cases + ") is not divisible with the number of time points (" + points + ")",
                "HIBA: Az esetek száma (" + cases + ") nem osztható az időpontok számával (" + points + ")"));
            return false;
        }
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const int T = timePoints_;
        const auto V = static_cast<int>(measures_.size());
        const char sep = program_.Frame.DecimalSep;
        const std::filesystem::path path = NewFilePath();
        // The case count in the header is one per individual: 120 rows with T = 3 declare 40
        // cases.
        TimeDataFile file(path, OlderHeaderTag, NewVariableNames(), program_.Table.Mx / T);
        run::ReportWriter& out = program_.Frame.OutText;
        // The value texts of one individual, in the order of the new variables.
        std::vector<std::string> texts(static_cast<std::size_t>(T) * static_cast<std::size_t>(V));
        int individual = 0;
        int t = 0;
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            // On an individual's first row the line starts with either the 1-based individual
            // number or that row's case code; the codes on the other rows are not used.
            if (t == 0) {
                std::string& line = file.Line();
                if (casePlace_ == 0) line = std::to_string(individual + 1);
                else AppendValueText(line, row.Missing[casePlace_] != 0, row.Values[casePlace_], sep);
            }
            // t is raised before the check, so an individual's t-th row must carry time value t. A
            // missing time value counts as 0 and is always reported. A mismatch is only reported
            // and does not stop the run.
            ++t;
            if (timePlace_ > 0) {
                const double time = row.Missing[timePlace_] != 0 ? 0.0 : row.Values[timePlace_];
                if (std::fabs(time - t) > 1e-8) {
                    out.Line(program_.Text("Error with time index value. Case = " + std::to_string(row.Row) +
                                               ", Time index = " + std::to_string(t),
                                           "Baj van az időpont index-szel. Eset = " + std::to_string(row.Row) +
                                               ", Időpont = " + std::to_string(t)));
                }
            }
            for (int k = 0; k < V; ++k) {
                const auto place = static_cast<std::size_t>(k) + 1;
                // texts is reused for every individual; each slot is cleared and refilled, so no
                // value carries over from the previous individual.
                std::string& text = texts[Column(t - 1, k)];
                text.clear();
                AppendValueText(text, row.Missing[place] != 0, row.Values[place], sep);
            }
            // The line is written only once all T rows of the individual are in.
            if (t < T) return;
            std::string& line = file.Line();
            for (const std::string& text : texts) {
                // Every value is preceded by a TAB after the index, so an empty text still keeps
                // its column.
                line += '\t';
                line += text;
            }
            file.EndLine();
            t = 0;
            ++individual;
        });
        return CompleteTimeFile(program_, file, path);
    }

private:
    // The place among the new variables after the case index of measure k at time point t.
    std::size_t Column(int t, int k) const {
        const auto V = static_cast<std::size_t>(measures_.size());
        const auto T = static_cast<std::size_t>(timePoints_);
        // With together_ the columns run time point by time point, otherwise measure by measure.
        // With V = 2 and T = 3, measure 0 at t = 1 lands at place 2 in the first case and at place
        // 1 in the second.
        return together_ ? static_cast<std::size_t>(t) * V + static_cast<std::size_t>(k)
                         : static_cast<std::size_t>(k) * T + static_cast<std::size_t>(t);
    }

    // The opened file's name with n_BACK.KVD for its extension, n the first number whose file
    // does not exist yet: an existing file is never replaced.
    std::filesystem::path NewFilePath() const {
        const std::string opened = program_.Table.OpenedFilePath.string();
        // The last four characters, the extension with its dot when it has three letters, are cut
        // off: "data/x.kvd" gives "data/x1_BACK.KVD" first. Without an opened path longer than
        // four characters, the base is TIME in the data directory.
        const std::string base =
            opened.size() > 4 ? opened.substr(0, opened.size() - 4) : (program_.Frame.DataDir / "TIME").string();
        std::error_code error;
        for (int n = 1;; ++n) {
            std::filesystem::path path(base + std::to_string(n) + "_BACK.KVD");
            // This overload of exists does not throw; when the status cannot be read it returns
            // false, and that path is taken.
            if (!std::filesystem::exists(path, error)) return path;
        }
    }

    // The case index, then each measure at each time point: its report name shortened so that the
    // time point's number fits into 8 characters; all distinct within the file.
    std::vector<std::string> NewVariableNames() const {
        const std::vector<std::string> shortNames = ReportShortNames(program_);
        std::vector<std::string> names(1 + measures_.size() * static_cast<std::size_t>(timePoints_));
        names[0] = indexName_;
        for (int t = 0; t < timePoints_; ++t) {
            const std::string number = std::to_string(t + 1);
            for (std::size_t k = 0; k < measures_.size(); ++k) {
                const std::string& name = shortNames[static_cast<std::size_t>(measures_[k])];
                // The name is cut to leave room for the digits: with a length of 8, "Pressure" at
                // time point 12 becomes "Pressu12".
                names[1 + Column(t, static_cast<int>(k))] =
                    table::Utf8Prefix(name, table::ShortNameLength - number.size()) + number;
            }
        }
        // Cutting names can make two of them equal, so they are made distinct only after all are
        // built.
        MakeNamesDistinct(names);
        return names;
    }

    run::Program& program_;
    std::vector<int> measures_;
    std::size_t casePlace_ = 0;  // places in xnn; 0 without the variable
    std::size_t timePlace_ = 0;
    std::string indexName_;
    int timePoints_ = 0;
    bool together_ = true;
};

}  // namespace

void RunTimeFusion(run::Program& program) {
    FusionRun fusion(program);
    run::RunSteps steps;
    // The steps capture fusion by reference; it lives until RunAnalysis returns.
    steps.Prepare = [&](run::AnalysisRun& run) { return fusion.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return fusion.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, TimeFusionCode, steps);
}

}  // namespace tesmora::pattern
