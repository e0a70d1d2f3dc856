/*
 * Holds one dependent variable's report lines and passes them on only when the variable counts as
 * significant. Begin resets for each variable. Write and Cell build the current line, and EndLine
 * stores it. Mark sets the flag when a mark's star level is above the filter level. CopyTo writes
 * the held lines and any unfinished line to a ReportWriter. WriteFilterNotice explains the filter
 * before such results.
 */
#include "run/FilteredReport.hpp"

#include "run/MarkLevels.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::run {

void FilteredReport::Begin() {
    lines_.clear();
    line_.clear();
    // With the filter off, every variable starts out significant.
    significant_ = !filterOn_;
}

void FilteredReport::Cell(std::string_view text) {
    line_ += '\t';
    line_ += text;
}

void FilteredReport::EndLine() {
    lines_.push_back(std::move(line_));
    // Cleared after the move, because a moved-from string's contents are not specified.
    line_.clear();
}

void FilteredReport::Line(std::string_view text) {
    Write(text);
    EndLine();
}

void FilteredReport::Mark(std::string_view mark) {
    // A mark whose StarsLevel is 2 passes a filter at level 1; a level equal to the filter's does
    // not.
    if (StarsLevel(mark) > filterLevel_) significant_ = true;
}

void FilteredReport::CopyTo(run::ReportWriter& out) const {
    if (!significant_) return;
    for (const std::string& line : lines_) out.Line(line);
    // A line that was started but never ended is written as well.
    if (!line_.empty()) out.Line(line_);
}

void WriteFilterNotice(run::Program& program, int level) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string percent = LevelPercentText(level);
    if (program.Frame.UiEnglish) {
        out.Line("Results for a dependent variable are not reported unless at least one");
        out.Line("test of group comparison is significant at level " + percent + ".");
        out.Line("Lack of significance can also be due to incomplete designs.");
    } else {
        out.Line("Az eredményeket csak azon függő változókra listázzuk ki, amelyek");
        out.Line("esetében a kijelölt csoportok szignifikánsan különböznek " + percent + "-os szinten.");
        out.Line("Az eredményeket hiányos elrendezések esetén sem közöljük.");
    }
    out.Line();
}

}  // namespace tesmora::run
