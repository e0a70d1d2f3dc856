/*
 * Reads the univariate dialog into options, checks them, computes every chosen variable's cells
 * into ComputedVariable records and only then writes them all with WriteComputedVariables. Each
 * refusal returns before any cell is computed, so the table stays unchanged. The function value
 * serves as combo index and as caption index, so these share one order.
 */
#include "datamgmt/UnivariateFunctions.hpp"

#include <algorithm>
#include <cmath>

#include "datamgmt/RuleMatching.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// Relies on the functions with a constant, Ln(X+c) to Round, coming last in the enumeration.
bool UsesConstant(UnivariateFunction function) { return function >= UnivariateFunction::LogPlusConstant; }

// The long name of the result: N the old short name, C the constant as typed.
std::string LongNameOf(UnivariateFunction function, const std::string& n, const std::string& c) {
    switch (function) {
        case UnivariateFunction::Sign: return "sign(" + n + ")";
        case UnivariateFunction::Abs: return "abs(" + n + ")";
        case UnivariateFunction::Square: return "square(" + n + ")";
        case UnivariateFunction::SquareRoot: return "sqare_root(" + n + ")";
        case UnivariateFunction::LogPlusConstant: return "ln(" + n + "+" + c + ")";
        case UnivariateFunction::PlusConstant: return "(" + n + ")+" + c;
        case UnivariateFunction::TimesConstant: return "(" + n + ")*" + c;
        case UnivariateFunction::OverConstant: return "(" + n + ")/" + c;
        case UnivariateFunction::Round: return "Round(" + n + "):" + c;
    }
    return n;
}

// Sign gets a fixed type, X + c and cX get the old type with its limits moved by c, and every
// other function gets num=0_0;.
std::string NewTypeOf(UnivariateFunction function, const std::string& oldType, double c, char decimalSep) {
    if (function == UnivariateFunction::Sign) return "num=-1_1;";
    if (function == UnivariateFunction::PlusConstant || function == UnivariateFunction::TimesConstant)
        return MovedLimitsType(oldType, function, c, decimalSep);
    return "num=0_0;";
}

}  // namespace

UnivariateOptions ReadUnivariateOptions(run::Program& program) {
    const UnivariateFunctionDialog& dialog = program.Window<UnivariateFunctionDialog>();
    // An out-of-range index becomes the nearest end: -1, with nothing selected, gives Sign, and
    // anything past the end gives Round.
    const int index = std::clamp(dialog.usedFunction.ItemIndex, 0, UnivariateFunctionCount - 1);
    return {static_cast<UnivariateFunction>(index), dialog.constant.Text, ReadFunctionTargets(dialog.chosenVariables)};
}

bool ApplyUnivariateFunction(run::Program& program, const UnivariateOptions& options) {
    const char sep = program.Frame.DecimalSep;
    double c = 0;
    // The constant is parsed only for the functions that use it; for the others c stays 0 and its
    // text is ignored, in the long name too.
    if (UsesConstant(options.Function)) {
        const std::optional<double> typed = table::ParseDecimalNumber(options.ConstantText, sep);
        if (!typed) {
            ShowConversionFailure(program, {options.ConstantText, false});
            return false;
        }
        c = *typed;
    }
    if (options.Targets.empty()) {
        program.Message("Select at least one variable.", "Válasszon ki legalább egy változót!");
        return false;
    }
    // Checked after the parse, so a typed 0 or 0.0 is refused for X/c alone; cX with c = 0 goes
    // through.
    if (options.Function == UnivariateFunction::OverConstant && c == 0.0) {
        program.Message("X/c cannot be computed with c = 0: give another constant.",
                        "Az X/c nem számítható c = 0 mellett: adjon meg másik konstanst!");
        return false;
    }
    if (!TargetsCanBeWritten(program, options.Targets)) return false;

    const ui::CellTable& data = program.Data.Cases;
    const ui::CellTable& vars = program.Data.Dictionary;
    std::vector<ComputedVariable> computed = StartComputedVariables(program, options.Targets);
    for (ComputedVariable& variable : computed) {
        const int column = variable.Column;
        variable.LongName = LongNameOf(options.Function, variable.Target.OldName, options.ConstantText);
        // True only for Round with c below 0.5, e.g. c = 0 or a negative count of decimals.
        variable.KeepsLongNameInPlace = options.Function == UnivariateFunction::Round && c < 0.5;
        variable.NewType = NewTypeOf(options.Function, vars.Cell(table::VarType, column), c, sep);
        program.Table.CaseValues.Prefetch(data, {column}, sep);
        // Cell k holds row k + 1, read after the column was prefetched above.
        for (std::size_t k = 0; k < variable.Cells.size(); ++k) {
            const Operand x = ReadOperand(program, column, static_cast<int>(k) + 1);
            ComputedCell& cell = variable.Cells[k];
            // Empty and missing operands keep the cell as StartComputedVariables left it.
            if (x.Kind == OperandKind::Empty || x.Kind == OperandKind::Missing) continue;
            // Any other non-number operand, or a function without a value for x, marks the cell
            // Failed for the error list.
            const std::optional<double> result =
                x.Kind == OperandKind::Number ? EvaluateUnivariate(options.Function, x.Value, c) : std::nullopt;
            cell = result ? ComputedCell{CellOutcome::Write, *result} : ComputedCell{CellOutcome::Failed, 0};
        }
    }
    const UnivariateFunctionDialog& dialog = program.Window<UnivariateFunctionDialog>();
    const ui::ListBox& captions = program.Frame.UiEnglish ? dialog.englishFunctions : dialog.hungarianFunctions;
    // The caption follows the interface language and is indexed by the function's value.
    WriteComputedVariables(program, computed, {captions.Items[static_cast<std::size_t>(options.Function)], true});
    return true;
}

void RunUnivariateFunction(run::Program& program) {
    // The dialog is reset and closed only after a success; after a refusal it stays open with the
    // choices intact.
    if (!ApplyUnivariateFunction(program, ReadUnivariateOptions(program))) return;
    UnivariateFunctionDialog& dialog = program.Window<UnivariateFunctionDialog>();
    dialog.ResetLists();
    dialog.EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
