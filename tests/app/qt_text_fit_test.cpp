// Every caption and value of the window is seen whole, in the fonts this machine resolves:
// labels, buttons, the check box, the radio buttons, group captions and the values the edit
// boxes are made for. Measured with each widget's own font (QFontMetrics), after the window
// is shown, so whatever face fontconfig hands out is what is checked.
//
// CTest runs this suite twice: with the machine's fonts, and with a font configuration that
// offers DejaVu only (the fonts of a bare Debian machine), where the layout's preferred face
// is missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/form1_fixture.h"
#include "vcl/form_reader.h"
#include "vcl/qt/fonts.h"
#include "vcl/qt/form_window.h"
#include "vcl/qt/group_frame.h"

namespace telvora::testing {
namespace {

// initStyleOption is protected; these reach it through a member pointer of the class that
// declares it, as the widget's own paint code calls it.
struct PushButtonOptions : QPushButton {
    using QPushButton::initStyleOption;
};
struct CheckBoxOptions : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct RadioButtonOptions : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct LineEditOptions : QLineEdit {
    using QLineEdit::initStyleOption;
};

// Whole pixels a text needs, rounded up.
int TextWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
int TextHeight(const QFont& font) { return static_cast<int>(std::ceil(QFontMetricsF(font).height())); }

std::string Describe(const QWidget& widget) {
    const QFontInfo info(widget.font());
    return widget.objectName().toStdString() + " in " + info.family().toStdString() + " " +
           std::to_string(info.pixelSize()) + " px" + (info.bold() ? " bold" : "");
}

// The rectangle a button's caption is drawn in, as its style lays it out.
QRect CaptionArea(const QAbstractButton& button) {
    QStyleOptionButton option;
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        (push->*&PushButtonOptions::initStyleOption)(&option);
    } else if (auto* check = qobject_cast<const QCheckBox*>(&button)) {
        (check->*&CheckBoxOptions::initStyleOption)(&option);
        element = QStyle::SE_CheckBoxContents;
    } else if (auto* radio = qobject_cast<const QRadioButton*>(&button)) {
        (radio->*&RadioButtonOptions::initStyleOption)(&option);
        element = QStyle::SE_RadioButtonContents;
    }
    return button.style()->subElementRect(element, &option, &button);
}

// A rectangle of a widget's parent that no sibling stacked above the widget covers and that
// lies inside the parent.
void ExpectUncovered(const QWidget& widget, const QRect& inParent, const std::string& what) {
    const QWidget* parent = widget.parentWidget();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->rect().contains(inParent)) << what << " reaches outside " << parent->objectName().toStdString();
    bool above = false;  // siblings later in the child list are drawn over earlier ones
    for (const QObject* child : parent->children()) {
        if (child == &widget) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!above || sibling == nullptr || !sibling->isVisible()) continue;
        EXPECT_FALSE(sibling->geometry().intersects(inParent))
            << what << " is covered by " << sibling->objectName().toStdString();
    }
}

// Each check returns how many widgets it measured.
int ExpectLabelsSeenWhole(const QWidget& window) {
    const auto labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const std::string what = Describe(*label) + " \"" + label->text().toStdString() + "\"";
        std::cout << what << ": " << TextWidth(label->font(), label->text()) << " x " << TextHeight(label->font())
                  << " px in " << label->width() << " x " << label->height() << '\n';
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << what;
        const QRect area = label->contentsRect();
        const QRect text(area.topLeft(), QSize(TextWidth(label->font(), label->text()), TextHeight(label->font())));
        EXPECT_TRUE(area.contains(text)) << what << " does not fit the label";
        ExpectUncovered(*label, text.translated(label->pos()), what);
    }
    return static_cast<int>(labels.size());
}

int ExpectButtonCaptionsSeenWhole(const QWidget& window) {
    int captioned = 0;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;  // the spin arrows
        ++captioned;
        const std::string what = Describe(*button) + " \"" + button->text().toStdString() + "\"";
        const QRect area = CaptionArea(*button);
        std::cout << what << ": " << TextWidth(button->font(), button->text()) << " px in " << area.width() << '\n';
        EXPECT_LE(TextWidth(button->font(), button->text()), area.width()) << what;
        EXPECT_LE(TextHeight(button->font()), area.height()) << what;
        ExpectUncovered(*button, button->geometry(), what);
    }
    return captioned;
}

int ExpectGroupCaptionsSeenWhole(const QWidget& window) {
    const auto groups = window.findChildren<QGroupBox*>();
    for (const QGroupBox* group : groups) {
        const std::string what = Describe(*group) + " \"" + group->title().toStdString() + "\"";
        const QRect caption = vcl::qt::GroupCaptionRect(*group);
        std::cout << what << ": caption " << caption.width() << " px in " << group->width() << '\n';
        EXPECT_GE(caption.width(), TextWidth(group->font(), group->title())) << what;
        EXPECT_TRUE(group->rect().contains(caption)) << what;
        for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(child->geometry().intersects(caption))
                << what << " is covered by " << child->objectName().toStdString();
        }
    }
    return static_cast<int>(groups.size());
}

class QtTextFitTest : public Form1Test {
protected:
    QtTextFitTest() : window(std::make_unique<vcl::qt::FormWindow>(*form)) {
        window->show();
        window->grab();  // polished and laid out as on screen
    }

    std::unique_ptr<vcl::qt::FormWindow> window;  // goes before the form
};

TEST_F(QtTextFitTest, EveryLabelShowsItsWholeCaption) { EXPECT_EQ(ExpectLabelsSeenWhole(*window), 9); }

TEST_F(QtTextFitTest, EveryButtonCheckBoxAndRadioButtonShowsItsWholeCaption) {
    EXPECT_EQ(ExpectButtonCaptionsSeenWhole(*window), 8);  // four buttons, the check box, three rate buttons
}

TEST_F(QtTextFitTest, EveryGroupCaptionFitsItsFrame) { EXPECT_EQ(ExpectGroupCaptionsSeenWhole(*window), 2); }

// Captions far too wide for their controls in any face: the label grows only up to the box
// beside it, and every caption is then drawn smaller until it fits.
TEST(QtTextFitSqueezedTest, CaptionsTooWideForTheirControlsAreDrawnSmaller) {
    using vcl::ControlDesc;
    using vcl::ControlKind;
    const vcl::TFont font10{.Height = -13};
    const vcl::TFont font8Bold{.Height = -11, .Bold = true};
    constexpr std::array<std::string_view, 2> items{"Medium Rate", "Fast Rate"};
    const std::array controls{
        ControlDesc{.name = "Label", .kind = ControlKind::Label, .text = "Transmitter ID", .bounds = {8, 8, 40, 16},
                    .font = font10},
        ControlDesc{.name = "Box", .kind = ControlKind::Edit, .bounds = {60, 6, 40, 21}, .font = font10},
        ControlDesc{.name = "Button", .kind = ControlKind::Button, .text = "Send To Device",
                    .bounds = {8, 40, 60, 25}, .font = font10},
        ControlDesc{.name = "Check", .kind = ControlKind::CheckBox, .text = "Disable this ID",
                    .bounds = {8, 70, 80, 17}, .font = font8Bold},
        ControlDesc{.name = "Group", .kind = ControlKind::GroupBox, .text = "Pager Escalation Capcodes",
                    .bounds = {8, 90, 130, 40}, .font = font8Bold},
        ControlDesc{.name = "Rates", .kind = ControlKind::RadioGroup, .text = "Rate", .bounds = {8, 140, 180, 40},
                    .font = font8Bold, .items = items, .columns = 2, .itemIndex = 0},
    };
    vcl::TApplication application;
    vcl::TForm form(application, "Squeezed");
    vcl::ReadForm(form, {.caption = "Squeezed", .bounds = {0, 0, 200, 200}, .controls = controls}, {});
    vcl::qt::FormWindow window(form);
    window.show();
    window.grab();

    EXPECT_EQ(ExpectLabelsSeenWhole(window), 1);
    EXPECT_EQ(ExpectButtonCaptionsSeenWhole(window), 4);
    EXPECT_EQ(ExpectGroupCaptionsSeenWhole(window), 2);
    auto* label = window.findChild<QLabel*>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->width(), 40);  // grew first, as far as the box
    EXPECT_LE(label->geometry().right(), 59);
    for (const char* name : {"Label", "Button", "Check", "Group"}) {
        const QWidget* widget = window.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_LT(widget->font().pixelSize(), vcl::qt::FontFor(form.FindAs<vcl::TControl>(name).Font()).pixelSize())
            << name;
    }
}

struct ValueCase {
    const char* box;
    int digits;  // how many digits the box is made to show
};

// The widest value of that many digits in the font.
QString WidestNumber(const QFont& font, int digits) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (QFontMetricsF(font).horizontalAdvance(QChar(digit)) > QFontMetricsF(font).horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    return QString(digits, widest);
}

class QtValueFitTest : public QtTextFitTest, public ::testing::WithParamInterface<ValueCase> {};

// A value fits when showing its end scrolls nothing: with the caret at the end the box looks
// exactly as with the caret at the start.
TEST_P(QtValueFitTest, WidestValueIsSeenWhole) {
    const ValueCase& c = GetParam();
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    const QString widest = WidestNumber(box->font(), c.digits);
    User([&] { form->FindAs<vcl::TEdit>(c.box).SetText(widest.toStdString()); });
    box->clearFocus();  // no caret drawn, so the two pictures differ only by scrolling
    ASSERT_EQ(box->text(), widest);
    const std::string what = Describe(*box) + " \"" + widest.toStdString() + "\"";

    QStyleOptionFrame option;
    (box->*&LineEditOptions::initStyleOption)(&option);
    const QRect area = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    std::cout << what << ": " << TextWidth(box->font(), box->text()) << " x " << TextHeight(box->font())
              << " px in " << area.width() << " x " << area.height() << '\n';
    EXPECT_LE(TextHeight(box->font()), area.height()) << what;

    box->setCursorPosition(0);
    const QImage atStart = box->grab().toImage();
    box->setCursorPosition(static_cast<int>(box->text().size()));
    const QImage atEnd = box->grab().toImage();
    EXPECT_EQ(atStart, atEnd) << what << " scrolls: it does not fit";
}

// Capcodes have up to seven digits, the spin boxes as many as their largest position. The
// pager text box scrolls by design; only its height is checked.
INSTANTIATE_TEST_SUITE_P(Boxes, QtValueFitTest,
                         ::testing::Values(ValueCase{"Comtxt", 1}, ValueCase{"SysTxt", 3}, ValueCase{"FltTxt", 2},
                                           ValueCase{"IDtxt", 3}, ValueCase{"Captxt", 7}, ValueCase{"Lev1Txt", 7},
                                           ValueCase{"Lev2Txt", 7}, ValueCase{"Msgtxt", 0}),
                         [](const auto& info) { return std::string(info.param.box); });

}  // namespace
}  // namespace telvora::testing
