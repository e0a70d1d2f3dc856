/*
 * Exercises MainWindowView over a sample form shaped like the main form. Its menus become a menu
 * bar, its toolbar panel a QToolBar, its page control a QTabWidget of GridViews, and its status
 * bar the window's own. The suite creates one SampleMainForm and shares it, while each test gets a
 * fresh window over it. So whatever a test leaves in the form carries into later tests: font size,
 * edit mode, column order, recorded edits and keys. The font test and the column-move test put
 * back what they change. The grid tests check that cells are read from the StringGrid on demand
 * and that edits, selection, key presses and column moves reach the form's handlers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtTestSupport.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::qt {
namespace {

// With a million cases, the test below checks that a cell changed in the StringGrid after
// rendering shows up in the view, so the view has to read cells on demand.
constexpr int kGridCases = 1'000'000;
constexpr int kGridVariables = 20;
// These are the grid's background colours in edit and select mode; the tests compare them with the
// palette's Base colour.
constexpr ui::Color kEditColour = ui::RgbColor(226, 241, 188);
constexpr ui::Color kSelectColour = ui::RgbColor(250, 224, 199);

// A main form shaped like the program's: menus, a toolbar panel, two grid pages, a status bar.
class SampleMainForm : public ui::Form {
public:
    SampleMainForm() : Form("TMainForm") {
        Caption = "Tesmora: /home/user/dat/new_1.kvd";
        fileMenu.Caption = "&File";
        newFileItem.Caption = "&New";
        newFileItem.ShortCut = "Ctrl+N";
        // The handler both counts and rewrites the status text, so a test can see that it ran and
        // that the window picked up the change.
        newFileItem.OnClick = [this] {
            ++newCommands;
            statusBar.SimpleText = "New table";
        };
        // The test expects the second File action to be a separator, and this caption is what sets
        // it apart from the other items.
        fileSeparator1.Caption = "-";
        exitItem.Caption = "E&xit";
        viewMenu.Caption = "&View";
        englishItem.Caption = "English";
        englishItem.Checked = true;
        internetItem.Caption = "Internet";
        internetItem.Visible = false;

        selectModeButton.Caption = "&Select";
        editModeButton.Caption = "&Edit";
        // Both speed buttons share group 1. Edit starts down, which matches the SetEditMode(true)
        // call at the end of the constructor.
        selectModeButton.GroupIndex = editModeButton.GroupIndex = 1;
        editModeButton.Down = true;
        selectModeButton.OnClick = [this] { SetEditMode(false); };
        editModeButton.OnClick = [this] { SetEditMode(true); };

        dataPage.Caption = "Data matrix";
        variablesPage.Caption = "Variables";
        // The extra column and row hold the fixed headers: column 0 carries case numbers and row 0
        // carries variable names. Model row r, column c therefore maps to grid cell (c+1, r+1).
        dataGrid.SetSize(kGridVariables + 1, kGridCases + 1);
        for (int col = 1; col <= kGridVariables; ++col) dataGrid.SetCell(col, 0, "var_" + std::to_string(col));
        for (int row = 1; row <= kGridCases; ++row) {
            dataGrid.SetCell(0, row, std::to_string(row));
            // Only the first and last 40 cases get values; every other row holds just its number.
            // For example, row 40, column 20 holds 800 % 97 = 24.
            if (row <= 40 || row > kGridCases - 40) {
                for (int col = 1; col <= kGridVariables; ++col)
                    dataGrid.SetCell(col, row, std::to_string(row * col % 97));
            }
        }
        dataGrid.OnSetEditText = [this](int col, int row, const std::string& text) {
            edits.emplace_back(col, row, text);
        };
        // Column 3 can never be selected; the select-mode test clicks it and expects the current
        // cell to stay where it was.
        dataGrid.OnSelectCell = [](int col, int, bool& canSelect) { canSelect = col != 3; };
        dataGrid.OnKeyPress = [this](char& key) { keys += key; };
        variableGrid.SetSize(11, kGridVariables + 1);
        const std::vector<std::string> titles = {"", "Short name", "Long name", "Type", "Labels", "Groups", "Missing"};
        for (int col = 0; col < static_cast<int>(titles.size()); ++col)
            variableGrid.SetCell(col, 0, titles[static_cast<size_t>(col)]);
        for (int row = 1; row <= kGridVariables; ++row) {
            variableGrid.SetCell(0, row, std::to_string(row));
            variableGrid.SetCell(1, row, "var_" + std::to_string(row));
            variableGrid.SetCell(3, row, "num=0_0;");
        }
        // Width 0 hides a column. Model column 6 is grid column 7, and the test expects that
        // column hidden.
        variableGrid.ColWidths = {50, 100, 150, 100, 100, 100, 100, 0, 0, 0, 0};
        statusBar.SimpleText = "Ready";
        // The close query copies mayClose, so the last test can first veto closing and then allow
        // it.
        OnCloseQuery = [this](bool& canClose) { canClose = mayClose; };
        OnActivate = [this] { ++activations; };
        SetEditMode(true);
    }

    // Edit mode opens editors and keeps single-cell selection. Select mode forbids editing and
    // allows ranges, and the colour shows which mode is on. Both speed buttons call this.
    void SetEditMode(bool editing) {
        dataGrid.Editing = editing;
        dataGrid.AlwaysShowEditor = editing;
        dataGrid.RangeSelect = !editing;
        dataGrid.ControlColor = editing ? kEditColour : kSelectColour;
    }

    // Each item takes its owner by reference, so owners must be declared before their children,
    // because members are initialised in declaration order.
    ui::MainMenu mainMenu{*this, "MainMenu1"};
    ui::MenuItem fileMenu{mainMenu, "File1"};
    ui::MenuItem newFileItem{fileMenu, "New1"};
    ui::MenuItem fileSeparator1{fileMenu, "N1"};
    ui::MenuItem exitItem{fileMenu, "Exit1"};
    ui::MenuItem viewMenu{mainMenu, "View1"};
    ui::MenuItem englishItem{viewMenu, "English1"};
    ui::MenuItem internetItem{viewMenu, "Internet1"};
    ui::Panel toolbar{*this, "Panel1"};
    ui::SpeedButton selectModeButton{toolbar, "SelectGomb"};
    ui::SpeedButton editModeButton{toolbar, "EditGomb"};
    ui::PageControl gridPages{*this, "PageControl1"};
    ui::TabSheet dataPage{gridPages, "TabSheet1"};
    ui::StringGrid dataGrid{dataPage, "StringGrid1"};
    ui::TabSheet variablesPage{gridPages, "TabSheet2"};
    ui::StringGrid variableGrid{variablesPage, "StringGrid2"};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    // The handlers above write these counters and logs. They persist across tests because the form
    // is shared.
    int newCommands = 0;
    int activations = 0;
    std::vector<std::tuple<int, int, std::string>> edits;
    std::string keys;
    bool mayClose = true;
};

// The form is built once per suite. SetUp wraps it in a new MainWindowView each time and waits for
// it to be exposed, because the checks read geometry, focus and activation.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { form = new SampleMainForm; }
    static void TearDownTestSuite() { delete form; }
    void SetUp() override {
        window = std::make_unique<MainWindowView>(*form);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Goes through the renderer rather than the widget tree, because the form holds two grids.
    GridView& DataGrid() const { return *qobject_cast<GridView*>(window->Renderer().WidgetOf(form->dataGrid)); }
    QToolButton* ToolButton(const QString& text) const {
        // Returns the first toolbar button whose text matches, keeping the & marker from the
        // caption, or null when no button matches.
        for (QToolButton* button : window->findChild<QToolBar*>()->findChildren<QToolButton*>()) {
            if (button->text() == text) return button;
        }
        return nullptr;
    }
    QString StatusText() const { return window->statusBar()->findChild<QLabel*>()->text(); }

    static SampleMainForm* form;
    std::unique_ptr<MainWindowView> window;
};

SampleMainForm* MainWindowTest::form = nullptr;

TEST_F(MainWindowTest, CarriesTheFormsMenusToolbarPagesAndStatusBar) {
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->windowTitle(), "Tesmora: /home/user/dat/new_1.kvd");

    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    const QList<QAction*> fileItems = menus[0]->menu()->actions();
    ASSERT_EQ(fileItems.size(), 3);
    EXPECT_EQ(fileItems[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(fileItems[1]->isSeparator());
    const QList<QAction*> viewItems = menus[1]->menu()->actions();
    EXPECT_TRUE(viewItems[0]->isCheckable() && viewItems[0]->isChecked());
    EXPECT_FALSE(viewItems[1]->isVisible());

    ASSERT_NE(ToolButton("&Select"), nullptr);
    EXPECT_TRUE(ToolButton("&Edit")->isChecked());
    EXPECT_EQ(window->Renderer().WidgetOf(form->toolbar), nullptr);  // the panel became the toolbar
    EXPECT_EQ(window->statusBar(), window->Renderer().WidgetOf(form->statusBar));
    EXPECT_EQ(StatusText(), "Ready");

    auto* pages = qobject_cast<QTabWidget*>(window->centralWidget()->findChild<QTabWidget*>());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(0), "Data matrix");
    EXPECT_EQ(pages->tabText(1), "Variables");

    auto* variables = qobject_cast<GridView*>(window->Renderer().WidgetOf(form->variableGrid));
    EXPECT_EQ(variables->model()->headerData(0, Qt::Horizontal).toString(), "Short name");
    // The model's widths, each with the same room added for the cell's margins.
    EXPECT_GE(variables->columnWidth(1), 150);
    // Model columns 0 and 1 are grid columns 1 and 2, with widths 100 and 150, so the margin
    // cancels out and the difference must be exactly 50.
    EXPECT_EQ(variables->columnWidth(1) - variables->columnWidth(0), 150 - 100);
    EXPECT_TRUE(variables->isColumnHidden(6));

    // A menu command runs the model's handler, and the window shows what it changed.
    window->Renderer().ActionOf(form->newFileItem)->trigger();
    EXPECT_EQ(form->newCommands, 1);
    EXPECT_EQ(StatusText(), "New table");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_GE(form->activations, 1);
    // Ctrl+N reaches the same handler through the item's shortcut, so the count goes from 1 to 2.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form->newCommands, 2);
}

TEST_F(MainWindowTest, TheFormsFontSizeBecomesTheProgramsFontAndTheGridRowsFollowIt) {
    const QFont before = QApplication::font();
    // Six points above the current font makes sure the change can be detected.
    const int size = before.pointSize() + 6;
    form->FontSize = size;
    window->RefreshFromModel();
    // Lets font-change events spread to the widgets before their fonts are read.
    QCoreApplication::processEvents();
    GridView& grid = DataGrid();
    EXPECT_EQ(QApplication::font().pointSize(), size);
    EXPECT_EQ(grid.font().pointSize(), size);
    // Row height follows the font: its line height plus 6 pixels.
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), QFontMetrics(grid.font()).height() + 6);
    // Both are reset so that later tests on the shared form start at the original font.
    form->FontSize = 0;
    QApplication::setFont(before);
}

TEST_F(MainWindowTest, AMillionRowGridScrollsToItsLastRowReadingCellsOnDemand) {
    GridView& grid = DataGrid();
    // The model leaves out the fixed row and column, so it reports 1,000,000 by 20 against the
    // StringGrid's 1,000,001 by 21.
    EXPECT_EQ(grid.model()->rowCount(), kGridCases);
    EXPECT_EQ(grid.model()->columnCount(), kGridVariables);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "var_1");
    // The constructor left the grid in edit mode, hence the edit colour.
    EXPECT_EQ(grid.palette().color(QPalette::Base), ToQColor(kEditColour));

    // A cell the program changes behind the view's back is what the view reads: nothing was copied.
    form->dataGrid.SetCell(kGridVariables, kGridCases, "last");
    grid.scrollToBottom();
    QCoreApplication::processEvents();
    // After scrolling, the viewport's bottom pixel row falls in the last model row, index 999,999.
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), kGridCases - 1);
    // The vertical header shows the text of grid column 0 for that row, the case number.
    EXPECT_EQ(grid.model()->headerData(kGridCases - 1, Qt::Vertical).toString(), "1000000");
    EXPECT_EQ(grid.model()->data(grid.model()->index(kGridCases - 1, kGridVariables - 1)).toString(), "last");

    const QString picture = QStringLiteral(TESMORA_PROGRAM_DIR "/mainwindow.png");
    // The picture goes to the directory named by the build macro; the check only needs the save to
    // succeed.
    EXPECT_TRUE(window->grab().save(picture));
}

TEST_F(MainWindowTest, GridEventsGoThroughTheGrid) {
    GridView& grid = DataGrid();
    QAbstractItemModel& model = *grid.model();

    // Model index (1,0) is grid column 1, row 2. The check on edits.size() relies on no earlier
    // test having recorded an edit.
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("3,5")));
    ASSERT_EQ(form->edits.size(), 1u);
    EXPECT_EQ(form->edits[0], std::make_tuple(1, 2, std::string("3,5")));
    EXPECT_EQ(form->dataGrid.Cell(1, 2), "3,5");

    // Dragging a header moves the column in the grid; the header itself keeps its order.
    std::vector<std::pair<int, int>> moves;
    form->dataGrid.OnColumnMoved = [&](int from, int to) { moves.emplace_back(from, to); };
    form->dataGrid.ColMoving = true;
    window->RefreshFromModel();
    // Model section 0 is grid column 1, so this move reaches OnColumnMoved as (1,3). The data
    // column moves while the header's visual order stays unchanged, as the next three checks show.
    grid.horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(form->dataGrid.Cell(3, 0), "var_1");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "var_1");
    EXPECT_EQ(grid.horizontalHeader()->visualIndex(2), 2);
    // Moving back is reported as (3,1) and restores the column order that later tests expect.
    grid.horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 3}, {3, 1}}));
    EXPECT_EQ(form->dataGrid.Cell(1, 0), "var_1");
    form->dataGrid.OnColumnMoved = nullptr;

    // Select mode: no editing, another colour, and the grid may refuse a cell.
    QTest::mouseClick(ToolButton("&Select"), Qt::LeftButton);
    EXPECT_FALSE(form->dataGrid.Editing);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.palette().color(QPalette::Base), ToQColor(kSelectColour));
    // The model refuses writes outside edit mode, so nothing is added to edits.
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("4")));

    grid.scrollToTop();
    // Model (4,1) is grid column 2, row 5.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(4, 1)).center());
    EXPECT_EQ(form->dataGrid.Col, 2);
    EXPECT_EQ(form->dataGrid.Row, 5);
    // Model column 2 is grid column 3, which OnSelectCell refuses, so both Col and the view's
    // current index stay on the previous cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(4, 2)).center());
    EXPECT_EQ(form->dataGrid.Col, 2);  // column 3 refused
    EXPECT_EQ(grid.currentIndex(), model.index(4, 1));
    // Starting from column 2, row 5, these keys stretch the selection to grid columns 1 to 2 and
    // rows 5 to 6 and leave the current cell at column 1, row 6.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(form->dataGrid.Selection.Left, 1);
    EXPECT_EQ(form->dataGrid.Selection.Top, 5);
    EXPECT_EQ(form->dataGrid.Selection.Right, 2);
    EXPECT_EQ(form->dataGrid.Selection.Bottom, 6);

    // In select mode a typed character only reaches OnKeyPress.
    QTest::keyClicks(&grid, "x");
    EXPECT_EQ(form->keys, "x");

    // Typing into a cell in edit mode: the keys reach the grid's key handler, Enter writes the cell.
    QTest::mouseClick(ToolButton("&Edit"), Qt::LeftButton);
    grid.setFocus();
    // This first key opens an editor that takes focus, and the key still reaches OnKeyPress.
    QTest::keyClicks(&grid, "7");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    // OnKeyPress takes a char, and only "7" and Enter (as \r) are expected in keys, while the cell
    // receives the whole text "7ő".
    test::TypeText(editor, QStringLiteral("ő"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(form->keys, "x7\r");
    // The edit may land after the key event is handled, hence the wait. It goes to the current
    // cell, grid column 1, row 6.
    ASSERT_TRUE(test::WaitUntil([&] { return form->edits.size() == 2; }));
    EXPECT_EQ(form->edits[1], std::make_tuple(1, 6, std::string("7ő")));
}

TEST_F(MainWindowTest, TheFormsCloseQueryDecidesWhetherTheWindowCloses) {
    // With mayClose false the close query vetoes, so the window stays visible.
    form->mayClose = false;
    window->close();
    EXPECT_TRUE(window->isVisible());
    form->mayClose = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace tesmora::qt
