/*
 * Runs the residue analysis group by group. Prepare checks the selection once and fixes the
 * working threshold and the neighbour radii. AnalyseGroup then writes each group's header and
 * reads its cases; when their number is acceptable, it finds every complete case's nearest
 * neighbours and its counts within the radii through FindNeighbourhoods. From these neighbourhoods
 * it marks the residual cases, builds the densities, writes a work file and saves the indicator
 * and density variables as asked. The report comes last, from the ResidueGroupResult filled along
 * the way, while ReadResidueOptions and RunResidue tie all this to the dialog and to the run of
 * code 53.
 */
#include "pattern/residue/Residue.hpp"

#include <array>

#include "io/FileIo.hpp"
#include "io/ScratchFolder.hpp"
#include "io/TextCodec.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/residue/NeighbourSearch.hpp"
#include "pattern/residue/ResidueReport.hpp"
#include "pattern/residue/ResidueStatistics.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// A group's complete cases as read: their rows and values, case after case.
struct CompleteCases {
    // The table's 1-based row numbers, in the order the run visits the cases; Values holds V
    // numbers per case, so case j's values start at j * V.
    std::vector<int> Rows;
    std::vector<double> Values;
};

// Keeps what stays fixed over a run (options, selected variables, working threshold, radii,
// scratch folder); each group's data lives only in AnalyseGroup's locals.
class ResidueRun {
public:
    ResidueRun(run::Program& program, ResidueOptions options) : program_(program), options_(options) {}

    // Fails when no variable is selected or the variable weights cannot be loaded; otherwise the
    // working threshold derived from the entered one, and the radii derived from that, hold for
    // every group.
    bool Prepare(run::AnalysisRun& run) {
        const int V = static_cast<int>(run.Selection.Analysed.size());
        if (V == 0) {
            program_.Message("No variables have been selected. Program stops.",
                             "Nincs változó kiválasztva. A program megáll.");
            return false;
        }
        if (!LoadVariableWeights(program_, V)) return false;
        variables_.Columns = run.Selection.Analysed;
        variables_.Names = ReportShortNames(program_);
        workingThreshold_ = WorkingThreshold(options_.Distance, options_.Threshold);
        radii_ = NeighbourRadii(options_.Distance, workingThreshold_);
        return true;
    }

    // The group's header comes first, so that what its computations say (a refusal, the density
    // notes, the variables created) stands in its own section.
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        WritePatternGroupHeader(program_, group, ResidueGroupHeader);
        // Too many variables: the limit notice replaces the analysis and the report, and true is
        // still returned, as on every path of this method.
        if (V() > ResidueVariableLimit) {
            WriteResidueVariableLimit(program_, V(), ResidueVariableLimit);
            return true;
        }
        ResidueGroupResult result;
        CompleteCases cases = ReadGroup(run, group, result);
        // The search runs only when N lies between the smallest group and the case limit;
        // otherwise the refusal is written and the report still follows with what ReadGroup
        // gathered.
        if (CompleteCasesAcceptable(program_, result.N, ResidueCaseLimit, ResidueSmallestGroup))
            Analyse(run, group, cases, result);
        WriteResidueReport(program_, options_, variables_, result);
        return true;
    }

private:
    int V() const { return static_cast<int>(variables_.Columns.size()); }
    run::ReportWriter& Out() { return program_.Frame.OutText; }

    // The statistics of every valid value of the group's cases and the values of its complete
    // cases; past the case limit only their number.
    CompleteCases ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group, ResidueGroupResult& result) {
        const auto V = static_cast<std::size_t>(this->V());
        CompleteCases cases;
        result.Values.assign(V, RunningStatistics{});
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            ++result.Size;
            bool complete = true;
            // Column 0 of row.Values and row.Missing is skipped: variable v sits at v + 1. Each
            // valid value feeds the statistics, so an incomplete case still adds its valid values.
            for (std::size_t v = 0; v < V; ++v) {
                if (row.Missing[v + 1] != 0) {
                    complete = false;
                    continue;
                }
                result.Values[v].Add(row.Values[v + 1]);
            }
            if (!complete) return;
            // N keeps counting past ResidueCaseLimit but nothing more is stored, so memory stays
            // bounded while CompleteCasesAcceptable sees the true N; with 20001 complete cases
            // only 20000 are kept and the group is refused.
            if (++result.N > ResidueCaseLimit) return;
            cases.Rows.push_back(row.Row);
            cases.Values.insert(cases.Values.end(), row.Values.begin() + 1,
                                row.Values.begin() + 1 + static_cast<std::ptrdiff_t>(V));
        });
        // One SD per variable, in variable order, used by WorkingWeights, Standardize and the
        // report.
        for (const RunningStatistics& values : result.Values) result.Sd.push_back(ResidueSd(values));
        return cases;
    }

    void Analyse(run::AnalysisRun& run, const run::ConditionalGroup& group, CompleteCases& cases,
                 ResidueGroupResult& result) {
        // Weights are stored from index 1, so the V weights of the selected variables start one
        // element in.
        const std::span<const double> weights(program_.Table.varsuly.data() + 1, static_cast<std::size_t>(V()));
        const std::vector<double> working = WorkingWeights(weights, result.Sd);
        // An empty working-weight list stops the group before the search; Searched stays false, so
        // the report ends after the N lines.
        if (working.empty()) {
            Out().Line(program_.Text("Each variable has zero variance. No analysis is performed.",
                                     "Mivel minden változó 0 szórású, elemzést nem végzünk."));
            return;
        }
        // Standardizing comes after WorkingWeights, which saw the raw SDs; mean and SD are those
        // of every valid value of the group, not of the complete cases only.
        if (options_.Standardize) Standardize(cases.Values, result);

        NeighbourQuery query;
        query.NearestSlots = MaxNearestSlots;
        // Radii are asked for only when densities are to be saved; without them the search yields
        // nearest neighbours alone and its RadiusCount is 0.
        if (options_.Densities) query.Radii.assign(radii_.begin(), radii_.end());
        const CaseProfiles profiles{cases.Values, V(), {options_.Distance, working, 1.0}};
        const Neighbourhoods found = FindNeighbourhoods(profiles, query, [&](std::size_t done, std::size_t total) {
            run.Progress().Tick([&] {
                // Cases done are estimated from tiles done: N = 1000 with 3 of 10 tiles taken
                // shows "Case: 300".
                const std::string scanned = std::to_string(static_cast<long long>(result.N) * done / total);
                return program_.Text("Case: " + scanned, "Eset: " + scanned);
            });
        });
        // The values are not needed after the search; emptying them releases the N x V buffer
        // before densities and the work file are built.
        cases.Values = {};
        result.Searched = true;

        const std::vector<bool> residual = FindResiduals(found, cases.Rows, result);
        const Densities densities = MakeDensities(found);
        WriteWorkFile(group, cases.Rows, found, densities);
        if (options_.SaveIndicator && result.Nresid > 0) SaveIndicator(group, cases.Rows, residual);
        // Zones are withheld only when densities were asked for and no radius was chosen; without
        // densities they stay allowed.
        result.ZonesAllowed = !(options_.Densities && densities.ChosenRadius == 0);
        if (!result.ZonesAllowed) {
            Out().Line(program_.Text("No density variable is to be saved since the average number of neighbors",
                                     "A program nem ment el sűrűségváltozót, mert a szomszédok átlagos száma"));
            Out().Line(program_.Text("for all radius values are less than 1. Maybe you can increase the threshold value.",
                                     "minden szomszédsági sugár értékre kisebb 1-nél. Érdemes megnövelni az ikerküszöb értékét."));
            Out().Line();
        }
        if (options_.Densities && densities.ChosenRadius > 0) SaveDensities(cases.Rows, densities);
    }

    // Working values: (x - mean) / SD for each variable with spread.
    void Standardize(std::vector<double>& values, const ResidueGroupResult& result) const {
        const auto V = static_cast<std::size_t>(this->V());
        for (std::size_t v = 0; v < V; ++v) {
            const double sd = result.Sd[v];
            if (sd <= 0.0) continue;
            const double mean = result.Values[v].Mean;
            for (std::size_t at = v; at < values.size(); at += V) values[at] = (values[at] - mean) / sd;
        }
    }

    // Marks the cases whose k-th neighbour lies beyond the threshold (or that have none), counts
    // those that have one and keeps their lines for the report.
    std::vector<bool> FindResiduals(const Neighbourhoods& found, const std::vector<int>& rows,
                                    ResidueGroupResult& result) const {
        // k is the zero-based slot of the Twins-th neighbour; Twins is 1..5 and the query keeps
        // MaxNearestSlots = 5 slots, so slots[k] exists.
        const auto k = static_cast<std::size_t>(options_.Twins) - 1;
        std::vector<bool> residual(rows.size());
        std::vector<double> kth(rows.size());
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const std::span<const Neighbour> slots = found.NearestOf(static_cast<int>(j));
            kth[j] = slots[k].Distance;
            // An empty slot holds NoNeighbourDistance (1e33), so a case with fewer than k other
            // cases is marked residual too, but only a taken slot adds to Nresid. Example: Twins =
            // 2, threshold 0.7, slots at 0.3 and 0.9 gives 0.9 > 0.7, residual.
            if (!(kth[j] > workingThreshold_)) continue;
            residual[j] = true;
            if (!slots[k].Empty()) ++result.Nresid;
            ResidualCase line{rows[j], {}};
            // The report line keeps every taken slot, up to five, with the neighbour's table row
            // in place of its case index.
            for (const Neighbour& n : slots) {
                if (!n.Empty()) line.Neighbours.emplace_back(n.Distance, rows[static_cast<std::size_t>(n.Case)]);
            }
            result.Residuals.push_back(std::move(line));
        }
        // The distribution is built from every complete case's k-th distance, residual or not.
        result.Distribution = DistanceDistribution(std::move(kth));
        return residual;
    }

    // The residual indicator of the group: "0" for its residual cases, "1" for its other
    // complete cases, nothing for the cases it did not analyse.
    void SaveIndicator(const run::ConditionalGroup& group, const std::vector<int>& rows,
                       const std::vector<bool>& residual) {
        if (!RoomForResultVariable(program_)) {
            const std::string limit = std::to_string(table::MaxVariables);
            Out().Line();
            Out().Line(program_.Text(
                "The residual indicator as a new variable cannot be created since the total number of variables would be over " +
                    limit + ".",
                "A Kilógó eset indikátor változó nem hozható létre, mert az összes változók száma így meghaladná a megengedett felső limitet (" +
                    limit + ")."));
            return;
        }
        std::vector<std::string> texts(static_cast<std::size_t>(program_.Table.Mx));
        // Rows are 1-based and texts 0-based over all Mx table rows; rows outside the group's
        // complete cases keep empty text.
        for (std::size_t j = 0; j < rows.size(); ++j) texts[static_cast<std::size_t>(rows[j] - 1)] = residual[j] ? "0" : "1";
        table::ResultVariable variable;
        variable.ShortName = program_.Text("Resid", "Kilóg") + std::to_string(group.Index);
        variable.LongName = program_.Text("Residual/outliar indicator variable", "Kilógó eset indikátor változó");
        variable.Minimum = 0;
        variable.Maximum = 1;
        variable.Kind = table::GroupKind::Codes;
        variable.Codes = {{1, 1, program_.Text("Nonoutliar", "Nemlógki")}, {0, 0, program_.Text("Outliar", "Kilóg")}};
        run::AddRunResultVariable(program_, std::move(variable), texts);
    }

    // Dense1.. from the chosen radius on: each complete case's density there, rounded to four
    // decimals; the other cases stay empty.
    void SaveDensities(const std::vector<int>& rows, const Densities& densities) {
        const std::string limit = std::to_string(table::MaxVariables);
        // The room check reserves DensityVariableLimit places at once, whatever SavedCount turns
        // out to be.
        if (program_.Table.NI + DensityVariableLimit >= table::MaxVariables) {
            Out().Line(program_.Text(
                "The density variables cannot be created since the total number of variables would be over " + limit + ".",
                "A sűrűségváltozók nem hozhatók létre, mert az összes változók száma így meghaladná a megengedett felső limitet (" +
                    limit + ")."));
            return;
        }
        for (int q = 0; q < densities.SavedCount(); ++q) {
            std::vector<std::string> texts(static_cast<std::size_t>(program_.Table.Mx));
            for (std::size_t j = 0; j < rows.size(); ++j) {
                // Each density is written with four decimals and cut by Utf8Prefix to 8.
                texts[static_cast<std::size_t>(rows[j] - 1)] = table::Utf8Prefix(
                    table::FourDecimalText(densities.Saved(static_cast<int>(j), q), program_.Frame.DecimalSep), 8);
            }
            const std::string number = std::to_string(q + 1);
            table::ResultVariable variable;
            variable.ShortName = "Dense" + number;
            variable.LongName = "Density_" + number;
            variable.Minimum = 0;
            variable.Maximum = 100;
            // The first variable that cannot be added ends the loop, so later densities and their
            // notes are not written.
            if (!run::AddRunResultVariable(program_, variable, texts)) return;
            // Saved column q belongs to radius ChosenRadius + q, counted from 1: ChosenRadius 3
            // with q = 0 reports index 3 and radii_[2].
            const int m = densities.ChosenRadius + q;  // 1-based
            const std::string index = std::to_string(m);
            const std::string radius = stats::FixedText(radii_[static_cast<std::size_t>(m - 1)], 2, '.');
            const std::string average = stats::FixedText(densities.Average[static_cast<std::size_t>(m - 1)], 2, '.');
            Out().Line(program_.Text("Created new variable: " + variable.LongName +
                                         ". Index in the list of all 12 densities: " + index,
                                     "Új változó: " + variable.LongName + ". E változó indexe a 12 sűrűség listájában: " +
                                         index));
            Out().Line(program_.Text("Radius of neighborhood: " + radius +
                                         ". Average number of neighbors for this radius: r = " + average,
                                     "A szomszédság definiáló sugara: r = " + radius +
                                         ". A szomszédok átlagos száma erre a sugár értékre: " + average));
            Out().Line();
        }
    }

    // "temp<g>.xls" in the run's own folder: every row of the table, the group's complete cases
    // with their twelve densities, the saved ones and their neighbour counts. Nobody reads it
    // back; it is there while the report is shown and goes with the run.
    void WriteWorkFile(const run::ConditionalGroup& group, const std::vector<int>& rows,
                       const Neighbourhoods& found, const Densities& densities) {
        // The scratch folder is made for the first group that gets here and reused for later ones;
        // if it could not be made the file is skipped without a message.
        if (!scratch_) scratch_.emplace(program_.Host().TempDir(), "tesmora-residue-");
        if (!scratch_->Ok()) return;
        io::AtomicFileWriter file(scratch_->Path() / ("temp" + std::to_string(group.Index) + ".xls"));
        std::string text = io::Utf8ToCp1250("Sorszám");
        // Header: the row-number column, then f1 to f RadiusCount and s1 to s4.
        for (int m = 1; m <= RadiusCount; ++m) text += "\tf" + std::to_string(m);
        for (int q = 1; q <= 4; ++q) text += "\ts" + std::to_string(q);
        text += "\r\n";
        std::size_t next = 0;  // the next complete case, in row order
        for (int row = 1; row <= program_.Table.Mx; ++row) {
            text += std::to_string(row);
            // Complete-case rows are matched in one ascending pass over the table's rows; any
            // other row gets only tabs.
            if (next < rows.size() && rows[next] == row) {
                const int i = static_cast<int>(next++);
                for (int m = 0; m < RadiusCount; ++m) text += "\t" + stats::FixedText(densities.At(i, m), 3, '.');
                for (int q = 0; q < 4; ++q) text += "\t" + stats::FixedText(densities.Saved(i, q), 3, '.');
                for (int m = 0; m < RadiusCount; ++m)
                    text += "\t" + std::to_string(found.RadiusCount == RadiusCount ? found.Count(i, m) : 0);
            } else {
                text.append(16, '\t');
            }
            text += "\r\n";
            // The text is written out each time it reaches 1 MiB, so the buffer never holds the
            // whole table.
            if (text.size() >= (1u << 20)) {
                file.Write(text);
                text.clear();
            }
        }
        file.Write(text);
        file.Commit();
    }

    run::Program& program_;
    const ResidueOptions options_;
    ResidueVariables variables_;
    // Replaced in Prepare by the threshold derived from the options.
    double workingThreshold_ = 0.7;
    std::array<double, RadiusCount> radii_{};
    std::optional<io::ScratchFolder> scratch_;
};

}  // namespace

std::optional<ResidueOptions> ReadResidueOptions(run::Program& program, const PatternDialog& dialog) {
    ResidueOptions options;
    options.Standardize = run::SwitchIsOn(dialog.residueStandardize.Caption);
    const std::string threshold = table::TrimBlanksNuls(dialog.residueThreshold.Text);
    // An empty threshold keeps the default 0.7; a text that is not a number ends the options with
    // nullopt.
    if (!threshold.empty()) {
        const std::optional<double> value = run::ReadDialogNumber(program, threshold);
        if (!value) return std::nullopt;
        options.Threshold = *value;
    }
    // Twins comes from the twin-count text through ParseIntInRange with the range 1..5.
    options.Twins = std::stoi(table::ParseIntInRange(dialog.twinCount.Text, 1, 1, 5));
    // Item 1 chooses Pearson; any other index chooses ASED.
    options.Distance = dialog.residueDistance.ItemIndex == 1 ? DistanceType::Pearson : DistanceType::Ased;
    options.SaveIndicator = dialog.saveResidualIndicator.Checked;
    options.Densities = dialog.saveDensityVariables.Checked;
    options.Zones = dialog.saveTenBandZones.Checked;
    return options;
}

void RunResidue(run::Program& program) {
    const std::optional<ResidueOptions> options = ReadResidueOptions(program, program.Window<PatternDialog>());
    if (!options) return;
    // One ResidueRun serves every group, so the radii, threshold and scratch folder are shared
    // across the run.
    ResidueRun residue(program, *options);
    run::RunSteps steps;
    steps.Prepare = [&](run::AnalysisRun& run) { return residue.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return residue.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, ResidueCode, steps);
}

}  // namespace tesmora::pattern
