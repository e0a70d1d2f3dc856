// A CSV from R holds a factor as a text variable (PlantGrowth's group). Every analysis dialog offers
// it greyed with a hint in the program's language; the menu of a right click on it makes codes with
// value labels of its texts, after which it can be taken as a grouping variable.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "qt/FormDialog.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "support/ProgramFixture.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"

namespace tesmora::qt {
namespace {

// The hints are indexed by the language flag, so kHint[false] is the Hungarian text shown after
// hungarianButton and kHint[true] is the English one.
constexpr const char* kHint[] = {
    "A szöveges változók szürkék: az elemzés kódokkal dolgozik. Jobb kattintással értékcímkés kódokká alakíthatók.",
    "Text variables are greyed: an analysis takes codes. Right-click one to turn it into codes with value labels."};
// Indexed like kHint; the right-click menu of a text variable must hold exactly one action with
// this text in the current language.
constexpr const char* kMakeCodes[] = {"Átalakítás értékcímkés kódokká", "Turn into codes with value labels"};

// What the test sees of an analysis dialog.
struct FamilyDialog {
    // These are references into the dialog returned by program.Window, so a FamilyDialog is only
    // usable while that dialog exists.
    ui::Form& Form;
    ui::ListBox& Offered;
    run::TextVariableHelp& TextVariables;
};

// Family gives every dialog type the same std::function signature for the loop; a Dialog must
// convert to ui::Form& and have offeredVariables and textVariables members.
template <typename Dialog>
FamilyDialog Family(run::Program& program) {
    Dialog& dialog = program.Window<Dialog>();
    return {dialog, dialog.offeredVariables, dialog.textVariables};
}

class TextVariableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test, so no test body runs on a program that failed to start.
        ASSERT_TRUE(f.Start());
        // The import dialog is left by Continue.
        f.host.OnShowModal("TNyitForm", [](ui::Form&) { return ui::ModalResult::Ok; });
        // The fixture CSV is copied into the fixture's own path, and the import works on that
        // copy, so the plantgrowth.kvd reopened in the last test lands in the same folder.
        const std::filesystem::path csv = f.Path("plantgrowth.csv");
        std::filesystem::copy_file(std::filesystem::path(TESMORA_FIXTURES) / "csv" / "plantgrowth.csv", csv);
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, csv));
        // Row 1 of the variable grid holds weight, and row 2 holds group. The string type checked
        // here is the precondition every test relies on.
        ASSERT_EQ(Vars().Cell(table::VarShortName, 2), "group");
        ASSERT_EQ(table::GetKeyPart(Vars().CellView(table::VarType, 2)), "string");
    }

    // After the language button has switched the frame, the analysis dialogs are reset, so each
    // pass starts them again under the chosen language.
    void UseLanguage(bool english) {
        (english ? f.Main().englishButton : f.Main().hungarianButton).Click();
        ASSERT_EQ(f.Frame().UiEnglish, english);
        tablewindows::ResetAnalysisDialogs(*f.program);
    }

    ui::StringGrid& Vars() { return f.Main().variableGrid; }

    // The result is dereferenced without a check, so the list box must have a rendered QListWidget
    // in this window.
    static QListWidget& ListOf(FormDialog& window, ui::ListBox& list) {
        return *qobject_cast<QListWidget*>(window.Renderer().WidgetOf(list));
    }

    // The right click on an item of the list, and the menu it opened.
    static QMenu* RightClick(QListWidget& list, int item) {
        // The item's centre is used as the event position, and the event goes to the viewport,
        // where the list widget takes its mouse events.
        const QPoint at = list.visualItemRect(list.item(item)).center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list.viewport(), &rightClick);
        // The menu opens asynchronously, so this polls until a QMenu is the active popup and
        // returns nullptr if none appears. The menu is left open for the caller to inspect and
        // hide.
        if (!test::WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    test::ProgramFixture f;
};

TEST_F(TextVariableWindow, EveryAnalysisDialogOffersItGreyedWithTheHintInEachLanguage) {
    const std::vector<std::function<FamilyDialog(run::Program&)>> families = {
        Family<descriptives::DescriptivesDialog>, Family<comparisons::ComparisonDialog>,
        Family<relations::RelationshipDialog>, Family<pattern::PatternDialog>, Family<rbridge::RAnalysisDialog>};
    for (const bool english : {false, true}) {
        UseLanguage(english);
        for (const auto& family : families) {
            const FamilyDialog dialog = family(*f.program);
            // The trace names the dialog and its language, so a failure shows which of the ten
            // cases broke.
            SCOPED_TRACE(dialog.Form.Name() + (english ? " english" : " magyar"));
            FormDialog window(dialog.Form, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QListWidget& offered = ListOf(window, dialog.Offered);
            // The PlantGrowth CSV gives exactly two variables: numeric weight first, then text
            // group.
            ASSERT_EQ(offered.count(), 2);
            EXPECT_EQ(offered.item(0)->text(), "weight");
            EXPECT_TRUE(offered.item(0)->flags() & Qt::ItemIsEnabled);
            EXPECT_EQ(offered.item(1)->text(), "group");
            // The item must be neither enabled nor selectable. Clearing only one of the two flags
            // would fail this check.
            EXPECT_FALSE(offered.item(1)->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)) << "greyed";
            auto* hint = qobject_cast<QLabel*>(window.Renderer().WidgetOf(dialog.TextVariables.hint));
            ASSERT_NE(hint, nullptr);
            EXPECT_TRUE(hint->isVisible());
            EXPECT_EQ(ToUtf8(hint->text()), kHint[english]);
            // A label shorter than heightForWidth would clip the wrapped hint.
            EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "the whole hint shows";
            EXPECT_TRUE(test::SaveScreenshot(window, ToQString(dialog.Form.Name()) + "-text-variable-" +
                                                         (english ? "english" : "magyar")));
            // The right click must still open the menu on an item that is disabled.
            QMenu* menu = RightClick(offered, 1);
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(ToUtf8(menu->actions().front()->text()), kMakeCodes[english]);
            // Hiding the menu without triggering leaves group a text variable for the next dialog
            // in the loop.
            menu->hide();
        }
    }
}

TEST_F(TextVariableWindow, CannotBeTakenUntilTheMenuOfItsRightClickMakesCodesOfIt) {
    UseLanguage(false);
    comparisons::ComparisonDialog& dialog = f.program->Window<comparisons::ComparisonDialog>();
    // In use, as the program's modal showing makes it.
    dialog.Visible = true;
    FormDialog window(dialog, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QListWidget& offered = ListOf(window, dialog.offeredVariables);
    auto& dependentArrow = *qobject_cast<QAbstractButton*>(window.Renderer().WidgetOf(dialog.dependentArrow));
    auto& groupingArrow = *qobject_cast<QAbstractButton*>(window.Renderer().WidgetOf(dialog.groupingArrow));

    // A click on it leaves the choice as it was, and the arrow takes the others only.
    QTest::mouseClick(offered.viewport(), Qt::LeftButton, {}, offered.visualItemRect(offered.item(1)).center());
    // weight was already selected when the dialog opened. A click on the disabled group changes
    // nothing.
    EXPECT_FALSE(offered.item(1)->isSelected());
    EXPECT_EQ(dialog.offeredVariables.SelectedItems(), std::vector<std::string>{"weight"});
    QTest::mouseClick(&dependentArrow, Qt::LeftButton);
    EXPECT_EQ(dialog.dependentVariables.Items, std::vector<std::string>{"weight"});
    // Once weight has moved, group is the only item left at index 0, and it is still greyed.
    ASSERT_EQ(offered.count(), 1);
    EXPECT_FALSE(offered.item(0)->flags() & Qt::ItemIsEnabled);

    QMenu* menu = RightClick(offered, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(test::SaveScreenshot(*menu, QStringLiteral("TK20Form-make-codes-menu-magyar")));
    // trigger runs the action directly, as choosing it from the menu would.
    menu->actions().front()->trigger();
    menu->hide();

    // The three distinct texts became the codes 1 to 3, so the type's range is 1_3. The value
    // labels map each code back to its text: 1=ctrl, 2=trt1, 3=trt2.
    EXPECT_EQ(Vars().Cell(table::VarType, 2), "num=1_3;");
    EXPECT_EQ(Vars().Cell(table::VarLabels, 2), "1=ctrl;/2=trt1;/3=trt2;/");
    const ui::StringGrid& data = f.Main().dataGrid;
    // Cells are read by column and row, so these are rows 1, 3 and 5 of data column 2. They now
    // hold codes in place of texts.
    EXPECT_EQ((std::vector<std::string>{data.Cell(2, 1), data.Cell(2, 3), data.Cell(2, 5)}),
              (std::vector<std::string>{"1", "2", "3"}));
    // The list is updated in place, without reopening the dialog, and the hint hides because no
    // text variable is left.
    EXPECT_TRUE(offered.item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(window.Renderer().WidgetOf(dialog.textVariables.hint)->isVisible());
    EXPECT_TRUE(offered.item(0)->isSelected()) << "the variable made codes of is chosen";
    // Since the variable made codes of is already selected, the grouping arrow moves it without
    // another click.
    QTest::mouseClick(&groupingArrow, Qt::LeftButton);
    EXPECT_EQ(dialog.groupingVariables.Items, std::vector<std::string>{"group"});
}

// Made codes of in the descriptive-statistics dialog, the variable is a code variable in the
// one-way comparison dialog opened next, though the user had chosen variables there before.
TEST_F(TextVariableWindow, MadeCodesOfInOneDialogItIsNoLongerGreyedInTheNext) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "english" : "magyar");
        UseLanguage(english);
        comparisons::ComparisonDialog& comparison = f.program->Window<comparisons::ComparisonDialog>();
        // Choosing weight through the model before the comparison window exists checks that
        // earlier choices do not keep the old text-variable state.
        comparison.offeredVariables.SetSelected(0, true);
        ui::Fire(comparison.offeredVariables.OnClick);
        comparison.dependentArrow.Click();
        ASSERT_EQ(comparison.dependentVariables.Items, std::vector<std::string>{"weight"});

        descriptives::DescriptivesDialog& descriptives = f.program->Window<descriptives::DescriptivesDialog>();
        {
            descriptives.Visible = true;  // in use, as the program's modal showing makes it
            FormDialog window(descriptives, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QListWidget& offered = ListOf(window, descriptives.offeredVariables);
            ASSERT_EQ(offered.item(1)->text(), "group");
            QMenu* menu = RightClick(offered, 1);
            ASSERT_NE(menu, nullptr);
            menu->actions().front()->trigger();
            menu->hide();
            EXPECT_TRUE(offered.item(1)->flags() & Qt::ItemIsEnabled);
            // Visible is cleared before the block ends and the window is destroyed, so the dialog
            // is not left marked in use.
            descriptives.Visible = false;
        }
        // The conversion is written to the shared variable grid, which is what the comparison
        // dialog reads next.
        ASSERT_EQ(Vars().Cell(table::VarType, 2), "num=1_3;");

        FormDialog window(comparison, nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // group is looked up by text because weight has already moved out of the offered list,
        // which shifts positions.
        const QList<QListWidgetItem*> group =
            ListOf(window, comparison.offeredVariables).findItems(QStringLiteral("group"), Qt::MatchExactly);
        ASSERT_EQ(group.size(), 1);
        EXPECT_TRUE(group.front()->flags() & Qt::ItemIsEnabled) << "not greyed";
        EXPECT_FALSE(window.Renderer().WidgetOf(comparison.textVariables.hint)->isVisible());
        EXPECT_TRUE(test::SaveScreenshot(window, QStringLiteral("TK20Form-after-make-codes-") +
                                                     (english ? "english" : "magyar")));

        // The next language starts from the text variable again, as the import saved it.
        f.program->Data.MarkUnchanged();
        // Reopening the saved file brings group back as a text variable for the next language
        // pass. An ASSERT failure here stops the loop.
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("plantgrowth.kvd")));
    }
}

}  // namespace
}  // namespace tesmora::qt
