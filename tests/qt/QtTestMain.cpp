#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The suite draws off screen, on a desktop of 1366x768, also when ctest lists its tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", TESMORA_TEST_SCREEN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
