// A window and an analysis that are not part of the program, added the way a family adds its
// own: the window is its class and one declaration, the analysis one declaration and its run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "run/ProgramDeclarations.hpp"
#include "run/ReportFrame.hpp"
#include "run/RunFrame.hpp"
#include "run/VariableSelection.hpp"
#include "table/DataTable.hpp"
#include "table/ResultVariable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::run {
namespace {

// The dialog's list maps item i to kSampleCode + i, so item 0 asks for 901 and item 1 for 902.
// Code 903 has no list item, and a test reaches it only by setting the frame's analysis code
// directly.
constexpr int kSampleCode = 901;
constexpr int kSampleNotBuiltCode = 902;
constexpr int kSampleSavingCode = 903;

// The dialog: the offered variables, the analysed ones, a conditional grouping variable, a list of
// its two analyses, Reset and Run.
class SampleDialog : public ui::Form {
public:
    // Members are built in the order they are declared, so offeredVariables and gridOrderKeys
    // already exist when `selection` is handed them. Moving `selection` above them would pass it
    // lists that are not yet constructed.
    explicit SampleDialog(Program& program)
        : ui::Form("TSampleForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
        analysis.Items = {"Sample analysis", "Sample analysis not built yet"};
        analysis.OnChange = [this] {
            // A refused code (902, which is declared without a run, as the third test shows)
            // leaves the list showing item 0 again, so the list never shows an analysis that
            // cannot be chosen.
            if (!ChooseAnalysis(program_, kSampleCode + analysis.ItemIndex)) analysis.SetItemIndex(0);
        };
        analysedVariables.MultiSelect = true;
        // The letters are the roles MarkRoles later writes into the variable table: the first test
        // expects the VarRole cell of variable 3 (g, moved with conditionArrow) to read "N".
        // Single() keeps the conditional role to one variable.
        selection.Role(analysedVariables, analysedArrow, 'X');
        selection.Role(conditionVariable, conditionArrow, 'N').Single();
        resetButton.OnClick = [this] { selection.Reset(table::PickerTypes::NotString); };
        runButton.OnClick = [this] { RunAnalysis(); };
    }

    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};
    ui::SpeedButton analysedArrow{*this, "SpeedButton1"};
    ui::ListBox analysedVariables{*this, "ListBox2"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton2"};
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::Button resetButton{*this, "Button2"};
    ui::Button runButton{*this, "Button1"};
    ui::StatusBar statusBar{*this, "StatusBar1"};
    VariableSelection selection;

    // The order matters. Report paths are set before anything can stop the run, and nothing is
    // marked or filled when no analysed variable is chosen. The run itself follows the frame's
    // current analysis code, not the dialog's list.
    void RunAnalysis() {
        SetRunReportPaths(program_);
        if (!selection.RequireVariables(analysedVariables)) return;
        selection.MarkRoles();
        selection.FillSelectionTables();
        RunCurrentAnalysis(program_);
    }

private:
    // The dialog only refers to the program, so the program must outlive every dialog it creates.
    Program& program_;
};

// The run: the number of valid values of each analysed variable per conditional group.
void RunSample(Program& program) {
    RunSteps steps;
    // Prepare's line lands in the report before the conditional-group table. The first test
    // expects "Valid values" right after the title and its blank line.
    steps.Prepare = [](AnalysisRun& run) {
        run.Program().Frame.OutText.Line(run.Program().Text("Valid values", "Érvényes értékek"));
        return true;
    };
    steps.AnalyseGroup = [](AnalysisRun& run, const ConditionalGroup& group) {
        ReportWriter& out = run.Program().Frame.OutText;
        // Slot k of row.Missing is offset by one: Missing[k + 1] belongs to analysed variable k.
        // For group g=1 (rows 1–3), x has 1, 2 and an empty cell, giving 2, and y has 1 and two
        // empties, giving 1. Group 2 gives 3 and 2, which is what the test expects.
        std::vector<int> valid(run.Selection.Analysed.size());
        run.ForEachCase(group, [&](const CaseRow& row) {
            for (std::size_t k = 0; k < valid.size(); ++k) valid[k] += row.Missing[k + 1] == 0 ? 1 : 0;
        });
        // Name() comes from g's value labels "1=one;/2=two;/" and Size is the group's case count,
        // so this prints "Group 1 one: 3".
        out.Line("Group " + std::to_string(group.Index) + " " + group.Name() + ": " + std::to_string(group.Size));
        for (std::size_t k = 0; k < valid.size(); ++k) {
            run.Progress().Show("Variable " + std::to_string(k + 1));
            // Analysed holds variable numbers used directly as vnam slots. Write followed by Cell
            // yields "x\t2", so Cell puts a tab before its text.
            out.Write(run.Program().Table.vnam[static_cast<std::size_t>(run.Selection.Analysed[k])]);
            out.Cell(std::to_string(valid[k]));
            out.EndLine();
        }
        // The progress text is cleared after the last variable; the first test expects the
        // dialog's status bar, declared as the window's status bar, to be empty after the run.
        run.Progress().Show("");
        return true;
    };
    RunAnalysis(program, kSampleCode, steps);
}

// A name of the run's tables by variable number, "(none)" past their end.
std::string NameInRunTables(const table::TableState& table, int variable) {
    // Either table being too short gives "(none)". The second test expects none, so both vnam and
    // vnamlong grow with each variable a run saves.
    const auto slot = static_cast<std::size_t>(variable);
    if (slot >= table.vnam.size() || slot >= table.vnamlong.size()) return "(none)";
    return table.vnam[slot] + " / " + table.vnamlong[slot];
}

// A run that saves a variable per conditional group (its cases' x) and then names every
// variable of the table by number, the saved ones included.
void RunSavingSample(Program& program) {
    RunSteps steps;
    steps.AnalyseGroup = [](AnalysisRun& run, const ConditionalGroup& group) {
        Program& p = run.Program();
        // The vector has Mx entries indexed by the 1-based row.Row, so group 1 fills slots 0–2 and
        // other groups' rows stay empty strings. Values[1] is the first analysed variable, x.
        std::vector<std::string> values(static_cast<std::size_t>(p.Table.Mx));
        run.ForEachCase(group, [&](const CaseRow& row) {
            values[static_cast<std::size_t>(row.Row - 1)] = std::to_string(row.Values[1]);
        });
        // The second group's save asks for the same short name "saved" and the test finds it as
        // "saved1". After both groups NI is 5: 3 variables plus 2 saved.
        AddRunResultVariable(p, {.ShortName = "saved", .LongName = "x of group " + std::to_string(group.Index)}, values);
        // This listing runs after each group's save, over 4 variables after group 1 and 5 after
        // group 2. That is why "x / var_1_long" and "saved / x of group 1" each appear twice and
        // "saved1 / x of group 2" once.
        for (int v = 1; v <= p.Table.NI; ++v) p.Frame.OutText.Line(NameInRunTables(p.Table, v));
        return true;
    };
    RunAnalysis(program, kSampleSavingCode, steps);
}

ProgramDeclarations SampleDeclarations() {
    ProgramDeclarations added;
    // The reset button and selection join ResetGroup::Other, so ResetAnalysisDialogs in the
    // fixture fills this dialog's offered list along with the others.
    added.Windows.push_back(Declare<SampleDialog>("TSampleForm")
                                .Reset(&SampleDialog::resetButton, &SampleDialog::selection, ResetGroup::Other)
                                .StatusBar(&SampleDialog::statusBar));
    added.Analyses.push_back(Analysis(kSampleCode, "Sample analysis", "Mintaelemzés")
                                 .Dialog<SampleDialog>()
                                 .Run(&RunSample)
                                 .Help("minta.hlp")
                                 .Tables({&stats::LoadTSquaredTable}));
    // Code 902 is declared with a dialog only: no name, run or help. ChooseAnalysis refuses it
    // with "This analysis is not available yet."
    added.Analyses.push_back(Analysis(kSampleNotBuiltCode).Dialog<SampleDialog>());
    added.Analyses.push_back(Analysis(kSampleSavingCode, "Saving sample", "Mentő minta")
                                 .Dialog<SampleDialog>()
                                 .Run(&RunSavingSample));
    return added;
}

struct SampleTable : test::TestTable {
    // Column g carries value labels, which give the group names "one" and "two" in the report.
    SampleTable()
        : TestTable({{"x", {"1", "2", "", "4", "5", "6"}},
                     {"y", {"1", "", "", "4", "5", ""}},
                     {"g", {"1", "1", "1", "2", "2", "2"}, "1=one;/2=two;/", "codes"}},
                    true, '.', SampleDeclarations()),
          Dialog(Program().Window<SampleDialog>()) {
        // Without this reset the offered list would stay empty; the first test expects {"x", "y",
        // "g"}.
        tablewindows::ResetAnalysisDialogs(Program());
    }
    // Exactly the named item is left selected, and OnClick is fired before the arrow so the
    // selection sees the choice, as a user's click would.
    void Move(const std::string& name, ui::SpeedButton& arrow) {
        for (int i = 0; i < Dialog.offeredVariables.Count(); ++i) {
            Dialog.offeredVariables.SetSelected(i, Dialog.offeredVariables.Items[static_cast<std::size_t>(i)] == name);
        }
        ui::Fire(Dialog.offeredVariables.OnClick);
        arrow.Click();
    }
    void UseStatTables() {
        // The copy overwrites existing files, so calling this twice does not fail.
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    SampleDialog& Dialog;
};

TEST(SampleAnalysis, ItsWindowIsAProgramWindowAndItsRunGoesThroughTheFrame) {
    SampleTable t;
    EXPECT_EQ(t.Program().FormNamed("TSampleForm").Name(), "TSampleForm");
    EXPECT_EQ(t.Dialog.offeredVariables.Items, (std::vector<std::string>{"x", "y", "g"})) << "reset with the others";
    t.Move("x", t.Dialog.analysedArrow);
    t.Move("y", t.Dialog.analysedArrow);
    t.Move("g", t.Dialog.conditionArrow);
    // Unchanged() at the end shows that neither run, nor the roles MarkRoles writes, counts as a
    // change of the data.
    t.f.Data().MarkUnchanged();
    t.Frame().AnalysisCode = kSampleCode;

    // Without the critical-value table the run stops before its report opens.
    t.Dialog.runButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("is missing. No analysis is performed."));
    EXPECT_FALSE(std::filesystem::exists(t.Frame().ReportPath));

    t.UseStatTables();
    t.Dialog.runButton.Click();
    const std::vector<std::string> report = io::ReadTextFile(t.Frame().ReportPath).value();
    // The first 11 report lines are skipped; the comparison starts at the analysis title.
    const std::vector<std::string> body(report.begin() + 11, report.end());
    const std::vector<std::string> expected = {"Sample analysis",
                                               "",
                                               "Valid values",
                                               "Conditional grouping variable: g",
                                               "",
                                               "Frequencies of conditional groups",
                                               "Index\tGroup name   \tFrequency",
                                               "1\tone" + std::string(19, ' ') + "\t3",
                                               "2\ttwo" + std::string(19, ' ') + "\t3",
                                               "Group 1 one: 3",
                                               "x\t2",
                                               "y\t1",
                                               "Group 2 two: 3",
                                               "x\t3",
                                               "y\t2"};
    EXPECT_EQ(body, expected);
    EXPECT_EQ(t.Host().ShownForms().back(), "TTextEdForm") << "the report is shown";
    EXPECT_EQ(t.Dialog.statusBar.SimpleText, "");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 3), "N");
    EXPECT_TRUE(t.f.Data().Unchanged());
}

TEST(SampleAnalysis, AVariableTheRunSavesIsNamedByNumberInTheRunsTables) {
    SampleTable t;
    t.Move("x", t.Dialog.analysedArrow);
    t.Move("g", t.Dialog.conditionArrow);
    t.Frame().AnalysisCode = kSampleSavingCode;
    t.Dialog.runButton.Click();
    const std::vector<std::string> report = io::ReadTextFile(t.Frame().ReportPath).value();
    const auto named = [&](const std::string& line) { return std::count(report.begin(), report.end(), line); };
    EXPECT_EQ(named("x / var_1_long"), 2) << ::testing::PrintToString(report);
    EXPECT_EQ(named("saved / x of group 1"), 2) << "after its own group's save and after the next one";
    EXPECT_EQ(named("saved1 / x of group 2"), 1) << "made unique among the names";
    EXPECT_EQ(named("(none)"), 0);
    EXPECT_EQ(t.Program().Table.NI, 5);
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), "x of group 2");
}

// Choosing item 1 asks for 902, which is refused. The frame's code stays 901, the list snaps back
// to 0, and 901's help topic stays "minta.hlp".
TEST(SampleAnalysis, AnAnalysisNotBuiltYetIsRefusedFromTheDialogsList) {
    SampleTable t;
    t.Frame().AnalysisCode = kSampleCode;
    t.Dialog.analysis.Choose(1);
    EXPECT_TRUE(t.Host().MessageShown("This analysis is not available yet."));
    EXPECT_EQ(t.Frame().AnalysisCode, kSampleCode);
    EXPECT_EQ(t.Dialog.analysis.ItemIndex, 0);
    EXPECT_EQ(HelpTopicOf(t.Program(), kSampleCode), "minta.hlp");
}

}  // namespace
}  // namespace tesmora::run
