/*
 * Resets dialogs by walking the program's declared windows and calling the PressReset callback of
 * each declaration in the requested ResetGroup. The full reset does the statistical group, then
 * the other group, then empties the pattern dialog's imputed-data file name.
 */
#include "app/tablewindows/ResetDialogs.hpp"

#include "pattern/PatternDialog.hpp"
#include "run/Program.hpp"
#include "run/WindowRegistry.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

// Presses the Reset buttons of the group's windows in creation order.
void PressResetButtons(run::Program& program, run::ResetGroup group) {
    for (const run::Program::DeclaredWindow& window : program.Windows()) {
        const run::WindowDeclaration& declaration = window.Declaration;
        // Declarations without a PressReset callback are skipped.
        if (declaration.PressReset && declaration.Reset == group) declaration.PressReset(window.Form);
    }
}

}  // namespace

void ResetAnalysisDialogs(run::Program& program) {
    PressResetButtons(program, run::ResetGroup::Statistical);
    PressResetButtons(program, run::ResetGroup::Other);
    program.Window<pattern::PatternDialog>().imputedDataFile.Text.clear();
}

void ResetStatisticalDialogs(run::Program& program) { PressResetButtons(program, run::ResetGroup::Statistical); }

}  // namespace tesmora::tablewindows
