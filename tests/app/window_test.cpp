/*
 * Tests window-wide behaviour of the main form: F1 context help, the help and exit buttons,
 * closing, tab order, the limits of each spin control, and Form1LinkWindow routing device messages
 * into the form. Each action runs through the fixture's User helper. Results are read from the
 * recording help, message box and serial doubles or from the controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1_fixture.h"
#include "app/form1_link_window.h"

namespace telvora::testing {
namespace {

using vcl::testing::HelpRequest;

struct F1Case {
    const char* focused;
    // An empty list means F1 on that control makes no help request at all.
    std::vector<HelpRequest> expected;
};

class F1Test : public Form1Test, public ::testing::WithParamInterface<F1Case> {};

TEST_P(F1Test, F1OpensTheTopicOfTheFocusedControlOrItsNearestParent) {
    // Focus is set first, and F1 is pressed as a separate user action on the form.
    User([&] { form->FindAs<vcl::TControl>(GetParam().focused).SetFocus(); });
    User([&] { form->HelpKey(); });
    EXPECT_EQ(help.requests, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, F1Test,
    ::testing::Values(F1Case{"Comtxt", {}}, F1Case{"SysTxt", {}}, F1Case{"Helpbut", {}}, F1Case{"Exitbut", {}},
                      F1Case{"DisableCk", {}}, F1Case{"FltTxt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 750}}},
                      F1Case{"Rategrp", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 600}}},
                      F1Case{"Lev2Txt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 850}}},
                      F1Case{"Lev1Txt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 850}}},
                      F1Case{"IDtxt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 300}}},
                      F1Case{"Captxt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 400}}},
                      F1Case{"Msgtxt", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 500}}},
                      F1Case{"Loadbut", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 100}}},
                      F1Case{"Sendbut", {{"Telvora2.hlp", vcl::HELP_CONTEXT, 200}}}),
    [](const auto& info) { return std::string(info.param.focused); });

TEST_F(Form1Test, HelpButtonOpensTheContents) {
    User([&] { form->Helpbut->Click(); });
    EXPECT_EQ(help.requests, (std::vector<HelpRequest>{{"Telvora2.hlp", vcl::HELP_CONTENTS, 0}}));
}

TEST_F(Form1Test, ExitReleasesPortZeroThenCloses) {
    // close returns -3, which is stored in LastStatus. Closing still happens, and no error box is
    // shown.
    EXPECT_CALL(serial, close(0u)).WillOnce(::testing::Return(-3));
    User([&] { form->Exitbut->Click(); });
    EXPECT_EQ(form->LastStatus, -3);  // stored, and not in the way of closing
    EXPECT_TRUE(form->Closed());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Form1Test, ClosingOtherwiseMakesNoSerialCall) {
    // The strict mock fails the test on any serial call.
    User([&] { form->Close(); });
    EXPECT_TRUE(form->Closed());
}

TEST_F(Form1Test, TabCyclesThroughTheWindowInLayoutOrder) {
    std::vector<std::string> visited;
    // Fifteen steps over fourteen controls end back on Comtxt, which proves the tab order wraps.
    for (int i = 0; i < 15; ++i) {
        visited.push_back(form->ActiveControl()->Name());
        User([&] { form->SelectNext(true); });
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Comtxt", "Helpbut", "Loadbut", "Sendbut", "Exitbut", "IDtxt",
                                                 "Captxt", "Msgtxt", "Rategrp", "DisableCk", "SysTxt", "FltTxt",
                                                 "Lev1Txt", "Lev2Txt", "Comtxt"}));
}

struct SpinCase {
    const char* spin;
    int steps;
    std::string atTop;
    std::string atBottom;
};

class SpinLimitTest : public Form1Test, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinLimitTest, SpinControlsStopAtTheirLimits) {
    auto& spin = form->FindAs<vcl::TUpDown>(GetParam().spin);
    // The step count is larger than the range, so clamping is reached. For example, SysUD takes
    // 260 steps up from 0 and stops at 255, then 260 steps down and stops at 0.
    for (int i = 0; i < GetParam().steps; ++i) User([&] { spin.Step(1); });
    EXPECT_EQ(spin.Associate()->Text(), GetParam().atTop);
    for (int i = 0; i < GetParam().steps; ++i) User([&] { spin.Step(-1); });
    EXPECT_EQ(spin.Associate()->Text(), GetParam().atBottom);
}

INSTANTIATE_TEST_SUITE_P(Spins, SpinLimitTest,
                         ::testing::Values(SpinCase{"Comupdn", 5, "4", "1"}, SpinCase{"SysUD", 260, "255", "0"},
                                           SpinCase{"FltUD", 35, "30", "0"}, SpinCase{"IDupdn", 260, "255", "0"}),
                         [](const auto& info) { return std::string(info.param.spin); });

TEST_F(Form1Test, DeviceLinkReachesStatusBarMessageBoxAndSystemBoxes) {
    // The adapter writes status text to the status bar, shows messages in a box with no icon and
    // writes each system box's text into its edit.
    Form1LinkWindow linkWindow(*form);
    linkWindow.setStatusText("Connected to Device ");
    linkWindow.showMessage("Init Port Error -2");
    const std::vector<std::pair<link::SystemBox, vcl::TEdit*>> boxesByName{{link::SystemBox::SysTxt, form->SysTxt},
                                                                         {link::SystemBox::FltTxt, form->FltTxt},
                                                                         {link::SystemBox::Lev1Txt, form->Lev1Txt},
                                                                         {link::SystemBox::Lev2Txt, form->Lev2Txt}};
    // The pre-increment gives 11 to 14, a different value for each box, so text routed to the
    // wrong edit fails.
    int value = 10;
    for (const auto& [box, edit] : boxesByName) {
        linkWindow.setSystemBoxText(box, std::to_string(++value));
        EXPECT_EQ(edit->Text(), std::to_string(value)) << edit->Name();
    }
    EXPECT_EQ(form->StatusBar1->SimpleText(), "Connected to Device ");
    const std::vector<vcl::testing::ShownBox> expected{{"Init Port Error -2", "Telvora 2", vcl::MsgIcon::None}};
    EXPECT_EQ(boxes.shown, expected);
}

}  // namespace
}  // namespace telvora::testing
