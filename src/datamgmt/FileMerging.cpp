#include "datamgmt/FileMerging.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "io/OrderedBlocks.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/ShortNames.hpp"

namespace tesmora::datamgmt {

namespace {

// The definition columns a united variable takes from its source.
constexpr int kCopiedColumns[] = {table::VarShortName, table::VarLongName, table::VarType,   table::VarLabels,
                                  table::VarGroupKind, table::VarMissing,  table::VarHelp};

// The cells of a source column in the rows given (0: an empty cell), as a block of one column.
ui::RowBlock CellsOfRows(const ui::GridStore& from, std::size_t col, const std::size_t* rows, std::size_t count) {
    ui::RowBlock block(1, count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i] == 0) continue;
        if (const std::optional<ui::PlainDecimal> number = from.StoredDecimal(col, rows[i]))
            block.Set(0, i, *number);
        else
            block.Set(0, i, from.Get(col, rows[i]).View());
    }
    return block;
}

// The indicator's column: "0" in the first `working` rows, "1" in the others up to `cases`.
void FillIndicator(ui::GridStore& data, std::size_t col, std::size_t working, std::size_t cases) {
    ui::RowBlock block(1, cases);
    for (std::size_t i = 0; i < cases; ++i) block.Set(0, i, ui::PlainDecimal{i < working ? 0u : 1u, 0, false, false});
    data.SetColumnRows(col, 1, std::move(block));
}

// The distinct texts of a key column, each with a number of its own in the order they first
// came, found by the text itself: the texts are kept one after the other in one buffer and found
// by open addressing, with no string of their own.
class KeyIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit KeyIndex(std::size_t expected) : buckets_(std::bit_ceil(2 * expected + 2), 0), mask_(buckets_.size() - 1) {
        ends_.reserve(expected);
    }
    static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }
    std::size_t Count() const { return ends_.size(); }
    // The text's number, the text added when it is new; hash is Hash(text).
    std::size_t Add(std::string_view text, std::size_t hash) {
        std::size_t& bucket = buckets_[BucketOf(text, hash)];
        if (bucket == 0) {
            texts_ += text;
            ends_.push_back(texts_.size());
            bucket = ends_.size();
        }
        return bucket - 1;
    }
    // Only reads the index, so that workers can look texts up side by side.
    std::size_t Find(std::string_view text, std::size_t hash) const {
        const std::size_t bucket = buckets_[BucketOf(text, hash)];
        return bucket == 0 ? kNone : bucket - 1;
    }

private:
    std::string_view Text(std::size_t key) const {
        const std::size_t begin = key == 0 ? 0 : ends_[key - 1];
        return std::string_view(texts_).substr(begin, ends_[key] - begin);
    }
    // The bucket that holds the text's number + 1, or the empty one (0) where it would go.
    std::size_t BucketOf(std::string_view text, std::size_t hash) const {
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            if (buckets_[at] == 0 || Text(buckets_[at] - 1) == text) return at;
        }
    }

    std::string texts_;
    std::vector<std::size_t> ends_;
    std::vector<std::size_t> buckets_;
    std::size_t mask_;
};

// Rows of a key column read on one worker at a time.
constexpr std::size_t kKeyRowsPerBlock = 16384;

// The texts of a key column's rows 1..rows with their hashes, read on the worker threads.
struct KeyTexts {
    std::vector<std::string> Blocks;            // the texts of a block of rows, one after the other
    std::vector<std::vector<std::size_t>> Ends;  // where each row's text ends in its block
    std::vector<std::size_t> Hashes;             // by row; Hashes[0] unused

    KeyTexts(const ui::GridStore& data, std::size_t col, std::size_t rows)
        : Blocks((rows + kKeyRowsPerBlock - 1) / kKeyRowsPerBlock), Ends(Blocks.size()), Hashes(rows + 1) {
        io::RunInOrder(
            Blocks.size(),
            [&](std::size_t block, std::size_t) {
                const std::size_t first = block * kKeyRowsPerBlock + 1;
                const std::size_t last = std::min(rows, first + kKeyRowsPerBlock - 1);
                for (std::size_t row = first; row <= last; ++row) {
                    const ui::CellText cell = data.Get(col, row);
                    Blocks[block] += cell.View();
                    Ends[block].push_back(Blocks[block].size());
                    Hashes[row] = KeyIndex::Hash(cell.View());
                }
            },
            [](std::size_t) {});
    }
    std::string_view Of(std::size_t row) const {
        const std::size_t block = (row - 1) / kKeyRowsPerBlock;
        const std::size_t at = (row - 1) % kKeyRowsPerBlock;
        const std::size_t begin = at == 0 ? 0 : Ends[block][at - 1];
        return std::string_view(Blocks[block]).substr(begin, Ends[block][at] - begin);
    }
};

// The added cases' keys: each distinct text's number in the index, in the order they first
// came, with its last case and how many cases hold it; each case's text.
struct AddedKeys {
    explicit AddedKeys(std::size_t cases) : Index(cases), KeyOfCase(cases + 1) {}
    KeyIndex Index;
    std::vector<std::size_t> LastCase;  // by text
    std::vector<int> CasesOfKey;        // by text
    std::vector<std::size_t> KeyOfCase;  // by case; KeyOfCase[0] unused
    int Repeated = 0;                    // texts that more than one case holds
};

AddedKeys GatherAddedKeys(const ui::GridStore& data, std::size_t col, std::size_t cases) {
    AddedKeys keys(cases);
    const KeyTexts texts(data, col, cases);
    for (std::size_t row = 1; row <= cases; ++row) {
        const std::size_t text = keys.Index.Add(texts.Of(row), texts.Hashes[row]);
        if (text == keys.LastCase.size()) {
            keys.LastCase.push_back(0);
            keys.CasesOfKey.push_back(0);
        }
        keys.LastCase[text] = row;
        if (++keys.CasesOfKey[text] == 2) ++keys.Repeated;
        keys.KeyOfCase[row] = text;
    }
    return keys;
}

// The number in the index of the key text of each of rows 1..rows (KeyIndex::kNone for a text
// it lacks), looked up on the worker threads.
std::vector<std::size_t> FindKeys(const KeyIndex& index, const ui::GridStore& data, std::size_t col, std::size_t rows) {
    const KeyTexts texts(data, col, rows);
    std::vector<std::size_t> found(rows + 1, KeyIndex::kNone);
    io::RunInOrder(
        texts.Blocks.size(),
        [&](std::size_t block, std::size_t) {
            const std::size_t first = block * kKeyRowsPerBlock + 1;
            const std::size_t last = std::min(rows, first + kKeyRowsPerBlock - 1);
            for (std::size_t row = first; row <= last; ++row) found[row] = index.Find(texts.Of(row), texts.Hashes[row]);
        },
        [](std::size_t) {});
    return found;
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
    model.Data.NumberRows(0, 1);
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
        FillIndicator(model.Data, variables.size() + 1, working, working + added);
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

    const AddedKeys addedKeys = GatherAddedKeys(sources.AddedData, addedKey, added);
    TellStep(progress, ++done, steps);
    // The added case whose values each united case takes (0: none): the working cases' matches,
    // then the added cases that no working case matched.
    std::vector<std::size_t> addedRows(working + 1, 0);
    std::vector<unsigned char> matched(addedKeys.Index.Count(), 0);
    const std::vector<std::size_t> found = FindKeys(addedKeys.Index, sources.WorkingData, workingKey, working);
    for (std::size_t row = 1; row <= working; ++row) {
        if (found[row] == KeyIndex::kNone) continue;
        matched[found[row]] = 1;
        addedRows[row] = addedKeys.LastCase[found[row]];
    }
    for (std::size_t row = 1; row <= added; ++row) {
        if (!matched[addedKeys.KeyOfCase[row]]) addedRows.push_back(row);
    }
    const std::size_t appended = addedRows.size() - 1 - working;
    TellStep(progress, ++done, steps);

    std::vector<UnitedVariable> keyFirst{{key.WorkingColumn, 0, key.Name}};
    keyFirst.insert(keyFirst.end(), variables.begin(), variables.end());
    const std::size_t cases = working + appended;
    UnitedTable united = SizeOf(keyFirst.size(), indicator, cases, addedKeys.Repeated);
    if (!WithinLimits(united, limits)) return united;
    ui::GridStore& data = united.Model.emplace(NewTable(sources, keyFirst, indicator, cases)).Data;
    TellStep(progress, ++done, steps);
    data.CopyCells(sources.WorkingData, workingKey, 1, 1, 1, working);
    data.SetColumnRows(1, working + 1, CellsOfRows(sources.AddedData, addedKey, addedRows.data() + working + 1, appended));
    TellStep(progress, ++done, steps);
    // The added variables' columns are gathered on the worker threads and put in in order.
    std::vector<std::optional<ui::RowBlock>> gathered(variables.size());
    io::RunInOrder(
        variables.size(),
        [&](std::size_t v, std::size_t) {
            const UnitedVariable& variable = variables[v];
            if (variable.WorkingColumn == 0 && variable.AddedColumn > 0)
                gathered[v] = CellsOfRows(sources.AddedData, static_cast<std::size_t>(variable.AddedColumn),
                                          addedRows.data() + 1, cases);
        },
        [&](std::size_t v) {
            const UnitedVariable& variable = variables[v];
            if (variable.WorkingColumn > 0)
                data.CopyCells(sources.WorkingData, static_cast<std::size_t>(variable.WorkingColumn), 1, v + 2, 1, working);
            else if (gathered[v])
                data.SetColumnRows(v + 2, 1, std::move(*gathered[v]));
            gathered[v].reset();
            TellStep(progress, ++done, steps);
        });
    if (!indicator.Name.empty()) {
        FillIndicator(data, keyFirst.size() + 1, working, cases);
        TellStep(progress, ++done, steps);
    }
    return united;
}

}  // namespace tesmora::datamgmt
