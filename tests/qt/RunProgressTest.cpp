#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "stats/Descriptives.hpp"
#include "stats/DescriptivesDialog.hpp"
#include "support/ProgramFixture.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::qt {
namespace {

// A host without dialogs whose progress paints the rendered windows, as the Qt host's does.
class PaintingHost : public ui::HeadlessHost {
public:
    void PaintProgress() override {
        HeadlessHost::PaintProgress();
        FormRenderer::PaintAll();
    }
};

// Counts the paints of the status bar's texts that are not empty.
class StatusPaints : public QObject {
public:
    explicit StatusPaints(const QWidget& bar) : bar_(bar) { qApp->installEventFilter(this); }
    ~StatusPaints() override { qApp->removeEventFilter(this); }
    int Count() const { return count_; }
    QString Last() const { return last_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* label = qobject_cast<const QLabel*>(watched);
        if (event->type() == QEvent::Paint && label != nullptr && label->parentWidget() == &bar_ &&
            !label->text().isEmpty()) {
            ++count_;
            last_ = label->text();
        }
        return false;
    }

private:
    const QWidget& bar_;
    int count_ = 0;
    QString last_;
};

TEST(RunProgress, ARunOfAMillionCasesPaintsItsStatusTextsBeforeItEnds) {
    test::ProgramFixture f({}, true, std::make_unique<PaintingHost>());
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(f.Start());
    f.Frame().UiEnglish = true;
    constexpr int kCases = 1'000'000;
    ui::StringGrid& data = f.Main().dataGrid;
    ui::StringGrid& vars = f.Main().variableGrid;
    data.SetSize(2, kCases + 1);
    data.SetCell(1, 0, "x");
    for (int row = 1; row <= kCases; ++row) data.SetCell(1, row, std::to_string(row % 997));
    vars.SetSize(table::VarColumnCount, 2);
    vars.SetCell(table::VarShortName, 1, "x");
    vars.SetCell(table::VarType, 1, "num=0_0;");
    vars.SetCell(table::VarGroupKind, 1, "none");
    table::LoadMissingSpecs(*f.program);

    stats::DescriptivesDialog& dialog = f.program->Window<stats::DescriptivesDialog>();
    dialog.resetButton.Click();
    dialog.offeredVariables.SetSelected(0, true);
    dialog.analysedArrow.Click();
    f.Frame().AnalysisCode = stats::DetailedStatisticsCode;
    dialog.FormActivate();

    QWidget surface;
    FormRenderer renderer(dialog, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QWidget* bar = renderer.WidgetOf(dialog.statusBar);
    ASSERT_NE(bar, nullptr);
    StatusPaints paints(*bar);

    renderer.RunEvent([&] { dialog.runButton.Click(); });
    const int paintedDuringTheRun = paints.Count();
    EXPECT_GE(paintedDuringTheRun, 1);
    EXPECT_EQ(paints.Last().left(15), QStringLiteral("Variable index:"));
    EXPECT_EQ(dialog.statusBar.SimpleText, "") << "the bar is emptied at the end";
    EXPECT_EQ(f.host.ShownForms().back(), "TTextEdForm") << "the report was shown";
}

}  // namespace
}  // namespace tesmora::qt
