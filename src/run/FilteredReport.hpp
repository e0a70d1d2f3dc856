#pragma once
// The report lines of one dependent variable, held in memory until the variable is done: they
// reach the report only when a test of the variable beat the significance filter's level, or
// always when the filter is off.

#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
class ReportWriter;
}

namespace tesmora::run {

class FilteredReport {
public:
    // filterLevel: 0, 1, 2 for 10%, 5%, 1%; read only while the filter is on.
    FilteredReport(bool filterOn, int filterLevel) : filterOn_(filterOn), filterLevel_(filterLevel) {}

    // Drops the lines held and starts the next variable.
    void Begin();
    void Write(std::string_view text) { line_ += text; }
    // A table cell: a TAB and the text.
    void Cell(std::string_view text);
    void EndLine();
    void Line(std::string_view text = {});
    // A significance mark printed for the variable: one above the filter's level lets it through.
    void Mark(std::string_view mark);
    // Lets the variable through whatever its marks say.
    void LetThrough() { significant_ = true; }

    bool Significant() const { return significant_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines of a variable that passed the filter, as lines of the report.
    void CopyTo(run::ReportWriter& out) const;

private:
    bool filterOn_;
    int filterLevel_;
    bool significant_ = true;
    std::string line_;
    std::vector<std::string> lines_;
};

// The notice before the results of a run whose significance filter is on (level 0, 1, 2 for 10%, 5%,
// 1%), and an empty line.
void WriteFilterNotice(run::Program& program, int level);

}  // namespace tesmora::run
