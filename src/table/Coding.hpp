#pragma once
// Codings of grouping variables: the label texts of column 4 parsed into codes or intervals,
// codes that share a label merged into one group, and the coding slots through which the
// analyses split their cases. A variable without a usable group definition is coded by the
// distinct values observed in its cells.
//
// A module with a conditional grouping variable goes:
//
//     if (!run::LoadCoding(program, conditional, 0)) return;   // the report is closed with its reason
//     const CodingSlot& groups = program.Table.CodingSlots[0];
//     std::vector<int> sizes = CondGroupFrequencies(program, groups);
//     for (int g = 1; g <= groups.GroupCount(); ++g) if (sizes[g] > 0) ... cases whose GroupOf is g ...
//
// Labels are kept whole: two labels are one group only when they are equal in full. Reports cut
// them to their columns (ShortLabelWidth or LongLabelWidth), so one load serves every module.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::table {

class TableOwner;

// At most this many codes or intervals per coding, and observed values per variable.
inline constexpr int MaxCodes = 101;
inline constexpr int CodingSlotCount = 11;
// Report column widths of code labels and group names.
inline constexpr std::size_t ShortLabelWidth = 10;
inline constexpr std::size_t LongLabelWidth = 15;
// Codes and observed values within this distance are one; interval limits are widened by it.
inline constexpr double CodingTolerance = 1e-8;

enum class CodingKind { None = 0, Codes = 1, Intervals = 2, Observed = 3 };

// One entry of a label text: a code (Low and High both the code) or an interval, and its label.
struct LabelEntry {
    double Low = 0.0;
    double High = 0.0;
    std::string Name;
};

struct LabelParse {
    std::vector<LabelEntry> Entries;  // at most MaxCodes
    int EntriesBeyondLimit = 0;       // entries after the first MaxCodes, not read
    // The first code or limit that is not a number; reading stopped there.
    std::optional<std::string> BadNumber;
};

// The entries of definition row `row`'s label text (column 4), read as codes ("1=male;/") or
// as intervals ("0_10=low;/"), each entry with its own limits. Numbers are read with the
// decimal separator in force, else the other one, and rounded to four decimals; a "/" inside
// an entry is dropped.
LabelParse LoadValueLabels(TableOwner& owner, int row);
LabelParse LoadIntervalLabels(TableOwner& owner, int row);
// The label text of the entries, as column 4 holds it: "1=male;/2=female;/" for codes,
// "0_10=low;/10_20=high;/" for intervals; numbers with four decimals at most, and labels made
// storable (StorableLabel).
std::string LabelTextOf(const std::vector<LabelEntry>& entries, bool intervals, char decimalSep);

// A variable's group definition from columns 4 and 5: kind None when the kind word is neither
// codes nor intervals or the label text has no entry. Interval limits are widened by 1e-8 so
// that the first interval holds its lower limit, a limit shared by two neighbours belongs to
// the lower one, and apart intervals hold both their limits.
struct GroupDefinition {
    CodingKind Kind = CodingKind::None;
    LabelParse Labels;
};
GroupDefinition ParseCoding(TableOwner& owner, int variable);

struct CodingSlot {
    int Variable = 0;
    CodingKind Kind = CodingKind::None;
    // Code (interval, observed value) i is Codes[i - 1].
    std::vector<LabelEntry> Codes;
    // GroupMap[i] is the group of code i; GroupMap[0] is 0, the group of no code.
    std::vector<int> GroupMap{0};
    // Group j is GroupNames[j - 1], named by the label met first.
    std::vector<std::string> GroupNames;

    int Count() const { return static_cast<int>(Codes.size()); }
    int GroupCount() const { return static_cast<int>(GroupNames.size()); }
    const LabelEntry& Code(int i) const { return Codes[static_cast<std::size_t>(i - 1)]; }
    const std::string& GroupName(int j) const { return GroupNames[static_cast<std::size_t>(j - 1)]; }
    // The group of a value; 0 when it matches no code.
    int GroupOf(double x) const;
};

// Codes with equal labels (compared whole and case-sensitive) form one group; groups are
// numbered in the order their labels first appear. Fills GroupMap and GroupNames.
void MergeEqualGroupLabels(CodingSlot& slot);

// Why a variable's group definition cannot be read: `text` is not a number.
std::string BadGroupDefinitionText(TableOwner& owner, int variable, const std::string& text);

// For a dialog's Run: false, after a message box that names the text, when the variable's group
// definition holds a code or limit that is not a number; the dialog then stays open.
bool CheckGroupDefinition(TableOwner& owner, int variable);

// The 1-based index of the code equal to x within 1e-8 (codes, observed values) or of the first
// interval with low < x <= high; 0 when none matches.
int CodeIndexOf(const CodingSlot& slot, double x);

// Cases of the table per group of the slot: entry g for group g (entry 0 unused). A case counts
// when its value of the slot's variable is usable and matches a code.
std::vector<int> CondGroupFrequencies(TableOwner& owner, const CodingSlot& slot);

}  // namespace tesmora::table
