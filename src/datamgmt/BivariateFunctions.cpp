/*
 * Runs a bivariate function by reading the dialog's choices into BivariateOptions and checking
 * them. Every cell of every X target is then computed against the Y variable and written in one
 * step. Y is read once for all cases, and each target's cells are filled before
 * WriteComputedVariables touches the table. The dialog is reset and closed only when the run
 * succeeds.
 */
#include "datamgmt/BivariateFunctions.hpp"

#include <algorithm>

#include "datamgmt/BivariateFunctionDialog.hpp"
#include "run/Program.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// These are indexed by BivariateFunction, in the same order as the dialog's function list.
constexpr const char* kOperators[] = {" + ", " - ", " * ", " / "};

}  // namespace

BivariateOptions ReadBivariateOptions(run::Program& program) {
    const BivariateFunctionDialog& dialog = program.Window<BivariateFunctionDialog>();
    // The clamp turns no selection (-1) into Sum and caps the index at Quotient.
    const int index = std::clamp(dialog.usedFunction.ItemIndex, 0, 3);
    return {static_cast<BivariateFunction>(index), ReadFunctionTargets(dialog.xVariables),
            dialog.yVariable.Count() > 0 ? dialog.yVariable.Items.front() : std::string()};
}

bool ApplyBivariateFunction(run::Program& program, const BivariateOptions& options) {
    if (options.Targets.empty()) {
        program.Message("Select at least one X variable.", "Válasszon ki legalább egy X változót!");
        return false;
    }
    if (options.YName.empty()) {
        program.Message("Select Y variable.", "Válasszon Y változót!");
        return false;
    }
    if (!TargetsCanBeWritten(program, options.Targets)) return false;
    const int yColumn = table::FindVariableRow(program, options.YName);
    // A Y name that maps to no variable row ends the run here with the table unchanged.
    if (yColumn < 1) return false;

    const ui::CellTable& data = program.Data.Cases;
    // Row 0 is not a case, so a table of 1 row gives 0 cases, and max keeps an empty table at 0.
    const std::size_t cases = static_cast<std::size_t>(std::max(data.RowCount() - 1, 0));
    std::vector<Operand> y(cases);
    for (std::size_t k = 0; k < cases; ++k) y[k] = ReadOperand(program, yColumn, static_cast<int>(k) + 1);

    std::vector<ComputedVariable> computed = StartComputedVariables(program, options.Targets);
    for (ComputedVariable& variable : computed) {
        const int column = variable.Column;
        // X "A" divided by Y "B" gets the long name "A / B".
        variable.LongName = variable.Target.OldName + kOperators[static_cast<int>(options.Function)] + options.YName;
        variable.KeepsLongNameInPlace = true;
        for (std::size_t k = 0; k < cases; ++k) {
            const Operand x = ReadOperand(program, column, static_cast<int>(k) + 1);
            ComputedCell& cell = variable.Cells[k];
            const auto absent = [](const Operand& o) {
                return o.Kind == OperandKind::Empty || o.Kind == OperandKind::Missing;
            };
            // An empty or missing operand takes precedence: the cell is left empty even if the
            // other operand is not a number.
            if (absent(x) || absent(y[k])) {
                cell.Outcome = CellOutcome::Empty;
            } else if (x.Kind == OperandKind::NotNumber || y[k].Kind == OperandKind::NotNumber) {
                cell.Outcome = CellOutcome::Failed;
            } else {
                const std::optional<double> result = EvaluateBivariate(options.Function, x.Value, y[k].Value);
                // An undefined result, such as division by 0 or an infinite value, leaves the cell
                // empty instead of failing.
                cell = result ? ComputedCell{CellOutcome::Write, *result} : ComputedCell{CellOutcome::Empty, 0};
            }
        }
    }
    // The caption is taken from the hidden list by the function's index.
    const std::string caption =
        program.Window<BivariateFunctionDialog>().englishFunctions.Items[static_cast<std::size_t>(options.Function)];
    WriteComputedVariables(program, computed, {caption, false});
    return true;
}

void RunBivariateFunction(run::Program& program) {
    if (!ApplyBivariateFunction(program, ReadBivariateOptions(program))) return;
    BivariateFunctionDialog& dialog = program.Window<BivariateFunctionDialog>();
    // The lists are reset and the dialog closed only after a successful write.
    dialog.ResetLists();
    dialog.EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
