/*
 * Turns a variable's kind word and label text from the definition grid into a group definition,
 * and maps values through a CodingSlot to codes and groups. ParseCoding reads the kind, parses the
 * labels as codes or intervals, and widens the intervals. MergeEqualGroupLabels builds a slot's
 * GroupMap and GroupNames from its Codes. GroupOf reads GroupMap at the code index, so GroupMap
 * must be rebuilt whenever Codes change.
 */
#include "table/Coding.hpp"

#include <algorithm>
#include <cmath>

#include "table/CaseReader.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/LabelText.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

namespace {

LabelParse ParseLabelsOfRow(TableOwner& owner, int row, bool intervals) {
    return ParseLabelText(owner.Data.Dictionary.CellView(VarLabels, row), intervals, owner.DecimalSep());
}

void WidenIntervals(std::vector<LabelEntry>& intervals) {
    if (intervals.empty()) return;
    // For intervals 0_10, 10_20 and 30_40, the first low becomes -1e-8 and the last high 40 +
    // 1e-8. The shared limit 10 is left alone, so 10 falls in the first interval. The gap between
    // 20 and 30 gives 20 + 1e-8 and 30 - 1e-8, so both of those limits are inside.
    intervals.front().Low -= CodingTolerance;
    intervals.back().High += CodingTolerance;
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i) {
        if (std::fabs(intervals[i].High - intervals[i + 1].Low) > 2 * CodingTolerance) {
            intervals[i].High += CodingTolerance;
            intervals[i + 1].Low -= CodingTolerance;
        }
    }
}

}  // namespace

LabelParse LoadValueLabels(TableOwner& owner, int row) { return ParseLabelsOfRow(owner, row, false); }

LabelParse LoadIntervalLabels(TableOwner& owner, int row) { return ParseLabelsOfRow(owner, row, true); }

std::string LabelTextOf(const std::vector<LabelEntry>& entries, bool intervals, char decimalSep) {
    std::string text;
    for (const LabelEntry& entry : entries) {
        text += FourDecimalText(entry.Low, decimalSep);
        if (intervals) text += "_" + FourDecimalText(entry.High, decimalSep);
        // Every entry ends with ";/", the last one included.
        text += "=" + StorableLabel(entry.Name) + ";/";
    }
    return text;
}

GroupDefinition ParseCoding(TableOwner& owner, int variable) {
    GroupDefinition definition;
    GroupKind kind = GroupTypeOf(owner.Data.Dictionary.CellView(VarGroupKind, variable));
    if (kind == GroupKind::None) return definition;
    bool intervals = kind == GroupKind::Intervals;
    definition.Labels = ParseLabelsOfRow(owner, variable, intervals);
    // When there is a bad number the kind is still set, even with no entries, so callers see both
    // the kind and BadNumber.
    if (definition.Labels.Entries.empty() && !definition.Labels.BadNumber) return definition;
    definition.Kind = intervals ? CodingKind::Intervals : CodingKind::Codes;
    if (intervals) WidenIntervals(definition.Labels.Entries);
    return definition;
}

int CodingSlot::GroupOf(double x) const { return GroupMap[static_cast<std::size_t>(CodeIndexOf(*this, x))]; }

void MergeEqualGroupLabels(CodingSlot& slot) {
    // Labels yes, no, yes give GroupMap {0, 1, 2, 1} and GroupNames {yes, no}.
    slot.GroupMap.assign(1, 0);
    slot.GroupNames.clear();
    for (const LabelEntry& code : slot.Codes) {
        auto named = std::find(slot.GroupNames.begin(), slot.GroupNames.end(), code.Name);
        int group = static_cast<int>(named - slot.GroupNames.begin()) + 1;
        if (named == slot.GroupNames.end()) slot.GroupNames.push_back(code.Name);
        slot.GroupMap.push_back(group);
    }
}

std::string BadGroupDefinitionText(TableOwner& owner, int variable, const std::string& text) {
    std::string name = owner.Data.Dictionary.Cell(VarShortName, variable);
    return owner.Text("Error in the group definition of variable " + name + ": '" + text + "' is not a valid number.",
                      "Hiba " + HunArticleName(name, 'a') + " változó csoportdefiníciójában: '" + text +
                          "' nem érvényes szám.");
}

bool CheckGroupDefinition(TableOwner& owner, int variable) {
    GroupDefinition definition = ParseCoding(owner, variable);
    // Only a bad number fails; a kind of None or an empty label text passes.
    if (!definition.Labels.BadNumber) return true;
    owner.Host().ShowMessage(BadGroupDefinitionText(owner, variable, *definition.Labels.BadNumber),
                             ui::MessageKind::Error);
    return false;
}

int CodeIndexOf(const CodingSlot& slot, double x) {
    if (slot.Kind == CodingKind::None) return 0;
    // Codes are scanned in order and the first match wins, which matters for intervals that
    // overlap after widening.
    for (int i = 1; i <= slot.Count(); ++i) {
        const LabelEntry& code = slot.Code(i);
        bool matches =
            slot.Kind == CodingKind::Intervals ? code.Low < x && x <= code.High : std::fabs(x - code.Low) < CodingTolerance;
        if (matches) return i;
    }
    return 0;
}

std::vector<int> CondGroupFrequencies(TableOwner& owner, const CodingSlot& slot) {
    std::vector<int> frequencies(static_cast<std::size_t>(slot.GroupCount()) + 1, 0);
    int rows = owner.Data.Cases.RowCount();
    // Rows 1 to RowCount - 1 are counted, and row 0 is skipped. Missing cells, user-missing ones
    // included, are not counted.
    for (int row = 1; row < rows; ++row) {
        CaseValue cell = GetCaseValue(owner, row, slot.Variable);
        if (cell.Missing != 0) continue;
        if (int group = slot.GroupOf(cell.Value); group > 0) ++frequencies[static_cast<std::size_t>(group)];
    }
    return frequencies;
}

}  // namespace tesmora::table
