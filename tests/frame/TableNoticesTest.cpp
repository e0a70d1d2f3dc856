// The analysis dialogs show the table as it is: every command that changes the variables or the
// cases tells the table's listeners once it is done, and the main window refills the dialogs'
// lists; a dialog in use keeps what the user has chosen in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/FunctionTable.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::FunctionTable;
using Names = std::vector<std::string>;

// A score and a text variable, the schools of the cases, in every dialog's lists.
struct SchoolTable : FunctionTable {
    SchoolTable()
        : FunctionTable({{"score", {"1", "4", "2", "5"}},
                         {"school", {"north", "south", "north", "east"}, "", "none", "", "string=5;"}}) {
        tablewindows::ResetAnalysisDialogs(Program());
    }
};

// The names an offered list shows, a greyed one marked as such.
Names Shown(const ui::ListBox& offered) {
    Names shown;
    for (int i = 0; i < offered.Count(); ++i) {
        shown.push_back(offered.Items[static_cast<std::size_t>(i)] + (offered.ItemEnabled(i) ? "" : " (greyed)"));
    }
    return shown;
}

// Chooses the names in an offered list, as clicks do.
void Offer(ui::ListBox& offered, const Names& names) {
    for (int i = 0; i < offered.Count(); ++i) {
        const std::string& item = offered.Items[static_cast<std::size_t>(i)];
        offered.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
    }
    offered.ItemIndex = offered.IndexOf(names.front());
    ui::Fire(offered.OnClick);
}

// Opens a dialog from its menu item, as the user does; `use` acts in it while it is shown.
template <typename Dialog>
void InDialog(FunctionTable& t, ui::MenuItem& item, const std::function<void(Dialog&)>& use) {
    Dialog& dialog = t.Program().Window<Dialog>();
    t.Host().OnShowModal(dialog.Name(), [&](ui::Form&) {
        use(dialog);
        return ui::ModalResult::Cancel;
    });
    item.Click();
}

// The one-way comparison dialog's offered list, as it shows when it opens next.
Names ComparisonOffers(FunctionTable& t) {
    Names shown;
    InDialog<comparisons::ComparisonDialog>(t, t.f.Main().oneWayIndependentItem,
                                            [&](comparisons::ComparisonDialog& d) { shown = Shown(d.offeredVariables); });
    return shown;
}

// The user has chosen the score as a dependent variable in the comparison dialog: its lists are
// the user's now, which its opening no longer refills.
void ChooseScoreForComparison(FunctionTable& t) {
    InDialog<comparisons::ComparisonDialog>(t, t.f.Main().oneWayIndependentItem, [](comparisons::ComparisonDialog& d) {
        Offer(d.offeredVariables, {"score"});
        d.dependentArrow.Click();
    });
}

TEST(TableNotices, ATextVariableMadeCodesInOneDialogIsACodeVariableInTheNext) {
    SchoolTable t;
    ChooseScoreForComparison(t);
    ASSERT_EQ(ComparisonOffers(t), Names{"school (greyed)"});

    Names kept;
    Names offered;
    InDialog<descriptives::DescriptivesDialog>(t, t.f.Main().basicDescriptivesItem, [&](descriptives::DescriptivesDialog& d) {
        Offer(d.offeredVariables, {"score"});
        d.analysedArrow.Click();
        d.offeredVariables.OnItemRightClick(d.offeredVariables.IndexOf("school"));
        ASSERT_EQ(d.PopupRequest, &d.textVariables.menu);
        d.textVariables.makeCodes.Click();
        kept = d.analysedVariables.Items;
        offered = Shown(d.offeredVariables);
    });
    EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=1_3;");
    EXPECT_EQ(kept, Names{"score"}) << "the dialog in use keeps its choice";
    EXPECT_EQ(offered, Names{"school"});

    // The one-way comparison dialog opened next offers school as a code variable.
    Names grouping;
    InDialog<comparisons::ComparisonDialog>(t, t.f.Main().oneWayIndependentItem, [&](comparisons::ComparisonDialog& d) {
        offered = Shown(d.offeredVariables);
        Offer(d.offeredVariables, {"school"});
        d.groupingArrow.Click();
        grouping = d.groupingVariables.Items;
    });
    EXPECT_EQ(offered, (Names{"score", "school"}));
    EXPECT_EQ(grouping, Names{"school"});
}

// Each command once, then what the one-way comparison dialog offers when it opens next: the
// variables as they are now, the dialog refilled whenever the variables changed (its choice of
// the score then undone), left as the user left it otherwise.
TEST(TableNotices, EveryCommandTellsItsChangeOnceAndTheDialogsFollow) {
    struct Case {
        const char* Name;
        std::function<void(FunctionTable&)> Command;
        bool VariablesChange;
        std::optional<int> CellsOf;  // a data column the notice names
        Names Offered;
    };
    const Case cases[] = {
        {"recoding into the same variable",
         [](FunctionTable& t) {
             t.OpenSame();
             t.Recoded({"score"});
             t.Rules.ruleList.Items = {"(a) 1 -> 100"};
             t.Recode.runButton.Click();
         },
         false, 1, {"school (greyed)"}},
        {"counting",
         [](FunctionTable& t) {
             t.OpenCount();
             t.Counted({"score"});
             t.Rules.ruleList.Items = {"(a) 1"};
             t.Count.newShortName.SetText("ones");
             t.Count.runButton.Click();
         },
         true, 3, {"score", "school (greyed)", "ones"}},
        {"a univariate function into a new variable",
         [](FunctionTable& t) {
             t.OpenUnivariate(5);
             t.Univariate.constant.SetText("1");
             t.Univariate.targets.anotherVariable.SetChecked(true);
             t.Univariate.targets.atEndOfTable.SetChecked(true);
             t.Move(t.Univariate, t.Univariate.chosenArrow, {"score"});
             t.Univariate.chosenVariables.SetSelected(0, true);
             t.Univariate.chosenVariables.ItemIndex = 0;
             t.Univariate.targets.ChooseAnotherVariable();
             t.Univariate.targets.changeButton.Click();
             t.Univariate.runButton.Click();
         },
         true, 3, {"score", "school (greyed)", "var_1"}},
        {"an analysis that saves a variable",
         [](FunctionTable& t) {
             InDialog<pattern::PatternDialog>(t, t.f.Main().patternDescriptionItem, [](pattern::PatternDialog& d) {
                 Offer(d.offeredVariables, {"score"});
                 d.analysedArrow.Click();
                 d.saveWeightedSum.SetChecked(true);
                 d.runButton.Click();
                 EXPECT_EQ(d.analysedVariables.Items, Names{"score"}) << "the dialog in use keeps its choice";
                 EXPECT_EQ(Shown(d.offeredVariables), (Names{"school (greyed)", "Wsum"}));
             });
         },
         true, 3, {"score", "school (greyed)", "Wsum"}},
        {"a short name typed in the variable grid",
         [](FunctionTable& t) { t.Vars().EditCell(table::VarShortName, 1, "points"); }, true, std::nullopt,
         {"points", "school (greyed)"}},
        {"a type pasted into the variable grid",
         [](FunctionTable& t) {
             t.f.Main().gridPages.ActivePageIndex = 1;
             t.Frame().CurrentTable = "VarTabl";
             t.Vars().Selection = {table::VarType, 1, table::VarType, 1};
             t.Host().SetClipboardText("string=5;\r\n");
             t.f.Main().pasteItem.Click();
         },
         true, std::nullopt, {"score (greyed)", "school (greyed)"}},
        {"a long name typed in the variable grid",
         [](FunctionTable& t) { t.Vars().EditCell(table::VarLongName, 1, "points of the test"); }, true, std::nullopt,
         {"score", "school (greyed)"}},
        {"a value typed into the data grid",
         [](FunctionTable& t) { t.Data().EditCell(1, 2, "3"); }, false, 1, {"school (greyed)"}},
        {"a block cut from the data grid",
         [](FunctionTable& t) {
             t.f.Main().EnterSelectMode();
             t.Data().Selection = {1, 1, 2, 2};
             t.f.Main().cutItem.Click();
         },
         false, 2, {"school (greyed)"}},
    };
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.Name);
        SchoolTable t;
        ChooseScoreForComparison(t);
        std::vector<table::TableChange> heard;
        {
            table::DataTable::Subscription listening =
                t.Program().Data.Subscribe([&](const table::TableChange& change) { heard.push_back(change); });
            c.Command(t);
        }
        EXPECT_EQ(ComparisonOffers(t), c.Offered);
        ASSERT_EQ(heard.size(), 1U) << "one notice, once the command is done";
        EXPECT_EQ(heard.front().ChangesVariables(), c.VariablesChange);
        if (c.CellsOf) {
            ASSERT_TRUE(heard.front().Cells.has_value());
            EXPECT_LE(heard.front().Cells->Left, *c.CellsOf);
            EXPECT_GE(heard.front().Cells->Right, *c.CellsOf);
        }
    }();
}

}  // namespace
}  // namespace tesmora::run
