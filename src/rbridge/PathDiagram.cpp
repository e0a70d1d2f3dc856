/*
 * Builds the R call that writes a model's DOT file, then runs dot once per listed diagram. Each
 * run ends as drawn, not drawn or cancelled. DrawPathDiagrams counts the drawn diagrams, reports
 * the need for graphviz at most once, and stops at a cancel.
 */
#include "rbridge/PathDiagram.hpp"

#include <system_error>

#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "ui/Host.hpp"

namespace tesmora::rbridge {

namespace {

namespace fs = std::filesystem;

enum class DiagramOutcome { Drawn, NotDrawn, Cancelled };

bool HoldsPdf(const fs::path& file) {
    std::error_code error;
    // A pdf counts only when it is a regular file of nonzero size and no filesystem error
    // occurred.
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0 && !error;
}

DiagramOutcome DrawPathDiagram(run::Program& program, const fs::path& folder, const PathDiagramFile& diagram) {
    const fs::path pdf = folder / diagram.Pdf;
    std::error_code error;
    // Deleting first keeps an old pdf from passing as a new one; a failed deletion counts as not
    // drawn, while a missing file is no error.
    fs::remove(pdf, error);
    if (error) return DiagramOutcome::NotDrawn;
    ui::ProcessRequest process;
    process.Program = program.RBridge.DotProgram;
    // The file names are relative because the process runs in the work folder.
    process.Arguments = {"-Tpdf", "-o", diagram.Pdf, diagram.Dot};
    process.WorkingDir = folder;
    process.Timeout = kDotTimeLimit;
    ui::ProcessResult result;
    {
        // The notice lives only in this block, so it is shown just while dot runs.
        const RRunningNotice notice(program, {&process, 1});
        result = program.Host().RunProcess(process);
    }
    if (result.Outcome == ui::ProcessOutcome::Cancelled) return DiagramOutcome::Cancelled;
    // Drawn needs a normal finish, exit code 0 and a non-empty pdf; any other outcome but Cancel
    // counts as not drawn.
    const bool drawn = result.Outcome == ui::ProcessOutcome::Finished && result.ExitCode == 0 && HoldsPdf(pdf);
    return drawn ? DiagramOutcome::Drawn : DiagramOutcome::NotDrawn;
}

}  // namespace

std::string PathDiagramCall(std::string_view model, std::string_view dotFile, const PathDiagramStyle& style) {
    // With no starred operators, R receives an empty character vector.
    std::string starred = "character(0)";
    if (!style.Starred.empty()) {
        starred = "c(";
        for (std::size_t k = 0; k < style.Starred.size(); ++k)
            starred += (k > 0 ? ", " : "") + RString(style.Starred[k]).value();
        starred += ")";
    }
    // Any direction other than LeftToRight becomes "TB".
    const char* direction = style.Direction == DiagramDirection::LeftToRight ? "\"LR\"" : "\"TB\"";
    return "tesmora_path_dot(" + std::string(model) + ", " + RString(dotFile).value() + ", rankdir = " + direction +
           ", digits = " + std::to_string(style.Digits) + ", sig = " + RNumber(style.ShownBelowP) +
           ", stars = " + starred + ", covariances = " + (style.Covariances ? "TRUE" : "FALSE") + ")";
}

int DrawPathDiagrams(run::Program& program, const fs::path& folder, const std::vector<PathDiagramFile>& diagrams) {
    int drawn = 0;
    bool told = false;
    for (const PathDiagramFile& diagram : diagrams) {
        const DiagramOutcome outcome = DrawPathDiagram(program, folder, diagram);
        // Cancel stops the loop, leaving the remaining diagrams undrawn.
        if (outcome == DiagramOutcome::Cancelled) break;
        if (outcome == DiagramOutcome::Drawn) {
            ++drawn;
        } else if (!told) {
            told = true;
            run::ReportWriter& out = program.Frame.OutText;
            out.Line();
            out.Line(program.Text("The path diagram could not be drawn: graphviz (dot) is needed.",
                                  "Az útvonaldiagram nem készült el: ehhez graphviz (dot) kell."));
        }
    }
    return drawn;
}

}  // namespace tesmora::rbridge
