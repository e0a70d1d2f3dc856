/*
 * Starts the Qt application: builds the Qt host and the program rooted at the executable's folder,
 * and passes the arguments after the program name to Start. It exits with 1 when Start fails;
 * otherwise it shows the main window and runs the event loop.
 */
#include <QApplication>
#include <QCoreApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtHost.hpp"
#include "run/Program.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Tesmora");

    tesmora::qt::QtHost host;
    tesmora::run::Program program(host, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) args.push_back(arg.toStdString());
    if (!program.Start(args)) return 1;

    tesmora::qt::MainWindowView window(program.Window<tesmora::app::MainWindow>());
    window.show();
    return QApplication::exec();
}
