#pragma once
// Uniting the working table with an added data file: by cases (the added cases below the working
// ones, under one variable structure) or by a key variable (the added file's variables beside the
// working ones, cases matched by the key's exact text). Both build a new table apart from the
// windows; nothing of the two sources changes.

#include <optional>
#include <string>
#include <vector>

#include "datamgmt/StepProgress.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::datamgmt {

// The two tables, each as its data grid and its definition grid (data column = definition row).
struct MergeSources {
    const ui::GridStore& WorkingData;
    const ui::GridStore& WorkingVars;
    const ui::GridStore& AddedData;
    const ui::GridStore& AddedVars;
};

// A variable of the united table: its variable in the working table and in the added file (0 where
// it has none there) and its short name. A variable of both takes the added file's definition.
struct UnitedVariable {
    int WorkingColumn = 0;
    int AddedColumn = 0;
    std::string Name;
};

// The variable that tells where each case came from: "0" working, "1" added; no name, none. Its
// name is made free among the united variables' names (UniqueShortName) when one of them has it.
struct SourceIndicator {
    std::string Name;
    bool English = true;  // the language of its group-kind word
};

// The most a united table may hold: what the data file's reader takes.
struct MergeLimits {
    std::size_t Variables = table::MaxVariables;
    std::size_t Cases = table::MaxCases;
};

struct UnitedTable {
    // Nothing when the united table would hold more variables or cases than the limits allow;
    // it is then not made, and its size below tells why.
    std::optional<table::TableModel> Model;
    std::size_t Variables = 0;
    std::size_t Cases = 0;
    // Merges by a key: how many key texts occur in more than one added case (the last such case
    // gives the values).
    int RepeatedKeys = 0;
};

// The working cases, then the added ones; a cell of a variable its file lacks stays empty. The
// steps told are the making of the table and the filling of each column.
UnitedTable UniteCases(const MergeSources& sources, const std::vector<UnitedVariable>& variables,
                       const SourceIndicator& indicator, const StepProgress& progress = {},
                       const MergeLimits& limits = {});

// The key first, then the variables (working ones are read from working cases, added ones from
// added cases). Each working case takes the values of the last added case with its key text; the
// added cases whose key no working case has follow in file order. The indicator holds "0" for
// the working cases and "1" for the appended ones. The steps told are the gathering of the added
// keys, the matching of the working cases, the making of the table and the filling of each column.
UnitedTable UniteByKey(const MergeSources& sources, const UnitedVariable& key, const std::vector<UnitedVariable>& variables,
                       const SourceIndicator& indicator, const StepProgress& progress = {},
                       const MergeLimits& limits = {});

}  // namespace tesmora::datamgmt
