/*
 * Drives an analysis dialog's variable lists: an offered list kept in grid order through hidden
 * sort keys, and a deque of role lists, each with an arrow and parallel lists holding one entry
 * per role entry at the same index. A click in the offered list points every arrow towards its
 * role, a click in a role list points that list's arrow back, and Move dispatches to MoveIn or
 * MoveBack accordingly. Reset, Restore and KeepingChoice refill the lists from the dictionary.
 * MarkRoles and FillSelectionTables turn the final lists into dictionary columns and the program's
 * selection tables.
 */
#include "run/VariableSelection.hpp"

#include <algorithm>
#include <stdexcept>

#include "run/Program.hpp"
#include "run/ShellPort.hpp"
#include "run/VariableHoverText.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/Strings.hpp"
#include "table/TextToCodes.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::run {

namespace {

// The arrow's caption shows where it moves.
constexpr const char* kTowardsRole = "\u2192";
constexpr const char* kBack = "\u2190";

// Memory entries have the form "name=value;". The first entry whose key is the name wins, and an
// empty result stands both for no entry and for an empty value.
std::string RememberedValue(const ui::ListBox& memory, const std::string& name) {
    for (const std::string& entry : memory.Items) {
        if (table::GetKeyPart(entry) == name) return table::GetValuePart(entry);
    }
    return {};
}

// Passing -1 clears every selection, since no index matches it.
void SelectOnly(ui::ListBox& list, int index) {
    for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, i == index);
}

// The definition rows whose short name is exactly the name.
template <typename Action>
void ForRowsNamed(const ui::CellTable& vars, const std::string& name, Action action) {
    // Every matching row gets the action, so a short name that occurs twice is marked twice.
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (vars.CellView(table::VarShortName, row) == name) action(row);
    }
}

}  // namespace

// A count of 0 or less means no limit, because Full only checks when capacity_ is above 0.
RoleList& RoleList::Capacity(int count) {
    capacity_ = count;
    return *this;
}

// The cap of one makes Full true once a variable is held, so no second variable moves in.
RoleList& RoleList::Single() {
    single_ = true;
    return Capacity(1);
}

RoleList& RoleList::Parallel(ui::ListBox& parallel, BilingualWords words) {
    // A null Memory is what AddEntries and Restore test to give a word list its first word instead
    // of a remembered value.
    parallels_.push_back({parallel, words, nullptr, {}});
    return *this;
}

RoleList& RoleList::Parallel(ui::ListBox& parallel, ui::ListBox& memory, std::string initial) {
    parallels_.push_back({parallel, {}, &memory, std::move(initial)});
    return *this;
}

RoleList& RoleList::Entries(std::function<std::string(const std::string& name)> entryOf,
                            std::function<std::string(const std::string& entry)> variableOf) {
    entryOf_ = std::move(entryOf);
    variableOf_ = std::move(variableOf);
    return *this;
}

RoleList& RoleList::ArrowRestsAfterMove() {
    arrowRests_ = true;
    return *this;
}

// Multi-select is needed because MoveIn moves every selected offered item into a role that is not
// single.
VariableSelection::VariableSelection(Program& program, ui::ListBox& offered, ui::ListBox& sortKeys)
    : program_(program), offered_(offered), sortKeys_(sortKeys) {
    offered_.MultiSelect = true;
    offered_.OnClick = [this] { OfferedClicked(); };
    offered_.OnItemRightClick = [this](int item) { OfferedRightClicked(item); };
    ShowHoverInformation(offered_);
}

// The lambdas below keep a reference to the new RoleList; roles_ is a deque, so later emplace_back
// calls leave earlier elements in place.
RoleList& VariableSelection::Role(ui::ListBox& list, ui::SpeedButton& arrow, char mark) {
    RoleList& role = roles_.emplace_back(list, arrow, mark);
    arrow.Caption = kTowardsRole;
    // AfterClick runs after RoleClicked, so the dialog already sees the arrow's direction and the
    // parallel lists' indexes updated.
    list.OnClick = [this, &role] {
        RoleClicked(role);
        if (role.AfterClick) role.AfterClick();
    };
    arrow.OnClick = [this, &role] { Move(role); };
    ShowHoverInformation(list);
    return role;
}

void VariableSelection::ShowHoverInformation(ui::ListBox& list) {
    list.ItemHint = [this, &list](int item) {
        const std::optional<std::string> name = VariableAt(list, item);
        return name ? VariableHoverText(program_, *name) : std::string();
    };
}

// A role list's entry is mapped back through that role's VariableOf; any other list, the offered
// one included, holds plain names.
std::optional<std::string> VariableSelection::VariableAt(const ui::ListBox& list, int item) const {
    if (item < 0 || item >= list.Count()) return std::nullopt;
    const std::string& entry = list.Items[static_cast<std::size_t>(item)];
    for (const RoleList& role : roles_) {
        if (&role.list_ == &list) return role.VariableOf(entry);
    }
    return entry;
}

const RoleList& VariableSelection::RoleOwning(const ui::ListBox& parallel) const {
    for (const RoleList& role : roles_) {
        for (const RoleList::ParallelList& list : role.parallels_) {
            if (&list.List == &parallel) return role;
        }
    }
    // Reaching this line means that no role was ever given this list through Parallel.
    throw std::logic_error(parallel.Name() + " is no parallel list of the dialog");
}

bool VariableSelection::English() const { return program_.Frame.UiEnglish; }

void VariableSelection::Reset(table::PickerTypes types) {
    // The types are stored before the substitution below, so that KeepingChoice passes NotString
    // again and the greyed text variables are offered again.
    types_ = types;
    for (RoleList& role : roles_) {
        role.list_.Clear();
        for (RoleList::ParallelList& parallel : role.parallels_) parallel.List.Clear();
    }
    if (textHelp_ && types == table::PickerTypes::NotString) types = table::PickerTypes::TextGreyed;
    table::FillVariablePicker(program_.Data.Dictionary, types, offered_, sortKeys_);
    // All role lists are now empty, so every arrow points towards its role and is enabled unless
    // its capacity is 0.
    OfferedClicked();
    ShowTextVariableHint();
}

// The roles come in roles_ order, which is the order Restore pairs them by.
VariableSelection::Choice VariableSelection::CurrentChoice() const {
    Choice choice;
    for (const RoleList& role : roles_) {
        Choice::RoleEntries& entries = choice.Roles.emplace_back();
        entries.Entries = role.list_.Items;
        for (const RoleList::ParallelList& parallel : role.parallels_) entries.Parallels.push_back(parallel.List.Items);
    }
    return choice;
}

void VariableSelection::Restore(const Choice& choice, table::PickerTypes types) {
    Reset(types);
    // Saved and current roles are paired by position, and extra ones on either side are ignored.
    for (std::size_t r = 0; r < roles_.size() && r < choice.Roles.size(); ++r) {
        RoleList& role = roles_[r];
        const Choice::RoleEntries& entries = choice.Roles[r];
        for (std::size_t i = 0; i < entries.Entries.size(); ++i) {
            const int offered = offered_.IndexOf(role.VariableOf(entries.Entries[i]));
            // An entry is skipped when its variable is not offered, is greyed, or would overflow
            // the role's capacity.
            if (offered < 0 || !offered_.ItemEnabled(offered) || role.Full()) continue;
            offered_.Delete(offered);
            role.list_.Add(entries.Entries[i]);
            for (std::size_t p = 0; p < role.parallels_.size(); ++p) {
                // Saved parallel values pair with saved entries by the same index i. A missing
                // value falls back to the first word, or to the initial for a remembered list (not
                // the memory). Example: entries {a, b} and saved values {x} give a the value x and
                // b the fallback.
                const std::vector<std::string>& kept = p < entries.Parallels.size() ? entries.Parallels[p]
                                                                                     : std::vector<std::string>{};
                RoleList::ParallelList& parallel = role.parallels_[p];
                const std::string initial =
                    parallel.Memory == nullptr ? Word(parallel.Words, 0) : parallel.Initial;
                parallel.List.Add(i < kept.size() ? kept[i] : initial);
            }
        }
    }
    OfferedClicked();
    ShowTextVariableHint();
}

void VariableSelection::KeepingChoice(const std::function<void()>& reset) {
    // The choice is captured before reset runs, because reset may empty the lists; Restore then
    // applies it again with the types last given to Reset.
    const Choice choice = CurrentChoice();
    reset();
    Restore(choice, types_);
}

void VariableSelection::ExplainTextVariables(TextVariableHelp& help) {
    textHelp_ = &help;
    help.makeCodes.OnClick = [this] { MakeCodesOfTextVariable(); };
    ShowTextVariableHint();
}

void VariableSelection::ShowTextVariableHint() {
    if (!textHelp_) return;
    bool greyed = false;
    // The hint shows as soon as any offered item is greyed; the loop stops at the first one.
    for (int i = 0; i < offered_.Count() && !greyed; ++i) greyed = !offered_.ItemEnabled(i);
    textHelp_->hint.Visible = greyed;
}

void VariableSelection::OfferedRightClicked(int item) {
    // Without text help, off the items, or on an enabled item, the click goes to the group
    // definition, which checks the range itself. Only a greyed item with text help opens the menu.
    if (!textHelp_ || item < 0 || item >= offered_.Count() || offered_.ItemEnabled(item)) {
        OpenGroupDefinition(item);
        return;
    }
    // The name is kept for the menu item's handler, which runs later, after the list may have
    // changed.
    textVariable_ = offered_.Items[static_cast<std::size_t>(item)];
    offered_.OwnerForm()->PopupRequest = &textHelp_->menu;
}

void VariableSelection::MakeCodesOfTextVariable() {
    const int greyed = offered_.IndexOf(textVariable_);
    const int row = table::FindVariableRow(program_, textVariable_);
    // The variable must still be offered, still greyed and still in the dictionary.
    if (greyed < 0 || offered_.ItemEnabled(greyed) || row < 1) return;
    // A variable retyped since the list was filled holds numbers already; they stay as they are.
    if (table::GetKeyPart(program_.Data.Dictionary.CellView(table::VarType, row)) == "string") {
        // Every dialog hears of the new codes once they are made; this one, in use, keeps its choice.
        table::ChangeWatch changes(program_.Data);
        table::MakeCodesFromStrings(program_, row);
        program_.Shell().ShowSelectedVariable();
    }
    // The index is looked up again because the work above may have refilled the offered list.
    const int item = offered_.IndexOf(textVariable_);
    if (item < 0) return;
    // Once enabled, the variable becomes the only selection and the current item, so an arrow can
    // take it next.
    offered_.SetItemEnabled(item, true);
    SelectOnly(offered_, item);
    offered_.ItemIndex = item;
    OfferedClicked();
    ShowTextVariableHint();
}

void VariableSelection::ReturnVariables(RoleList& role, int keep) {
    std::vector<std::string> moved;
    // Walks backwards, so each deletion leaves the indexes still to visit unchanged; a negative
    // keep counts as 0. Example: with 5 entries and keep 2, indexes 4, 3 and 2 go back.
    for (int i = role.list_.Count() - 1; i >= std::max(keep, 0); --i) {
        moved.push_back(role.list_.Items[static_cast<std::size_t>(i)]);
        DeleteEntries(role, i);
    }
    if (moved.empty()) return;
    for (const std::string& name : moved) offered_.Add(name);
    // The empty selection leaves nothing selected in the offered list, unlike a user's move back.
    RestoreGridOrder({});
}

void VariableSelection::TranslateWords() {
    for (RoleList& role : roles_) {
        for (RoleList::ParallelList& parallel : role.parallels_) {
            if (parallel.Words.empty()) continue;
            for (std::string& text : parallel.List.Items)
                text = Word(parallel.Words, std::max(WordIndex(parallel.Words, text), 0));
        }
    }
}

void VariableSelection::SetWord(ui::ListBox& list, int word, bool all) {
    // RoleOwning throws for a list that runs beside no role.
    for (const RoleList::ParallelList& parallel : RoleOwning(list).parallels_) {
        if (&parallel.List != &list) continue;
        for (int i = 0; i < list.Count(); ++i) {
            if (all || list.Selected(i)) list.Items[static_cast<std::size_t>(i)] = Word(parallel.Words, word);
        }
    }
}

std::vector<std::string> VariableSelection::RememberedEntries(const ui::ListBox& parallel) const {
    // Entries follow the order of the role list's selection, and within one name the order of the
    // memory.
    const RoleList& role = RoleOwning(parallel);
    std::vector<std::string> entries;
    for (const RoleList::ParallelList& list : role.parallels_) {
        if (&list.List != &parallel || list.Memory == nullptr) continue;
        for (const std::string& name : role.list_.SelectedItems()) {
            for (const std::string& entry : list.Memory->Items) {
                if (table::GetKeyPart(entry) == name) entries.push_back(entry);
            }
        }
    }
    return entries;
}

void VariableSelection::SetRemembered(ui::ListBox& parallel, const std::string& value) {
    const RoleList& role = RoleOwning(parallel);
    for (const RoleList::ParallelList& list : role.parallels_) {
        if (&list.List != &parallel || list.Memory == nullptr) continue;
        // Both counts bound the loop, so that index i is valid in the role list and in its
        // parallel list alike.
        for (int i = 0; i < role.list_.Count() && i < parallel.Count(); ++i) {
            if (!role.list_.Selected(i)) continue;
            const std::string& name = role.list_.Items[static_cast<std::size_t>(i)];
            parallel.Items[static_cast<std::size_t>(i)] = value;
            for (std::string& entry : list.Memory->Items) {
                // Every memory entry keyed by the name is rewritten. Example: name age and value 2
                // give "age=2;".
                if (table::GetKeyPart(entry) == name) entry = name + "=" + value + ";";
            }
        }
    }
}

// Each arrow is enabled only while its role has room.
void VariableSelection::OfferedClicked() {
    for (RoleList& role : roles_) {
        role.towardsRole_ = true;
        role.arrow_.Caption = kTowardsRole;
        role.arrow_.Enabled = !role.Full();
    }
}

void VariableSelection::RoleClicked(RoleList& role) {
    role.towardsRole_ = false;
    role.arrow_.Caption = kBack;
    // A back arrow is enabled only while its list holds an entry. The parallel lists follow the
    // role list's current index, so the paired row shows.
    role.arrow_.Enabled = role.list_.Count() > 0;
    for (RoleList::ParallelList& parallel : role.parallels_) parallel.List.ItemIndex = role.list_.ItemIndex;
}

void VariableSelection::Move(RoleList& role) {
    const bool moved = role.towardsRole_ ? MoveIn(role) : MoveBack(role);
    // The flag is cleared even when nothing moved.
    program_.Frame.ListsUntouched = false;
    if (role.arrowRests_) role.arrow_.Enabled = false;
    if (role.AfterMove) role.AfterMove(moved);
}

void VariableSelection::AddEntries(RoleList& role, const std::string& name) {
    // EntryOf may dress the name ("age  (3)-> var_1"), while the offered list keeps bare names.
    role.list_.Add(role.EntryOf(name));
    for (RoleList::ParallelList& parallel : role.parallels_) {
        if (parallel.Memory == nullptr) {
            parallel.List.Add(Word(parallel.Words, 0));
            continue;
        }
        std::string value = RememberedValue(*parallel.Memory, name);
        // A variable without a remembered value gets the initial, and the memory gains a
        // "name=initial;" entry for it.
        if (value.empty()) {
            value = parallel.Initial;
            parallel.Memory->Add(name + "=" + value + ";");
        }
        parallel.List.Add(value);
    }
}

void VariableSelection::DeleteEntries(RoleList& role, int index) {
    role.list_.Delete(index);
    for (RoleList::ParallelList& parallel : role.parallels_) {
        // The check lets a parallel list that is shorter than its role list pass without an
        // out-of-range delete.
        if (index < parallel.List.Count()) parallel.List.Delete(index);
    }
}

bool VariableSelection::MoveIn(RoleList& role) {
    if (role.single_) {
        const std::vector<std::string> selected = offered_.SelectedItems();
        // A single role takes only the first selected item, and nothing when it is already full.
        if (selected.empty() || role.Full()) return false;
        AddEntries(role, selected.front());
        offered_.Delete(offered_.IndexOf(selected.front()));
        role.list_.ItemIndex = role.list_.Count() - 1;
        SelectOnly(role.list_, role.list_.ItemIndex);
        RoleClicked(role);
        return true;
    }
    // Clears the role's old selection, so that only the items moved in now end up selected.
    SelectOnly(role.list_, -1);
    std::vector<std::string> moved;
    for (int i = 0; i < offered_.Count(); ++i) {
        if (!offered_.Selected(i)) continue;
        // Once the role is full, this and every later offered item is unselected, so the deletion
        // loop below keeps them offered. Example: capacity 3 with 2 held and 3 selected; the first
        // moves and the other two stay, unselected.
        if (role.Full()) {
            for (int later = i; later < offered_.Count(); ++later) offered_.SetSelected(later, false);
            break;
        }
        const std::string& name = offered_.Items[static_cast<std::size_t>(i)];
        AddEntries(role, name);
        moved.push_back(name);
    }
    // Deletes backwards, so the remaining indexes stay valid.
    for (int i = offered_.Count() - 1; i >= 0; --i) {
        if (offered_.Selected(i)) offered_.Delete(i);
    }
    // The items moved in are the last moved.size() entries of the role list.
    for (int i = role.list_.Count() - static_cast<int>(moved.size()); i < role.list_.Count(); ++i) {
        role.list_.SetSelected(i, true);
    }
    role.list_.ItemIndex = role.list_.Count() - 1;
    RoleClicked(role);
    return !moved.empty();
}

bool VariableSelection::MoveBack(RoleList& role) {
    std::vector<std::string> moved;
    if (role.single_) {
        // A single role moves back its current item, whatever is selected.
        const int current = role.list_.ItemIndex;
        if (current < 0 || current >= role.list_.Count()) return false;
        moved.push_back(role.VariableOf(role.list_.Items[static_cast<std::size_t>(current)]));
        DeleteEntries(role, current);
    } else {
        // Names are taken through VariableOf before any deletion, and the deletion walks backwards
        // to keep indexes valid.
        for (const std::string& entry : role.list_.SelectedItems()) moved.push_back(role.VariableOf(entry));
        for (int i = role.list_.Count() - 1; i >= 0; --i) {
            if (role.list_.Selected(i)) DeleteEntries(role, i);
        }
    }
    GiveBack(moved);
    return !moved.empty();
}

void VariableSelection::GiveBack(const std::vector<std::string>& names) {
    for (const std::string& name : names) offered_.Add(name);
    RestoreGridOrder(names);
}

void VariableSelection::RestoreGridOrder(const std::vector<std::string>& select) {
    std::vector<std::string> keys;
    for (const std::string& entry : sortKeys_.Items) {
        // Keys are "0007=age;" entries; only the keys of names now offered are kept.
        if (offered_.IndexOf(table::GetValuePart(entry)) >= 0) keys.push_back(entry);
    }
    std::vector<std::string> greyed;
    for (int i = 0; i < offered_.Count(); ++i) {
        // Clear drops the items' enabled state, so the greyed names are noted first and greyed
        // again after the rebuild.
        if (!offered_.ItemEnabled(i)) greyed.push_back(offered_.Items[static_cast<std::size_t>(i)]);
    }
    // The keys begin with the row number in four digits, so their order is the grid's.
    std::sort(keys.begin(), keys.end());
    offered_.Clear();
    for (const std::string& entry : keys) offered_.Add(table::GetValuePart(entry));
    for (const std::string& name : greyed) offered_.SetItemEnabled(offered_.IndexOf(name), false);
    for (const std::string& name : select) {
        const int index = offered_.IndexOf(name);
        if (index >= 0) offered_.SetSelected(index, true);
    }
    OfferedClicked();
}

void VariableSelection::OpenGroupDefinition(int item) {
    if (item < 0 || item >= offered_.Count()) return;
    SelectOnly(offered_, item);
    offered_.ItemIndex = item;
    OfferedClicked();
    const int row = table::FindVariableRow(program_, offered_.Items[static_cast<std::size_t>(item)]);
    if (row < 1) return;
    // ShowsGroupDefinition decides whether the group-definition window is shown after its kind is
    // set.
    program_.Shell().OpenGroupKindChoice(row, ShowsGroupDefinition);
}

void VariableSelection::HintOnRightClick() { offered_.OnItemRightClick = nullptr; }

std::optional<VariableSelection::VariableInformation> VariableSelection::InformationOf(const ui::ListBox& list,
                                                                                       int item) const {
    const std::optional<std::string> name = VariableAt(list, item);
    if (!name) return std::nullopt;
    const int row = table::FindVariableRow(program_, *name);
    if (row < 1) return std::nullopt;
    const ui::CellTable& vars = program_.Data.Dictionary;
    return VariableInformation{vars.Cell(table::VarLongName, row), vars.Cell(table::VarType, row)};
}

bool VariableSelection::RequireVariables(const ui::ListBox& role) {
    if (role.Count() > 0) return true;
    // The message is given in both languages; program_.Message picks one.
    program_.Message("At least one variable has to be selected.", "Legalább egy változót ki kell választania!");
    return false;
}

void VariableSelection::MarkRoles(std::initializer_list<ParallelColumn> columns) {
    ui::CellTable& vars = program_.Data.Dictionary;
    program_.Data.PreservingUnchanged([&] {
        // Only cells that are not empty are written, which leaves untouched the rows with nothing
        // to clear.
        for (int row = 1; row < vars.RowCount(); ++row) {
            for (int column : {table::VarRole, table::VarOption, table::VarHypothetical}) {
                if (!vars.CellView(column, row).empty()) vars.SetCell(column, row, "");
            }
        }
        // Roles are written in roles_ order, so for a variable held by two roles the later role's
        // letter remains.
        for (const RoleList& role : roles_) {
            if (role.mark_ == NoMark) continue;
            for (const std::string& entry : role.list_.Items) {
                ForRowsNamed(vars, role.VariableOf(entry),
                             [&](int row) { vars.SetCell(table::VarRole, row, std::string(1, role.mark_)); });
            }
        }
        for (const ParallelColumn& column : columns) {
            const RoleList& role = RoleOwning(column.Parallel);
            // Parallel entry k pairs with role entry k, and extra entries on either side are
            // ignored.
            for (int k = 0; k < role.list_.Count() && k < column.Parallel.Count(); ++k) {
                const std::string& entry = column.Parallel.Items[static_cast<std::size_t>(k)];
                ForRowsNamed(vars, role.VariableOf(role.list_.Items[static_cast<std::size_t>(k)]),
                             [&](int row) { vars.SetCell(column.Column, row, entry); });
            }
        }
    });
}

void VariableSelection::FillSelectionTables(BilingualWords scaleWords) {
    table::TableState& table = program_.Table;
    const ui::CellTable& data = program_.Data.Cases;
    const ui::CellTable& vars = program_.Data.Dictionary;
    // Example: a case table of 101 rows and 11 columns gives Mx 100 and NI 10.
    table.Mx = data.RowCount() - 1;
    table.NI = data.ColCount() - 1;
    table.Nv = roles_.empty() ? 0 : roles_.front().list_.Count();
    // Sized NI + 1 so that slots 1..NI index variables directly; a negative NI still gives one
    // slot.
    const auto size = static_cast<std::size_t>(std::max(table.NI, 0)) + 1;
    table.VariableRoleTable.assign(size, ' ');
    table.ScaleCode.assign(size, 0);
    table.vnam.assign(size, "");
    table.vnamlong.assign(size, "");
    // The loop is bounded by the dictionary too, so variables without a definition row keep ' ', 0
    // and empty names.
    for (int p = 1; p <= table.NI && p < vars.RowCount(); ++p) {
        const auto slot = static_cast<std::size_t>(p);
        const std::string_view role = vars.CellView(table::VarRole, p);
        table.VariableRoleTable[slot] = role.empty() ? ' ' : role.front();
        table.ScaleCode[slot] =
            static_cast<std::uint8_t>(std::max(WordIndex(scaleWords, vars.CellView(table::VarOption, p)), 0));
        table.vnam[slot] = table::Utf8Prefix(vars.CellView(table::VarShortName, p), table::ShortNameLength);
        table.vnamlong[slot] = vars.Cell(table::VarLongName, p);
    }
}

}  // namespace tesmora::run
