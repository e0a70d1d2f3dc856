/*
 * Resets the analysis and transformation dialogs one group at a time, through the Reset presses
 * that their window declarations provide.
 */
#include "tablewindows/ResetDialogs.hpp"

#include "frame/Program.hpp"
#include "frame/WindowRegistry.hpp"
#include "pattern/PatternDialog.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

// Presses the Reset buttons of the group's windows in creation order.
void PressResetButtons(frame::Program& program, frame::ResetGroup group) {
    for (const frame::Program::DeclaredWindow& window : program.Windows()) {
        const frame::WindowDeclaration& declaration = window.Declaration;
        // Declarations with no press action, or of another group, are passed over.
        if (declaration.PressReset && declaration.Reset == group) declaration.PressReset(window.Form);
    }
}

}  // namespace

void ResetAnalysisDialogs(frame::Program& program) {
    PressResetButtons(program, frame::ResetGroup::Statistical);
    PressResetButtons(program, frame::ResetGroup::Other);
    program.Window<pattern::PatternDialog>().imputedDataFile.Text.clear();
}

void ResetStatisticalDialogs(frame::Program& program) { PressResetButtons(program, frame::ResetGroup::Statistical); }

}  // namespace tesmora::tablewindows
