// The main window as assistive technology sees it through Qt's accessibility interfaces
// (which the platform bridge, AT-SPI on Linux, serves): names, roles, values and states of
// every kind of control, and changes made through those interfaces reaching the model as
// the user's input.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/form1_fixture.h"
#include "vcl/qt/form_window.h"
#include "vcl/qt/message_boxes.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace telvora::testing {
namespace {

// On the strict fixture, so any serial call made by these tests fails them; the device buttons are
// only inspected, never pressed.
class AccessibilityTest : public Form1Test {
protected:
    AccessibilityTest() : window(std::make_unique<vcl::qt::FormWindow>(*form)) {
        window->show();
        // Waits until the window is on screen, so the checks that controls are not invisible read
        // a shown window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QWidget* Widget(const char* name) const {
        // The window itself is matched first, because findChild searches only its children.
        if (window->objectName() == QLatin1String(name)) return window.get();
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function
        // returning a value; callers get nullptr and check it themselves.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QAccessibleInterface* Accessible(const char* name) const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Widget(name));
        EXPECT_NE(accessible, nullptr) << name;
        return accessible;
    }
    // Runs one of the actions the control offers. Qt does a press as an animated click, which
    // ends in a later event: the caller waits for its effect.
    void DoAction(const char* name, const QString& action) const {
        QAccessibleActionInterface* actions = Accessible(name)->actionInterface();
        // A failed ASSERT returns from this helper only; the test goes on and fails on its own
        // later checks.
        ASSERT_NE(actions, nullptr) << name;
        ASSERT_TRUE(actions->actionNames().contains(action))
            << name << " offers " << actions->actionNames().join(',').toStdString();
        actions->doAction(action);
    }
    QAccessibleValueInterface* Spin(const char* name) const {
        QAccessibleValueInterface* value = Accessible(name)->valueInterface();
        EXPECT_NE(value, nullptr) << name;
        return value;
    }
    // The spin control's value as assistive technology reads it; -1 without a value interface.
    int SpinValue(const char* name) const {
        QAccessibleValueInterface* value = Spin(name);
        // -1 lies outside every spin's range (the lowest minimum is 0), so it cannot pass for a
        // real position.
        return value != nullptr ? value->currentValue().toInt() : -1;
    }
    void SetSpinValue(const char* name, const QVariant& position) const {
        QAccessibleValueInterface* value = Spin(name);
        if (value != nullptr) value->setCurrentValue(position);
    }

    std::unique_ptr<vcl::qt::FormWindow> window;  // goes before the form
};

// --- What every control shows -------------------------------------------------------------------

struct ExposedCase {
    const char* widget;
    QAccessible::Role role;
    const char* name;
    const char* value;  // nullptr: not checked
};

void PrintTo(const ExposedCase& c, std::ostream* out) { *out << c.widget; }

class ExposedTest : public AccessibilityTest, public ::testing::WithParamInterface<ExposedCase> {};

TEST_P(ExposedTest, ControlHasItsRoleNameAndValue) {
    const ExposedCase& c = GetParam();
    QAccessibleInterface* accessible = Accessible(c.widget);
    ASSERT_NE(accessible, nullptr);
    // An interface that is no longer valid would make the role and text checks meaningless, so
    // validity is checked first.
    EXPECT_TRUE(accessible->isValid());
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
    // Controls without a meaningful value set nullptr in their case and skip this check.
    if (c.value != nullptr) {
        EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromLatin1(c.value));
    }
    EXPECT_FALSE(accessible->state().invisible);
}

// Edit boxes are named by the label beside them and show their text as their value.
INSTANTIATE_TEST_SUITE_P(
    Controls, ExposedTest,
    ::testing::Values(
        ExposedCase{"Form1", QAccessible::Window, "Telvora Device Programming  V. 2.0", nullptr},
        ExposedCase{"Label1", QAccessible::StaticText, "Com Port", nullptr},
        ExposedCase{"Label6", QAccessible::StaticText, "Fault in  Hrs", nullptr},
        ExposedCase{"Label7", QAccessible::StaticText, "Set to 0 to disable", nullptr},
        ExposedCase{"Comtxt", QAccessible::EditableText, "Com Port", "1"},
        ExposedCase{"SysTxt", QAccessible::EditableText, "System ID", "0"},
        ExposedCase{"FltTxt", QAccessible::EditableText, "Fault in  Hrs", "0"},
        ExposedCase{"IDtxt", QAccessible::EditableText, "Transmitter ID", "0"},
        ExposedCase{"Captxt", QAccessible::EditableText, "Pager Capcode", ""},
        ExposedCase{"Msgtxt", QAccessible::EditableText, "Text for Pager / Display", ""},
        ExposedCase{"Lev1Txt", QAccessible::EditableText, "Level 1", ""},
        ExposedCase{"Lev2Txt", QAccessible::EditableText, "Level 2", ""},
        ExposedCase{"Comupdn", QAccessible::SpinBox, "Com Port", "1"},
        ExposedCase{"IDupdn", QAccessible::SpinBox, "Transmitter ID", "0"},
        ExposedCase{"Exitbut", QAccessible::Button, "Exit", nullptr},
        ExposedCase{"Sendbut", QAccessible::Button, "Send To Device", nullptr},
        ExposedCase{"DisableCk", QAccessible::CheckBox, "Disable this ID", nullptr},
        ExposedCase{"Rategrp", QAccessible::Grouping, " Pulsing rate for the audio alert for this ID", nullptr},
        ExposedCase{"Rategrp_1", QAccessible::RadioButton, "Medium Rate", nullptr},
        ExposedCase{"Panel1", QAccessible::Pane, "", nullptr},
        ExposedCase{"GroupBox1", QAccessible::Grouping, "Pager Escalation Capcodes", nullptr},
        ExposedCase{"StatusBar1", QAccessible::StatusBar, "", nullptr}),
    [](const auto& info) { return std::string(info.param.widget); });

TEST_F(AccessibilityTest, LabelsNameTheirBoxesAsRelations) {
    QAccessibleInterface* box = Accessible("Captxt");
    const auto labels = box->relations(QAccessible::Label);
    // Exactly one label relation: the box is named by a single label.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Pager Capcode");
}

TEST_F(AccessibilityTest, CheckStatesFollowTheModel) {
    EXPECT_FALSE(Accessible("DisableCk")->state().checked);
    // At start the first rate button is checked and the others are not.
    EXPECT_TRUE(Accessible("Rategrp_0")->state().checked);
    EXPECT_FALSE(Accessible("Rategrp_2")->state().checked);

    User([&] { form->DisableCk->SetChecked(true); });
    // The states are read again after the model changes, so they must follow the model without any
    // input through Qt.
    User([&] { form->Rategrp->SetItemIndex(2); });
    EXPECT_TRUE(Accessible("DisableCk")->state().checked);
    EXPECT_FALSE(Accessible("Rategrp_0")->state().checked);
    EXPECT_TRUE(Accessible("Rategrp_2")->state().checked);
}

TEST_F(AccessibilityTest, ValuesFollowChangesMadeByTheProgram) {
    User([&] { form->StatusBar1->SetSimpleText("Trying to connect to device "); });
    // Changes made by the program, not the user, still reach what assistive technology reads.
    User([&] { form->IDupdn->SetPosition(5); });
    EXPECT_EQ(Accessible("StatusBar1")->text(QAccessible::Name), "Trying to connect to device ");
    EXPECT_EQ(Accessible("IDtxt")->text(QAccessible::Value), "5");
    EXPECT_EQ(SpinValue("IDupdn"), 5);
}

// --- Spin controls --------------------------------------------------------------------------------

struct SpinCase {
    const char* spin;
    int min;
    int max;
    int start;
};

class SpinTest : public AccessibilityTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, ValueInterfaceHasTheRangeAndPosition) {
    const SpinCase& c = GetParam();
    QAccessibleValueInterface* spin = Spin(c.spin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimumValue().toInt(), c.min);
    EXPECT_EQ(spin->maximumValue().toInt(), c.max);
    EXPECT_EQ(spin->currentValue().toInt(), c.start);
    // Every spin steps by 1.
    EXPECT_EQ(spin->minimumStepSize().toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Spins, SpinTest,
                         ::testing::Values(SpinCase{"Comupdn", 1, 4, 1}, SpinCase{"IDupdn", 0, 255, 0},
                                           SpinCase{"SysUD", 0, 255, 0}, SpinCase{"FltUD", 0, 30, 0}),
                         [](const auto& info) { return std::string(info.param.spin); });

TEST_F(AccessibilityTest, SpinFollowsWhatIsTypedInItsBox) {
    // Typed through the Qt widget itself, as a keyboard user would.
    QLineEdit* box = window->findChild<QLineEdit*>("IDtxt");
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, "17");
    ASSERT_EQ(form->IDtxt->Text(), "17");
    EXPECT_EQ(SpinValue("IDupdn"), 17);
    EXPECT_EQ(Accessible("IDupdn")->text(QAccessible::Value), "17");
}

TEST_F(AccessibilityTest, SettingTheSpinValueMovesItWithinItsLimits) {
    // 300 is above IDupdn's maximum, so the position becomes 255 and the form shows transmitter
    // 255.
    SetSpinValue("IDupdn", 300);
    EXPECT_EQ(form->IDtxt->Text(), "255");
    EXPECT_EQ(form->ShownTransmitterId(), 255);
    SetSpinValue("FltUD", 12);
    EXPECT_EQ(form->FltTxt->Text(), "12");
    // A value that does not convert to a number leaves the box as it was.
    SetSpinValue("FltUD", QStringLiteral("many"));  // not a number: nothing happens
    EXPECT_EQ(form->FltTxt->Text(), "12");
}

TEST_F(AccessibilityTest, IncreaseAndDecreaseActionsStepTheSpin) {
    // Two steps up from 1 give 3, and one step down gives 2.
    DoAction("Comupdn", QAccessibleActionInterface::increaseAction());
    DoAction("Comupdn", QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(form->Comtxt->Text(), "3");
    DoAction("Comupdn", QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(form->Comtxt->Text(), "2");
}

TEST_F(AccessibilityTest, SpinArrowsAreNamedButtons) {
    QAccessibleInterface* spin = Accessible("SysUD");
    // Two children: Up is child 0 and Down is child 1.
    ASSERT_EQ(spin->childCount(), 2);
    EXPECT_EQ(spin->child(0)->role(), QAccessible::Button);
    EXPECT_EQ(spin->child(0)->text(QAccessible::Name), "Up");
    EXPECT_EQ(spin->child(1)->text(QAccessible::Name), "Down");
}

// --- Input through assistive technology -------------------------------------------------------

TEST_F(AccessibilityTest, PressActionRunsTheButtonsHandler) {
    DoAction("Helpbut", QAccessibleActionInterface::pressAction());
    // A press finishes in a later event, so the test waits for the help request instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help.requests.empty(); }));
    ASSERT_EQ(help.requests.size(), 1U);
    EXPECT_EQ(help.requests.front(), (vcl::testing::HelpRequest{"Telvora2.hlp", 3, 0}));
}

TEST_F(AccessibilityTest, ToggleActionTicksTheCheckBoxAndRunsItsHandler) {
    // Toggle takes effect at once, unlike press, so nothing is waited for; ID 0 is shown at start,
    // so its flag changes.
    DoAction("DisableCk", QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form->DisableCk->Checked());
    EXPECT_EQ(form->Table.DisabledFlag[0], 1);
    EXPECT_TRUE(Accessible("DisableCk")->state().checked);

    DoAction("DisableCk", QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form->Table.DisabledFlag[0], 0);
}

TEST_F(AccessibilityTest, ToggleActionSelectsARateButton) {
    DoAction("Rategrp_2", QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form->Rategrp->ItemIndex(), 2);
    // The third rate button stores rate code 1, so the button's index and the stored code differ.
    EXPECT_EQ(form->Table.RateCode[0], 1);  // fast
    EXPECT_FALSE(Accessible("Rategrp_0")->state().checked);
}

// Both routes a screen reader has for changing a box's text.
enum class TextRoute { EditableText, Value };

struct TextInputCase {
    TextRoute route;
    const char* text;
    const char* capcode;  // what the table holds afterwards
};

void PrintTo(const TextInputCase& c, std::ostream* out) {
    *out << (c.route == TextRoute::Value ? "value " : "editable text ") << '"' << c.text << '"';
}

class TextInputTest : public AccessibilityTest, public ::testing::WithParamInterface<TextInputCase> {
protected:
    // Both routes replace the whole text: the value route sets it, the editable route replaces the
    // range from 0 to the current text's length.
    void SetText(const char* box, const QString& text) {
        QAccessibleInterface* accessible = Accessible(box);
        if (GetParam().route == TextRoute::Value) {
            accessible->setText(QAccessible::Value, text);
            return;
        }
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        ASSERT_NE(editable, nullptr);
        editable->replaceText(0, static_cast<int>(accessible->text(QAccessible::Value).size()), text);
    }
};

TEST_P(TextInputTest, TextSetThroughTheInterfaceReachesTheModelLikeTyping) {
    // Four characters already in the box, so each route must replace existing text, not just fill
    // an empty box.
    User([&] { form->Captxt->SetText("1234"); });
    SetText("Captxt", QString::fromLatin1(GetParam().text));
    EXPECT_EQ(Capcode(0), GetParam().capcode);
    EXPECT_EQ(form->Captxt->Text(), GetParam().capcode);
    EXPECT_EQ(Accessible("Captxt")->text(QAccessible::Value), QString::fromLatin1(GetParam().capcode));
}

// Longer than MaxLength is refused, as typing it would be.
INSTANTIATE_TEST_SUITE_P(Routes, TextInputTest,
                         ::testing::Values(TextInputCase{TextRoute::EditableText, "5551234", "5551234"},
                                           TextInputCase{TextRoute::Value, "42", "42"},
                                           TextInputCase{TextRoute::EditableText, "", ""},
                                           TextInputCase{TextRoute::EditableText, "12345678", "1234"},
                                           TextInputCase{TextRoute::Value, "12345678", "1234"}));

TEST_F(AccessibilityTest, InsertingIntoTheIdBoxShowsThatRecord) {
    User([&] { form->Captxt->SetText("777"); });  // record 0
    QAccessibleInterface* id = Accessible("IDtxt");
    // A change of ID text, not only of the spin, shows the record: ID 9 has no capcode, so the 777
    // typed for record 0 leaves the box.
    id->editableTextInterface()->insertText(1, QStringLiteral("9"));  // "0" -> "09"
    EXPECT_EQ(form->IDtxt->Text(), "09");
    EXPECT_EQ(form->Captxt->Text(), "");
    EXPECT_EQ(SpinValue("IDupdn"), 9);
    // "09" becomes "9", still ID 9, so no box appears.
    id->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(form->IDtxt->Text(), "9");
    EXPECT_TRUE(boxes.shown.empty());

    // The handler's error is shown by the dispatch, as for typing.
    id->editableTextInterface()->replaceText(0, 1, QStringLiteral("x"));
    EXPECT_EQ(form->IDtxt->Text(), "x");
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown.front().text, "'x' is not a valid integer value.");
}

// --- Message boxes --------------------------------------------------------------------------------

TEST(MessageBoxAccessibilityTest, BoxExposesItsCaptionAndText) {
    QString name;
    QString shownText;
    QAccessible::Role role = QAccessible::NoRole;
    // The timer fires inside the message box's modal loop, because Show returns only once the box
    // closes; the lambda reads the box there, then closes it so the test can go on.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        role = accessible->role();
        name = accessible->text(QAccessible::Name);
        shownText = accessible->text(QAccessible::Value);
        box->close();
    });
    vcl::qt::QtMessageBoxes boxes;
    boxes.Show("'' is not a valid integer value.", "Telvora 2", vcl::MsgIcon::Error);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(name, "Telvora 2");
    EXPECT_EQ(shownText, "'' is not a valid integer value.");
}

}  // namespace
}  // namespace telvora::testing
