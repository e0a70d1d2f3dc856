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

// The program talking through the real host, in a folder of its own, whose dialogs the user
// closes; the windows it leaves open are closed with it.
class ProgramSession {
public:
    ProgramSession() : started(program.Start({})) {
        if (started) main.FormActivate();
    }
    ~ProgramSession() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) window->close();
        }
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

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
    const bool started;
};

class CloseBox : public ::testing::Test, protected ProgramSession {
protected:
    void SetUp() override { ASSERT_TRUE(started); }
};

// How the user leaves the window.
struct Leaving {
    const char* Name;
    std::function<void(QWidget& dialog)> Leave;
};

// A command that opens a dialog and goes on by how it ended, in the session given: the dialog,
// what comes before the command, what the user does in the dialog before leaving it, and the
// command itself.
struct Caller {
    const char* Name;
    std::function<const ui::Form&(ProgramSession&)> Dialog;
    std::function<void(ProgramSession&)> Prepare;
    std::function<void(ProgramSession&)> InDialog;
    std::function<void(ProgramSession&)> Run;
};

// Each case runs in a session of its own, so that one that fails leaves nothing to the next.
TEST_F(CloseBox, TheCloseBoxAndEscapeLeaveTheTableAsTheDialogsCancelDoes) {
    const auto click = [](ui::Control& control) {
        qobject_cast<QAbstractButton*>(FormRenderer::RenderedWidget(control))->click();
    };
    const auto csv = [](ProgramSession& s) { return s.f.Path("survey.csv"); };
    const std::vector<Caller> callers = {
        {"the text import",
         [](ProgramSession& s) -> const ui::Form& { return s.program.Window<tablewindows::TextImportDialog>(); },
         [&](ProgramSession& s) { test::ProgramFixture::WriteFile(csv(s), "name;score\r\nEve;4\r\nAdam;5\r\n"); },
         [](ProgramSession&) {}, [&](ProgramSession& s) { EXPECT_FALSE(tablewindows::OpenDataFile(s.program, csv(s))); }},
        // A block of two columns and two rows pasted at the only cell reaches beyond the table.
        {"the paste beyond the table",
         [](ProgramSession& s) -> const ui::Form& { return s.program.Window<tablewindows::PasteBeyondDialog>(); },
         [](ProgramSession& s) { s.host.SetClipboardText("1\t2\r\n3\t4\r\n"); },
         [&](ProgramSession& s) { click(s.program.Window<tablewindows::PasteBeyondDialog>().cutCells); },
         [](ProgramSession& s) { s.main.PasteBlock(); }},
        {"the new table",
         [](ProgramSession& s) -> const ui::Form& { return s.program.Window<tablewindows::NewTableDialog>(); },
         [](ProgramSession&) {},
         [](ProgramSession& s) {
             auto* count = qobject_cast<QLineEdit*>(
                 FormRenderer::RenderedWidget(s.program.Window<tablewindows::NewTableDialog>().variableCount));
             count->selectAll();
             test::TypeText(count, QStringLiteral("5"));
         },
         [](ProgramSession& s) { s.main.NewFile(); }},
    };
    const std::vector<Leaving> leavings = {
        {"close box", [](QWidget& dialog) { dialog.close(); }},
        {"Escape", [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Caller& caller : callers) {
        for (const Leaving& leaving : leavings) {
            SCOPED_TRACE(std::string(caller.Name) + ", " + leaving.Name);
            ProgramSession s;
            ASSERT_TRUE(s.started);
            caller.Prepare(s);
            const std::vector<std::string> before = s.Snapshot();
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
                EXPECT_EQ(ToUtf8(modal->windowTitle()), caller.Dialog(s).Title());
                caller.InDialog(s);
                leaving.Leave(*modal);
                closed = !modal->isVisible();
            });
            user.start(10);
            caller.Run(s);
            user.stop();
            EXPECT_TRUE(closed);
            EXPECT_TRUE(afterwards.isEmpty()) << ToUtf8(afterwards.join(" | "));
            EXPECT_EQ(s.Snapshot(), before);
            EXPECT_FALSE(std::filesystem::exists(s.f.Path("survey.kvd")));
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
