// The close box and Escape leave a dialog as its Cancel does: a caller that goes on by how the
// dialog ended changes nothing when the user closed it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/PasteBeyondDialog.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::qt {
namespace {

// The program talking through the real host, whose dialogs the user closes.
class CloseBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.Start({}));
        main.FormActivate();
    }

    // The caption, every cell of both grids and the recent files.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> cells{main.Caption};
        for (const ui::StringGrid* grid : {&main.dataGrid, &main.variableGrid}) {
            for (int row = 0; row < grid->RowCount(); ++row) {
                for (int col = 0; col < grid->ColCount(); ++col) cells.push_back(grid->Cell(col, row));
            }
        }
        const std::filesystem::path recent = program.Frame.BaseDir / "last.mod";
        if (std::filesystem::exists(recent)) cells.push_back(test::ProgramFixture::ReadFile(recent));
        return cells;
    }

    test::ProgramFixture f;
    QtHost host;
    run::Program program{host, f.ProgDir()};
    app::MainWindow& main = program.Window<app::MainWindow>();
};

// How the user leaves the window.
struct Leaving {
    const char* Name;
    std::function<void(QWidget& dialog)> Leave;
};

// A command that opens a dialog and goes on by how it ended: what comes before it, what the user
// does in the dialog before leaving it, and the command itself.
struct Caller {
    const char* Name;
    const ui::Form& Dialog;
    std::function<void()> Prepare;
    std::function<void()> InDialog;
    std::function<void()> Run;
};

TEST_F(CloseBox, TheCloseBoxAndEscapeLeaveTheTableAsTheDialogsCancelDoes) {
    const std::filesystem::path csv = f.Path("survey.csv");
    test::ProgramFixture::WriteFile(csv, "name;score\r\nEve;4\r\nAdam;5\r\n");
    auto& paste = program.Window<tablewindows::PasteBeyondDialog>();
    auto& newTable = program.Window<tablewindows::NewTableDialog>();
    const auto click = [](ui::Control& control) {
        qobject_cast<QAbstractButton*>(FormRenderer::RenderedWidget(control))->click();
    };
    const std::vector<Caller> callers = {
        {"the text import", program.Window<tablewindows::TextImportDialog>(), [] {}, [] {},
         [&] { EXPECT_FALSE(tablewindows::OpenDataFile(program, csv)); }},
        // A block of two columns and two rows pasted at the only cell reaches beyond the table.
        {"the paste beyond the table", paste, [&] { host.SetClipboardText("1\t2\r\n3\t4\r\n"); },
         [&] { click(paste.cutCells); }, [&] { main.PasteBlock(); }},
        {"the new table", newTable, [] {},
         [&] {
             auto* count = qobject_cast<QLineEdit*>(FormRenderer::RenderedWidget(newTable.variableCount));
             count->selectAll();
             test::TypeText(count, QStringLiteral("5"));
         },
         [&] { main.NewFile(); }},
    };
    const std::vector<Leaving> leavings = {
        {"close box", [](QWidget& dialog) { dialog.close(); }},
        {"Escape", [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Caller& caller : callers) {
        for (const Leaving& leaving : leavings) {
            SCOPED_TRACE(std::string(caller.Name) + ", " + leaving.Name);
            caller.Prepare();
            const std::vector<std::string> before = Snapshot();
            bool left = false;
            bool closed = false;
            // What came up after the dialog was left, closed in turn.
            QStringList afterwards;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal == nullptr) return;
                if (left) {
                    const auto* box = qobject_cast<QMessageBox*>(modal);
                    afterwards << (box != nullptr ? box->text() : modal->windowTitle());
                    modal->close();
                    return;
                }
                left = true;
                EXPECT_EQ(ToUtf8(modal->windowTitle()), caller.Dialog.Title());
                caller.InDialog();
                leaving.Leave(*modal);
                closed = !modal->isVisible();
            });
            user.start(10);
            caller.Run();
            user.stop();
            EXPECT_TRUE(closed);
            EXPECT_TRUE(afterwards.isEmpty()) << ToUtf8(afterwards.join(" | "));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_FALSE(std::filesystem::exists(f.Path("survey.kvd")));
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
