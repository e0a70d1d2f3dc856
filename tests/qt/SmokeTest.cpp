/*
 * Checks that a QApplication instance exists when the test runs, so the Qt tests have an
 * application object to work with.
 */
#include <gtest/gtest.h>

#include <QApplication>

TEST(QtFrontEnd, ApplicationStartsOffScreen) { EXPECT_NE(QApplication::instance(), nullptr); }
