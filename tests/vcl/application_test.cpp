/*
 * Tests how TApplication handles exceptions raised inside event handlers, and its message boxes,
 * help requests and form creation. ApplicationTest sends every box to RecordingMessageBoxes and
 * sets the title that each box must carry. Dispatch runs a callback and returns true when it
 * finishes. On any exception it shows one error box and returns false. NestedHandlersTest shows
 * that an exception thrown two OnChange handlers deep unwinds both handlers before that single box
 * is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/checkbox.h"
#include "vcl/edit.h"
#include "vcl/exception.h"
#include "vcl/strings.h"
#include "vcl/vcl_fakes.h"

namespace {

using vcl::testing::ShownBox;

class ApplicationTest : public ::testing::Test {
protected:
    // The recorder is installed before anything can show a box, so no box is lost.
    ApplicationTest() {
        app.SetMessageBoxes(&boxes);
        app.SetTitle("Telvora 2");
    }
    vcl::testing::RecordingMessageBoxes boxes;
    vcl::TApplication app;
};

// Two boxes whose handlers nest: the outer sets the inner, whose handler converts a text.
class NestedHandlersTest : public ApplicationTest {
protected:
    NestedHandlersTest() {
        outer.OnChange = [this](vcl::TObject*) {
            steps.push_back("outer before");
            inner.SetText(outer.Text());
            steps.push_back("outer after");
        };
        inner.OnChange = [this](vcl::TObject*) {
            steps.push_back("inner");
            vcl::StrToInt(inner.Text());
            steps.push_back("inner converted");
        };
    }
    vcl::TForm form{app, "Form"};
    vcl::TEdit& outer = form.CreateControl<vcl::TEdit>("Outer", nullptr);
    vcl::TEdit& inner = form.CreateControl<vcl::TEdit>("Inner", nullptr);
    std::vector<std::string> steps;
};

TEST_F(NestedHandlersTest, ExceptionInNestedHandlerLeavesBothAndIsShownOnce) {
    EXPECT_FALSE(app.Dispatch([&] { outer.TypeChar('x'); }));
    // Typing 'x' fires Outer's handler, which sets Inner, whose handler throws from StrToInt;
    // neither handler reaches its after step.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer before", "inner"}));
    // The box shows the StrToInt message plus a full stop, with the application title and the
    // error icon.
    const std::vector<ShownBox> expected{{"'x' is not a valid integer value.", "Telvora 2", vcl::MsgIcon::Error}};
    EXPECT_EQ(boxes.shown, expected);
    // What happened before the error stays done.
    EXPECT_EQ(inner.Text(), "x");
}

TEST_F(NestedHandlersTest, InputWithoutErrorShowsNothing) {
    EXPECT_TRUE(app.Dispatch([&] { outer.TypeChar('5'); }));
    EXPECT_EQ(steps.back(), "outer after");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ApplicationTest, ExceptionsOfOtherKindsAreShownAndStopped) {
    // A std::exception shows its what() text with a full stop added; a thrown int, which carries
    // no message, still gets an error box.
    EXPECT_FALSE(app.Dispatch([] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(app.Dispatch([] { throw 42; }));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "disk full.");
    EXPECT_EQ(boxes.shown[1].icon, vcl::MsgIcon::Error);
}

TEST_F(ApplicationTest, ShowMessageHasTheTitleAndNoIcon) {
    // Unlike error boxes, a plain message has no icon but still carries the application title.
    app.ShowMessage("Init Port Error -2");
    const std::vector<ShownBox> expected{{"Init Port Error -2", "Telvora 2", vcl::MsgIcon::None}};
    EXPECT_EQ(boxes.shown, expected);
}

TEST_F(ApplicationTest, HelpCommandsGoToTheHelpFile) {
    vcl::testing::RecordingHelp help;
    app.SetHelpEngine(&help);
    app.SetHelpFile("Telvora2.hlp");
    app.HelpCommand(vcl::HELP_CONTENTS, 0);
    app.HelpContext(750);
    // HELP_CONTENTS reaches the engine as command 3 with data 0, and HelpContext(750) as command 1
    // with context 750, both naming the help file set just before.
    EXPECT_EQ(help.requests, (std::vector<vcl::testing::HelpRequest>{{"Telvora2.hlp", 3, 0}, {"Telvora2.hlp", 1, 750}}));
}

// A message loop whose Run does not process messages; it only records which form was the main form
// when Run was called.
class RecordingLoop : public vcl::MessageLoop {
public:
    void Run(vcl::TApplication& application) override { ranWith = application.MainForm(); }
    vcl::TForm* ranWith = nullptr;
};

TEST_F(ApplicationTest, FirstFormCreatedIsMainAndRunsItsOnCreate) {
    struct Counted : vcl::TForm {
        Counted(vcl::TApplication& app, int& created) : vcl::TForm(app, "Counted") {
            OnCreate = [&created](vcl::TObject*) { ++created; };
        }
    };
    int created = 0;
    RecordingLoop loop;
    app.SetMessageLoop(&loop);
    // Each CreateForm runs the new form's OnCreate, so two creations count 2, and only the first
    // form becomes MainForm.
    auto& first = app.CreateForm<Counted>(created);
    app.CreateForm<Counted>(created);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(app.MainForm(), &first);
    // Run hands the application to the installed loop, which then sees the first form as the main
    // form.
    app.Run();
    EXPECT_EQ(loop.ranWith, &first);
}

}  // namespace
