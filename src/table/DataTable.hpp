#pragma once
// The data table: the cases (row 0 short names, column 0 case numbers, one column per variable)
// and the variable definitions (row 0 column titles, one row per variable). The main window's
// two grids show it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/CellTable.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::table {

struct TableModel;

inline constexpr int MaxCases = 1'000'000;
inline constexpr int MaxVariables = 1000;
// Short names are cut to this many characters after every load and import.
inline constexpr std::size_t ShortNameLength = 8;

// What a command changed of the table, as the views are told of it. Several changes told as one
// join their kinds and span their blocks of cells.
struct TableChange {
    bool VariablesAdded = false;
    bool VariablesRemoved = false;
    bool VariablesRenamed = false;
    // A definition changed (long name, type, labels, group kind, missing values or help text), or
    // the order of the variables.
    bool VariablesRedefined = false;
    // A table read or made apart took the place of the whole table.
    bool Replaced = false;
    // The block of case cells written, by variable number (columns) and case number (rows).
    std::optional<ui::GridRect> Cells;

    // The set of variables or what one of them is has changed: their lists are out of date.
    bool ChangesVariables() const {
        return VariablesAdded || VariablesRemoved || VariablesRenamed || VariablesRedefined || Replaced;
    }
    bool Empty() const { return !ChangesVariables() && !Cells; }
    void Join(const TableChange& later);
};
// The block of every case cell: variables 1.. and cases 1.. of the cases table.
ui::GridRect WholeCases(const ui::CellTable& cases);

// The table's model, owned by the Program: readers, writers, analyses and commands read and
// change it here, and every change shows in the grids that view it. A command that has changed
// it tells the views with Announce; they subscribe to hear of it.
class DataTable {
public:
    ui::CellTable Cases;
    ui::CellTable Dictionary;

    // The table counts as unchanged from its last load, save or creation until a cell or the
    // shape of either part changes.
    bool Unchanged() const { return Revision() == unchangedRevision_; }
    void MarkUnchanged() { unchangedRevision_ = Revision(); }
    // Runs a change of presentation (titles, language words) that is not a change of the data.
    void PreservingUnchanged(const std::function<void()>& change);

    // A table read or made apart takes the place of the whole table, keeping the column titles
    // of the definitions; the views are told that it was replaced.
    void Replace(TableModel&& model);

    // The program's current cell: a variable (column) and a case (row) of the cases. Commands
    // on "the current case" or "the current variable" read it; the data grid's cursor shows it.
    struct CellPosition {
        int Col = 1;
        int Row = 1;
    };
    CellPosition Current;

    using Listener = std::function<void(const TableChange&)>;
    // A listener stays subscribed while its subscription lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class DataTable;
        Subscription(DataTable& table, int id) : table_(&table), id_(id) {}
        DataTable* table_ = nullptr;
        int id_ = 0;
    };
    [[nodiscard]] Subscription Subscribe(Listener listener);
    // Tells every listener of the change in subscription order, or, while a ChangeBatch lives,
    // keeps it for the batch's one notice.
    void Announce(const TableChange& change);

    DataTable() = default;
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

private:
    friend class ChangeBatch;
    std::uint64_t Revision() const { return Cases.Revision() + Dictionary.Revision(); }
    void Unsubscribe(int id);

    std::uint64_t unchangedRevision_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastListener_ = 0;
    int batchDepth_ = 0;
    TableChange held_;
};

// Holds back the table's notices while it lives: the changes of a command made of several steps
// reach the views as one notice when the outermost batch ends, never in the middle of the work.
class ChangeBatch {
public:
    explicit ChangeBatch(DataTable& table) : table_(table) { ++table_.batchDepth_; }
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    DataTable& table_;
};

// Announces, when the command it watches is done, what the command changed of the table, as it
// finds it by comparing the table with the table at the start: for commands that change it in
// small edits whose sum they cannot well name beforehand (typing, pasting and undoing in the
// grids, the table's small windows, an analysis's run). More variables are VariablesAdded, fewer
// VariablesRemoved, other moves of definitions VariablesRedefined; a changed short name is
// VariablesRenamed, any other changed definition VariablesRedefined. The role marks (columns 7
// to 9) are the state of a run, not a definition. Changed case columns are Cells, over all cases;
// a changed shape of the cases, every case cell. What the command announces itself meanwhile goes
// out with it as one notice.
class ChangeWatch {
public:
    explicit ChangeWatch(DataTable& table);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

private:
    // What the watch compares of one part of the table.
    struct Revisions {
        explicit Revisions(const ui::CellTable& cells);
        int Rows = 0;
        std::uint64_t Shape = 0;
        std::vector<std::uint64_t> Columns;
    };
    TableChange Found() const;

    DataTable& table_;
    ChangeBatch batch_;
    Revisions cases_;
    Revisions definitions_;
};

// Columns of the variable definitions.
enum VarColumn : int {
    VarNumber = 0,
    VarShortName = 1,
    VarLongName = 2,
    VarType = 3,
    VarLabels = 4,
    VarGroupKind = 5,
    VarMissing = 6,
    VarRole = 7,
    VarOption = 8,
    VarHypothetical = 9,
    VarHelp = 10,
};
inline constexpr int VarColumnCount = 11;
// The template row of a new variable holds definition columns 0..6.
inline constexpr int TemplateColumnCount = 7;

// A variable is numeric exactly when its type string starts with "num".
bool IsNumericType(std::string_view typeString);

// Puts a table read apart into a pair of cell tables, keeping their column titles.
void AdoptTable(TableModel&& model, ui::CellTable& data, ui::CellTable& vars);

// The table the program starts with: one variable "var_1" and one empty case.
void SetUntouchedTable(ui::CellTable& data, ui::CellTable& vars);
// True while the table is still the untouched start-up table.
bool DataTableIsEmpty(const ui::CellTable& data, const ui::CellTable& vars);

// Cuts short names to 8 characters (a long name left empty takes the full name) and makes the
// cut names unique by "~nn" suffixes; writes them to both grids.
void ShortenVariableNames(ui::CellTable& data, ui::CellTable& vars);

}  // namespace tesmora::table
