// The keys a user presses in the program's questions and windows: Enter answers a question the way
// that loses nothing, Escape and the close box cancel what would drop unsaved work, and File > Exit
// ends the program as the close box does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ReportViewer.hpp"
#include "app/tablewindows/DeleteCasesDialog.hpp"
#include "app/tablewindows/DeleteVariablesDialog.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/SplitDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "run/DataFiles.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::qt::safekeys {
namespace {

// What the user does in a window that comes up: gets the window, returns after acting in it.
using UserStep = std::function<void(QWidget& window)>;

// Presses a key where the keyboard focus is in the window, as a user's key press arrives.
void PressKey(QWidget& window, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && window.isAncestorOf(focus) ? focus : &window, key);
}

void PressEnter(QWidget& window) { PressKey(window, Qt::Key_Return); }
void PressEscape(QWidget& window) { PressKey(window, Qt::Key_Escape); }

// Presses the underlined letter of a message box's button, whatever the language of the box.
UserStep PressLetterOf(QMessageBox::StandardButton which) {
    return [which](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        const QKeySequence shortcut = box->button(which)->shortcut();
        ASSERT_FALSE(shortcut.isEmpty());
        QTest::keyClick(box, shortcut[0].key());
    };
}

// A user who answers the modal windows as they come up: each with the next step of the script;
// after the script, a message box with Enter and any other window with Escape. Records the text of
// every message box seen.
class User {
public:
    explicit User(std::vector<UserStep> steps = {}) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start(10);
    }
    QStringList Seen;

    bool SawQuestion(const std::string& text) const {
        for (const QString& seen : Seen) {
            if (seen.contains(ToQString(text))) return true;
        }
        return false;
    }

private:
    // Acts once on each window that becomes the active modal one, and again when it becomes so anew.
    // The step runs after this returns, so that a question it brings up does not hold this timer.
    void Act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == acted_) return;
        acted_ = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr) Seen << box->text();
        UserStep step = next_ < steps_.size() ? steps_[next_++] : UserStep([box](QWidget& window) {
            PressKey(window, box != nullptr ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTimer::singleShot(0, modal, [modal, step] { step(*modal); });
    }

    std::vector<UserStep> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> acted_;
    QTimer timer_;
};

// Clicks a button of a window on the screen; a button that is not on the screen fails the test.
bool Click(ui::Control& button) {
    auto* shown = qobject_cast<QAbstractButton*>(FormRenderer::RenderedWidget(button));
    if (shown == nullptr) {
        ADD_FAILURE() << button.Name() << " is not on the screen";
        return false;
    }
    shown->click();
    return true;
}

QLineEdit* EditOf(ui::Edit& edit) { return qobject_cast<QLineEdit*>(FormRenderer::RenderedWidget(edit)); }

// The program talking through the real host, with a table that holds unsaved changes.
class SafeKeys : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(program.Start({}));
        main.FormActivate();
        main.englishButton.Click();
        std::filesystem::copy_file(std::filesystem::path(TESMORA_FIXTURES) / "survey.kvd", document);
        ASSERT_TRUE(run::ReadDataFile(program, document));
        main.dataGrid.SetCell(2, 1, "171");
        ASSERT_FALSE(program.Data.Unchanged());
    }

    void UseHungarian() { main.hungarianButton.Click(); }

    // Every cell of both grids.
    std::vector<std::string> Cells() const {
        std::vector<std::string> cells;
        for (const ui::StringGrid* grid : {&main.dataGrid, &main.variableGrid}) {
            for (int row = 0; row < grid->RowCount(); ++row) {
                for (int col = 0; col < grid->ColCount(); ++col) cells.push_back(grid->Cell(col, row));
            }
        }
        return cells;
    }

    test::ProgramFixture f;
    QtHost host;
    run::Program program{host, f.ProgDir()};
    app::MainWindow& main = program.Window<app::MainWindow>();
    const std::filesystem::path document = f.Path("survey.kvd");
};

TEST_F(SafeKeys, FileExitEndsTheProgramAfterTheCloseBoxsQuestions) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        if (!english) UseHungarian();
        MainWindowView window(main);
        window.show();
        ASSERT_TRUE(test::WaitUntil([&] { return window.isVisible(); }));
        QAction* exit = window.Renderer().ActionOf(main.exitItem);
        ASSERT_NE(exit, nullptr);
        // Leave: Yes; save the table: No.
        User user({PressLetterOf(QMessageBox::Yes), PressLetterOf(QMessageBox::No)});
        bool stuck = false;
        QTimer::singleShot(0, exit, &QAction::trigger);
        // Ends the loop without the close question that quit() would ask, so that a File > Exit
        // that does not end the program fails the test rather than hangs it.
        QTimer::singleShot(120000, qApp, [&] {
            stuck = true;
            QApplication::exit(1);
        });
        QApplication::exec();
        EXPECT_FALSE(stuck);
        EXPECT_FALSE(window.isVisible());
        const QStringList asked{ToQString(program.Text("Do you want to leave Tesmora?",
                                                       "Tényleg ki akar lépni a Tesmora-ból?")),
                                ToQString(program.Text("Do you want to save the current data file?",
                                                       "El akarja menteni a jelenlegi adatfájlt?"))};
        EXPECT_EQ(user.Seen, asked);
        main.Visible = true;
    }
}

TEST_F(SafeKeys, FileExitStaysWhenTheUserSaysNoOrEscapesTheSaveQuestion) {
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(test::WaitUntil([&] { return window.isVisible(); }));
    const std::vector<std::string> before = Cells();
    for (const std::vector<UserStep>& steps :
         {std::vector<UserStep>{PressEnter}, std::vector<UserStep>{PressEscape},
          std::vector<UserStep>{PressLetterOf(QMessageBox::Yes), PressEscape}}) {
        User user(steps);
        window.Renderer().ActionOf(main.exitItem)->trigger();
        EXPECT_EQ(user.Seen.size(), steps.size());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Cells(), before);
        EXPECT_FALSE(program.Data.Unchanged());
    }
}

class RiskyQuestions;

// A question whose Yes would lose the user's work: how the program comes to ask it (after what the
// user does first), and what must still be there after Enter.
struct RiskyQuestion {
    const char* Name;
    std::string Question;
    std::function<void(RiskyQuestions&)> Prepare;
    std::function<void(RiskyQuestions&)> Ask;
    std::function<void(RiskyQuestions&)> Kept;
    std::function<std::vector<UserStep>(RiskyQuestions&)> FirstSteps = [](RiskyQuestions&) {
        return std::vector<UserStep>{};
    };
};

// Each question on a table of its own, so that what one case leaves behind never meets the next.
class RiskyQuestions : public SafeKeys, public ::testing::WithParamInterface<RiskyQuestion> {
public:
    void TableKept() const {
        EXPECT_EQ(Cells(), snapshot);
        EXPECT_FALSE(program.Data.Unchanged());
    }
    void PendingCode() {
        labels.codesBox.Visible = true;
        labels.intervalsBox.Visible = false;
        labels.codeValue.Text = "3";
        labels.codeLabel.Text = "other";
        labels.Result = ui::ModalResult::None;
    }
    void PendingCodeKept() const {
        EXPECT_EQ(labels.Result, ui::ModalResult::None);
        EXPECT_EQ(labels.codeValue.Text, "3");
        TableKept();
    }

    ui::StringGrid& vars = main.variableGrid;
    tablewindows::ValueLabelsDialog& labels = program.Window<tablewindows::ValueLabelsDialog>();
    tablewindows::DefaultVariableDialog& defaults = program.Window<tablewindows::DefaultVariableDialog>();
    datamgmt::OldAndNewValuesDialog& recode = program.Window<datamgmt::OldAndNewValuesDialog>();
    app::ReportViewer& viewer = program.Window<app::ReportViewer>();
    tablewindows::VariableTypeDialog& type = program.Window<tablewindows::VariableTypeDialog>();
    const std::filesystem::path por = f.Path("imported.por");
    const std::filesystem::path target = f.Path("imported.kvd");
    std::vector<std::string> snapshot;
};

TEST_P(RiskyQuestions, EnterAnswersNo) {
    const RiskyQuestion& question = GetParam();
    question.Prepare(*this);
    snapshot = Cells();
    User user(question.FirstSteps(*this));
    question.Ask(*this);
    EXPECT_TRUE(user.SawQuestion(question.Question)) << ToUtf8(user.Seen.join(" | "));
    question.Kept(*this);
}

const RiskyQuestion kRiskyQuestions[] = {
    {"leaving_the_program", "Do you want to leave Tesmora?", [](RiskyQuestions&) {},
     [](RiskyQuestions& t) {
         bool canClose = true;
         t.main.FormCloseQuery(canClose);
         EXPECT_FALSE(canClose);
     },
     &RiskyQuestions::TableKept},
    {"the_complete_outputs_unsaved_reports", "Do you want to exit without saving them?",
     [](RiskyQuestions& t) { t.viewer.completeOutputText.SetText("appended report"); },
     [](RiskyQuestions& t) { t.viewer.ExitWithoutSaving(); },
     [](RiskyQuestions& t) { EXPECT_EQ(t.viewer.completeOutputText.Text(), "appended report"); }},
    {"code_labels_when_intervals_are_chosen", "Do you want to delete this list?",
     [](RiskyQuestions& t) {
         t.vars.Row = 1;
         t.vars.Col = table::VarGroupKind;
         t.vars.Selection = {table::VarGroupKind, 1, table::VarGroupKind, 1};
         t.main.groupKindBox.SetItemIndex(1);
     },
     [](RiskyQuestions& t) { t.main.ChangeGroupKind(); }, &RiskyQuestions::TableKept},
    {"deleting_empty_variables", "Do you want to delete 1 variable(s) from the data table?",
     [](RiskyQuestions& t) {
         // The kind does not count; the block's deletion writes the one the (empty) labels fit.
         for (int col = 1; col < t.vars.ColCount(); ++col) t.vars.SetCell(col, 3, "");
         t.vars.SetCell(table::VarGroupKind, 3, "none");
         t.main.gridPages.ActivePageIndex = 1;
         t.main.PageChanged();
         t.vars.Selection = {table::VarShortName, 3, table::VarShortName, 3};
     },
     [](RiskyQuestions& t) { t.main.DeleteBlock(); }, &RiskyQuestions::TableKept},
    {"the_default_variables_interval_labels_when_codes_are_chosen", "Do you want to delete this list?",
     [](RiskyQuestions& t) {
         t.defaults.defaultLabels.Text = "0_9=low;/";
         t.defaults.groupKind.SetItemIndex(0);
     },
     [](RiskyQuestions& t) { t.defaults.CheckKindAgainstLabels(); },
     [](RiskyQuestions& t) { EXPECT_EQ(t.defaults.defaultLabels.Text, "0_9=low;/"); }},
    {"the_default_variables_labels_when_none_is_chosen", "Do you want to delete it?",
     [](RiskyQuestions& t) {
         t.defaults.defaultLabels.Text = "1=a;/";
         t.defaults.groupKind.SetItemIndex(2);
     },
     [](RiskyQuestions& t) { t.defaults.CheckKindAgainstLabels(); },
     [](RiskyQuestions& t) { EXPECT_EQ(t.defaults.defaultLabels.Text, "1=a;/"); }},
    {"OK_with_a_code_not_added", "Do you want to exit however?", &RiskyQuestions::PendingCode,
     [](RiskyQuestions& t) { t.labels.AcceptLabels(); }, &RiskyQuestions::PendingCodeKept},
    {"Cancel_with_a_code_not_added", "Do you want to exit however?", &RiskyQuestions::PendingCode,
     [](RiskyQuestions& t) { t.labels.CancelLabels(); }, &RiskyQuestions::PendingCodeKept},
    {"recoding_rules_not_added", "Do you want to exit however?",
     [](RiskyQuestions& t) {
         t.recode.oldValue.Text = "1";
         t.recode.Result = ui::ModalResult::None;
     },
     [](RiskyQuestions& t) { t.recode.Continue(); },
     [](RiskyQuestions& t) { EXPECT_EQ(t.recode.Result, ui::ModalResult::None); }},
    {"one_type_for_variables_of_different_types", "Give all of them the type",
     [](RiskyQuestions& t) {
         t.vars.Row = 1;
         t.vars.Col = table::VarType;
         t.vars.Selection = {table::VarType, 1, table::VarType, 2};
     },
     [](RiskyQuestions& t) { t.main.OpenVariableCellDialog(); }, &RiskyQuestions::TableKept,
     [](RiskyQuestions& t) { return std::vector<UserStep>{[&t](QWidget& window) {
         if (!Click(t.type.okButton)) window.close();
     }}; }},
    {"overwriting_the_data_file_an_import_is_saved_as", "already exists. Do you want to overwrite it?",
     [](RiskyQuestions& t) {
         std::filesystem::copy_file(std::filesystem::path(TESMORA_FIXTURES) / "por" / "survey.por", t.por);
         test::ProgramFixture::WriteFile(t.target, "kept");
         t.program.Data.MarkUnchanged();
     },
     [](RiskyQuestions& t) { tablewindows::OpenDataFile(t.program, t.por); },
     [](RiskyQuestions& t) { EXPECT_EQ(test::ProgramFixture::ReadFile(t.target), "kept"); }},
};

INSTANTIATE_TEST_SUITE_P(EveryQuestionThatWouldLoseWork, RiskyQuestions, ::testing::ValuesIn(kRiskyQuestions),
                         [](const ::testing::TestParamInfo<RiskyQuestion>& question) { return question.param.Name; });

// How the user leaves a window without answering.
struct Leaving {
    const char* Name;
    UserStep Leave;
};

const std::vector<Leaving> kLeavings = {
    {"Escape", PressEscape},
    {"close box", [](QWidget& window) { window.close(); }},
};

// A command that gives up the table after asking whether to save it.
struct TableReplacing {
    const char* Name;
    std::function<void()> Run;
};

TEST_F(SafeKeys, EscapeOrTheCloseBoxOnTheSaveQuestionKeepsTheUnsavedTable) {
    const std::filesystem::path other = f.Path("other.kvd");
    std::filesystem::copy_file(document, other);
    auto& split = program.Window<datamgmt::SplitDialog>();
    const std::vector<TableReplacing> commands = {
        {"opening another file", [&] { EXPECT_FALSE(tablewindows::OpenDataFile(program, other)); }},
        {"opening a part of the split",
         [&] {
             split.first.fileName.Text = other.string();
             split.first.openButton.Click();
         }},
        {"a new table", [&] { main.NewFile(); }},
    };
    const std::string onDisk = test::ProgramFixture::ReadFile(document);
    const std::vector<std::string> before = Cells();
    for (const TableReplacing& command : commands) {
        for (const Leaving& leaving : kLeavings) {
            SCOPED_TRACE(std::string(command.Name) + ", " + leaving.Name);
            User user({leaving.Leave});
            command.Run();
            EXPECT_EQ(user.Seen.size(), 1);
            EXPECT_EQ(Cells(), before);
            EXPECT_FALSE(program.Data.Unchanged());
            EXPECT_EQ(main.Caption, "Tesmora: " + document.string());
            EXPECT_EQ(test::ProgramFixture::ReadFile(document), onDisk);
        }
    }
}

TEST_F(SafeKeys, TheValueLabelsWindowLeftWithoutOkAsksForTypedEntriesAndChangesNothing) {
    ui::StringGrid& vars = main.variableGrid;
    auto& labels = program.Window<tablewindows::ValueLabelsDialog>();
    auto& kind = program.Window<tablewindows::GroupKindDialog>();
    const std::vector<std::string> before = Cells();
    const auto openLabelsOf = [&](int row) {
        vars.Row = row;
        vars.Col = table::VarLabels;
        vars.Selection = {table::VarLabels, row, table::VarLabels, row};
        main.OpenVariableCellDialog();
    };
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.Name);
        // A code typed but not added: the window asks; No keeps it open with the entry, Yes leaves.
        {
            bool keptOpen = false;
            User typing({[&](QWidget& window) {
                             test::TypeText(EditOf(labels.codeValue), QStringLiteral("3"));
                             test::TypeText(EditOf(labels.codeLabel), QStringLiteral("other"));
                             leaving.Leave(window);
                         },
                         PressEnter,
                         [&](QWidget& window) {
                             keptOpen = window.isVisible() && EditOf(labels.codeValue)->text() == QStringLiteral("3");
                             leaving.Leave(window);
                         },
                         PressLetterOf(QMessageBox::Yes)});
            openLabelsOf(1);
            EXPECT_TRUE(keptOpen);
            EXPECT_EQ(typing.Seen.size(), 2);
            EXPECT_TRUE(typing.SawQuestion("Do you want to exit however?"));
            EXPECT_EQ(Cells(), before);
        }
        // A variable without groups given codes in the kind window, then the labels window left
        // empty: the variable keeps having no groups.
        {
            bool labelsShown = false;
            // A click that fails closes the kind window, so that the test fails at once rather than
            // waits in the window.
            User choosing({[&](QWidget& window) {
                               if (!Click(kind.withCodes) || !Click(kind.continueButton)) window.close();
                           },
                           [&](QWidget& window) {
                               labelsShown = ToUtf8(window.windowTitle()) == labels.Title();
                               leaving.Leave(window);
                           }});
            openLabelsOf(2);
            EXPECT_TRUE(labelsShown);
            EXPECT_TRUE(choosing.Seen.isEmpty()) << ToUtf8(choosing.Seen.join(" | "));
            EXPECT_EQ(Cells(), before);
        }
    }
}

TEST_F(SafeKeys, EnterInTheDeleteWindowsDeletesNothing) {
    const std::vector<std::string> before = Cells();
    main.dataGrid.Selection = {1, 1, 2, 2};
    for (ui::Form* window : std::vector<ui::Form*>{&program.Window<tablewindows::DeleteCasesDialog>(),
                                                   &program.Window<tablewindows::DeleteVariablesDialog>()}) {
        SCOPED_TRACE(window->Name());
        User user({PressEnter});
        EXPECT_EQ(host.ShowModal(*window), ui::ModalResult::Cancel);
        EXPECT_EQ(Cells(), before);
    }
}

}  // namespace
}  // namespace tesmora::qt::safekeys
