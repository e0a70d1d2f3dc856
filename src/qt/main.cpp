#include <QApplication>
#include <QCoreApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/MainWindow.hpp"
#include "frame/Program.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtHost.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Tesmora");

    tesmora::qt::QtHost host;
    tesmora::frame::Program program(host, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) args.push_back(arg.toStdString());
    if (!program.Start(args)) return 1;

    tesmora::qt::MainWindowView window(program.Window<tesmora::frame::MainWindow>());
    window.show();
    return QApplication::exec();
}
