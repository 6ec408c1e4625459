#include <gtest/gtest.h>

#include <string>

#include "app/form1_fixture.h"

namespace telvora::testing {
namespace {

using vcl::testing::ShownBox;

// Counts Run calls and keeps the main form, then returns at once, so RunProgram completes without
// user input.
class RecordingLoop : public vcl::MessageLoop {
public:
    void Run(vcl::TApplication& application) override {
        ++runs;
        mainForm = dynamic_cast<TForm1*>(application.MainForm());
    }
    int runs = 0;
    TForm1* mainForm = nullptr;
};

class StartupTest : public ::testing::Test {
protected:
    // Registers the recording boxes and loop before any test runs the program, so every box and
    // loop run is captured.
    StartupTest() {
        app.SetMessageBoxes(&boxes);
        app.SetMessageLoop(&loop);
    }
    ::testing::StrictMock<MockSerialService> serial;
    vcl::testing::RecordingMessageBoxes boxes;
    RecordingLoop loop;
    vcl::TApplication app;
};

TEST_F(StartupTest, SetsTitleAndHelpFileBeforeTheWindowAndRunsTheLoopOnIt) {
    TForm1* created = nullptr;
    // The callback sees a title and help file already set, and the form it creates must be the one
    // handed to the loop.
    const int exitCode = RunProgram(app, [&](vcl::TApplication& application) {
        EXPECT_EQ(application.Title(), "Telvora 2");
        EXPECT_EQ(application.HelpFile(), "Telvora2.hlp");
        created = &application.CreateForm<TForm1>(serial);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(loop.runs, 1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(loop.mainForm, created);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, ExceptionDuringStartUpIsShownAndTheProgramEndsWithZero) {
    const int exitCode =
        RunProgram(app, [](vcl::TApplication&) { throw vcl::Exception("Control Panel9 not found"); });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(loop.runs, 0);
    const std::vector<ShownBox> expected{{"Control Panel9 not found.", "Telvora 2", vcl::MsgIcon::Error}};
    EXPECT_EQ(boxes.shown, expected);
}

// A message loop that sees the window as start-up first shows it, then presses Exit.
class ExitingLoop : public vcl::MessageLoop {
public:
    // Records the focused control's name as the loop first sees it, then dispatches an Exit click
    // and records whether that closed the form.
    void Run(vcl::TApplication& application) override {
        auto& form = dynamic_cast<TForm1&>(*application.MainForm());
        firstFocus = form.ActiveControl() != nullptr ? form.ActiveControl()->Name() : "";
        application.Dispatch([&form] { form.Exitbut->Click(); });
        closedByExit = form.Closed();
    }
    std::string firstFocus;
    bool closedByExit = false;
};

TEST_F(StartupTest, WindowIsShownWithTheFocusInTheComPortBoxAndExitReleasesThePortBeforeClosing) {
    ExitingLoop exiting;
    app.SetMessageLoop(&exiting);
    TForm1* form = nullptr;
    // Starts true so that the EXPECT_FALSE below passes only if close ran its callback while the
    // form was still open.
    bool closedAtSerialClose = true;
    EXPECT_CALL(serial, close(0u)).WillOnce([&] {
        closedAtSerialClose = form->Closed();
        return 0;
    });
    EXPECT_EQ(RunProgram(app, [&](vcl::TApplication& application) { form = &application.CreateForm<TForm1>(serial); }),
              0);
    EXPECT_EQ(exiting.firstFocus, "Comtxt");
    EXPECT_FALSE(closedAtSerialClose);
    EXPECT_TRUE(exiting.closedByExit);
    EXPECT_TRUE(boxes.shown.empty());
}

class StartStateTest : public Form1Test {};

TEST_F(StartStateTest, WindowShowsTheDesignedState) {
    EXPECT_EQ(form->Caption(), "Telvora Device Programming  V. 2.0");
    EXPECT_EQ(form->Comtxt->Text(), "1");
    EXPECT_EQ(form->SysTxt->Text(), "0");
    EXPECT_EQ(form->FltTxt->Text(), "0");
    EXPECT_EQ(form->Lev1Txt->Text(), "");
    EXPECT_EQ(form->Lev2Txt->Text(), "");
    EXPECT_EQ(form->IDtxt->Text(), "0");
    EXPECT_EQ(form->Rategrp->ItemIndex(), 0);
    EXPECT_EQ(form->Captxt->Text(), "");
    EXPECT_EQ(form->Msgtxt->Text(), "");
    EXPECT_FALSE(form->DisableCk->Checked());
    EXPECT_EQ(form->StatusBar1->SimpleText(), "");
    EXPECT_EQ(form->ActiveControl(), form->Comtxt);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartStateTest, TableIsEmptyExceptThatIdZeroWasShown) {
    EXPECT_EQ(form->PortId, 0u);
    EXPECT_EQ(form->LineCode, 7u);
    // Only ID 0 has the slow rate, because it was shown at start-up. Every other record keeps
    // kRateNotSet, with no flag, capcode or text.
    EXPECT_EQ(form->Table.RateCode[0], kRateSlow);
    for (int id = 1; id < kTransmitterCount; ++id) EXPECT_EQ(form->Table.RateCode[id], kRateNotSet) << id;
    for (int id = 0; id < kTransmitterCount; ++id) {
        EXPECT_EQ(form->Table.DisabledFlag[id], 0) << id;
        EXPECT_TRUE(form->Table.Capcode[id].empty()) << id;
        EXPECT_TRUE(form->Table.PagerText[id].empty()) << id;
    }
}

}  // namespace
}  // namespace telvora::testing
