#include "datamgmt/FileMerging.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextRules.hpp"

namespace tesmora::datamgmt {

namespace {

// The definition columns a united variable takes from its source.
constexpr int kCopiedColumns[] = {table::VarShortName, table::VarLongName, table::VarType,   table::VarLabels,
                                  table::VarGroupKind, table::VarMissing,  table::VarHelp};

void CopyCell(const ui::GridStore& from, std::size_t fromCol, std::size_t fromRow, ui::GridStore& to, std::size_t toCol,
              std::size_t toRow) {
    to.CopyCells(from, fromCol, fromRow, toCol, toRow, 1);
}

void CopyDefinition(const ui::GridStore& from, int fromRow, ui::GridStore& to, std::size_t toRow) {
    for (int col : kCopiedColumns) {
        to.Set(static_cast<std::size_t>(col), toRow, from.Get(static_cast<std::size_t>(col), static_cast<std::size_t>(fromRow)));
    }
}

// The indicator's name, free among the names of the united variables.
std::string IndicatorName(const SourceIndicator& indicator, const std::vector<UnitedVariable>& variables) {
    if (indicator.Name.empty()) return {};
    std::unordered_set<std::string> taken;
    for (const UnitedVariable& variable : variables) taken.insert(table::ShortNameKey(variable.Name));
    return table::UniqueShortName(indicator.Name,
                                  [&](std::string_view name) { return taken.contains(table::ShortNameKey(name)); });
}

// The definitions (and the data grid's name row and case numbers) of the united table: the
// variables in order, then the indicator when it has a name.
table::TableModel NewTable(const MergeSources& sources, const std::vector<UnitedVariable>& variables,
                           const SourceIndicator& indicator, std::size_t cases) {
    const std::size_t count = variables.size() + (indicator.Name.empty() ? 0 : 1);
    table::TableModel model{ui::GridStore(count + 1, cases + 1), ui::GridStore(table::VarColumnCount, count + 1)};
    for (std::size_t col = 0; col < sources.WorkingVars.ColCount() && col < table::VarColumnCount; ++col)
        model.Vars.Set(col, 0, sources.WorkingVars.Get(col, 0));
    for (std::size_t v = 0; v < variables.size(); ++v) {
        const UnitedVariable& variable = variables[v];
        if (variable.WorkingColumn > 0) CopyDefinition(sources.WorkingVars, variable.WorkingColumn, model.Vars, v + 1);
        if (variable.AddedColumn > 0) CopyDefinition(sources.AddedVars, variable.AddedColumn, model.Vars, v + 1);
        model.Vars.Set(table::VarShortName, v + 1, variable.Name);
    }
    if (!indicator.Name.empty()) {
        model.Vars.Set(table::VarShortName, count, IndicatorName(indicator, variables));
        model.Vars.Set(table::VarLongName, count, "Indicates the case source");
        model.Vars.Set(table::VarType, count, "num=0_0;");
        model.Vars.Set(table::VarGroupKind, count, table::GroupKindWord(table::GroupKind::Codes, indicator.English));
    }
    for (std::size_t row = 1; row <= count; ++row) {
        model.Vars.Set(table::VarNumber, row, std::to_string(row));
        model.Data.Set(row, 0, model.Vars.Get(table::VarShortName, row));
    }
    for (std::size_t row = 1; row <= cases; ++row) model.Data.Set(0, row, ui::PlainDecimal{row, 0, false, false});
    return model;
}

std::size_t CaseCount(const ui::GridStore& data) { return data.RowCount() > 0 ? data.RowCount() - 1 : 0; }

// The size of a united table; whether it is within the limits.
UnitedTable SizeOf(std::size_t variables, const SourceIndicator& indicator, std::size_t cases, int repeatedKeys) {
    return {std::nullopt, variables + (indicator.Name.empty() ? 0 : 1), cases, repeatedKeys};
}
bool WithinLimits(const UnitedTable& united, const MergeLimits& limits) {
    return united.Variables <= limits.Variables && united.Cases <= limits.Cases;
}

// The steps of filling a united table: its making, each variable's column, the indicator's.
int FillSteps(const std::vector<UnitedVariable>& variables, const SourceIndicator& indicator) {
    return 1 + static_cast<int>(variables.size()) + (indicator.Name.empty() ? 0 : 1);
}

}  // namespace

UnitedTable UniteCases(const MergeSources& sources, const std::vector<UnitedVariable>& variables,
                       const SourceIndicator& indicator, const StepProgress& progress, const MergeLimits& limits) {
    const std::size_t working = CaseCount(sources.WorkingData);
    const std::size_t added = CaseCount(sources.AddedData);
    UnitedTable united = SizeOf(variables.size(), indicator, working + added, 0);
    if (!WithinLimits(united, limits)) return united;
    const int steps = FillSteps(variables, indicator);
    int done = 0;
    table::TableModel& model = united.Model.emplace(NewTable(sources, variables, indicator, working + added));
    TellStep(progress, ++done, steps);
    for (std::size_t v = 0; v < variables.size(); ++v) {
        const UnitedVariable& variable = variables[v];
        if (variable.WorkingColumn > 0) {
            const auto col = static_cast<std::size_t>(variable.WorkingColumn);
            model.Data.CopyCells(sources.WorkingData, col, 1, v + 1, 1, working);
        }
        if (variable.AddedColumn > 0) {
            const auto col = static_cast<std::size_t>(variable.AddedColumn);
            model.Data.CopyCells(sources.AddedData, col, 1, v + 1, working + 1, added);
        }
        TellStep(progress, ++done, steps);
    }
    if (!indicator.Name.empty()) {
        const std::size_t col = variables.size() + 1;
        for (std::size_t row = 1; row <= working + added; ++row) model.Data.Set(col, row, row <= working ? "0" : "1");
        TellStep(progress, ++done, steps);
    }
    return united;
}

UnitedTable UniteByKey(const MergeSources& sources, const UnitedVariable& key, const std::vector<UnitedVariable>& variables,
                       const SourceIndicator& indicator, const StepProgress& progress, const MergeLimits& limits) {
    // The added keys gathered, the working cases matched, then the filling with the key as its
    // first variable.
    const int steps = 2 + FillSteps(variables, indicator) + 1;
    int done = 0;
    const std::size_t working = CaseCount(sources.WorkingData);
    const std::size_t added = CaseCount(sources.AddedData);
    const auto workingKey = static_cast<std::size_t>(key.WorkingColumn);
    const auto addedKey = static_cast<std::size_t>(key.AddedColumn);

    struct KeyCases {
        std::size_t Last = 0;  // the last added case with the key
        int Count = 0;
        bool Matched = false;
    };
    std::unordered_map<std::string, KeyCases> addedKeys;
    addedKeys.reserve(added);
    std::vector<KeyCases*> keyOfCase(added + 1, nullptr);
    int repeated = 0;
    for (std::size_t row = 1; row <= added; ++row) {
        KeyCases& cases = addedKeys[std::string(sources.AddedData.Get(addedKey, row).View())];
        cases.Last = row;
        if (++cases.Count == 2) ++repeated;
        keyOfCase[row] = &cases;
    }
    TellStep(progress, ++done, steps);
    // The added case whose values each working case takes (0: none), and the cases appended.
    std::vector<std::size_t> matchOf(working + 1, 0);
    for (std::size_t row = 1; row <= working; ++row) {
        const auto found = addedKeys.find(std::string(sources.WorkingData.Get(workingKey, row).View()));
        if (found == addedKeys.end()) continue;
        found->second.Matched = true;
        matchOf[row] = found->second.Last;
    }
    std::vector<std::size_t> appended;
    for (std::size_t row = 1; row <= added; ++row) {
        if (!keyOfCase[row]->Matched) appended.push_back(row);
    }
    TellStep(progress, ++done, steps);

    std::vector<UnitedVariable> keyFirst{{key.WorkingColumn, 0, key.Name}};
    keyFirst.insert(keyFirst.end(), variables.begin(), variables.end());
    UnitedTable united = SizeOf(keyFirst.size(), indicator, working + appended.size(), repeated);
    if (!WithinLimits(united, limits)) return united;
    ui::GridStore& data = united.Model.emplace(NewTable(sources, keyFirst, indicator, working + appended.size())).Data;
    TellStep(progress, ++done, steps);
    data.CopyCells(sources.WorkingData, workingKey, 1, 1, 1, working);
    for (std::size_t k = 0; k < appended.size(); ++k)
        CopyCell(sources.AddedData, addedKey, appended[k], data, 1, working + k + 1);
    TellStep(progress, ++done, steps);
    for (std::size_t v = 0; v < variables.size(); ++v) {
        const UnitedVariable& variable = variables[v];
        const std::size_t to = v + 2;
        if (variable.WorkingColumn > 0) {
            const auto col = static_cast<std::size_t>(variable.WorkingColumn);
            data.CopyCells(sources.WorkingData, col, 1, to, 1, working);
        } else if (variable.AddedColumn > 0) {
            const auto col = static_cast<std::size_t>(variable.AddedColumn);
            for (std::size_t row = 1; row <= working; ++row) {
                if (matchOf[row] > 0) CopyCell(sources.AddedData, col, matchOf[row], data, to, row);
            }
            for (std::size_t k = 0; k < appended.size(); ++k)
                CopyCell(sources.AddedData, col, appended[k], data, to, working + k + 1);
        }
        TellStep(progress, ++done, steps);
    }
    if (!indicator.Name.empty()) {
        const std::size_t col = keyFirst.size() + 1;
        for (std::size_t row = 1; row <= working + appended.size(); ++row)
            data.Set(col, row, row <= working ? "0" : "1");
        TellStep(progress, ++done, steps);
    }
    return united;
}

}  // namespace tesmora::datamgmt
