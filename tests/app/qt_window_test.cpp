// The main window through the Qt binding, on the offscreen platform: real widgets, real key
// and mouse events, recording seams.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/form1_fixture.h"
#include "vcl/qt/form_window.h"

namespace telvora::testing {
namespace {

using vcl::testing::ShownBox;

class QtWindowTest : public Form1Test {
protected:
    // The window is shown and waited for until active before SelectFirst runs, so the focus that
    // SelectFirst sets is what QApplication::focusWidget reports; FirstFocusIsInComPortBox and the
    // tab-order test start from it.
    QtWindowTest() : window(std::make_unique<vcl::qt::FormWindow>(*form)) {
        // Counts every close the window reports, so the exit and close-box tests can require
        // exactly one.
        window->OnClosed = [this] { ++closedCount; };
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        User([&] { form->SelectFirst(); });
    }

    // Looks the name up at any depth below the window, so controls inside Panel1, GroupBox1 or
    // Rategrp are found too. A missing name records a non-fatal failure and returns null, and the
    // calling test goes on unless it checks the pointer.
    template <class W = QWidget>
    W* Widget(const char* name) const {
        auto* widget = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Box(const char* name) const { return Widget<QLineEdit>(name); }
    // Gives an empty name when no widget has focus, so focus comparisons fail with readable names
    // instead of dereferencing null.
    std::string FocusName() const {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused->objectName().toStdString() : "";
    }
    // Tab is given as the reason, as if the user had tabbed in; the typing and selection tests
    // depend on the box then selecting all its text.
    void Focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    // Clicks the spin control's "up" or "down" arrow.
    void PressArrow(const char* spin, const char* arrow, int times) {
        // The arrows are QToolButton children of the spin widget, found by the object names "up"
        // and "down"; each pass of the loop is one separate click.
        auto* button = Widget(spin)->findChild<QToolButton*>(QString::fromLatin1(arrow));
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton);
    }

    // Being a member of the derived fixture, it is destroyed before the base's form, so no widget
    // outlives the control it shows.
    std::unique_ptr<vcl::qt::FormWindow> window;  // goes before the form
    int closedCount = 0;
};

// --- Layout -----------------------------------------------------------------------------------

struct WidgetCase {
    const char* name;
    // In the parent's coordinates, not the window's: Label2 at (94, 48) lies inside Panel1, which
    // itself sits at (136, 16).
    QRect geometry;
    // Empty for widgets that show no text, such as the spin arrows and Panel1, because ShownText
    // returns an empty string for them.
    const char* text;  // edit text, caption or title
    const char* parent;
    // Zero means the font is not checked.
    int pixelSize;
    bool bold;
};

// Picks the property the user reads for each widget kind. Any other kind yields an empty string,
// which the cases expect as "".
QString ShownText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* bar = qobject_cast<const QStatusBar*>(widget)) return bar->currentMessage();
    return {};
}

class QtLayoutTest : public QtWindowTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(QtLayoutTest, EveryControlHasItsWidgetWithGeometryTextAndFont) {
    const WidgetCase& c = GetParam();
    QWidget* widget = Widget(c.name);
    ASSERT_NE(widget, nullptr);
    // Position and height are fixed; only the right edge may move outward, so the width is at
    // least the layout's.
    if (qobject_cast<QLabel*>(widget) != nullptr) {
        // A label may grow to the right to fit its caption in a wider substitute font.
        EXPECT_EQ(widget->pos(), c.geometry.topLeft());
        EXPECT_EQ(widget->height(), c.geometry.height());
        EXPECT_GE(widget->width(), c.geometry.width());
    } else {
        EXPECT_EQ(widget->geometry(), c.geometry);
    }
    EXPECT_EQ(ShownText(widget), QString::fromLatin1(c.text));
    // Checks nesting as well: each control must sit directly in the container named in its case.
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    if (c.pixelSize != 0) {
        // The layout's face is drawn in Liberation Sans, which the project's package lists
        // install (the DejaVu-only run of app_qt_text_fit_tests covers its absence).
        EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Sans");
        EXPECT_EQ(widget->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(widget->font().bold(), c.bold);
    }
}

// The client height adds up from the status bar: 352 + 19 = 371, the window height checked below.
// Rategrp's title keeps its leading space as the layout writes it.
INSTANTIATE_TEST_SUITE_P(
    Controls, QtLayoutTest,
    ::testing::Values(
        WidgetCase{"Label1", {8, 16, 55, 16}, "Com Port", "Form1", 13, false},
        WidgetCase{"Label5", {8, 48, 61, 16}, "System ID", "Form1", 13, false},
        WidgetCase{"Label6", {8, 80, 69, 16}, "Fault in  Hrs", "Form1", 13, false},
        WidgetCase{"Label7", {16, 104, 85, 13}, "Set to 0 to disable", "Form1", 11, false},
        WidgetCase{"StatusBar1", {0, 352, 536, 19}, "", "Form1", 0, false},
        WidgetCase{"Exitbut", {432, 304, 89, 25}, "Exit", "Form1", 11, false},
        WidgetCase{"Loadbut", {16, 232, 89, 25}, "Load Data", "Form1", 11, false},
        WidgetCase{"Sendbut", {16, 280, 89, 25}, "Send To Device", "Form1", 11, false},
        WidgetCase{"Helpbut", {16, 160, 89, 25}, "Help", "Form1", 11, false},
        WidgetCase{"Comtxt", {72, 8, 17, 21}, "1", "Form1", 11, false},
        WidgetCase{"Comupdn", {89, 8, 15, 21}, "", "Form1", 0, false},
        WidgetCase{"Panel1", {136, 16, 385, 265}, "", "Form1", 11, false},
        WidgetCase{"Label2", {94, 48, 115, 24}, "Transmitter ID", "Panel1", 19, false},
        WidgetCase{"Label3", {72, 96, 132, 24}, "Pager Capcode", "Panel1", 19, false},
        WidgetCase{"Label4", {16, 144, 193, 24}, "Text for Pager / Display", "Panel1", 19, false},
        WidgetCase{"IDtxt", {216, 40, 41, 32}, "0", "Panel1", 19, false},
        WidgetCase{"IDupdn", {257, 40, 15, 32}, "", "Panel1", 0, false},
        WidgetCase{"Msgtxt", {216, 136, 161, 32}, "", "Panel1", 19, false},
        WidgetCase{"Rategrp", {16, 192, 345, 49}, " Pulsing rate for the audio alert for this ID", "Panel1", 11, true},
        WidgetCase{"Captxt", {216, 88, 89, 32}, "", "Panel1", 19, false},
        WidgetCase{"DisableCk", {16, 16, 113, 17}, "Disable this ID", "Panel1", 11, true},
        WidgetCase{"SysTxt", {80, 40, 33, 21}, "0", "Form1", 11, false},
        WidgetCase{"SysUD", {113, 40, 15, 21}, "", "Form1", 0, false},
        WidgetCase{"FltTxt", {80, 80, 33, 21}, "0", "Form1", 11, false},
        WidgetCase{"FltUD", {113, 80, 15, 21}, "", "Form1", 0, false},
        WidgetCase{"GroupBox1", {136, 296, 281, 49}, "Pager Escalation Capcodes", "Form1", 11, true},
        WidgetCase{"Label8", {8, 24, 43, 13}, "Level 1", "GroupBox1", 11, true},
        WidgetCase{"Label9", {152, 24, 43, 13}, "Level 2", "GroupBox1", 11, true},
        WidgetCase{"Lev1Txt", {56, 16, 65, 24}, "", "GroupBox1", 13, true},
        WidgetCase{"Lev2Txt", {200, 16, 65, 24}, "", "GroupBox1", 13, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtWindowTest, WindowHasItsCaptionPlaceAndClientArea) {
    EXPECT_EQ(window->objectName(), "Form1");
    EXPECT_EQ(window->windowTitle(), "Telvora Device Programming  V. 2.0");
    EXPECT_EQ(window->size(), QSize(536, 371));
    EXPECT_EQ(window->pos(), QPoint(148, 113));
}

TEST_F(QtWindowTest, RateGroupShowsThreeButtonsWithSlowSelected) {
    const std::vector<QString> expected{"Slow Rate", "Medium Rate", "Fast Rate"};
    // The buttons come back in child order, which the loop takes to be item order: index 0 is Slow
    // and is the only one checked.
    auto buttons = Widget("Rategrp")->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->text(), expected[i]);
        EXPECT_EQ(buttons[i]->isChecked(), i == 0);
        EXPECT_EQ(buttons[i]->accessibleName(), expected[i]);
    }
    // Side by side in three columns.
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());
    // Rising x with equal y for the first and last button means all three sit in one row.
    EXPECT_LT(buttons[1]->x(), buttons[2]->x());
    EXPECT_EQ(buttons[0]->y(), buttons[2]->y());
}

// --- Typing -------------------------------------------------------------------------------------

struct MaxLengthCase {
    const char* box;
    const char* typed;
    const char* shown;
};

class QtMaxLengthTest : public QtWindowTest, public ::testing::WithParamInterface<MaxLengthCase> {};

// Each case checks both the widget and the form's TEdit, so the typed text must reach the model as
// well as the screen. Comtxt keeps "2" of "23", while SysTxt and FltTxt have no limit and even
// keep letters.
TEST_P(QtMaxLengthTest, TypingStopsAtMaxLength) {
    QLineEdit* box = Box(GetParam().box);
    Focus(box);  // selects all, so the first key replaces the text
    QTest::keyClicks(box, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(box->text(), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(form->FindAs<vcl::TEdit>(GetParam().box).Text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtMaxLengthTest,
                         ::testing::Values(MaxLengthCase{"Comtxt", "23", "2"}, MaxLengthCase{"IDtxt", "1234", "123"},
                                           MaxLengthCase{"Captxt", "123456789", "1234567"},
                                           MaxLengthCase{"Msgtxt", "abcdefghijklmnopqrstuvwxyz0", "abcdefghijklmnopqrstuvwxy"},
                                           MaxLengthCase{"Lev1Txt", "99999999", "9999999"},
                                           MaxLengthCase{"SysTxt", "1234567890", "1234567890"},
                                           MaxLengthCase{"FltTxt", "abc", "abc"}),
                         [](const auto& info) { return std::string(info.param.box); });

// PagerText(0) follows every keystroke, backspace included, and not only when the box loses focus;
// record 0 is the one shown at start.
TEST_F(QtWindowTest, TypedCharactersReachTheTable) {
    Focus(Box("Msgtxt"));
    QTest::keyClicks(Box("Msgtxt"), "Fire Door");
    EXPECT_EQ(PagerText(0), "Fire Door");
    QTest::keyClick(Box("Msgtxt"), Qt::Key_Backspace);
    EXPECT_EQ(PagerText(0), "Fire Doo");
}

// --- Spin controls ------------------------------------------------------------------------------

struct SpinCase {
    const char* spin;
    const char* box;
    int clicks;
    const char* top;
    const char* bottom;
};

class QtSpinTest : public QtWindowTest, public ::testing::WithParamInterface<SpinCase> {};

// The clicks are more than the range needs: SysUD goes up 258 times from 0 and stops at 255, then
// 258 times down and stops at 0. Comupdn starts at 1, and five clicks up stop at 4.
TEST_P(QtSpinTest, ArrowsStopAtTheLimits) {
    const SpinCase& c = GetParam();
    PressArrow(c.spin, "up", c.clicks);
    EXPECT_EQ(Box(c.box)->text(), c.top);
    PressArrow(c.spin, "down", c.clicks);
    EXPECT_EQ(Box(c.box)->text(), c.bottom);
}

// Up and Down pressed in the box must step its spin control exactly as the arrow buttons do.
TEST_P(QtSpinTest, UpAndDownKeysInTheBoxStopAtTheLimits) {
    const SpinCase& c = GetParam();
    Focus(Box(c.box));
    for (int i = 0; i < c.clicks; ++i) QTest::keyClick(Box(c.box), Qt::Key_Up);
    EXPECT_EQ(Box(c.box)->text(), c.top);
    for (int i = 0; i < c.clicks; ++i) QTest::keyClick(Box(c.box), Qt::Key_Down);
    EXPECT_EQ(Box(c.box)->text(), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Spins, QtSpinTest,
                         ::testing::Values(SpinCase{"Comupdn", "Comtxt", 5, "4", "1"},
                                           SpinCase{"SysUD", "SysTxt", 258, "255", "0"},
                                           SpinCase{"FltUD", "FltTxt", 33, "30", "0"},
                                           SpinCase{"IDupdn", "IDtxt", 3, "3", "0"}),
                         [](const auto& info) { return std::string(info.param.spin); });

// Letters typed into the box stay there. Stepping up with no number in the box starts from the
// spin's last position, 0, and gives "1".
TEST_F(QtWindowTest, SpinBoxKeepsTypedLetters) {
    Focus(Box("SysTxt"));
    QTest::keyClicks(Box("SysTxt"), "x1");
    EXPECT_EQ(Box("SysTxt")->text(), "x1");
    PressArrow("SysUD", "up", 1);  // no number in the box: steps from the last position
    EXPECT_EQ(Box("SysTxt")->text(), "1");
}

// Capcode[1] is set only in the table. Stepping the ID up to 1 must load record 1 into the capcode
// box.
TEST_F(QtWindowTest, SpinArrowsShowTheNextRecord) {
    form->Table.Capcode[1].assign("1234567");
    PressArrow("IDupdn", "up", 1);
    EXPECT_EQ(Box("Captxt")->text(), "1234567");
}

// --- Focus ---------------------------------------------------------------------------------------

TEST_F(QtWindowTest, FirstFocusIsInComPortBox) { EXPECT_EQ(FocusName(), "Comtxt"); }

// Fourteen tabs visit fourteen stops and come back to Comtxt. Labels, spin arrows and group frames
// are skipped, and the rate group is reached only through its checked button, Rategrp_0. Backtab
// from Comtxt wraps to the last stop, Lev2Txt.
TEST_F(QtWindowTest, TabCyclesThroughTheWindow) {
    std::vector<std::string> visited{FocusName()};
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Comtxt", "Helpbut", "Loadbut", "Sendbut", "Exitbut", "IDtxt",
                                                 "Captxt", "Msgtxt", "Rategrp_0", "DisableCk", "SysTxt", "FltTxt",
                                                 "Lev1Txt", "Lev2Txt", "Comtxt"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(FocusName(), "Lev2Txt");
}

// With item 2 selected, Tab lands on that button, not on the first of the group.
TEST_F(QtWindowTest, TabReachesTheSelectedRateButton) {
    User([&] { form->Rategrp->SetItemIndex(2); });
    Focus(Box("Msgtxt"));
    QTest::keyClick(Box("Msgtxt"), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Rategrp_2");
}

TEST_F(QtWindowTest, FocusedBoxSelectsAllItsText) {
    Focus(Box("SysTxt"));
    EXPECT_EQ(Box("SysTxt")->selectedText(), "0");
}

// Enter in the capcode box moves on to the text box and selects all its text, so the user can
// overtype the message at once.
TEST_F(QtWindowTest, EnterInCapcodeBoxMovesToTextBoxWithTextSelected) {
    Focus(Box("Msgtxt"));
    QTest::keyClicks(Box("Msgtxt"), "Reception");
    Focus(Box("Captxt"));
    QTest::keyClick(Box("Captxt"), Qt::Key_Return);
    EXPECT_EQ(FocusName(), "Msgtxt");
    EXPECT_EQ(Box("Msgtxt")->selectedText(), "Reception");
}

// Enter moves to record 1 and shows its pager text trimmed, "  Door  " becoming "Door", while
// focus stays in the text box.
TEST_F(QtWindowTest, EnterInTextBoxShowsTheNextRecord) {
    form->Table.PagerText[1].assign("  Door  ");
    Focus(Box("Msgtxt"));
    QTest::keyClick(Box("Msgtxt"), Qt::Key_Return);
    EXPECT_EQ(Box("IDtxt")->text(), "1");
    EXPECT_EQ(Box("Msgtxt")->text(), "Door");
    EXPECT_EQ(FocusName(), "Msgtxt");
}

// --- Clicks -----------------------------------------------------------------------------------------

TEST_F(QtWindowTest, RateButtonsAndDisableBoxStoreIntoTheShownRecord) {
    // Both clicks store into record 0, the record shown: the third button gives kRateFast and the
    // check box gives flag 1.
    QTest::mouseClick(Widget<QRadioButton>("Rategrp_2"), Qt::LeftButton);
    EXPECT_EQ(form->Table.RateCode[0], kRateFast);
    QTest::mouseClick(Widget<QCheckBox>("DisableCk"), Qt::LeftButton);
    EXPECT_EQ(form->Table.DisabledFlag[0], 1);
}

// The handler is wrapped to count calls. A change made through the model must update the radio
// buttons and fire OnClick once, not a second time through the widget's own signal.
TEST_F(QtWindowTest, ModelChangesShowWithoutFiringAgain) {
    int clicks = 0;
    auto original = form->Rategrp->OnClick;
    form->Rategrp->OnClick = [&](vcl::TObject* sender) {
        ++clicks;
        original(sender);
    };
    User([&] { form->Rategrp->SetItemIndex(1); });
    EXPECT_TRUE(Widget<QRadioButton>("Rategrp_1")->isChecked());
    EXPECT_FALSE(Widget<QRadioButton>("Rategrp_0")->isChecked());
    EXPECT_EQ(clicks, 1);
    // Setting the check box from the model still reaches the record, with the flag becoming 1.
    User([&] { form->DisableCk->SetChecked(true); });
    EXPECT_TRUE(Widget<QCheckBox>("DisableCk")->isChecked());
    EXPECT_EQ(form->Table.DisabledFlag[0], 1);
}

TEST_F(QtWindowTest, ExitButtonReleasesThePortAndClosesTheWindow) {
    // serial is a StrictMock, so only this one close of port 0 is allowed.
    EXPECT_CALL(serial, close(0u)).WillOnce(::testing::Return(0));
    QTest::mouseClick(Widget<QPushButton>("Exitbut"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closedCount, 1);
}

// Any serial call here would fail the StrictMock. Closing from the window must still close the
// form and report one close.
TEST_F(QtWindowTest, CloseBoxClosesWithoutSerialCall) {
    window->close();
    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(closedCount, 1);
}

// --- Help -----------------------------------------------------------------------------------------

struct QtF1Case {
    // An empty list means F1 on that control must request no help at all.
    const char* focused;
    std::vector<vcl::testing::HelpRequest> expected;
};

class QtF1Test : public QtWindowTest, public ::testing::WithParamInterface<QtF1Case> {};

// Each case expects at most one request, naming the help file, HELP_CONTEXT and the control's
// topic number, such as 750 for FltTxt.
TEST_P(QtF1Test, F1AsksForTheTopicOfTheFocusedControl) {
    Focus(Widget(GetParam().focused));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(help.requests, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Focus, QtF1Test,
                         ::testing::Values(QtF1Case{"Comtxt", {}}, QtF1Case{"Exitbut", {}},
                                           QtF1Case{"FltTxt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 750}}},
                                           QtF1Case{"Rategrp_1", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 600}}},
                                           QtF1Case{"Lev2Txt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 850}}}),
                         [](const auto& info) { return std::string(info.param.focused); });

// Click, Return and Space are three activations, so three identical contents requests are
// expected.
TEST_F(QtWindowTest, HelpButtonOpensTheContentsByClickEnterOrSpace) {
    auto* button = Widget<QPushButton>("Helpbut");
    QTest::mouseClick(button, Qt::LeftButton);
    Focus(button);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    const vcl::testing::HelpRequest contents{"Telvora2.hlp", vcl::HELP_CONTENTS, 0};
    EXPECT_EQ(help.requests, std::vector<vcl::testing::HelpRequest>(3, contents));
}

// --- Status bar and errors ----------------------------------------------------------------------

TEST_F(QtWindowTest, StatusBarStaysOnTheBottomEdgeWhenResized) {
    window->resize(700, 500);
    // The wait allows for the resize to arrive later than the call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(700, 500); }));
    // The bar keeps its 19-pixel height and full width: its top is 500 - 19 = 481. Exitbut keeps
    // its position from the layout, so only the bar follows the bottom edge.
    EXPECT_EQ(Widget("StatusBar1")->geometry(), QRect(0, 481, 700, 19));
    EXPECT_EQ(Widget("Exitbut")->geometry(), QRect(432, 304, 89, 25));
}

class PaintCounter : public QObject {
public:
    // Counts paint events sent to the watched object and never consumes them, so painting still
    // happens.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(QtWindowTest, StatusTextIsPaintedBeforeTheHandlerGoesOn) {
    PaintCounter counter;
    auto* bar = Widget<QStatusBar>("StatusBar1");
    // Pending paints are flushed before the filter is installed, so they are not counted.
    QCoreApplication::processEvents();  // paint what is pending first
    bar->installEventFilter(&counter);
    int paintsSeenByHandler = -1;
    // A count of at least one, read before the handler returns, shows that the status text was
    // painted at once rather than left for the event loop.
    User([&] {
        form->StatusBar1->SetSimpleText("Trying to connect to device ");
        paintsSeenByHandler = counter.paints;  // still inside the handler, no event loop in between
    });
    EXPECT_GE(paintsSeenByHandler, 1);
    EXPECT_EQ(bar->currentMessage(), "Trying to connect to device ");
    EXPECT_EQ(bar->accessibleName(), "Trying to connect to device ");
}

// Emptying IDtxt and then typing in Captxt makes the handler fail on the empty ID. The test
// expects exactly one error box, the typed "5" still shown, and nothing stored as record 0's
// capcode.
TEST_F(QtWindowTest, HandlerErrorShowsOneBoxAndStaysInsideTheBinding) {
    Focus(Box("IDtxt"));
    QTest::keyClick(Box("IDtxt"), Qt::Key_Backspace);
    ASSERT_EQ(Box("IDtxt")->text(), "");
    Focus(Box("Captxt"));
    QTest::keyClick(Box("Captxt"), Qt::Key_5);
    const std::vector<ShownBox> expected{{"'' is not a valid integer value.", "Telvora 2", vcl::MsgIcon::Error}};
    EXPECT_EQ(boxes.shown, expected);
    EXPECT_EQ(Box("Captxt")->text(), "5");  // the user's change stays on screen
    EXPECT_TRUE(Capcode(0).empty());
}

TEST_F(QtWindowTest, KeyPressHandlerErrorSwallowsTheKey) {
    // A handler that throws from OnKeyPress must drop the key, so the box stays empty. The message
    // box shows the exception text with a full stop added: "Refused" is shown as "Refused.".
    form->Captxt->OnKeyPress = [](vcl::TObject*, char&) { throw vcl::Exception("Refused"); };
    Focus(Box("Captxt"));
    QTest::keyClick(Box("Captxt"), Qt::Key_7);
    EXPECT_EQ(Box("Captxt")->text(), "");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Refused.");
}

}  // namespace
}  // namespace telvora::testing
