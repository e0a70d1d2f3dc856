#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <clocale>
#include <fstream>
#include <functional>

#include "app/Language.hpp"
#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "datamgmt/SplitDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "run/Program.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"
#include "ui/Controls.hpp"

namespace tesmora::qt {
namespace {

using test::ListedRow;
using test::ScopedEnv;
using test::WaitUntil;
using test::WhenDialogShows;

class DialogForm : public ui::Form {
public:
    DialogForm() : Form("TDialogForm") {
        Caption = "Beállítás";
        OkButton.Caption = "OK";
        OkButton.ModalResultValue = ui::ModalResult::Ok;
        OkButton.OnClick = [this] { okClicks += 1; };
        CancelButton.Caption = "Cancel";
        CancelButton.Cancel = true;
        CancelButton.ModalResultValue = ui::ModalResult::Cancel;
        OnActivate = [this] { Edit1.Text = "activated"; };
        OnCloseQuery = [this](bool& canClose) {
            ++closeQueries;
            canClose = mayClose;
        };
    }
    ui::Edit Edit1{*this, "Edit1"};
    ui::BitBtn OkButton{*this, "OkButton"};
    ui::BitBtn CancelButton{*this, "CancelButton"};
    int okClicks = 0;
    int closeQueries = 0;
    bool mayClose = true;
};

QPushButton* ButtonOfModalDialog(const QString& text) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

TEST(QtHost, ShowModalEndsWithTheResultOfTheButtonClicked) {
    QtHost host;
    DialogForm form;
    QString editText;
    WhenDialogShows([&](QWidget& dialog) {
        editText = dialog.findChild<QLineEdit*>()->text();
        QTest::mouseClick(ButtonOfModalDialog("OK"), Qt::LeftButton);
    });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Ok);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(editText, "activated");
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(form.closeQueries, 0);

    // Escape presses the Cancel button.
    WhenDialogShows([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Cancel);
    EXPECT_EQ(form.okClicks, 1);
}

// The window of a form shown beside the others, when it is on screen.
QWidget* ShownWindowOf(const ui::Form& form) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QString::fromStdString(form.Caption)) return window;
    }
    return nullptr;
}

TEST(QtHost, AWindowShownBesideTheOthersStaysOpenWhileADialogRunsAndAfter) {
    QtHost host;
    DialogForm help;
    help.Caption = "Help to actual topic";
    host.Show(help);
    QWidget* helpWindow = ShownWindowOf(help);
    ASSERT_NE(helpWindow, nullptr);
    EXPECT_TRUE(help.Visible);
    EXPECT_EQ(help.Edit1.Text, "activated");
    EXPECT_FALSE(helpWindow->isModal());

    DialogForm dialog;
    bool helpOpenMeanwhile = false;
    WhenDialogShows([&](QWidget& shown) {
        helpOpenMeanwhile = helpWindow->isVisible() && help.Visible;
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(host.ShowModal(dialog), ui::ModalResult::Cancel);
    EXPECT_TRUE(helpOpenMeanwhile);
    EXPECT_TRUE(helpWindow->isVisible());

    // Shown again, it is the same window, activated again; a model change in another window shows in it.
    help.Edit1.Text.clear();
    host.Show(help);
    EXPECT_EQ(ShownWindowOf(help), helpWindow);
    EXPECT_EQ(helpWindow->findChild<QLineEdit*>()->text(), "activated");

    QTest::mouseClick(helpWindow->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    EXPECT_FALSE(helpWindow->isVisible());
    EXPECT_FALSE(help.Visible);
}

// Without the Cancel button Escape closes a dialog through its close query, and Enter presses the
// default button, from a field of the dialog.
TEST(QtHost, EscapeAndEnterAreTheDialogsKeysWhereverTheFocusIs) {
    QtHost host;
    DialogForm form;
    form.CancelButton.Visible = false;
    WhenDialogShows([](QWidget& dialog) { QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Escape); });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Cancel);
    EXPECT_EQ(form.closeQueries, 1);

    form.OkButton.Default = true;
    WhenDialogShows([](QWidget& dialog) { QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return); });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Ok);
    EXPECT_EQ(form.okClicks, 1);

    // A window that previews its keys takes Enter before its field and its default button.
    int previewed = 0;
    form.OnKeyPreview = [&previewed](ui::Key key, bool& handled) {
        handled = key == ui::Key::Enter;
        previewed += handled ? 1 : 0;
    };
    WhenDialogShows([](QWidget& dialog) {
        QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
        QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Escape);
    });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Cancel);
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(form.okClicks, 1);
}

// Qt's own texts (the buttons of a message box, the file dialog) follow the program's language.
TEST(QtHost, TheDesktopsOwnTextsFollowTheLanguage) {
    QtHost host;
    const auto yesButtonText = [] {
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    host.UseLanguage(false);
    EXPECT_EQ(yesButtonText().remove(u'&'), "Igen");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text().remove(u'&');
    EXPECT_TRUE(buttons.contains("Mégse")) << buttons.join(", ").toStdString();
    host.UseLanguage(true);
    EXPECT_EQ(yesButtonText().remove(u'&'), "Yes");
}

// The file list of Qt's file dialog names the types in the program's language.
TEST(QtHost, TheFileDialogsTypeNamesFollowTheLanguage) {
    test::TempDir dir;
    const QString file = ToQString((dir / "notes.txt").string());
    test::ProgramFixture::WriteFile(dir / "notes.txt", "x");
    QtHost host;
    const auto typeShown = [&] {
        QFileDialog dialog(nullptr, QString(), ToQString(dir.Path().string()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* files = dialog.findChild<QFileSystemModel*>();
        QString type;
        EXPECT_TRUE(test::WaitUntil([&] {
            const QModelIndex name = files->index(file);
            type = files->index(name.row(), 2, name.parent()).data().toString();
            return !type.isEmpty();
        }));
        return type;
    };
    host.UseLanguage(false);
    EXPECT_EQ(typeShown(), "egyszerű szöveg");
    host.UseLanguage(true);
    EXPECT_EQ(typeShown(), "plain text document");
}

TEST(QtHost, MessagesQuestionsAndInputBoxesShowTheirTextsAsPlainText) {
    QtHost host;
    const std::string name = "<b>x</b>&lt;";
    std::vector<Qt::TextFormat> formats;
    auto recordAndClose = [&](QWidget& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains("<b>")) formats.push_back(label->textFormat());
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) formats.push_back(box->textFormat());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    WhenDialogShows(recordAndClose);
    host.ShowMessage("Delete " + name + "?");
    WhenDialogShows(recordAndClose);
    host.AskYesNo("Delete " + name + "?", ui::YesRisk::LosesWork);
    WhenDialogShows(recordAndClose);
    host.AskYesNoCancel("Delete " + name + "?");
    WhenDialogShows(recordAndClose);
    host.InputBox("Name", "Rename " + name, "");
    EXPECT_GE(formats.size(), 4u);
    for (Qt::TextFormat format : formats) EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtHost, ClosingTheDialogAsksTheFormsCloseQuery) {
    QtHost host;
    DialogForm form;
    form.mayClose = false;
    bool stayedOpen = false;
    WhenDialogShows([&](QWidget& dialog) {
        dialog.close();
        stayedOpen = dialog.isVisible();
        form.mayClose = true;
        dialog.close();
    });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Cancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(form.closeQueries, 2);
}

// The close box is the Cancel button: its handler runs, and a Cancel that keeps the window open (the
// user chose to stay) keeps it open; once the Cancel ends the showing, the window closes.
TEST(QtHost, TheCloseBoxPressesTheCancelButton) {
    QtHost host;
    DialogForm form;
    int cancelClicks = 0;
    bool stay = true;
    form.CancelButton.ModalResultValue = ui::ModalResult::None;
    form.CancelButton.OnClick = [&] {
        ++cancelClicks;
        if (!stay) form.EndModal(ui::ModalResult::Cancel);
    };
    bool stayedOpen = false;
    WhenDialogShows([&](QWidget& dialog) {
        dialog.close();
        stayedOpen = dialog.isVisible();
        stay = false;
        dialog.close();
    });
    EXPECT_EQ(host.ShowModal(form), ui::ModalResult::Cancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(cancelClicks, 2);
    EXPECT_EQ(form.closeQueries, 1);
}

TEST(QtHost, EscapeCancelsAWaitForAProcess) {
    QtHost host;
    QWidget window;
    window.show();
    QTimer::singleShot(50, [&window] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &escape);
    });
    ui::ProcessRequest request;
    request.Program = "sleep";
    request.Arguments = {"600"};
    request.Step = std::chrono::milliseconds(10);
    request.Timeout = std::chrono::seconds(30);  // ends the test should the key be missed
    EXPECT_EQ(host.RunProcess(request).Outcome, ui::ProcessOutcome::Cancelled);
}

// A request's stop condition, asked at each step of the wait, ends the program once it holds, as
// the time-out does, with its own outcome. The time-out, far beyond the three steps however busy
// the machine, ends the test in seconds should the condition be ignored.
TEST(QtHost, AWaitEndsTheProcessOnceItsStopConditionHolds) {
    QtHost host;
    ui::ProcessRequest request;
    request.Program = "sleep";
    request.Arguments = {"600"};
    request.Step = std::chrono::milliseconds(10);
    request.Timeout = std::chrono::seconds(30);
    int asked = 0;
    request.StopWhen = [&asked] { return ++asked == 3; };
    EXPECT_EQ(host.RunProcess(request).Outcome, ui::ProcessOutcome::Stopped);
    EXPECT_EQ(asked, 3);
}

// While a process runs, the user's clicks reach only the wait's cancel button, whose click ends
// the wait; the button's own handler comes back afterwards.
TEST(QtHost, OnlyTheCancelButtonTakesClicksWhileAProcessRuns) {
    QtHost host;
    DialogForm form;
    int cancelClicks = 0;
    form.CancelButton.OnClick = [&] { ++cancelClicks; };
    QWidget surface;
    FormRenderer renderer(form, surface);
    surface.show();
    QTimer::singleShot(50, [&] {
        QTest::mouseClick(renderer.WidgetOf(form.OkButton), Qt::LeftButton);
        QTest::mouseClick(renderer.WidgetOf(form.CancelButton), Qt::LeftButton);
    });
    ui::ProcessRequest request;
    request.Program = "sleep";
    request.Arguments = {"600"};
    request.Step = std::chrono::milliseconds(10);
    request.Timeout = std::chrono::seconds(30);  // ends the test should the click be missed
    request.CancelButton = &form.CancelButton;

    EXPECT_EQ(host.RunProcess(request).Outcome, ui::ProcessOutcome::Cancelled);
    EXPECT_EQ(form.okClicks, 0);
    EXPECT_EQ(cancelClicks, 0);
    form.CancelButton.Click();
    EXPECT_EQ(cancelClicks, 1);
}

TEST(QtHost, LeavesTheCLibraryWithTheNeutralNumberNotation) {
    const ScopedEnv locale("LC_ALL", "C.UTF-8");
    QtHost host;
    EXPECT_EQ(host.DecimalSeparator(), '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(QtHost, TextWidthGrowsWithTheTextAndThePointSize) {
    QtHost host;
    EXPECT_EQ(host.TextWidth("", 10), 0);
    EXPECT_GT(host.TextWidth("variable", 10), host.TextWidth("var", 10));
    EXPECT_GT(host.TextWidth("variable", 20), host.TextWidth("variable", 10));
}

TEST(QtHost, UserDataDirFollowsXdgDataHome) {
    QtHost host;
    {
        const ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(host.UserDataDir(), std::filesystem::path("/srv/data/tesmora/"));
    }
    const ScopedEnv dataHome("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(host.UserDataDir(), std::filesystem::path(QDir::homePath().toStdString()) / ".local/share/tesmora/");
}

// The sizes and dates of the file list read in the program's language, whatever the system's
// locale: "35,56 KiB" in Hungarian, "35.56 KiB" in English.
TEST(QtHost, TheFileDialogsSizesAndDatesFollowTheLanguage) {
    test::TempDir dir;
    test::ProgramFixture::WriteFile(dir / "data.kvd", std::string(36413, 'x'));
    const QDateTime written = QFileInfo(ToQString((dir / "data.kvd").string())).lastModified();
    QtHost host;
    ASSERT_EQ(host.DecimalSeparator(), '.') << "the tests run with the system's neutral notation";
    ui::FileDialogRequest request;
    request.InitialDir = dir.Path();
    for (const bool english : {false, true}) {
        host.UseLanguage(english);
        QString size;
        QString date;
        WhenDialogShows([&](QWidget& dialog) {
            const QStringList row = ListedRow(dialog, QStringLiteral("data.kvd"));
            ASSERT_GE(row.size(), 4) << "the file is listed";
            size = row[1];
            date = row[3];
            static_cast<QDialog&>(dialog).reject();
        });
        EXPECT_EQ(host.OpenFileDialog(request), std::nullopt);
        EXPECT_EQ(size, english ? "35.56 KiB" : "35,56 KiB");
        const QLocale language = english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::Hungarian, QLocale::Hungary);
        EXPECT_EQ(date, language.toString(written, QLocale::ShortFormat));
    }
}

// The file dialog a Hungarian user sees names its filters and the folders of its list in Hungarian,
// as the English user's does in English.
TEST(QtHost, TheFileDialogsFiltersAndFolderTypesFollowTheLanguage) {
    test::TempDir folder;
    std::filesystem::create_directories(folder / "prog" / "stattab");
    std::filesystem::create_directories(folder / "r" / "library");
    test::ProgramFixture::WriteFile(folder / "r" / "R", "#!/bin/sh\n");
    QtHost host;
    run::Program program(host, folder / "prog");
    ASSERT_TRUE(program.Start({}));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        program.Frame.UiEnglish = english;
        host.UseLanguage(english);
        program.Frame.RProgPath = (folder / "r" / "R").string();
        QStringList filters;
        QString folderType;
        WhenDialogShows([&](QWidget& dialog) {
            filters = static_cast<QFileDialog&>(dialog).nameFilters();
            const QStringList row = ListedRow(dialog, QStringLiteral("library"));
            ASSERT_GE(row.size(), 3) << "the folder is listed";
            folderType = row[2];
            EXPECT_TRUE(test::SaveScreenshot(dialog, QStringLiteral("r-program-file-dialog-") +
                                                         (english ? "english" : "magyar")));
            static_cast<QDialog&>(dialog).reject();
        });
        program.Window<app::MainWindow>().ChooseRProgram();
        EXPECT_EQ(filters, QStringList{english ? "All files (*)" : "Minden fájl (*)"});
        EXPECT_EQ(folderType, english ? "Folder" : "Mappa");
    }
}

// Whether a file dialog's filter, "Name (*.a *.b)", lists the file: its patterns matched as the file
// dialog matches them, case-sensitively.
bool FilterLists(const QString& filter, const char* name) {
    const QStringList patterns = filter.section(u'(', -1).chopped(1).split(u' ');
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
            .match(QString::fromUtf8(name))
            .hasMatch();
    });
}

// Whether one of the types, "All files" aside, lists the file.
bool ListedUnderAType(const QStringList& types, const char* name) {
    return std::any_of(types.begin(), types.end(), [&](const QString& type) {
        return !type.endsWith(QStringLiteral("(*)")) && FilterLists(type, name);
    });
}

// The data file dialogs of the File menu name their file types in the user's language: File > Open
// and File > Save As, as the user meets them; every kind of file the command reads or writes has a
// type of its own, not only "All files" (File > Open: the SPSS system files too, compressed or not).
TEST(QtHost, TheDataFileDialogsNameTheirFileTypesInTheLanguage) {
    test::TempDir folder;
    std::filesystem::create_directories(folder / "prog" / "stattab");
    QtHost host;
    run::Program program(host, folder / "prog");
    ASSERT_TRUE(program.Start({}));
    app::MainWindow& main = program.Window<app::MainWindow>();
    struct Case {
        const char* Command;
        ui::MenuItem& Item;
        QStringList English;
        QStringList Hungarian;
        std::vector<const char*> Typed;
    };
    const std::vector<Case> cases{
        {"open",
         main.openItem,
         {"Tesmora (*.kvd *.KVD)", "Text file (*.txt)", "Text file (*.csv)", "SPSS portable (*.por)",
          "SPSS system file (*.sav *.zsav)", "EXCEL (*.xls *.xlsx *.xlsm)", "All files (*)"},
         {"Tesmora (*.kvd *.KVD)", "Szövegfájl (*.txt)", "Szövegfájl (*.csv)", "SPSS hordozható fájl (*.por)",
          "SPSS rendszerfájl (*.sav *.zsav)", "EXCEL (*.xls *.xlsx *.xlsm)", "Minden fájl (*)"},
         {"klinika.kvd", "klinika.txt", "klinika.csv", "adatok.por", "kovetes.sav", "kovetes.zsav", "munka.xls",
          "munka.xlsx", "munka.xlsm"}},
        {"save-as", main.saveAsItem, {"Tesmora data file (*.kvd)"}, {"Tesmora adatfájl (*.kvd)"}, {"klinika.kvd"}},
    };
    // Words of the English names that a Hungarian one must not hold.
    const QRegularExpression englishWords(QStringLiteral("\\b(Text|file|portable|All|data)\\b"));
    for (const Case& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.Command) + (english ? ", English" : ", Hungarian"));
            program.Frame.UiEnglish = english;
            host.UseLanguage(english);
            QStringList filters;
            WhenDialogShows([&](QWidget& dialog) {
                filters = static_cast<QFileDialog&>(dialog).nameFilters();
                EXPECT_TRUE(test::SaveScreenshot(dialog, QStringLiteral("%1-file-dialog-%2")
                                                             .arg(QString::fromUtf8(c.Command))
                                                             .arg(english ? "english" : "magyar")));
                static_cast<QDialog&>(dialog).reject();
            });
            c.Item.Click();
            EXPECT_EQ(filters, english ? c.English : c.Hungarian);
            for (const char* file : c.Typed) EXPECT_TRUE(ListedUnderAType(filters, file)) << file;
            if (!english) {
                for (const QString& filter : filters) EXPECT_FALSE(filter.contains(englishWords)) << ToUtf8(filter);
            }
        }
    }
}

// The message boxes of a settings save that failed and of a split file that is gone speak the
// user's language, but for the system's own words.
TEST(QtHost, TheMessagesOfFilesSpeakTheUsersLanguage) {
    test::TempDir folder;
    const std::filesystem::path prog = folder / "prog";
    std::filesystem::create_directories(prog / "stattab");
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "language", prog / "language",
                          std::filesystem::copy_options::recursive);
    QtHost host;
    run::Program program(host, prog);
    ASSERT_TRUE(program.Start({}));
    // The settings file's place holds a loop of links from here on.
    std::filesystem::remove(prog / "r_path.cfg");
    std::filesystem::create_symlink("other.cfg", prog / "r_path.cfg");
    std::filesystem::create_symlink("r_path.cfg", prog / "other.cfg");
    datamgmt::SplitDialog& split = program.Window<datamgmt::SplitDialog>();
    const std::string cfg = (prog / "r_path.cfg").string();
    struct Case {
        const char* What;
        std::function<void()> Act;
        std::string English;
        std::string Hungarian;
    };
    const std::vector<Case> cases{
        {"settings-save", [&] { app::ApplyLanguage(program); },
         "The settings could not be saved:\n" + cfg +
             ": it is a symbolic link in a loop of links, which leads to no file, so it is not replaced. System "
             "message: Too many levels of symbolic links",
         "A beállítások mentése nem sikerült:\n" + cfg +
             ": linkek körébe tartozó szimbolikus link, amely nem vezet fájlhoz, ezért nem cserélhető le. A rendszer "
             "üzenete: Too many levels of symbolic links"},
        {"split-missing-file",
         [&] {
             split.second.fileName.SetText((folder / "gone.kvd").string());
             split.second.showButton.Click();
         },
         "The file not found!", "A fájl nem található!"},
    };
    for (const Case& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (english ? ", English" : ", Hungarian"));
            program.Frame.UiEnglish = english;
            host.UseLanguage(english);
            // Every window that shows is closed, so that one not looked for fails the test, not hangs it.
            std::vector<std::string> shown;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (window == nullptr) return;
                const auto* box = qobject_cast<QMessageBox*>(window);
                shown.push_back(box == nullptr ? "a window that is no message box" : ToUtf8(box->text()));
                EXPECT_TRUE(test::SaveScreenshot(
                    *window, QStringLiteral("%1-%2").arg(QString::fromUtf8(c.What)).arg(english ? "english" : "magyar")));
                window->reject();
            });
            closer.start(10);
            c.Act();
            closer.stop();
            EXPECT_EQ(shown, std::vector<std::string>{english ? c.English : c.Hungarian});
        }
    }
}

TEST(QtHost, FileDialogsStartWhereTheRequestSaysAndGiveThePathChosen) {
    QtHost host;
    test::TempDir folder;
    ui::FileDialogRequest request;
    request.Title = "Mentés másként";
    request.InitialDir = folder.Path();
    request.FileName = "new_1";
    request.Filter = "Tesmora (*.kvd)|*.kvd|(*.*)|*.*";
    request.DefaultExt = ".kvd";
    QStringList filters;
    QString title;
    WhenDialogShows([&](QWidget& dialog) {
        auto& fileDialog = static_cast<QFileDialog&>(dialog);
        filters = fileDialog.nameFilters();
        title = fileDialog.windowTitle();
        static_cast<QDialog&>(fileDialog).accept();
    });
    EXPECT_EQ(host.SaveFileDialog(request), folder.Path() / "new_1.kvd");
    EXPECT_EQ(filters, (QStringList{"Tesmora (*.kvd)", "(*)"}));
    EXPECT_EQ(title, "Mentés másként");

    WhenDialogShows([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    EXPECT_EQ(host.OpenFileDialog(request), std::nullopt);
}

TEST(QtHost, ADocumentIsOpenedOnlyWhenTheDesktopNamesAProgramForItsType) {
    QtHost host;
    test::TempDir folder;
    const std::filesystem::path copy = folder / "vemi_akt1.xlsx";
    std::ofstream(copy) << "workbook";
    const ScopedEnv path("PATH", folder.Path().c_str());
    EXPECT_TRUE(DesktopHasProgramFor(copy)) << "a desktop that cannot be asked decides itself";
    // The desktop's query names a program for text only; a workbook derives from no text type.
    const std::filesystem::path query = folder / "xdg-mime";
    std::ofstream(query) << "#!/bin/sh\ncase \"$3\" in text/*) echo editor.desktop;; esac\n";
    std::filesystem::permissions(query, std::filesystem::perms::owner_all);
    EXPECT_FALSE(DesktopHasProgramFor(copy));
    EXPECT_FALSE(host.OpenDocument(copy));
    const std::filesystem::path page = folder / "vemi_akt_doc.html";
    std::ofstream(page) << "<html></html>";
    EXPECT_TRUE(DesktopHasProgramFor(page)) << "HTML derives from plain text";
    // The opener finds no program for HTML after all, and says so only by its exit code.
    const std::filesystem::path opener = folder / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    EXPECT_FALSE(host.OpenDocument(page));
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    EXPECT_TRUE(host.OpenDocument(page));
}

// The desktop's answers are waited for however slowly they come: a query that names no program
// late, and an opener that fails after the program went on, are told as failures.
TEST(QtHost, TheDesktopIsHeardOutHoweverSlowlyItAnswers) {
    QtHost host;
    host.UseLanguage(false);
    test::TempDir folder;
    const ScopedEnv path("PATH", folder.Path().c_str());
    const std::filesystem::path asked = folder / "asked";
    const std::filesystem::path release = folder / "release";
    // Each stand-in notes that it was asked, then waits until the test lets it go on.
    const std::string waitForRelease = ": > '" + asked.string() + "'\nwhile [ ! -e '" + release.string() +
                                       "' ]; do /bin/sleep 0.05; done\n";
    test::WriteScript(folder / "xdg-mime", waitForRelease);
    const std::filesystem::path notes = folder / "notes.txt";
    std::ofstream(notes) << "notes";
    // The query goes on once the test has seen it asked while the host waits for its answer: a wait
    // that holds up the events, as one with a time limit of its own did, never lets the test see it.
    QTimer releaser;
    QObject::connect(&releaser, &QTimer::timeout, [&] {
        if (std::filesystem::exists(asked)) std::ofstream(release) << "";
    });
    releaser.start(10);
    EXPECT_FALSE(DesktopHasProgramFor(notes)) << "a query that answers late names no program";
    releaser.stop();

    std::filesystem::remove(release);
    std::filesystem::remove(asked);
    test::WriteScript(folder / "xdg-mime", "echo viewer.desktop\n");
    test::WriteScript(folder / "xdg-open", waitForRelease + "exit 3\n");
    EXPECT_TRUE(host.OpenDocument(notes)) << "the opener runs on, as one that waits for its program does";
    const auto shownBox = []() -> QMessageBox* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
        }
        return nullptr;
    };
    EXPECT_EQ(shownBox(), nullptr) << "nothing is told while the opener runs";
    std::ofstream(release) << "";
    QMessageBox* told = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (told = shownBox()) != nullptr; })) << "the opener's failure is told when it comes";
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(ToUtf8(told->text()), "Egy program sem nyitotta meg a fájlt:\n" + notes.string());
    told->close();
}

TEST(QtHost, TranslatesFileFiltersToQtsForm) {
    const std::vector<std::pair<std::string, QString>> cases = {
        {"Description|*.kvd;*.txt|All|*.*", "Description (*.kvd *.txt);;All (*)"},
        {"Tesmora (*.kvd)|*.kvd|Text file (*.txt)|*.txt", "Tesmora (*.kvd);;Text file (*.txt)"},
        {" SPSS portable (*.por)|*.por|EXCEL (*.xls, *.xlsx)|*.xls*|(*.*)|*.*",
         "SPSS portable (*.por);;EXCEL (*.xls*);;(*)"},
        {"*.exe|*.exe", "*.exe (*.exe)"},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(FileDialogFilter(filter), expected) << filter;
}

TEST(QtHost, TheOpenDialogListsTheDataFilesTheProgramWritesInEitherCase) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // The first filter of the open dialog.
    const QString first =
        FileDialogFilter(app::OpenFileFilter(f.Frame().UiEnglish)).split(QStringLiteral(";;")).front();
    for (const char* name : {"study.kvd", "TIMEsepar~1.KVD", "study1_BACK.KVD"})
        EXPECT_TRUE(FilterLists(first, name)) << name;
}

// Input boxes and message boxes are as wide as their titles need, in both languages, and an input
// box shows the text it offers whole.
TEST(QtHost, InputAndMessageBoxesShowTheirTitlesWhole) {
    const test::ProgramNameInTitles programName;
    QtHost host;
    struct Shown {
        QString Title;
        int Width = 0;
        int FieldWidth = 0;
    };
    std::vector<Shown> shown;
    const auto measureAndLeave = [&](QWidget& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        shown.push_back({dialog.windowTitle(), dialog.width(), field != nullptr ? field->width() : 0});
        EXPECT_TRUE(test::SaveScreenshot(dialog, QStringLiteral("host-box-%1").arg(shown.size())));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    const std::string offered = "/home/user/Documents/Tesmora/dat/questionnaire_2024_autumn_wave.kvd";
    for (const char* caption : {"Specify a new filename", "Adjon meg egy új fájlnevet", "Change font size ...",
                                "Betűméret módosítása ...", "Go to variable...", "Ugrás egy változóhoz...",
                                "Separator in your variables", "A változók szeparátora"}) {
        WhenDialogShows(measureAndLeave);
        host.InputBox(caption, "", offered);
    }
    WhenDialogShows(measureAndLeave);
    host.ShowMessage("Replaced: 3");
    WhenDialogShows(measureAndLeave);
    host.AskYesNo("Igen?", ui::YesRisk::Safe);
    ASSERT_EQ(shown.size(), 10u);
    QLineEdit field;
    const int offeredWidth = field.fontMetrics().horizontalAdvance(QString::fromStdString(offered));
    for (const Shown& box : shown) {
        EXPECT_GE(box.Width, test::WidthTheTitleNeeds(box.Title)) << ToUtf8(box.Title);
        if (box.FieldWidth > 0) {
            EXPECT_GE(box.FieldWidth, offeredWidth) << ToUtf8(box.Title) << ": the offered name";
        }
    }
}

// When an import's data file exists and is not to be overwritten, the box that asks for a new name
// says what to type, in the user's language, with room for its title and the name it offers.
TEST(QtHost, TheNewNameBoxOfAnImportSaysWhatToType) {
    const test::ProgramNameInTitles programName;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "english" : "magyar");
        test::ProgramFixture f;
        QtHost host;
        run::Program program(host, f.ProgDir());
        ASSERT_TRUE(program.Start({}));
        program.Frame.UiEnglish = english;
        app::ApplyLanguage(program);
        const std::filesystem::path imported = f.Path("survey.por");
        std::filesystem::copy_file(std::filesystem::path(TESMORA_FIXTURES) / "por" / "survey.por", imported);
        test::ProgramFixture::WriteFile(f.Path("survey.kvd"), "kept\r\n");

        QString title;
        QString prompt;
        QString name;
        int width = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (qobject_cast<QMessageBox*>(modal) != nullptr) {
                QTest::keyClick(modal, Qt::Key_Escape);  // not overwritten
                return;
            }
            user.stop();
            title = modal->windowTitle();
            for (QLabel* label : modal->findChildren<QLabel*>()) prompt += label->text();
            if (auto* field = modal->findChild<QLineEdit*>()) name = field->text();
            width = modal->width();
            EXPECT_TRUE(test::SaveScreenshot(*modal, QStringLiteral("new-name-box-") + (english ? "english" : "magyar")));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        user.start(10);
        EXPECT_FALSE(tablewindows::OpenDataFile(program, imported));
        user.stop();

        EXPECT_EQ(title, english ? "Specify a new filename" : "Adjon meg egy új fájlnevet");
        EXPECT_EQ(ToUtf8(prompt), english ? "Type a new name for the data file (.kvd) of the imported table.\n"
                                            "A name without a folder is saved beside the imported file;\n"
                                            "an empty field takes the first free name new_<number>.kvd."
                                          : "Írja be az importált tábla adatfájljának (.kvd) új nevét.\n"
                                            "A mappa nélküli név az importált fájl mellé kerül;\n"
                                            "üres mezővel az első szabad new_<szám>.kvd nevet kapja.");
        EXPECT_EQ(ToUtf8(name), f.Path("survey.kvd").string());
        EXPECT_GE(width, test::WidthTheTitleNeeds(title));
        EXPECT_EQ(test::ProgramFixture::ReadFile(f.Path("survey.kvd")), "kept\r\n");
    }
}

}  // namespace
}  // namespace tesmora::qt
