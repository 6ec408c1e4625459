/*
 * Tests vcl::ReadForm, which builds a form's controls from ControlDesc entries, and the form
 * behaviour that depends on the result: handler binding by name, the tab cycle, F1 help lookup,
 * alignment, status text painting and closing. FormTest builds one small window from kControls.
 * Its HandlerResolver turns the names Clicked and Changed into handlers that append the name to
 * fired, and gives an empty handler for any other name. Tests look up controls by name through
 * FindAs.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/form_reader.h"
#include "vcl/radiogroup.h"
#include "vcl/static_controls.h"
#include "vcl/updown.h"
#include "vcl/vcl_fakes.h"

namespace {

using vcl::ControlDesc;
using vcl::ControlKind;

constexpr std::array<std::string_view, 2> kChoices{"One", "Two"};

// A small window with every kind of control, containers nested, tab orders out of creation
// order and help contexts on a container and on children.
const std::array kControls{
    ControlDesc{.name = "Bar", .kind = ControlKind::StatusBar, .bounds = {0, 80, 200, 20}, .tabOrder = 0,
                .align = vcl::TAlign::alBottom, .simplePanel = true},
    ControlDesc{.name = "Later", .kind = ControlKind::Button, .text = "Later", .tabOrder = 3, .onClick = "Clicked"},
    ControlDesc{.name = "First", .kind = ControlKind::Edit, .text = "1", .tabOrder = 1, .maxLength = 1,
                .onChange = "Changed"},
    ControlDesc{.name = "Spin", .kind = ControlKind::UpDown, .tabOrder = 2, .associate = "First", .min = 1, .max = 4,
                .position = 1},
    ControlDesc{.name = "Caption", .kind = ControlKind::Label, .text = "Caption", .focusControl = "Inner"},
    ControlDesc{.name = "Box", .kind = ControlKind::Panel, .tabOrder = 4, .helpContext = 70,
                .borderStyle = vcl::TBorderStyle::bsSingle},
    ControlDesc{.name = "Inner", .kind = ControlKind::Edit, .parent = "Box", .tabOrder = 1, .helpContext = 71},
    ControlDesc{.name = "Choice", .kind = ControlKind::RadioGroup, .parent = "Box", .tabOrder = 0, .items = kChoices,
                .columns = 2, .itemIndex = 0, .onClick = "Clicked"},
    ControlDesc{.name = "Tick", .kind = ControlKind::CheckBox, .parent = "Box", .tabOrder = 2, .onClick = "Clicked"},
};

class FormTest : public ::testing::Test {
protected:
    FormTest() {
        app.SetHelpEngine(&help);
        app.SetHelpFile("Small.hlp");
        // Returning an empty TNotifyEvent for an unknown name lets ReadForm tell that the name
        // could not be bound.
        vcl::HandlerResolver handlers{
            .notify = [this](std::string_view name) -> vcl::TNotifyEvent {
                if (name == "Clicked" || name == "Changed") {
                    return [this, name](vcl::TObject*) { fired.emplace_back(name); };
                }
                return {};
            },
            .keyPress = {}};
        // The caption and bounds go to the form itself. Parent, associate and focusControl are
        // given by control name.
        vcl::ReadForm(form, {.caption = "Small", .bounds = {10, 20, 200, 100}, .controls = kControls}, handlers);
    }
    template <class T>
    T& Get(std::string_view name) {
        return form.FindAs<T>(name);
    }
    vcl::testing::RecordingHelp help;
    vcl::TApplication app;
    vcl::TForm form{app, "Small"};
    std::vector<std::string> fired;
};

// Setting Text, ItemIndex and the other properties while building fires no handler, even though
// the handlers are bound. A label has no tab stop, so its TabOrder reads -1, and a focusControl
// may name a control described later in the array.
TEST_F(FormTest, BuildingSetsPropertiesAndFiresNothing) {
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Get<vcl::TEdit>("First").Text(), "1");
    EXPECT_EQ(Get<vcl::TEdit>("First").MaxLength(), 1);
    EXPECT_EQ(Get<vcl::TUpDown>("Spin").Associate(), &Get<vcl::TEdit>("First"));
    EXPECT_EQ(Get<vcl::TRadioGroup>("Choice").Parent(), &Get<vcl::TPanel>("Box"));
    EXPECT_EQ(Get<vcl::TRadioGroup>("Choice").ItemIndex(), 0);
    EXPECT_EQ(Get<vcl::TLabel>("Caption").TabOrder(), -1);
    EXPECT_EQ(Get<vcl::TLabel>("Caption").FocusControl(), &Get<vcl::TEdit>("Inner"));  // created after it
}

TEST_F(FormTest, HandlersAreBoundByName) {
    // A button click, a text change and a checkbox toggle each fire the handler bound to them, in
    // that order.
    Get<vcl::TButton>("Later").Click();
    Get<vcl::TEdit>("First").SetText("3");
    Get<vcl::TCheckBox>("Tick").Toggle();
    EXPECT_EQ(fired, (std::vector<std::string>{"Clicked", "Changed", "Clicked"}));
}

TEST_F(FormTest, UnknownHandlerNameRaises) {
    const std::array bad{ControlDesc{.name = "B", .kind = ControlKind::Button, .onClick = "Missing"}};
    vcl::TForm other{app, "Other"};
    // With an empty resolver the handler name Missing cannot be bound, and ReadForm throws
    // vcl::Exception.
    EXPECT_THROW(vcl::ReadForm(other, {.controls = bad}, {}), vcl::Exception);
}

// focusControl must name an existing control, and only a Label may carry one; breaking either rule
// makes reading throw.
TEST_F(FormTest, FocusControlMustNameAControlAndBelongToALabel) {
    const std::array unknown{ControlDesc{.name = "L", .kind = ControlKind::Label, .focusControl = "Missing"}};
    const std::array notALabel{ControlDesc{.name = "B", .kind = ControlKind::Button, .focusControl = "B"}};
    vcl::TForm first{app, "First"};
    vcl::TForm second{app, "Second"};
    EXPECT_THROW(vcl::ReadForm(first, {.controls = unknown}, {}), vcl::Exception);
    EXPECT_THROW(vcl::ReadForm(second, {.controls = notALabel}, {}), vcl::Exception);
}

// Top level goes by tabOrder: First 1, Later 3, then Box 4, which is replaced by its children in
// their own order (Choice 0, Inner 1, Tick 2). Bar at tab order 0 and Spin at 2 are left out, as
// are the label and the panel itself.
TEST_F(FormTest, TabCycleFollowsTabOrderDepthFirstOverFocusableControls) {
    std::vector<std::string> names;
    for (const vcl::TControl* control : form.TabCycle()) names.push_back(control->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Later", "Choice", "Inner", "Tick"}));
}

TEST_F(FormTest, TabWrapsAroundBothWays) {
    // SelectFirst picks the first control of the cycle. Going backwards from it wraps to the last,
    // Tick, and going forwards from Tick wraps back to First.
    form.SelectFirst();
    EXPECT_EQ(form.ActiveControl()->Name(), "First");
    form.SelectNext(false);
    EXPECT_EQ(form.ActiveControl()->Name(), "Tick");
    form.SelectNext(true);
    EXPECT_EQ(form.ActiveControl()->Name(), "First");
}

struct HelpCase {
    const char* focused;
    std::vector<vcl::testing::HelpRequest> expected;
};

class FormHelpKeyTest : public FormTest, public ::testing::WithParamInterface<HelpCase> {};

// F1 uses the focused control's helpContext, or else the nearest parent's. First and its parents
// have none, so nothing is asked for. Inner has its own 71, while Choice and Tick fall back to
// Box's 70.
TEST_P(FormHelpKeyTest, F1WalksOutwardToTheFirstHelpContext) {
    Get<vcl::TControl>(GetParam().focused).SetFocus();
    form.HelpKey();
    EXPECT_EQ(help.requests, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FormHelpKeyTest,
    ::testing::Values(HelpCase{"First", {}}, HelpCase{"Inner", {{"Small.hlp", vcl::HELP_CONTEXT, 71}}},
                      HelpCase{"Choice", {{"Small.hlp", vcl::HELP_CONTEXT, 70}}},
                      HelpCase{"Tick", {{"Small.hlp", vcl::HELP_CONTEXT, 70}}}),
    [](const auto& info) { return std::string(info.param.focused); });

// With no active control, HelpKey asks for nothing.
TEST_F(FormTest, NoFocusNoHelp) {
    form.HelpKey();
    EXPECT_TRUE(help.requests.empty());
}

// At 300 by 150 the alBottom bar moves to y = 150 - 20 = 130 and stretches to the full width of
// 300. Later has no bounds and no alignment, so it stays all zero.
TEST_F(FormTest, BottomAlignedControlFollowsTheBottomEdge) {
    form.SetClientSize(300, 150);
    EXPECT_EQ(Get<vcl::TStatusBar>("Bar").Bounds(), (vcl::TBounds{0, 130, 300, 20}));
    EXPECT_EQ(Get<vcl::TButton>("Later").Bounds(), vcl::TBounds{});
}

// SetSimpleText tells the view once and repaints it at once.
TEST_F(FormTest, StatusTextIsPaintedAtOnce) {
    vcl::testing::CountingView view;
    auto& bar = Get<vcl::TStatusBar>("Bar");
    bar.SetView(&view);
    bar.SetSimpleText("Trying to connect to device ");
    EXPECT_EQ(view.changes, 1);
    EXPECT_EQ(view.repaints, 1);
}

// The second Close is ignored, so the view hears of only one change.
TEST_F(FormTest, CloseHappensOnce) {
    vcl::testing::CountingView view;
    form.SetView(&view);
    form.Close();
    form.Close();
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(view.changes, 1);
}

}  // namespace
