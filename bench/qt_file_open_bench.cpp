// Opens a data file through File > Open of the real program's windows, as a user does: the main
// window's Open command, the path typed into the file dialog, every message box answered with
// its default button, and the text import dialog, shown with the lines of the file, left with a click on
// Continue; the imported table is then saved as a .kvd beside the file (removed first). Prints a
// result record: the seconds of the open, the cases the table got ("cases", none when the file was
// refused) and each message shown ("message"). bench/workbook_open.sh runs it under
// bench/tree_peak.py, which samples the memory of the whole process tree.
//   QT_QPA_PLATFORM=offscreen qt_file_open_bench file
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "app/MainWindow.hpp"
#include "qt/FormDialog.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "run/Program.hpp"

namespace {

using namespace tesmora;

// The user's answer to the modal window in front, if any.
void Answer(const std::filesystem::path& file) {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(qt::ToQString(file.string()));
        }
        static_cast<QDialog*>(files)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        std::string text = qt::ToUtf8(box->text());
        for (char& c : text) c = c == '\n' ? ' ' : c;
        std::printf("message %s\n", text.c_str());
        if (QAbstractButton* ok = box->defaultButton()) ok->click();
        else box->accept();
    } else if (auto* dialog = dynamic_cast<qt::FormDialog*>(modal)) {
        // The text import dialog's Continue button.
        if (auto* proceed = dialog->findChild<QAbstractButton*>(QStringLiteral("BitBtn3"))) {
            proceed->click();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qt_file_open_bench file\n");
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".kvd"));
    const std::filesystem::path progDir = bench::MakeProgramFolder(argv[0], "tesmora-file-open-bench");
    // The program's own files, and the file dialog's settings, stay in the bench's folder, away
    // from the user's.
    ::setenv("XDG_DATA_HOME", (progDir / "user").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (progDir / "config").c_str(), 1);
    QApplication application(argc, argv);
    {
        qt::QtHost host;
        run::Program program(host, progDir);
        if (!program.Start({})) return 1;
        app::MainWindow& main = program.Window<app::MainWindow>();
        qt::MainWindowView window(main);
        window.show();
        QApplication::processEvents();

        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] { Answer(file); });
        user.start(10);
        const auto start = std::chrono::steady_clock::now();
        window.Renderer().RunEvent([&] { main.openItem.Click(); });
        user.stop();
        bench::Record("seconds", bench::Seconds(start));
        if (program.Table.OpenedFilePath == file) {
            bench::Record("cases", static_cast<double>(program.Data.Cases.RowCount() - 1));
        }
    }
    std::filesystem::remove_all(progDir);
    return 0;
}
