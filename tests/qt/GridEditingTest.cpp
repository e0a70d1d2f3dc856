#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QScopeGuard>
#include <QStyleHints>

#include "app/tablewindows/ColumnWidths.hpp"
#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::qt {
namespace {

// The program talking through the real host, so that blocks go through the system clipboard.
class GridEditing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.Start({}));
        main.FormActivate();
    }

    GridView* DataGridOf(MainWindowView& window) const {
        for (GridView* view : window.findChildren<GridView*>()) {
            if (&view->Model().Grid() == &main.dataGrid) return view;
        }
        return nullptr;
    }

    // Numeric variables v1, v2, ... with room for the cases.
    void MakeNumericTable(int variables, int cases) {
        main.dataGrid.SetSize(variables + 1, cases + 1);
        main.variableGrid.SetSize(table::VarColumnCount, variables + 1);
        for (int v = 1; v <= variables; ++v) {
            main.dataGrid.SetCell(v, 0, "v" + std::to_string(v));
            main.variableGrid.SetCell(table::VarShortName, v, "v" + std::to_string(v));
            main.variableGrid.SetCell(table::VarType, v, "num=0_0;");
        }
    }

    // Shows the window active, with the keyboard in its data grid, which it returns (nullptr when
    // the window does not come up).
    GridView* ShowWithDataGridFocused(MainWindowView& window) const {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return nullptr;
        window.RefreshFromModel();
        GridView* grid = DataGridOf(window);
        if (grid != nullptr) grid->setFocus();
        return grid;
    }

    static QPoint CellCentre(const GridView& grid, int col, int row) {
        return grid.visualRect(grid.Model().index(grid.Model().ModelRow(row), grid.Model().ModelColumn(col))).center();
    }

    test::ProgramFixture f;
    QtHost host;
    run::Program program{host, f.ProgDir()};
    app::MainWindow& main = program.Window<app::MainWindow>();
};

// Types into a cell of the program's data grid, copies a block to the system clipboard and
// pastes it elsewhere, all through the real widgets and the menu's shortcuts.
TEST_F(GridEditing, TypeCopyAndPasteThroughTheWidgets) {
    MakeNumericTable(4, 10);
    MainWindowView window(main);
    GridView* grid = ShowWithDataGridFocused(window);
    ASSERT_NE(grid, nullptr);
    const auto cellCentre = [&](int col, int row) { return CellCentre(*grid, col, row); };

    grid->setFocus();
    QTest::keyClicks(grid, "1");
    QWidget* editor = nullptr;
    ASSERT_TRUE(test::WaitUntil([&] { return (editor = grid->indexWidget(grid->currentIndex())) != nullptr; }));
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return main.dataGrid.Cell(1, 1) == "12"; }));
    EXPECT_EQ(main.dataGrid.Row, 2) << "Enter moves to the next case";
    EXPECT_EQ(main.dataGrid.Col, 1);
    EXPECT_EQ(grid->currentIndex().row(), grid->Model().ModelRow(2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(main.dataGrid.Row, 3) << "Enter moves on without an open editor too";
    main.dataGrid.SelectCell(1, 1);
    window.RefreshFromModel();
    EXPECT_TRUE(window.windowTitle().startsWith(u'*')) << "the title marks the unsaved change";
    main.dataGrid.SetCell(2, 1, "a");
    main.dataGrid.SetCell(1, 2, "b");
    main.dataGrid.SetCell(2, 2, "c");

    // The block is selected in select mode and copied with Ctrl+C.
    main.selectModeButton.Click();
    window.RefreshFromModel();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(2, 2));
    ASSERT_EQ(main.dataGrid.Selection.Right, 2);
    ASSERT_EQ(main.dataGrid.Selection.Bottom, 2);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::clipboard()->text() == "12\ta\r\nb\tc\r\n"; }));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(3, 5));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return main.dataGrid.Cell(4, 6) == "c"; }));
    EXPECT_EQ(main.dataGrid.Cell(3, 5), "12");
    EXPECT_EQ(main.dataGrid.Cell(4, 5), "a");
    EXPECT_EQ(main.dataGrid.Cell(3, 6), "b");
    EXPECT_EQ(grid->Model().data(grid->Model().index(grid->Model().ModelRow(6), grid->Model().ModelColumn(4))),
              QVariant(QStringLiteral("c")));
    EXPECT_FALSE(program.Data.Unchanged());
}

// The first key typed into the cell the cursor stands on is the editor's first character, however
// soon after a click on that cell it comes.
TEST_F(GridEditing, KeysTypedRightAfterAClickOnTheCurrentCellAreAllKept) {
    MakeNumericTable(1, 4);
    MainWindowView window(main);
    GridView* grid = ShowWithDataGridFocused(window);
    ASSERT_NE(grid, nullptr);

    // Every key of a case comes within a double click's time of the click, however busy the machine.
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int doubleClickInterval = hints.mouseDoubleClickInterval();
    hints.setMouseDoubleClickInterval(60000);
    const auto restore = qScopeGuard([&] { hints.setMouseDoubleClickInterval(doubleClickInterval); });
    const struct {
        int Delay;  // milliseconds between the click and the first key
        QString Text;
    } typings[] = {{0, "105"}, {50, "205"}, {300, "305"}};
    int row = 1;
    for (const auto& typing : typings) {
        SCOPED_TRACE(typing.Delay);
        const QPoint cell = CellCentre(*grid, 1, row);
        // Enter has moved the cursor here; a click puts it here in any case.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(main.dataGrid.Row, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        if (typing.Delay > 0) QTest::qWait(typing.Delay);
        // Each key goes where the keyboard is: the grid, then the editor the first key opened.
        test::TypeText(QApplication::focusWidget(), typing.Text.left(1));
        test::TypeText(QApplication::focusWidget(), typing.Text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(test::WaitUntil([&] { return main.dataGrid.Cell(1, row) == typing.Text.toStdString(); }))
            << "the cell holds \"" << main.dataGrid.Cell(1, row) << "\"";
        ++row;
    }
}

// Columns fitted to their texts show every number whole, however short the variable's name.
TEST_F(GridEditing, FittedColumnsShowWholeNumbers) {
    const std::vector<std::vector<std::string>> columns = {
        {"x", "12.5", "3"}, {"y", "295000.5", "-0.000125"}, {"h", "181.25", "172.5"}, {"weight", "1", "2"}};
    main.dataGrid.SetSize(static_cast<int>(columns.size()) + 1, 3);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            main.dataGrid.SetCell(static_cast<int>(c) + 1, static_cast<int>(r), columns[c][r]);
        }
    }
    tablewindows::AutoSizeDataColumns(program);
    MainWindowView window(main);
    window.show();
    window.RefreshFromModel();

    GridView* grid = DataGridOf(window);
    ASSERT_NE(grid, nullptr);
    for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
        const int column = grid->Model().ModelColumn(c);
        for (int r = 1; r < 3; ++r) {
            const QModelIndex index = grid->Model().index(grid->Model().ModelRow(r), column);
            // The text as the cell draws it: inside its rect, less the style's margins.
            const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            const QString text = QString::fromStdString(main.dataGrid.Cell(c, r));
            const int room = grid->visualRect(index).width() - 2 * margin;
            EXPECT_EQ(grid->fontMetrics().elidedText(text, Qt::ElideRight, room), text) << "cut in " << room;
        }
        const QHeaderView* header = grid->horizontalHeader();
        const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_GE(grid->columnWidth(column),
                  header->fontMetrics().horizontalAdvance(QString::fromStdString(main.dataGrid.Cell(c, 0))) +
                      2 * headerMargin)
            << main.dataGrid.Cell(c, 0) << " is cut";
    }
}

// A click on a variable's group-kind cell opens the list over it showing the kind the cell holds, in
// the language in force, whatever the list showed before.
TEST_F(GridEditing, TheGroupKindListOpensShowingTheVariablesKind) {
    MakeNumericTable(3, 2);
    main.variableGrid.SetCell(table::VarLabels, 1, "1=low;/2=high;/");
    main.variableGrid.SetCell(table::VarLabels, 2, "0_5=low;/5_10=high;/");
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool english : {false, true}) {
        window.Renderer().RunEvent([&] { (english ? main.englishButton : main.hungarianButton).Click(); });
        const table::GroupKind kinds[] = {table::GroupKind::Codes, table::GroupKind::Intervals, table::GroupKind::None};
        for (int row = 1; row <= 3; ++row)
            main.variableGrid.SetCell(table::VarGroupKind, row, table::GroupKindWord(kinds[row - 1], english));
        window.Renderer().RunEvent([&] { main.gridPages.SelectPage(1); });
        GridView* grid = nullptr;
        for (GridView* view : window.findChildren<GridView*>()) {
            if (&view->Model().Grid() == &main.variableGrid) grid = view;
        }
        ASSERT_NE(grid, nullptr);
        auto* list = qobject_cast<QComboBox*>(window.Renderer().WidgetOf(main.groupKindBox));
        ASSERT_NE(list, nullptr);
        for (const int row : {3, 1, 2, 1}) {
            const std::string kind = main.variableGrid.Cell(table::VarGroupKind, row);
            SCOPED_TRACE(kind);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, table::VarGroupKind, row));
            ASSERT_TRUE(test::WaitUntil([&] { return list->isVisible(); }));
            EXPECT_EQ(ToUtf8(list->currentText()), kind);
        }
        EXPECT_TRUE(
            test::SaveScreenshot(window, english ? "TMainForm-group-kind-english" : "TMainForm-group-kind-magyar"));
    }
}

}  // namespace
}  // namespace tesmora::qt
