#pragma once
// The analyses and the transformation commands of the menus, each declared once: its analysis
// code, the menu items that choose it, its family's dialog, its report title in both languages,
// its run, its help topic and the critical-value tables its run needs. The menu, the dispatch to
// the dialogs, the dialogs' analysis lists, the report titles and the "not available yet" answer
// read the declarations.
//
// An analysis is one entry of ProgramAnalyses.cpp:
//
//     Analysis(14, "Tests on the mean and the median", "Változók középértékére vonatkozó ...")
//         .Dialog<descriptives::DescriptivesDialog>()
//         .Menu(&MainWindow::meanMedianTestsItem, "&Tests on the mean/median")
//         .Run(&descriptives::DescriptivesMain)
//         .Help("alapstat.hlp")
//         .Tables({&stats::LoadTSquaredTable, &stats::LoadWilcoxonTable, &stats::LoadSignTable}),
//
// Its menu items store the code (and the entry's other selectors, Select) and show the dialog; the
// dialog's analysis list changes the code through ChooseAnalysis; the dialog's Run fills the
// selection tables and calls RunCurrentAnalysis, which calls the entry's Run. An entry without a
// run is an analysis not built yet: choosing it says so and opens nothing.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/Controls.hpp"
#include "ui/Host.hpp"

// The rows name their menu items as members of the shell's main window, which only the shell's
// rows complete.
namespace tesmora::app {
class MainWindow;
}  // namespace tesmora::app

namespace tesmora::run {
class Program;

// Loads one critical-value table that the run reads into the program's tables; false after the
// message that says why it cannot be read.
using TableLoader = std::function<bool(Program& program)>;

struct AnalysisMenuItem {
    ui::MenuItem app::MainWindow::*Item = nullptr;
    std::string_view Caption;  // the designed caption; empty: the English title
};

struct AnalysisDeclaration {
    // The AnalysisCode the command stores; 0 for a transformation, which stores another selector.
    int Code = 0;
    std::string_view EnglishTitle;
    std::string_view HungarianTitle;
    std::type_index Dialog{typeid(void)};
    std::vector<AnalysisMenuItem> Menu;
    // Stores the selectors of the command other than AnalysisCode (a list entry, a mode) before
    // the dialog shows; `item` is the place of the chosen entry in Menu.
    void (*Select)(Program& program, int item) = nullptr;
    // The run its dialog's Run starts after filling the selection tables; nullptr: not built yet.
    void (*Run)(Program& program) = nullptr;
    std::string_view HelpTopic;
    std::vector<TableLoader> Tables;

    // Computed through R: without R its menu items show the R set-up window.
    bool RunsInR = false;

    bool Built() const { return Run != nullptr; }
};

// Builds a declaration (see the top of this file).
class Analysis {
public:
    explicit Analysis(int code, std::string_view englishTitle = {}, std::string_view hungarianTitle = {}) {
        declaration_.Code = code;
        declaration_.EnglishTitle = englishTitle;
        declaration_.HungarianTitle = hungarianTitle;
    }
    template <typename Window>
    Analysis& Dialog() {
        declaration_.Dialog = typeid(Window);
        return *this;
    }
    Analysis& Menu(ui::MenuItem app::MainWindow::*item, std::string_view caption = {}) {
        declaration_.Menu.push_back({item, caption});
        return *this;
    }
    Analysis& RunsInR() {
        declaration_.RunsInR = true;
        return *this;
    }
    Analysis& Select(void (*select)(Program&, int)) {
        declaration_.Select = select;
        return *this;
    }
    Analysis& Run(void (*run)(Program&)) {
        declaration_.Run = run;
        return *this;
    }
    Analysis& Help(std::string_view topic) {
        declaration_.HelpTopic = topic;
        return *this;
    }
    // The kernel's loaders of the tables (a table and its source in, a status with its message out).
    template <typename Load>
    Analysis& Tables(std::initializer_list<Load> loaders) {
        for (const Load load : loaders) {
            declaration_.Tables.emplace_back([load](auto& program) {
                const auto loaded = load(program.StatTables, program.StatTableSource());
                if (!loaded) program.Message(loaded.Message, loaded.Message, ui::MessageKind::Error);
                return loaded.Ok();
            });
        }
        return *this;
    }
    operator AnalysisDeclaration() const { return declaration_; }

private:
    AnalysisDeclaration declaration_;
};
// A transformation command of the menus: no analysis code of its own.
inline Analysis Transformation(std::string_view englishTitle = {}, std::string_view hungarianTitle = {}) {
    return Analysis(0, englishTitle, hungarianTitle);
}

// The report title of the analysis in the interface language.
std::string AnalysisTitle(const Program& program, const AnalysisDeclaration& analysis);

// "This analysis is not available yet." in the interface language; nothing changes.
void TellNotAvailable(Program& program);

// For the analysis list of a family dialog: makes `code` the current analysis when its run is
// built and returns true; otherwise tells the user and returns false, changing nothing.
bool ChooseAnalysis(Program& program, int code);

// Starts the run of the current AnalysisCode, as a family dialog's Run does after it has filled
// the selection tables; an analysis not built yet says so. What the run changed of the table is
// announced when it has ended.
void RunCurrentAnalysis(Program& program);
// The help topic of an analysis ("alapstat.hlp"), empty for none.
std::string_view HelpTopicOf(const Program& program, int code);

// Loads the critical-value tables of the analysis; false after the message of the first table
// that cannot be read, and the analysis must not run.
bool LoadCriticalTables(Program& program, const AnalysisDeclaration& analysis);

}  // namespace tesmora::run
