#include "table/DataTable.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "table/GroupKinds.hpp"
#include "table/KvdFile.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {

void DataTable::PreservingUnchanged(const std::function<void()>& change) {
    const bool unchanged = Unchanged();
    change();
    if (unchanged) MarkUnchanged();
}

void DataTable::Replace(TableModel&& model) {
    AdoptTable(std::move(model), Cases, Dictionary);
    Announce({.Replaced = true});
}

ui::GridRect WholeCases(const ui::CellTable& cases) {
    return {1, 1, std::max(cases.ColCount() - 1, 1), std::max(cases.RowCount() - 1, 1)};
}

void TableChange::Join(const TableChange& later) {
    VariablesAdded = VariablesAdded || later.VariablesAdded;
    VariablesRemoved = VariablesRemoved || later.VariablesRemoved;
    VariablesRenamed = VariablesRenamed || later.VariablesRenamed;
    VariablesRedefined = VariablesRedefined || later.VariablesRedefined;
    Replaced = Replaced || later.Replaced;
    if (!later.Cells) return;
    if (!Cells) {
        Cells = later.Cells;
        return;
    }
    Cells = ui::GridRect{std::min(Cells->Left, later.Cells->Left), std::min(Cells->Top, later.Cells->Top),
                         std::max(Cells->Right, later.Cells->Right), std::max(Cells->Bottom, later.Cells->Bottom)};
}

DataTable::Subscription::Subscription(Subscription&& other) noexcept
    : table_(std::exchange(other.table_, nullptr)), id_(other.id_) {}

DataTable::Subscription& DataTable::Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    if (table_ != nullptr) table_->Unsubscribe(id_);
    table_ = std::exchange(other.table_, nullptr);
    id_ = other.id_;
    return *this;
}

DataTable::Subscription::~Subscription() {
    if (table_ != nullptr) table_->Unsubscribe(id_);
}

DataTable::Subscription DataTable::Subscribe(Listener listener) {
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return Subscription(*this, lastListener_);
}

void DataTable::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void DataTable::Announce(const TableChange& change) {
    if (batchDepth_ > 0) {
        held_.Join(change);
        return;
    }
    if (change.Empty()) return;
    // A listener may subscribe or unsubscribe others while it hears the change.
    const std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& entry : listeners) {
        const int id = entry.first;
        const bool stillSubscribed =
            std::any_of(listeners_.begin(), listeners_.end(), [id](const auto& other) { return other.first == id; });
        if (stillSubscribed) entry.second(change);
    }
}

ChangeBatch::~ChangeBatch() {
    if (--table_.batchDepth_ > 0) return;
    const TableChange held = std::exchange(table_.held_, TableChange{});
    table_.Announce(held);
}

ChangeWatch::Revisions::Revisions(const ui::CellTable& cells) : Rows(cells.RowCount()), Shape(cells.ShapeRevision()) {
    Columns.reserve(static_cast<std::size_t>(cells.ColCount()));
    for (int col = 0; col < cells.ColCount(); ++col) Columns.push_back(cells.ColumnRevision(col));
}

ChangeWatch::ChangeWatch(DataTable& table)
    : table_(table), batch_(table), cases_(table.Cases), definitions_(table.Dictionary) {}

ChangeWatch::~ChangeWatch() { table_.Announce(Found()); }

TableChange ChangeWatch::Found() const {
    TableChange found;
    const Revisions definitions(table_.Dictionary);
    const auto changed = [&](int col) {
        const auto slot = static_cast<std::size_t>(col);
        return slot < definitions.Columns.size() && definitions.Columns[slot] != definitions_.Columns[slot];
    };
    if (definitions.Rows != definitions_.Rows) {
        found.VariablesAdded = definitions.Rows > definitions_.Rows;
        found.VariablesRemoved = definitions.Rows < definitions_.Rows;
    } else if (definitions.Shape != definitions_.Shape) {
        found.VariablesRedefined = true;
    } else {
        found.VariablesRenamed = changed(VarShortName);
        for (int col : {VarLongName, VarType, VarLabels, VarGroupKind, VarMissing, VarHelp})
            found.VariablesRedefined = found.VariablesRedefined || changed(col);
    }

    const ui::CellTable& data = table_.Cases;
    const Revisions cases(data);
    if (cases.Shape != cases_.Shape) {
        found.Cells = WholeCases(data);
        return found;
    }
    int first = -1;
    int last = -1;
    for (std::size_t col = 0; col < cases.Columns.size(); ++col) {
        if (cases.Columns[col] == cases_.Columns[col]) continue;
        if (first < 0) first = static_cast<int>(col);
        last = static_cast<int>(col);
    }
    if (first >= 0) {
        const ui::GridRect all = WholeCases(data);
        found.Cells = ui::GridRect{std::max(first, 1), all.Top, std::max(last, 1), all.Bottom};
    }
    return found;
}

void AdoptTable(TableModel&& model, ui::CellTable& data, ui::CellTable& vars) {
    for (int col = 0; col < vars.ColCount(); ++col) {
        model.Vars.Set(static_cast<std::size_t>(col), 0, vars.CellView(col, 0));
    }
    // Every reader numbers the cases by their rows; so kept, the numbers take no memory.
    model.Data.NumberRows(0, 1);
    data.ReplaceStore(std::move(model.Data));
    vars.ReplaceStore(std::move(model.Vars));
}

bool IsNumericType(std::string_view typeString) { return typeString.starts_with("num"); }

void SetUntouchedTable(ui::CellTable& data, ui::CellTable& vars) {
    data.SetSize(2, 2);
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) data.SetCell(col, row, "");
    }
    data.SetCell(1, 0, "var_1");
    data.SetCell(0, 1, "1");
    vars.SetSize(VarColumnCount, 2);
    for (int col = 0; col < VarColumnCount; ++col) vars.SetCell(col, 1, "");
    vars.SetCell(VarNumber, 1, "1");
    vars.SetCell(VarShortName, 1, "var_1");
    vars.SetCell(VarLongName, 1, "var_1_long");
    vars.SetCell(VarType, 1, "num=0_0;");
    vars.SetCell(VarGroupKind, 1, "none");
}

bool DataTableIsEmpty(const ui::CellTable& data, const ui::CellTable& vars) {
    return data.ColCount() <= 2 && data.RowCount() <= 2 && data.CellView(1, 1).empty() &&
           data.CellView(1, 0) == "var_1" && vars.CellView(VarLongName, 1) == "var_1_long" &&
           vars.CellView(VarType, 1) == "num=0_0;" && GroupTypeOf(vars.CellView(VarGroupKind, 1)) == GroupKind::None &&
           vars.CellView(VarMissing, 1).empty();
}

void ShortenVariableNames(ui::CellTable& data, ui::CellTable& vars) {
    std::vector<std::string> names;
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string name = vars.Cell(VarShortName, row);
        if (Utf8Length(name) > ShortNameLength && vars.CellView(VarLongName, row).empty()) {
            vars.SetCell(VarLongName, row, name);
        }
        names.push_back(Utf8Prefix(name, ShortNameLength));
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        auto earlier = [&](const std::string& name) { return std::find(names.begin(), names.begin() + i, name) != names.begin() + i; };
        if (!earlier(names[i])) continue;
        std::string base = Utf8Prefix(names[i], 5) + "~";
        std::string candidate = base + "00";
        for (int counter = 1; earlier(candidate); ++counter) {
            candidate = base + (counter < 10 ? "0" : "") + std::to_string(counter);
        }
        names[i] = candidate;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        if (vars.CellView(VarShortName, row) != names[i]) vars.SetCell(VarShortName, row, names[i]);
        if (data.CellView(row, 0) != names[i]) data.SetCell(row, 0, names[i]);
    }
}

}  // namespace tesmora::table
