#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "app/ReportViewer.hpp"
#include "descriptives/Descriptives.hpp"
#include "qt/FixedWidthFont.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "relations/RelationshipTable.hpp"
#include "stats/DescriptiveRun.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::qt {
namespace {

// Where each field of a line begins and ends on the screen, in pixels.
struct Extent {
    int Start = 0;
    int End = 0;
};
std::vector<Extent> FieldExtents(const QTextEdit& edit, int line) {
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    std::vector<Extent> extents;
    int offset = 0;
    const auto left = [&](int at) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + at);
        return edit.cursorRect(cursor).left();
    };
    for (const QString& field : block.text().split(u'\t')) {
        const int size = static_cast<int>(field.size());
        extents.push_back({left(offset), left(offset + size)});
        offset += size + 1;
    }
    return extents;
}

// Checks that every field of the report's table blocks stands in its column: each character of a
// field takes one character's room, as the columns were measured, the texts of a column begin
// where it begins, its numbers end where it ends, no number reaches into the next column, and a
// heading over the columns left is in none. Returns the number of rows checked.
int CheckColumns(const QTextEdit& edit, const std::vector<std::string>& lines) {
    const qreal advance = QFontMetricsF(edit.font()).horizontalAdvance(u'0');
    int first = 0;
    int rows = 0;
    ui::ForEachTabBlock(lines, [&](std::span<const std::string> block, bool table) {
        if (table && block.size() > 1) {
            const ui::TabLayout layout(block, 2);
            const std::size_t columns = layout.Columns().size();
            std::vector<std::optional<int>> starts(columns), ends(columns);
            for (std::size_t line = 0; line < block.size(); ++line) {
                const std::vector<std::string_view> fields = ui::TabFields(block[line]);
                const std::vector<Extent> extents = FieldExtents(edit, first + static_cast<int>(line));
                for (std::size_t i = 1; i < fields.size(); ++i) {
                    if (fields[i].empty()) continue;
                    const auto characters = static_cast<qreal>(ToQString(std::string(fields[i])).size());
                    EXPECT_NEAR(extents[i].End - extents[i].Start, characters * advance, 1.0)
                        << block[line] << " field " << i << " is not as wide as its characters";
                    if (layout.Spans(fields[i], i, fields.size())) continue;
                    const bool number = ui::IsNumberField(fields[i]);
                    std::optional<int>& edge = number ? ends[i] : starts[i];
                    const int at = number ? extents[i].End : extents[i].Start;
                    if (!edge) edge = at;
                    EXPECT_EQ(at, *edge) << block[line] << " field " << i;
                    if (number && starts[i]) {
                        EXPECT_GE(extents[i].Start, *starts[i]) << block[line];
                    }
                }
                rows += line > 0 ? 1 : 0;
            }
            for (std::size_t i = 1; i + 1 < columns; ++i) {
                const std::optional<int> next = starts[i + 1] ? starts[i + 1] : ends[i + 1];
                if (ends[i] && next) {
                    EXPECT_LT(*ends[i], *next) << block.front() << " column " << i;
                }
            }
        }
        first += static_cast<int>(block.size());
    });
    return rows;
}

// The characters a report is written with that take another width in the font than the digit 0:
// digits, the letters of both languages and the signs of the tables and rules.
std::string CharactersOfAnotherWidth(const QFont& font) {
    const QString characters = QStringLiteral("0123456789 aimwxzAIMWXZ áéíóöőúüű ÁÉÍÓÖŐÚÜŰ .,:;-+=_*|%<>()");
    const QFontMetricsF metrics(font);
    QString other;
    for (QChar character : characters) {
        if (metrics.horizontalAdvance(character) != metrics.horizontalAdvance(u'0')) other += character;
    }
    return other.toStdString();
}

// The viewer showing the last report, drawn.
struct ShownViewer {
    explicit ShownViewer(app::ReportViewer& viewer) : renderer(viewer, surface) {
        surface.resize(1300, 900);
        surface.show();
        edit = qobject_cast<QTextEdit*>(renderer.WidgetOf(viewer.lastReportText));
    }
    QWidget surface;
    FormRenderer renderer;
    QTextEdit* edit = nullptr;
};

// Short names of two to eight characters, some of them with ő and ű.
const test::TestVariable kColumnVariables[] = {
    {"ab", {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}},
    {"őrs", {"1", "2", "2", "3", "3", "3", "4", "4", "4", "4", "5", "5"}},
    {"hűség", {"11", "", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}},
    {"hűségesű", {"1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000", "2100", "2205"}},
};

TEST(ReportColumns, EveryNumberOfTheStatisticsTablesStandsUnderItsHeading) {
    for (bool english : {true, false}) {
        test::RunTable t({kColumnVariables[0], kColumnVariables[1], kColumnVariables[2], kColumnVariables[3]}, english);
        t.Choose({"ab", "őrs", "hűség", "hűségesű"});
        for (int code : {descriptives::BasicStatisticsCode, descriptives::DetailedStatisticsCode}) {
            SCOPED_TRACE(std::to_string(code) + (english ? " English" : " Hungarian"));
            t.Run(code);
            app::ReportViewer& viewer = t.Program().Window<app::ReportViewer>();
            ShownViewer shown(viewer);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.surface));
            ASSERT_NE(shown.edit, nullptr);
            // Run where "monospace" stands for a proportional font, the run must have it so.
            if (qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QStringLiteral("proportional-monospace.conf"))) {
                ASSERT_NE(CharactersOfAnotherWidth(QFontDatabase::systemFont(QFontDatabase::FixedFont)), "");
            }
            // For a person to look at.
            shown.surface.grab().save(QStringLiteral(TESMORA_PROGRAM_DIR "/report-columns-%1-%2.png")
                                          .arg(code)
                                          .arg(english ? "english" : "magyar"));
            EXPECT_EQ(CharactersOfAnotherWidth(shown.edit->font()), "") << QFontInfo(shown.edit->font()).family().toStdString();
            const int rows = CheckColumns(*shown.edit, viewer.lastReportText.Lines.Strings());
            EXPECT_GE(rows, 4) << "a row per variable";
        }
    }
}

// A preferred font whose letters differ in width, as the desktop's general font, gives way to an
// installed font whose characters are all one width, in its size; one whose characters are all one
// width is kept.
TEST(ReportColumns, TheFixedWidthFontHasOneWidthForEveryCharacterOfTheReports) {
    QFont proportional = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    proportional.setPointSize(11);
    ASSERT_NE(CharactersOfAnotherWidth(proportional), "") << QFontInfo(proportional).family().toStdString();
    const QFont chosen = FixedWidthFont(proportional);
    EXPECT_EQ(CharactersOfAnotherWidth(chosen), "") << QFontInfo(chosen).family().toStdString();
    EXPECT_EQ(chosen.pointSize(), 11);
    EXPECT_EQ(FixedWidthFont(chosen), chosen);
}

// The crosstab's frequency and percent tables carry a heading over their value columns, which
// leaves the columns as narrow as their numbers.
TEST(ReportColumns, TheCrosstabsHeadingOverTheValueColumnsWidensNone) {
    for (bool english : {true, false}) {
        test::RelationshipTable t({{"cyl", {"4", "6", "8", "4", "8", "8", "6", "4"}},
                                   {"gear", {"3", "4", "5", "4", "3", "3", "4", "5"}}},
                                  english);
        t.RunCrosstabs({"cyl", "gear"});
        app::ReportViewer& viewer = t.Program().Window<app::ReportViewer>();
        ShownViewer shown(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.surface));
        ASSERT_NE(shown.edit, nullptr);
        shown.surface.grab().save(
            QStringLiteral(TESMORA_PROGRAM_DIR "/report-columns-crosstab-%1.png").arg(english ? "english" : "magyar"));
        const std::vector<std::string> lines = viewer.lastReportText.Lines.Strings();
        EXPECT_GE(CheckColumns(*shown.edit, lines), 5) << "the labels, three rows and the total";
        const std::string heading = english ? "Values of variable: gear" : "változó értékei";
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& line) { return line.find(heading) != std::string::npos; });
        ASSERT_NE(at, lines.end());
        // The labels' row below the heading: its first value column ends a few characters after
        // it begins, far short of the heading's end.
        const int line = static_cast<int>(at - lines.begin());
        const std::vector<Extent> headingLine = FieldExtents(*shown.edit, line);
        const std::vector<Extent> labels = FieldExtents(*shown.edit, line + 1);
        ASSERT_EQ(headingLine.size(), 3u);
        ASSERT_GE(labels.size(), 4u);
        EXPECT_LE(headingLine[2].Start, labels[2].Start) << "the heading begins over the second value column";
        EXPECT_GT(headingLine[2].Start, labels[1].End);
        EXPECT_LT(labels[3].End, headingLine[2].End) << "the value columns stand under the heading";
        const int advance = QFontMetrics(shown.edit->font()).horizontalAdvance(QLatin1Char('0'));
        EXPECT_LE(labels[2].End - labels[1].End, 4 * advance) << "a value column as wide as its numbers";
    }
}

}  // namespace
}  // namespace tesmora::qt
