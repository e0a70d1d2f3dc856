// Run of the pattern dialog: the checks, the role marks, the selection tables, the weights and
// time points of the run, and the start of the module's run.

#include <charconv>

#include "pattern/PatternDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

// New names are made unique and report paths set before any check. Roles are marked and tables
// filled before weights and time points are stored, and the module runs only for a code inside the
// pattern range. A validation run without a starting clustering variable stops with a message
// instead.
void PatternDialog::RunAnalysis() {
    MakeNewVariableNamesUnique();
    run::SetRunReportPaths(program_);
    if (!RunOptionsAcceptable()) return;
    const int code = program_.Frame.AnalysisCode;
    // The time separation reads its variables from the time-point boxes.
    if (code != TimeSeparationCode && !selection.RequireVariables(analysedVariables)) return;
    selection.MarkRoles();
    selection.FillSelectionTables();
    StoreVariableWeights();
    if (code == TimeSeparationCode) StoreTimePointVariables();
    const bool validationWithoutVariable = code == ValidationCode && startingClusteringVariable.Count() == 0;
    if (validationWithoutVariable) {
        program_.Message("You must select a clustering variable", "Ki kell választania egy klaszterváltozót!");
    } else if (code >= FirstPatternCode && code < FirstPatternCode + PatternModuleCount) {
        run::RunCurrentAnalysis(program_);
    }
    // A repeated run saves the same variable again only when the user asks for it again.
    if (code == DescribeCode) saveWeightedSum.SetChecked(false);
    if (code == ValidationCode) saveCentreDistance.SetChecked(false);
}

// Only names whose save box is checked are replaced, each by the unique short name
// table::UniqueShortName derives from the typed text.
void PatternDialog::MakeNewVariableNamesUnique() {
    const std::pair<ui::CheckBox*, ui::Edit*> names[] = {{&saveWeightedSum, &weightedSumName},
                                                         {&saveClusterVariable, &clusterVariableName},
                                                         {&saveClusteringVariable, &clusteringVariableName}};
    for (auto [saved, name] : names) {
        if (saved->Checked) name->SetText(table::UniqueShortName(program_, name->Text));
    }
}

// Trims blanks and NULs and allows one leading '+', which std::from_chars would reject; the whole
// rest must be an int. So " +12 " gives 12 and "-5" gives -5, while "12a", "+", an empty text or a
// value out of int range give nullopt.
std::optional<int> WholeNumberOf(const std::string& text) {
    const std::string trimmed = table::TrimBlanksNuls(text);
    const char* first = trimmed.data();
    if (!trimmed.empty() && trimmed.front() == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

// On failure the message names the field by its caption, and focus returns to the edit.
bool PatternDialog::WholeNumberIn(ui::Edit& edit, ui::Label& caption) {
    if (WholeNumberOf(edit.Text)) return true;
    program_.Message("The field \"" + caption.Caption + "\" must hold a whole number.",
                     "A(z) \"" + caption.Caption + "\" mezőbe egész számot kell írni.", ui::MessageKind::Error);
    FocusRequest = &edit;
    return false;
}

// Works like WholeNumberIn, but accepts a decimal number read with the program's decimal
// separator.
bool PatternDialog::NumberIn(ui::Edit& edit, ui::Label& caption) {
    if (table::ParseDecimalNumber(table::TrimBlanksNuls(edit.Text), program_.Frame.DecimalSep)) return true;
    program_.Message("The field \"" + caption.Caption + "\" must hold a number.",
                     "A(z) \"" + caption.Caption + "\" mezőbe számot kell írni.", ui::MessageKind::Error);
    FocusRequest = &edit;
    return false;
}

// Checks only the active page. Time separation needs both counts filled. The cluster page needs
// whole reported sizes with the smallest not above the largest, beta only with the beta-flexible
// method, and iterations and tolerance only when relocation follows the hierarchy. Any other page
// passes.
bool PatternDialog::RunOptionsAcceptable() {
    const ui::TabSheet* page = modulePages.ActivePage();
    if (page == &timeSeparationPage) {
        for (ui::Edit* required : {&timePointCount, &variablesPerTimePoint}) {
            if (!required->Text.empty()) continue;
            program_.Message("Basic parameters are missing. Fill each box.",
                             "Alapvető paraméterek hiányoznak. Töltsön ki minden rovatot!");
            FocusRequest = required;
            return false;
        }
    }
    if (page == &clusterPage) {
        if (!WholeNumberIn(smallestReportedSize, smallestReportedCaption) ||
            !WholeNumberIn(largestReportedSize, largestReportedCaption)) {
            return false;
        }
        // Both dereferences hold because WholeNumberIn accepted the two texts just above.
        if (*WholeNumberOf(smallestReportedSize.Text) > *WholeNumberOf(largestReportedSize.Text)) {
            program_.Message("Error: the starting index is larger then the ending one.",
                             "Hiba: A kezdő index nem lehet nagyobb, mind a záró!");
            FocusRequest = &smallestReportedSize;
            return false;
        }
        if (fusionMethod.ItemIndex == BetaFlexibleIndex && !NumberIn(betaValue, betaCaption)) return false;
        if (relocateAfterHierarchy.Checked && (!WholeNumberIn(clusterIterations, clusterIterationsCaption) ||
                                               !NumberIn(clusterTolerance, clusterToleranceCaption)))
            return false;
    }
    return true;
}

// Rebuilds the weight table with NI + 1 empty texts, so variable rows 1 to NI index it directly.
// The k-th X variable takes the k-th weight, and a name with no row in range is skipped. Example:
// NI = 4 and an X variable on row 2 with weight "0.5" gives "", "", "0.5", "", "".
void PatternDialog::StoreVariableWeights() {
    table::TableState& table = program_.Table;
    table.VariableWeights.assign(static_cast<std::size_t>(std::max(table.NI, 0)) + 1, "");
    for (int k = 0; k < analysedVariables.Count() && k < variableWeights.Count(); ++k) {
        const int row = table::FindVariableRow(program_, analysedVariables.Items[static_cast<std::size_t>(k)]);
        if (row >= 1 && row <= table.NI)
            table.VariableWeights[static_cast<std::size_t>(row)] = variableWeights.Items[static_cast<std::size_t>(k)];
    }
}

// Every box's list of variable rows is rebuilt, in the order the box lists the names.
void PatternDialog::StoreTimePointVariables() {
    for (int t = 0; t < TimePointBoxCount; ++t) {
        std::vector<int>& variables = program_.Table.TimePointVariables[static_cast<std::size_t>(t)];
        variables.clear();
        for (const std::string& name : timeBoxes[static_cast<std::size_t>(t)].Items)
            variables.push_back(table::FindVariableRow(program_, name));
    }
}

}  // namespace tesmora::pattern
