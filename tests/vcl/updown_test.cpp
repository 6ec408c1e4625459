/*
 * Tests a TUpDown tied to a TEdit. The spin writes its position into the box, reads its position
 * back from the box's text clamped to its range, steps from that value and tells its view of every
 * change. The fixture sets the range to 0..255 and then associates the box, which writes "0" into
 * it before OnChange is bound, so changes starts out empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/edit.h"
#include "vcl/updown.h"

namespace {

// A box with its spin control, as the window lays them out: 0..255 from 0.
class UpDownTest : public ::testing::Test {
protected:
    UpDownTest() {
        upDown.SetRange(0, 255);
        upDown.SetAssociate(&box);
        // MaxLength limits typing only; SetPosition and Step still write their text into the box.
        box.SetMaxLength(3);
        box.OnChange = [this](vcl::TObject*) { changes.push_back(box.Text()); };
    }
    vcl::TApplication app;
    vcl::TForm form{app, "Form"};
    vcl::TEdit& box = form.CreateControl<vcl::TEdit>("Box", nullptr);
    vcl::TUpDown& upDown = form.CreateControl<vcl::TUpDown>("Spin", nullptr);
    std::vector<std::string> changes;
};

TEST_F(UpDownTest, AssociatingWritesThePositionIntoTheBox) { EXPECT_EQ(box.Text(), "0"); }

TEST_F(UpDownTest, SettingThePositionRewritesTheBoxAndFiresItsChange) {
    upDown.SetPosition(42);
    EXPECT_EQ(box.Text(), "42");
    EXPECT_EQ(changes, std::vector<std::string>{"42"});
}

struct StepCase {
    const char* name;
    std::string boxText;
    int delta;
    std::string result;
};

class UpDownStepTest : public UpDownTest, public ::testing::WithParamInterface<StepCase> {};

// A typed value outside the range comes back to the nearest limit, so 300 gives 255 and -5 gives
// 0. Text that is no number keeps the last position, 0, so stepping up gives 1.
TEST_P(UpDownStepTest, StepsFromTheNumberInTheBoxAndStopsAtTheLimits) {
    const StepCase& c = GetParam();
    box.SetText(c.boxText);
    upDown.Step(c.delta);
    EXPECT_EQ(box.Text(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UpDownStepTest,
    ::testing::Values(StepCase{"UpByOne", "7", 1, "8"}, StepCase{"DownByOne", "7", -1, "6"},
                      StepCase{"StopsAtMax", "255", 1, "255"}, StepCase{"StopsAtMin", "0", -1, "0"},
                      StepCase{"TypedAboveMaxComesBack", "300", 1, "255"},
                      StepCase{"TypedBelowMinComesBack", "-5", -1, "0"},
                      StepCase{"LettersStepFromLastPosition", "abc", 1, "1"},
                      StepCase{"EmptyStepsFromLastPosition", "", 1, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Position parses the box each time it is read and clamps the result to the range, so 999 reads as
// 255.
TEST_F(UpDownTest, PositionIsReadFromTheBox) {
    box.SetText("17");
    EXPECT_EQ(upDown.Position(), 17);
    box.SetText("999");
    EXPECT_EQ(upDown.Position(), 255);
}

// The spin's view shows a position read from the box, so it must hear of every change of the
// box's text, typed or stepped, and read the new position before the box's OnChange runs.
TEST_F(UpDownTest, ViewReadsTheNewPositionWheneverTheBoxChanges) {
    // Records the spin's position each time the view is told of a change; the handler then reports
    // the latest recorded value, or -1 if there is none.
    struct PositionView : vcl::ControlView {
        explicit PositionView(const vcl::TUpDown& spin) : spin(spin) {}
        void ControlChanged() override { seen.push_back(spin.Position()); }
        const vcl::TUpDown& spin;
        std::vector<int> seen;
    } view(upDown);
    upDown.SetView(&view);
    std::vector<int> seenByHandler;
    box.OnChange = [&](vcl::TObject*) { seenByHandler.push_back(view.seen.empty() ? -1 : view.seen.back()); };

    // Select-all then '7' replaces the "0", Step(1) makes it 8, and Backspace then empties the box
    // while the spin still reports 8.
    box.SelectAll();
    box.TypeChar('7');
    upDown.Step(1);
    box.TypeChar('\b');
    EXPECT_EQ(seenByHandler, (std::vector<int>{7, 8, 8}));  // an empty box keeps the last position
    // The view is local to the test while the spin lives on in the fixture, so it is detached
    // before it goes out of scope.
    upDown.SetView(nullptr);
}

// The Up and Down arrows pressed in the associated box each step the spin by one.
TEST_F(UpDownTest, ArrowKeysInTheBoxStepTheSpin) {
    box.SetText("10");
    box.KeyDown(vcl::TArrowKey::Up);
    EXPECT_EQ(box.Text(), "11");
    box.KeyDown(vcl::TArrowKey::Down);
    box.KeyDown(vcl::TArrowKey::Down);
    EXPECT_EQ(box.Text(), "9");
}

// A step held at the limit leaves the text unchanged, so OnChange does not fire.
TEST_F(UpDownTest, AtTheLimitNothingFires) {
    upDown.SetPosition(255);
    changes.clear();
    upDown.Step(1);
    EXPECT_TRUE(changes.empty());
}

// A step past either end stops at that limit and does not wrap round to the other end.
TEST_F(UpDownTest, SmallRangeDoesNotWrap) {
    upDown.SetRange(1, 4);
    upDown.SetPosition(4);
    upDown.Step(1);
    EXPECT_EQ(box.Text(), "4");
    upDown.SetPosition(1);
    upDown.Step(-1);
    EXPECT_EQ(box.Text(), "1");
}

}  // namespace
