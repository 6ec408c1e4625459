// The Qt suites' main: one QApplication on the offscreen platform for every test, and
// Qt's warnings kept so that a test can require that none came.

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include "qt_warnings.h"

int main(int argc, char** argv) {
    // Tests draw into memory, never on a display the machine may have.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tarviksc32::testing::capture_qt_warnings();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
