/*
 * Fills a coding slot for a variable, either from its group definition or, when it has none, from
 * the distinct values observed in the data. Values within CodingTolerance of each other count as
 * one, at most MaxCodes are kept, and what is left out is reported as a warning in the open
 * report. A definition with a bad number leaves the slot holding only the variable and ends and
 * shows the report. Callers must stop when LoadCoding returns false.
 */
#include "run/RunCoding.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::run {

namespace {

// Sorted distinct values within the coding tolerance, with room for MaxCodes.
class ObservedValues {
public:
    // False when x is new and there is no room for it.
    bool Add(double x) {
        // The comparator skips listed values more than the tolerance below x, so at is the first
        // value that could match x, or the place to insert it.
        auto at = std::lower_bound(values_.begin(), values_.end(), x,
                                   [](double listed, double value) { return listed + table::CodingTolerance < value; });
        // e.g. with 2.0 listed, x = 2.0 + tolerance/2 lands on 2.0 and counts as already present;
        // the value listed first stays as the representative.
        if (at != values_.end() && x >= *at - table::CodingTolerance) return true;
        // Only a new value is refused when the list is full; values already present still return
        // true.
        if (values_.size() == static_cast<std::size_t>(table::MaxCodes)) return false;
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
        // Gaps are measured between neighbours, so 1.0, 1.0 + 0.8 x tolerance and 1.0 + 1.6 x
        // tolerance count as one value, although the ends differ by more than the tolerance.
        if (i == 0 || values[i] > values[i - 1] + table::CodingTolerance) ++count;
    }
    return count;
}

}  // namespace

bool LoadCoding(Program& program, int variable, int slotIndex) {
    table::CodingSlot& slot = program.Table.CodingSlots[static_cast<std::size_t>(slotIndex)];
    ReportWriter& out = program.Frame.OutText;
    table::GroupDefinition definition = table::ParseCoding(program, variable);
    if (definition.Labels.BadNumber) {
        slot = table::CodingSlot{};
        slot.Variable = variable;
        out.Line(table::BadGroupDefinitionText(program, variable, *definition.Labels.BadNumber));
        out.Line(program.Text("No analysis is performed.", "Emiatt elemzés nem végezhető."));
        // The report is closed and shown here, so the caller must not close it again.
        if (out.IsOpen() && CloseOutput(program)) ShowReport(program);
        return false;
    }
    if (definition.Kind == table::CodingKind::None) {
        CollectObservedCodes(program, variable, slotIndex);
        return true;
    }
    if (definition.Labels.EntriesBeyondLimit > 0) {
        std::string name = program.Data.Dictionary.Cell(table::VarShortName, variable);
        std::string limit = std::to_string(table::MaxCodes);
        out.Line(program.Text("Warning: the group definition of variable " + name + " has more than " + limit +
                                  " entries; only the first " + limit + " are used.",
                              "Figyelem: " + table::HunArticleName(name, 'a') +
                                  " változó csoportdefiníciója több mint " + limit +
                                  " bejegyzést tartalmaz; csak az első " + limit + " kerül felhasználásra."));
    }
    slot.Variable = variable;
    slot.Kind = definition.Kind;
    slot.Codes = std::move(definition.Labels.Entries);
    table::MergeEqualGroupLabels(slot);
    return true;
}

void CollectObservedCodes(Program& program, int variable, int slotIndex) {
    ObservedValues observed;
    std::vector<double> leftOut;
    int rows = program.Data.Cases.RowCount();
    // Rows 1 to RowCount() - 1 are read; cells whose Missing flag is nonzero are skipped.
    for (int row = 1; row < rows; ++row) {
        table::CaseValue cell = table::GetCaseValue(program, row, variable);
        if (cell.Missing == 0 && !observed.Add(cell.Value)) leftOut.push_back(cell.Value);
    }

    table::CodingSlot& slot = program.Table.CodingSlots[static_cast<std::size_t>(slotIndex)];
    slot = table::CodingSlot{};
    slot.Variable = variable;
    slot.Kind = table::CodingKind::Observed;
    for (double value : observed.Values()) {
        // Each observed value is its own group, labelled with four decimals and the report's
        // decimal separator.
        std::string label = table::FourDecimalText(value, program.Frame.DecimalSep);
        slot.Codes.push_back({value, value, label});
        slot.GroupNames.push_back(label);
        slot.GroupMap.push_back(slot.Count());
    }
    if (leftOut.empty()) return;

    std::string name = program.Data.Dictionary.Cell(table::VarShortName, variable);
    std::string limit = std::to_string(table::MaxCodes);
    // values counts the distinct left-out values under the same tolerance and cases counts every
    // left-out cell, so 3 values spread over 10 cases give "3 further values in 10 cases".
    std::string values = std::to_string(DistinctCount(leftOut));
    std::string cases = std::to_string(leftOut.size());
    program.Frame.OutText.Line(
        program.Text("Warning: variable " + name + " has more than " + limit + " distinct values; " + values +
                         " further values in " + cases + " cases are not coded, and these cases belong to no group.",
                     "Figyelem: " + table::HunArticleName(name, 'a') + " változónak több mint " + limit +
                         " különböző értéke van; további " + values + " érték (" + cases +
                         " eset) nincs kódolva, ezek az esetek egyik csoportba sem tartoznak."));
}

}  // namespace tesmora::run
