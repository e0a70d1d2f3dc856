/*
 * Runs configural frequency analysis for each conditional group. Prepare checks the selection once
 * and stores the variable names that every group shares. For each group, ConfigFreqRun reads the
 * complete cases and tallies each variable's values into slots. It then encodes each case's
 * configuration as an integer, tests the observed configurations and reports the significant types
 * and their fusion. When asked, it also saves each case's type number as a new variable.
 * RunConfigFreq connects Prepare and AnalyseGroup to run::RunAnalysis; its group step returns true
 * whatever the group's outcome.
 */
#include "pattern/cfa/ConfigFreq.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pattern/PatternDialog.hpp"
#include "pattern/cfa/ConfigFreqReport.hpp"
#include "pattern/cfa/Configurations.hpp"
#include "pattern/common/PatternReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {

namespace {

// The valid cases of a group: complete on every analysed variable.
struct GroupCases {
    int Count = 0;                    // N, also the cases beyond the limit, which are not kept
    std::vector<int> Rows;            // data-grid rows of the kept cases
    // Flat, V entries per kept case: case i's slot for variable s is at i*V + s, matching Rows by
    // index.
    std::vector<int> Slots;           // per kept case, V value slots of the variables' tables
    std::vector<ValueTable> Variables;
};

class ConfigFreqRun {
public:
    ConfigFreqRun(run::Program& program, ConfigFreqOptions options) : program_(program), options_(options) {}

    // Names are taken in the order of the analysed selection, and that order sets the digit order
    // of the configuration codes.
    bool Prepare(const run::AnalysisRun& run) {
        if (run.Selection.Analysed.empty()) {
            StopWithoutVariables(program_);
            return false;
        }
        for (const int variable : run.Selection.Analysed)
            names_.push_back(program_.Table.vnam[static_cast<std::size_t>(variable)]);
        return true;
    }

    void AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // The log-linear page of the R dialog shares the frame of this run and nothing more.
        if (program_.Frame.AnalysisCode != CfaCode) return;
        run::ReportWriter& out = program_.Frame.OutText;
        const int V = static_cast<int>(names_.size());
        WritePatternGroupHeader(program_, group, RelocationGroupHeader);
        if (V > ConfigFreqVariableLimit) {
            const std::string v = std::to_string(V);
            out.Line(program_.Text("Number of selected variables: V = " + v, "A kiválasztott változók száma: V = " + v));
            out.Line(program_.Text("Since V is greater than 8, no analysis is performed.",
                                   "Mivel V nagyobb, mint 8, elemzést nem végzünk."));
            return;
        }
        GroupCases cases = ReadCases(run, group, V);
        // Count still grows past the limit (see ReadCases), so an oversized group is caught here
        // even though its extra cases were never kept.
        if (cases.Count > ConfigFreqCaseLimit || cases.Count < 3) {
            const std::string n = std::to_string(cases.Count);
            out.Line(program_.Text("Number of cases without missing values: N = " + n, "Az érvényes esetek száma: N = " + n));
            out.Line(cases.Count < 3 ? program_.Text("Since N is less than 3, no analysis is performed.",
                                                     "Mivel N kisebb, mint 3, nem végezhető elemzés.")
                                     : program_.Text("Since N is greater than 30000, no analysis is performed.",
                                                     "Mivel N nagyobb, mint 30000, nem végezhető elemzés."));
            return;
        }
        AnalyseConfigurations(cases);
    }

private:
    // The value frequencies, the test table and, with two types or more, the types' sections.
    void AnalyseConfigurations(GroupCases& cases) {
        run::ReportWriter& out = program_.Frame.OutText;
        const std::size_t V = names_.size();
        std::vector<std::vector<int>> positionOfSlot;
        // Each variable's Prepare returns a map from its value slots to positions; the encoding
        // below reads it.
        for (ValueTable& variable : cases.Variables) positionOfSlot.push_back(variable.Prepare());
        const ConfigFreqGroup shown{cases.Variables, names_, cases.Count, cases.Variables.front().Values.front() == 0.0};
        WriteValueFrequencies(program_, shown);
        const auto tooMany = [](const ValueTable& v) { return v.Kind == CodingKind::TooManyValues; };
        // A single variable flagged with too many values stops the analysis after the frequencies
        // have been printed.
        if (std::any_of(cases.Variables.begin(), cases.Variables.end(), tooMany)) {
            out.Line(program_.Text("At least one variable has more than 10 different values.",
                                   "Legalább egy változónak több mint 10 különböző értéke van."));
            out.Line(program_.Text("For this reason no analysis is performed.", "Emiatt nem futtatható a KFE (CFA) elemzés."));
            return;
        }
        std::vector<std::int64_t> codes;
        codes.reserve(cases.Rows.size());
        // Each case's positions become decimal digits, first variable highest. Example: with V=3
        // and positions 2, 0, 1 the code is 201. Any V that passed the variable check fits in 64
        // bits.
        for (std::size_t i = 0; i < cases.Rows.size(); ++i) {
            std::int64_t code = 0;
            for (std::size_t s = 0; s < V; ++s)
                code = code * 10 + positionOfSlot[s][static_cast<std::size_t>(cases.Slots[i * V + s])];
            codes.push_back(code);
        }
        const std::vector<ObservedConfig> observed = ObservedConfigs(codes);
        WriteRecodingNotice(program_, shown);
        const ConfigTests tests = TestConfigurations(cases.Variables, cases.Count, observed);
        WriteTestTable(program_, shown, observed.size(), PossibleConfigCount(cases.Variables), tests);
        const std::vector<ConfigType> types = SignificantTypes(tests, observed, cases.Variables);
        // With fewer than two significant types there is no type table, no fusion and no saved
        // variable.
        if (types.size() < 2) return;
        WriteTypeTable(program_, shown, types);
        WriteFusion(program_, shown, types, FuseTypes(types));
        if (options_.SaveConfigVariable) SaveConfigCodes(cases, codes, types);
    }

    GroupCases ReadCases(run::AnalysisRun& run, const run::ConditionalGroup& group, int V) {
        GroupCases cases;
        cases.Variables.resize(static_cast<std::size_t>(V));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            // Row arrays index variables from 1, so variable s is at s+1. A single missing value
            // drops the case.
            for (std::size_t k = 1; k <= static_cast<std::size_t>(V); ++k) {
                if (row.Missing[k] != 0) return;
            }
            // The increment comes before the check, so Count keeps counting after the limit while
            // no more rows or slots are stored.
            if (++cases.Count > ConfigFreqCaseLimit) return;
            cases.Rows.push_back(row.Row);
            for (std::size_t s = 0; s < static_cast<std::size_t>(V); ++s)
                cases.Slots.push_back(cases.Variables[s].Tally(row.Values[s + 1]));
        });
        return cases;
    }

    // The variable holding, per valid case of the group, the number of the type its configuration
    // is, 0 for no type; the other cases stay empty.
    void SaveConfigCodes(const GroupCases& cases, const std::vector<std::int64_t>& codes,
                         const std::vector<ConfigType>& types) {
        run::ReportWriter& out = program_.Frame.OutText;
        if (!RoomForResultVariable(program_)) {
            const std::string limit = std::to_string(table::MaxVariables);
            out.Line();
            out.Line(program_.Text(
                "The configuration code as a new variable cannot be saved since the total number of variables would be over " +
                    limit + ".",
                "A konfiguráció kódváltozója nem menthető el, mert az összes változók száma így meghaladná a megengedett felső limitet (" +
                    limit + ")."));
            return;
        }
        table::ResultVariable variable;
        variable.ShortName = program_.Text("CFcode", "CFkód");
        variable.LongName = program_.Text("Configuration code variable:", "Konfigurációs kódváltozó:");
        variable.Kind = table::GroupKind::Codes;
        // Type texts map to 1-based numbers. emplace keeps the first number if a text repeats.
        std::unordered_map<std::string, int> typeNumber;
        for (std::size_t j = 0; j < types.size(); ++j) {
            const auto number = static_cast<int>(j) + 1;
            typeNumber.emplace(types[j].Text, number);
            variable.LongName += " " + std::to_string(number) + "=" + types[j].Text + ";";
            variable.Codes.push_back({static_cast<double>(number), static_cast<double>(number), "T" + types[j].Text});
        }
        // One string for every data row. Rows outside this group's kept cases stay empty, and data
        // rows are 1-based, hence the -1.
        std::vector<std::string> values(static_cast<std::size_t>(program_.Table.Mx));
        for (std::size_t i = 0; i < cases.Rows.size(); ++i) {
            // A case's configuration text is looked up among the types; a configuration that is no
            // type is saved as 0.
            const auto type = typeNumber.find(ConfigText(codes[i], cases.Variables));
            values[static_cast<std::size_t>(cases.Rows[i] - 1)] = std::to_string(type == typeNumber.end() ? 0 : type->second);
        }
        out.Line(program_.Text("Containing the types a new configuration code variable has been created and saved.",
                               "A típuskódokkal létrehoztunk és elmentettünk egy új konfigurációs kódváltozót."));
        run::AddRunResultVariable(program_, std::move(variable), values);
    }

    run::Program& program_;
    const ConfigFreqOptions options_;
    std::vector<std::string> names_;
};

}  // namespace

ConfigFreqOptions ReadConfigFreqOptions(const PatternDialog& dialog) {
    return {.SaveConfigVariable = dialog.saveConfigurationCode.Checked};
}

void RunConfigFreq(run::Program& program) {
    // The options are read from the dialog once, before any group runs.
    ConfigFreqRun cfa(program, ReadConfigFreqOptions(program.Window<PatternDialog>()));
    run::RunSteps steps;
    steps.Prepare = [&](run::AnalysisRun& run) { return cfa.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        cfa.AnalyseGroup(run, group);
        return true;
    };
    run::RunAnalysis(program, program.Frame.AnalysisCode, steps);
}

}  // namespace tesmora::pattern
