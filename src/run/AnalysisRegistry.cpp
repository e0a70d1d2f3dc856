/*
 * Answers the menus and dialogs from the declarations that the Program looks up by analysis code.
 * It gives the title in the interface language, the choice and the run of the current analysis,
 * the help topic, and the loading of the critical-value tables. An unknown code and a code whose
 * run is not built get the same not-available message.
 */
#include "run/AnalysisRegistry.hpp"

#include <algorithm>

#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {

std::string AnalysisTitle(const Program& program, const AnalysisDeclaration& analysis) {
    return program.Text(analysis.EnglishTitle, analysis.HungarianTitle);
}

void TellNotAvailable(Program& program) {
    program.Message("This analysis is not available yet.", "Ez az elemzés még nem érhető el.");
}

bool ChooseAnalysis(Program& program, int code) {
    const AnalysisDeclaration* analysis = program.AnalysisOf(code);
    // Both an unknown code (null) and a declaration without Run count as not available, and the
    // current AnalysisCode is kept.
    if (analysis == nullptr || !analysis->Built()) {
        TellNotAvailable(program);
        return false;
    }
    program.Frame.AnalysisCode = code;
    return true;
}

void RunCurrentAnalysis(Program& program) {
    // The check is repeated here because menu items store AnalysisCode themselves, without
    // ChooseAnalysis.
    const AnalysisDeclaration* analysis = program.AnalysisOf(program.Frame.AnalysisCode);
    if (analysis == nullptr || !analysis->Built()) {
        TellNotAvailable(program);
        return;
    }
    // What the run saves or rewrites in the table (result variables, imputed or reversed values)
    // is told once it has ended.
    table::ChangeWatch changes(program.Data);
    analysis->Run(program);
}

std::string_view HelpTopicOf(const Program& program, int code) {
    const AnalysisDeclaration* analysis = program.AnalysisOf(code);
    // An unknown code gives an empty topic.
    return analysis != nullptr ? analysis->HelpTopic : std::string_view();
}

bool LoadCriticalTables(Program& program, const AnalysisDeclaration& analysis) {
    const auto loads = [&](const TableLoader& load) { return load(program); };
    // all_of stops at the first loader that returns false, so only that table's message is shown
    // and later tables stay unloaded; an analysis with no tables gives true.
    return std::all_of(analysis.Tables.begin(), analysis.Tables.end(), loads);
}

}  // namespace tesmora::run
