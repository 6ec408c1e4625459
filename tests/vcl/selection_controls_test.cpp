/*
 * Tests that TRadioGroup and TCheckBox fire OnClick only when their value really changes. The
 * fixture fills a three-item group and selects index 0 before binding the handlers. Each handler
 * checks that it is called with its own control as the sender.
 */
#include <gtest/gtest.h>

#include "vcl/application.h"
#include "vcl/checkbox.h"
#include "vcl/radiogroup.h"

namespace {

class SelectionControlsTest : public ::testing::Test {
protected:
    SelectionControlsTest() {
        group.SetItems({"Slow Rate", "Medium Rate", "Fast Rate"});
        group.SetItemIndex(0);
        group.OnClick = [this](vcl::TObject* sender) {
            EXPECT_EQ(sender, &group);
            ++groupClicks;
        };
        box.OnClick = [this](vcl::TObject* sender) {
            EXPECT_EQ(sender, &box);
            ++boxClicks;
        };
    }
    vcl::TApplication app;
    vcl::TForm form{app, "Form"};
    vcl::TRadioGroup& group = form.CreateControl<vcl::TRadioGroup>("Group", nullptr);
    vcl::TCheckBox& box = form.CreateControl<vcl::TCheckBox>("Box", nullptr);
    int groupClicks = 0;
    int boxClicks = 0;
};

TEST_F(SelectionControlsTest, RadioGroupClickFiresOnlyOnARealChange) {
    group.SetItemIndex(0);
    EXPECT_EQ(groupClicks, 0);
    group.SetItemIndex(2);
    EXPECT_EQ(groupClicks, 1);
    EXPECT_EQ(group.ItemIndex(), 2);
}

// 3 is past the last of three items and -2 is negative; both are ignored, and the index stays 0
// with no click.
TEST_F(SelectionControlsTest, RadioGroupIgnoresIndexesThatNameNoButton) {
    group.SetItemIndex(3);
    group.SetItemIndex(-2);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(groupClicks, 0);
}

TEST_F(SelectionControlsTest, CheckBoxClickFiresOnlyOnARealChange) {
    box.SetChecked(false);
    EXPECT_EQ(boxClicks, 0);
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(boxClicks, 1);
    // Toggle flips the state, and since that is a change it also fires OnClick.
    box.Toggle();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(boxClicks, 2);
}

}  // namespace
