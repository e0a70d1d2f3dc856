// Text shown whole where there is room: the main window's grids fit their columns to their headings
// and texts at every font size and in both languages, for the new table, an opened one and after a
// switch of language, widen a column for what is typed into it, and give no column more than a
// part of their width; the import dialog sets out the cells of a workbook's sheet in columns.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "datamgmt/ExcelWorkbook.hpp"
#include "qt/FormDialog.hpp"
#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"

namespace tesmora::qt {
namespace {

// The room a text needs in a cell of the grid: its advance and the style's margin on both sides.
int CellNeed(const GridView& grid, const QString& text) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.fontMetrics().horizontalAdvance(text) + 2 * margin;
}

int HeadingNeed(const QHeaderView& header, const QString& text) {
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return header.fontMetrics().horizontalAdvance(text) + 2 * margin;
}

// The shown columns of the grid that are narrower than their heading or one of their cells needs,
// each as "<heading> <width> < <need> for <text>"; empty when every text shows whole.
std::string CutColumns(const GridView& grid) {
    const GridTableModel& model = grid.Model();
    std::string cut;
    for (int col = 0; col < model.columnCount(); ++col) {
        if (grid.isColumnHidden(col)) continue;
        const QString heading = model.headerData(col, Qt::Horizontal).toString();
        int need = HeadingNeed(*grid.horizontalHeader(), heading);
        QString widest = heading;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.data(model.index(row, col)).toString();
            if (CellNeed(grid, text) > need) {
                need = CellNeed(grid, text);
                widest = text;
            }
        }
        if (grid.columnWidth(col) < need) {
            cut += ToUtf8(heading) + " " + std::to_string(grid.columnWidth(col)) + " < " + std::to_string(need) +
                   " for \"" + ToUtf8(widest) + "\"; ";
        }
    }
    return cut;
}

// The fields of the edit's TAB-separated lines that do not begin where their column begins (where
// the first line's field of that column begins) or that begin before a field of the column before
// ends, each as "line <i> field <k>"; empty when every field stands in its column.
std::string FieldsOutOfTheirColumns(const QPlainTextEdit& edit) {
    // Where each field of each line begins and ends, in pixels.
    std::vector<std::vector<std::pair<qreal, qreal>>> lines;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLine line = block.layout()->lineAt(0);
        const QString text = block.text();
        std::vector<std::pair<qreal, qreal>> fields;
        for (int start = 0; line.isValid();) {
            const int end = text.indexOf(u'\t', start);
            fields.emplace_back(line.cursorToX(start), line.cursorToX(end < 0 ? static_cast<int>(text.size()) : end));
            if (end < 0) break;
            start = end + 1;
        }
        lines.push_back(std::move(fields));
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t k = 1; k < lines[i].size(); ++k) {
            bool placed = k < lines.front().size() && lines[i][k].first == lines.front()[k].first;
            // A line's last field has nothing after it to run into.
            for (const auto& other : lines)
                placed = placed && (k >= other.size() || other[k - 1].second < lines[i][k].first);
            if (!placed) out += "line " + std::to_string(i) + " field " + std::to_string(k) + "; ";
        }
    }
    return out;
}

// The program through the real host, and its main window's grids.
struct TextFitSession {
    // Starts the program in the language given, at the font size r_path.cfg names (none: the
    // program's own).
    bool Start(bool english, std::optional<int> points) {
        test::ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg",
                                        english ? "nyelv=angol;\r\n" : "nyelv=magyar;\r\n");
        if (points)
            test::ProgramFixture::WriteFile(f.ProgDir() / "r_path.cfg",
                                            "font_size=" + std::to_string(*points) + ";\r\n");
        return program.Start({});
    }

    // The view of the grid on the page given, shown and laid out.
    GridView& ShowPage(MainWindowView& window, int page, const ui::StringGrid& grid) {
        window.Renderer().RunEvent([&] { main.gridPages.ActivePageIndex = page; });
        GridView* view = nullptr;
        for (GridView* candidate : window.findChildren<GridView*>()) {
            if (&candidate->Model().Grid() == &grid) view = candidate;
        }
        EXPECT_TRUE(test::WaitUntil([&] { return view->isVisible(); }));
        QCoreApplication::processEvents();
        return *view;
    }

    test::ProgramFixture f;
    QtHost host;
    run::Program program{host, f.ProgDir()};
    app::MainWindow& main = program.Window<app::MainWindow>();
};

class TextFit : public ::testing::Test {
protected:
    void TearDown() override { SetProgramFontSize(run::DesignedFontSize); }
};

// The new table's variable, an opened table's names, labels and texts, and the definitions'
// headings in the language switched to: every one whole in its column.
TEST_F(TextFit, TheGridsShowEveryHeadingAndCellWholeAtEachSizeAndInBothLanguages) {
    for (const bool english : {false, true}) {
        for (const std::optional<int> points : {std::optional<int>{}, std::optional<int>{10}, std::optional<int>{20}}) {
            const QString name = QString("TMainForm-columns-%1-%2")
                                     .arg(points ? QString("%1pt").arg(*points) : QString("default"))
                                     .arg(english ? "english" : "magyar");
            SCOPED_TRACE(ToUtf8(name));
            TextFitSession fit;
            ASSERT_TRUE(fit.Start(english, points));
            MainWindowView window(fit.main);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            ASSERT_EQ(QApplication::font().pointSize(), points.value_or(run::DesignedFontSize));

            EXPECT_EQ(CutColumns(fit.ShowPage(window, 0, fit.main.dataGrid)), "") << "the new table";
            EXPECT_EQ(CutColumns(fit.ShowPage(window, 1, fit.main.variableGrid)), "") << "the new table";

            window.Renderer().RunEvent([&] {
                const std::filesystem::path survey = std::filesystem::path(TESMORA_FIXTURES) / "survey.kvd";
                ASSERT_TRUE(tablewindows::OpenDataFile(fit.program, survey));
            });
            EXPECT_EQ(CutColumns(fit.ShowPage(window, 0, fit.main.dataGrid)), "") << "an opened table";
            EXPECT_TRUE(test::SaveScreenshot(window, name + "-data"));
            EXPECT_EQ(CutColumns(fit.ShowPage(window, 1, fit.main.variableGrid)), "") << "an opened table";
            EXPECT_TRUE(test::SaveScreenshot(window, name + "-variables"));

            // Ctrl+L gives the other language's headings.
            QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
            ASSERT_TRUE(test::WaitUntil([&] { return fit.program.Frame.UiEnglish != english; }));
            window.RefreshFromModel();
            EXPECT_EQ(CutColumns(fit.ShowPage(window, 1, fit.main.variableGrid)), "") << "after the language switch";
        }
    }
}

// In Hungarian letters, texts whose last sign reaches past its advance (the "r" of "ír", the slash
// after a label list) show whole in the columns fitted to them at the small sizes, 10 points the
// size of a fresh start: the data grid's cell, the definitions' long name and labels, in both
// languages.
TEST_F(TextFit, AColumnFittedToAnAccentedTextShowsItWholeAtTheSmallSizes) {
    const std::string remark = "Ez a megjegyzés ékezetes betűvel ír";
    const std::string longName = "Ez a szöveg ékezetes betűvel ír";
    const std::string labels = "1=általános/2=középiskola/3=szakképző/4=főiskola/5=egyetem;/";
    for (const bool english : {false, true}) {
        for (const int points : {10, 11, 12}) {
            const QString name =
                QString("TMainForm-accented-columns-%1pt-%2").arg(points).arg(english ? "english" : "magyar");
            SCOPED_TRACE(ToUtf8(name));
            TextFitSession fit;
            ASSERT_TRUE(fit.Start(english, points));
            fit.main.dataGrid.SetCell(1, 1, remark);
            fit.main.variableGrid.SetCell(table::VarLongName, 1, longName);
            fit.main.variableGrid.SetCell(table::VarLabels, 1, labels);
            fit.program.Data.Announce({.VariablesRedefined = true});
            MainWindowView window(fit.main);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            ASSERT_EQ(QApplication::font().pointSize(), points);

            const auto expectWhole = [&](GridView& grid, int col, int row, const std::string& text) {
                const QModelIndex cell = grid.Model().index(grid.Model().ModelRow(row), grid.Model().ModelColumn(col));
                ASSERT_EQ(ToUtf8(cell.data().toString()), text);
                grid.scrollTo(cell);
                EXPECT_TRUE(test::TextShownWhole(grid, cell))
                    << text << " is cut in a column " << grid.columnWidth(cell.column()) << " px wide";
            };
            expectWhole(fit.ShowPage(window, 0, fit.main.dataGrid), 1, 1, remark);
            EXPECT_TRUE(test::SaveScreenshot(window, name + "-data"));
            GridView& variables = fit.ShowPage(window, 1, fit.main.variableGrid);
            expectWhole(variables, table::VarLongName, 1, longName);
            expectWhole(variables, table::VarLabels, 1, labels);
            EXPECT_TRUE(test::SaveScreenshot(window, name + "-variables"));
        }
    }
}

// A number typed into a case far from the first and last ones, and a long name typed into the
// definitions, show whole at once.
TEST_F(TextFit, WhatIsTypedIntoACellShowsWhole) {
    TextFitSession fit;
    ASSERT_TRUE(fit.Start(true, {}));
    app::MainWindow& main = fit.main;
    main.dataGrid.SetRowCount(31);
    table::RenumberRows(fit.program.Data.Cases, fit.program.Data.Dictionary);
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    GridView& data = fit.ShowPage(window, 0, main.dataGrid);
    const auto type = [&](GridView& grid, int col, int row, const QString& text) {
        const QModelIndex index = grid.Model().index(grid.Model().ModelRow(row), grid.Model().ModelColumn(col));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        test::TypeText(QApplication::focusWidget(), text.left(1));
        test::TypeText(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return test::WaitUntil([&] { return grid.Model().Grid().Cell(col, row) == ToUtf8(text); });
    };
    ASSERT_TRUE(type(data, 1, 15, "123456789.123456"));
    EXPECT_EQ(CutColumns(data), "");

    GridView& variables = fit.ShowPage(window, 1, main.variableGrid);
    ASSERT_TRUE(type(variables, table::VarLongName, 1, "Time spent on homework each week, in hours"));
    EXPECT_EQ(CutColumns(variables), "");
}

// A column of a very long text takes no more than half the grid's width: the next column stays in
// view, and a narrower window narrows it again.
TEST_F(TextFit, AVeryLongTextLeavesRoomForTheOtherColumns) {
    TextFitSession fit;
    ASSERT_TRUE(fit.Start(false, run::LargestFontSize));
    app::MainWindow& main = fit.main;
    main.dataGrid.SetSize(3, 2);
    main.variableGrid.SetSize(table::VarColumnCount, 3);
    main.dataGrid.SetCell(2, 0, "var_2");
    main.variableGrid.SetCell(table::VarShortName, 2, "var_2");
    main.dataGrid.SetCell(1, 1, std::string(300, 'x'));
    fit.program.Data.Announce({.VariablesAdded = true});
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GridView& data = fit.ShowPage(window, 0, main.dataGrid);

    EXPECT_LE(data.columnWidth(0), data.width() / 2);
    EXPECT_GT(data.columnWidth(0), data.width() / 4) << "the long text has the room it may take";
    EXPECT_LT(data.columnViewportPosition(1) + data.columnWidth(1), data.viewport()->width()) << "var_2 is in view";

    window.setWindowState(Qt::WindowNoState);
    window.resize(window.width() / 2, window.height());
    EXPECT_TRUE(test::WaitUntil([&] { return data.columnWidth(0) <= data.width() / 2; }));
}

// The lines of a workbook's sheet in the import dialog: every cell, a date and time too, begins
// where its column begins in every line, past the end of the cells before it.
TEST_F(TextFit, TheImportDialogShowsAWorkbooksCellsInColumns) {
    const datamgmt::SheetText sheet =
        datamgmt::ReadWorkbookSheet(std::filesystem::path(TESMORA_FIXTURES) / "excel" / "formulas.xlsx");
    ASSERT_TRUE(sheet.Text.has_value()) << sheet.English;
    ASSERT_NE(sheet.Text->find(" 08:30:00"), std::string::npos) << "a date with a time in the sheet";
    for (const bool english : {false, true}) {
        for (const int points : {run::DesignedFontSize, run::LargestFontSize}) {
            const QString name = QString("TNyitForm-workbook-%1pt-%2").arg(points).arg(english ? "english" : "magyar");
            SCOPED_TRACE(ToUtf8(name));
            TextFitSession fit;
            ASSERT_TRUE(fit.Start(english, points));
            // What the main window's showing does: the language and the program's font.
            fit.main.FormActivate();
            SetProgramFontSize(points);
            tablewindows::TextImportDialog& dialog = fit.program.Window<tablewindows::TextImportDialog>();
            dialog.LoadText(io::TextLines::Split(*sheet.Text));
            dialog.Visible = true;
            FormDialog window(dialog, nullptr);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            auto* preview = qobject_cast<QPlainTextEdit*>(window.Renderer().WidgetOf(dialog.fileText));
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(test::SaveScreenshot(window, name));

            EXPECT_EQ(FieldsOutOfTheirColumns(*preview), "");
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
