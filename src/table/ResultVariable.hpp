#pragma once
// Result variables: what an analysis computes per case (memberships, codes, scores, imputed or
// random values) appended to the table as a new last variable in one step.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "table/Coding.hpp"
#include "table/GroupKinds.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::table {

class TableOwner;

struct ResultVariable {
    // Made unique among the short names before the variable is appended.
    std::string ShortName;
    std::string LongName;
    // The limits of the type string "num=<Minimum>_<Maximum>;".
    int Minimum = 0;
    int Maximum = 0;
    // The group definition: the codes (Low) or intervals (Low, High) with their labels, as a
    // coding slot holds them.
    GroupKind Kind = GroupKind::None;
    std::vector<LabelEntry> Codes;
};

// Appends the variable: a definition row with the next number, both names, the type string,
// the group definition in the interface language and empty missing-value and role cells, and a
// data column holding caseValues[k] for case k + 1 (cases without a text stay empty). Numbers of
// the label text have four decimals at most and the decimal separator in force. Returns the new
// variable's number; nothing, after a message, when the table already holds MaxVariables.
std::optional<int> AddResultVariable(TableOwner& owner, const ResultVariable& variable,
                                     std::span<const std::string> caseValues);
// The same with the case values made on any thread, in blocks of one column: each block holds
// the cases after those of the blocks before it.
std::optional<int> AddResultVariable(TableOwner& owner, const ResultVariable& variable,
                                     std::vector<ui::RowBlock>&& caseBlocks);

}  // namespace tesmora::table
