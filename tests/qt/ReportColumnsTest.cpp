#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "frame/ReportViewer.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "stats/DescriptiveRun.hpp"
#include "stats/Descriptives.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::qt {
namespace {

// Where each field of a line begins on the screen, in pixels.
std::vector<int> FieldPositions(const QTextEdit& edit, int line) {
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    std::vector<int> positions;
    int offset = 0;
    for (const QString& field : block.text().split(u'\t')) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + offset);
        positions.push_back(edit.cursorRect(cursor).left());
        offset += static_cast<int>(field.size()) + 1;
    }
    return positions;
}

// Short names of two to eight characters, some of them with ő and ű.
const test::TestVariable kVariables[] = {
    {"ab", {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}},
    {"őrs", {"1", "2", "2", "3", "3", "3", "4", "4", "4", "4", "5", "5"}},
    {"hűség", {"11", "", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}},
    {"hűségesű", {"1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000", "2100", "2205"}},
};

TEST(ReportColumns, EveryNumberOfTheStatisticsTablesStandsUnderItsHeading) {
    for (bool english : {true, false}) {
        test::RunTable t({kVariables[0], kVariables[1], kVariables[2], kVariables[3]}, english);
        t.Choose({"ab", "őrs", "hűség", "hűségesű"});
        for (int code : {stats::BasicStatisticsCode, stats::DetailedStatisticsCode}) {
            SCOPED_TRACE(std::to_string(code) + (english ? " English" : " Hungarian"));
            t.Run(code);
            frame::ReportViewer& viewer = t.Program().Window<frame::ReportViewer>();
            QWidget surface;
            FormRenderer renderer(viewer, surface);
            surface.resize(1300, 900);
            surface.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
            auto* edit = qobject_cast<QTextEdit*>(renderer.WidgetOf(viewer.lastReportText));
            ASSERT_NE(edit, nullptr);
            // For a person to look at.
            surface.grab().save(QStringLiteral(TESMORA_PROGRAM_DIR "/report-columns-%1-%2.png")
                                    .arg(code)
                                    .arg(english ? "english" : "magyar"));
            EXPECT_TRUE(QFontInfo(edit->font()).fixedPitch());

            const std::vector<std::string>& lines = viewer.lastReportText.Lines;
            int first = 0;
            int rows = 0;
            ui::ForEachTabBlock(lines, [&](std::span<const std::string> block, bool table) {
                if (table && block.size() > 1) {
                    const std::vector<int> heading = FieldPositions(*edit, first);
                    for (int line = first + 1; line < first + static_cast<int>(block.size()); ++line) {
                        const std::vector<int> row = FieldPositions(*edit, line);
                        for (std::size_t field = 1; field < row.size() && field < heading.size(); ++field) {
                            EXPECT_EQ(row[field], heading[field]) << lines[static_cast<std::size_t>(line)];
                        }
                        ++rows;
                    }
                }
                first += static_cast<int>(block.size());
            });
            EXPECT_GE(rows, 4) << "a row per variable";
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
