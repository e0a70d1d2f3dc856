/*
 * Looks up analyses by code among the program's declarations and acts on them. A missing
 * declaration, or one that is not built, always gets the not-available message. Choosing an
 * analysis stores its code in Frame.AnalysisCode, and running uses the stored code.
 * LoadCriticalTables calls an analysis's table loaders in order and stops at the first failure.
 */
#include "frame/AnalysisRegistry.hpp"

#include "frame/Program.hpp"

namespace tesmora::frame {

std::string AnalysisTitle(const Program& program, const AnalysisDeclaration& analysis) {
    return program.Text(analysis.EnglishTitle, analysis.HungarianTitle);
}

void TellNotAvailable(Program& program) {
    program.Message("This analysis is not available yet.", "Ez az elemzés még nem érhető el.");
}

// On failure the stored AnalysisCode is left unchanged.
bool ChooseAnalysis(Program& program, int code) {
    const AnalysisDeclaration* analysis = program.AnalysisOf(code);
    if (analysis == nullptr || !analysis->Built()) {
        TellNotAvailable(program);
        return false;
    }
    program.Frame.AnalysisCode = code;
    return true;
}

void RunCurrentAnalysis(Program& program) {
    // The stored code is checked again at run time, with the same not-available message.
    const AnalysisDeclaration* analysis = program.AnalysisOf(program.Frame.AnalysisCode);
    if (analysis == nullptr || !analysis->Built()) {
        TellNotAvailable(program);
        return;
    }
    analysis->Run(program);
}

std::string_view HelpTopicOf(const Program& program, int code) {
    const AnalysisDeclaration* analysis = program.AnalysisOf(code);
    // An unknown code gives an empty topic.
    return analysis != nullptr ? analysis->HelpTopic : std::string_view();
}

bool LoadCriticalTables(Program& program, const AnalysisDeclaration& analysis) {
    for (const TableLoader load : analysis.Tables) {
        if (stats::TableStatus loaded = load(program.StatTables, program.StatTableSource()); !loaded) {
            // The loader returns a single message, which is shown for both languages as an error.
            program.Message(loaded.Message, loaded.Message, ui::MessageKind::Error);
            return false;
        }
    }
    return true;
}

}  // namespace tesmora::frame
