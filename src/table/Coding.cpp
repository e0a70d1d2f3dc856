#include "table/Coding.hpp"

#include <algorithm>
#include <cmath>

#include "frame/Program.hpp"
#include "frame/ReportFrame.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/LabelText.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/TextRules.hpp"

namespace tesmora::table {

namespace {

constexpr double kCodingTolerance = 1e-8;

LabelParse ParseLabelsOfRow(frame::Program& program, int row, bool intervals) {
    return ParseLabelText(program.Data.Dictionary.CellView(VarLabels, row), intervals,
                          program.Frame.DecimalSep);
}

void WidenIntervals(std::vector<LabelEntry>& intervals) {
    if (intervals.empty()) return;
    intervals.front().Low -= kCodingTolerance;
    intervals.back().High += kCodingTolerance;
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i) {
        if (std::fabs(intervals[i].High - intervals[i + 1].Low) > 2 * kCodingTolerance) {
            intervals[i].High += kCodingTolerance;
            intervals[i + 1].Low -= kCodingTolerance;
        }
    }
}

std::string ShortNameOf(frame::Program& program, int variable) {
    return program.Data.Dictionary.Cell(VarShortName, variable);
}

std::string BadDefinitionText(frame::Program& program, int variable, const std::string& text) {
    std::string name = ShortNameOf(program, variable);
    return program.Text("Error in the group definition of variable " + name + ": '" + text + "' is not a valid number.",
                        "Hiba " + table::HunArticleName(name, 'a') + " változó csoportdefiníciójában: '" + text +
                            "' nem érvényes szám.");
}

// Sorted distinct values within the tolerance, with room for MaxCodes.
class ObservedValues {
public:
    // False when x is new and there is no room for it.
    bool Add(double x) {
        auto at = std::lower_bound(values_.begin(), values_.end(), x,
                                   [](double listed, double value) { return listed + kCodingTolerance < value; });
        if (at != values_.end() && x >= *at - kCodingTolerance) return true;
        if (values_.size() == static_cast<std::size_t>(MaxCodes)) return false;
        values_.insert(at, x);
        return true;
    }
    const std::vector<double>& Values() const { return values_; }

private:
    std::vector<double> values_;
};

int DistinctCount(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    int count = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] > values[i - 1] + kCodingTolerance) ++count;
    }
    return count;
}

}  // namespace

LabelParse LoadValueLabels(frame::Program& program, int row) { return ParseLabelsOfRow(program, row, false); }

LabelParse LoadIntervalLabels(frame::Program& program, int row) { return ParseLabelsOfRow(program, row, true); }

std::string LabelTextOf(const std::vector<LabelEntry>& entries, bool intervals, char decimalSep) {
    std::string text;
    for (const LabelEntry& entry : entries) {
        text += FourDecimalText(entry.Low, decimalSep);
        if (intervals) text += "_" + FourDecimalText(entry.High, decimalSep);
        text += "=" + StorableLabel(entry.Name) + ";/";
    }
    return text;
}

GroupDefinition ParseCoding(frame::Program& program, int variable) {
    GroupDefinition definition;
    GroupKind kind = GroupTypeOf(program.Data.Dictionary.CellView(VarGroupKind, variable));
    if (kind == GroupKind::None) return definition;
    bool intervals = kind == GroupKind::Intervals;
    definition.Labels = ParseLabelsOfRow(program, variable, intervals);
    if (definition.Labels.Entries.empty() && !definition.Labels.BadNumber) return definition;
    definition.Kind = intervals ? CodingKind::Intervals : CodingKind::Codes;
    if (intervals) WidenIntervals(definition.Labels.Entries);
    return definition;
}

int CodingSlot::GroupOf(double x) const { return GroupMap[static_cast<std::size_t>(CodeIndexOf(*this, x))]; }

void MergeEqualGroupLabels(CodingSlot& slot) {
    slot.GroupMap.assign(1, 0);
    slot.GroupNames.clear();
    for (const LabelEntry& code : slot.Codes) {
        auto named = std::find(slot.GroupNames.begin(), slot.GroupNames.end(), code.Name);
        int group = static_cast<int>(named - slot.GroupNames.begin()) + 1;
        if (named == slot.GroupNames.end()) slot.GroupNames.push_back(code.Name);
        slot.GroupMap.push_back(group);
    }
}

bool LoadCoding(frame::Program& program, int variable, int slotIndex) {
    CodingSlot& slot = program.Table.CodingSlots[static_cast<std::size_t>(slotIndex)];
    frame::ReportWriter& out = program.Frame.OutText;
    GroupDefinition definition = ParseCoding(program, variable);
    if (definition.Labels.BadNumber) {
        slot = CodingSlot{};
        slot.Variable = variable;
        out.Line(BadDefinitionText(program, variable, *definition.Labels.BadNumber));
        out.Line(program.Text("No analysis is performed.", "Emiatt elemzés nem végezhető."));
        if (out.IsOpen() && frame::CloseOutput(program)) frame::ShowReport(program);
        return false;
    }
    if (definition.Kind == CodingKind::None) {
        CollectObservedCodes(program, variable, slotIndex);
        return true;
    }
    if (definition.Labels.EntriesBeyondLimit > 0) {
        std::string name = ShortNameOf(program, variable);
        std::string limit = std::to_string(MaxCodes);
        out.Line(program.Text("Warning: the group definition of variable " + name + " has more than " + limit +
                                  " entries; only the first " + limit + " are used.",
                              "Figyelem: " + table::HunArticleName(name, 'a') +
                                  " változó csoportdefiníciója több mint " + limit +
                                  " bejegyzést tartalmaz; csak az első " + limit + " kerül felhasználásra."));
    }
    slot.Variable = variable;
    slot.Kind = definition.Kind;
    slot.Codes = std::move(definition.Labels.Entries);
    MergeEqualGroupLabels(slot);
    return true;
}

void CollectObservedCodes(frame::Program& program, int variable, int slotIndex) {
    ObservedValues observed;
    std::vector<double> leftOut;
    int rows = program.Data.Cases.RowCount();
    for (int row = 1; row < rows; ++row) {
        CaseValue cell = GetCaseValue(program, row, variable);
        if (cell.Missing == 0 && !observed.Add(cell.Value)) leftOut.push_back(cell.Value);
    }

    CodingSlot& slot = program.Table.CodingSlots[static_cast<std::size_t>(slotIndex)];
    slot = CodingSlot{};
    slot.Variable = variable;
    slot.Kind = CodingKind::Observed;
    for (double value : observed.Values()) {
        std::string label = FourDecimalText(value, program.Frame.DecimalSep);
        slot.Codes.push_back({value, value, label});
        slot.GroupNames.push_back(label);
        slot.GroupMap.push_back(slot.Count());
    }
    if (leftOut.empty()) return;

    std::string name = ShortNameOf(program, variable);
    std::string limit = std::to_string(MaxCodes);
    std::string values = std::to_string(DistinctCount(leftOut));
    std::string cases = std::to_string(leftOut.size());
    program.Frame.OutText.Line(
        program.Text("Warning: variable " + name + " has more than " + limit + " distinct values; " + values +
                         " further values in " + cases + " cases are not coded, and these cases belong to no group.",
                     "Figyelem: " + table::HunArticleName(name, 'a') + " változónak több mint " + limit +
                         " különböző értéke van; további " + values + " érték (" + cases +
                         " eset) nincs kódolva, ezek az esetek egyik csoportba sem tartoznak."));
}

bool CheckGroupDefinition(frame::Program& program, int variable) {
    GroupDefinition definition = ParseCoding(program, variable);
    if (!definition.Labels.BadNumber) return true;
    program.Host().ShowMessage(BadDefinitionText(program, variable, *definition.Labels.BadNumber),
                               ui::MessageKind::Error);
    return false;
}

int CodeIndexOf(const CodingSlot& slot, double x) {
    if (slot.Kind == CodingKind::None) return 0;
    for (int i = 1; i <= slot.Count(); ++i) {
        const LabelEntry& code = slot.Code(i);
        bool matches =
            slot.Kind == CodingKind::Intervals ? code.Low < x && x <= code.High : std::fabs(x - code.Low) < kCodingTolerance;
        if (matches) return i;
    }
    return 0;
}

std::vector<int> CondGroupFrequencies(frame::Program& program, const CodingSlot& slot) {
    std::vector<int> frequencies(static_cast<std::size_t>(slot.GroupCount()) + 1, 0);
    int rows = program.Data.Cases.RowCount();
    for (int row = 1; row < rows; ++row) {
        CaseValue cell = GetCaseValue(program, row, slot.Variable);
        if (cell.Missing != 0) continue;
        if (int group = slot.GroupOf(cell.Value); group > 0) ++frequencies[static_cast<std::size_t>(group)];
    }
    return frequencies;
}

}  // namespace tesmora::table
