#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // The suite draws off screen, on a desktop of 1366x768, also when ctest lists its tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", TESMORA_TEST_SCREEN);
    // Qt's own settings (what its file dialogs remember: the last folder, the columns' widths) are
    // the suite's alone, so that suites running side by side, or the user's own use, change nothing
    // a window test sees.
    const QTemporaryDir settings;
    if (settings.isValid()) qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
