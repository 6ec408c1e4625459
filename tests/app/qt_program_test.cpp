// The program as main.cpp starts it (RunQtProgram: Qt message boxes, the Qt message loop, the
// help viewer, TForm1), over a mock serial service, on the offscreen platform. The checks run
// from inside the program's own event loop, as a user acting on the shown window would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/mock_serial_service.h"
#include "app/qt_program.h"
#include "vcl/qt/message_boxes.h"

namespace telvora::testing {
namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
}

class QtProgramTest : public ::testing::Test {
protected:
    // Runs the program; user runs inside its event loop once the window is up. Whatever user
    // leaves open is closed after it, so a failed check cannot keep the program running.
    int RunWithUser(const std::function<void(QWidget& window)>& user) {
        QTimer::singleShot(0, [&] {
            QWidget* window = TopLevel("Form1");
            EXPECT_NE(window, nullptr);
            if (window == nullptr) return;
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            user(*window);
            if ((window = TopLevel("Form1")) != nullptr) window->close();
        });
        return RunQtProgram(serial);
    }

    static void Click(QWidget& window, const char* button) {
        auto* widget = window.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(widget, nullptr) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    ::testing::StrictMock<MockSerialService> serial;
};

TEST_F(QtProgramTest, WindowOpensWithTheFocusInTheComPortBox) {
    QString focused;
    EXPECT_EQ(RunWithUser([&](QWidget&) {
                  if (QApplication::focusWidget() != nullptr) focused = QApplication::focusWidget()->objectName();
              }),
              0);
    EXPECT_EQ(focused, "Comtxt");
}

TEST_F(QtProgramTest, ExitReleasesThePortWhileTheWindowIsStillOpenThenEndsTheProgram) {
    bool windowOpenAtClose = false;
    EXPECT_CALL(serial, close(0u)).WillOnce([&] {
        windowOpenAtClose = TopLevel("Form1") != nullptr;
        return 0;
    });
    bool windowOpenAfterExit = true;
    EXPECT_EQ(RunWithUser([&](QWidget& window) {
                  Click(window, "Exitbut");
                  windowOpenAfterExit = TopLevel("Form1") != nullptr;
              }),
              0);
    EXPECT_TRUE(windowOpenAtClose);
    EXPECT_FALSE(windowOpenAfterExit);
}

TEST_F(QtProgramTest, HelpOpensInAWindowOwnedByTheMainWindow) {
    QWidget* owner = nullptr;
    QWindow* transientParent = nullptr;
    QWidget* mainWindow = nullptr;
    RunWithUser([&](QWidget& window) {
        mainWindow = &window;
        Click(window, "Helpbut");
        QWidget* help = TopLevel("helpWindow");
        ASSERT_NE(help, nullptr) << "no help window (is Telvora2.hlp beside the test?)";
        owner = help->parentWidget();
        transientParent = help->windowHandle()->transientParent();
        EXPECT_EQ(transientParent, window.windowHandle());
    });
    EXPECT_EQ(owner, mainWindow);
    EXPECT_NE(transientParent, nullptr);
}

TEST(QtMessageBoxesTest, TextThatLooksLikeMarkupIsShownAsWritten) {
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->close();
    });
    vcl::qt::QtMessageBoxes boxes;
    boxes.Show("'<b>12</b>' is not a valid integer value.", "Telvora 2", vcl::MsgIcon::Error);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, "'<b>12</b>' is not a valid integer value.");
}

}  // namespace
}  // namespace telvora::testing
