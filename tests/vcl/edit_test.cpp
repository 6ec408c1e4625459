/*
 * Tests TEdit: when OnChange fires from SetText, how TypeChar edits the text at the selection
 * within MaxLength, how OnKeyPress can swallow or replace a key, and how focus selects all text.
 * EditTest records each text that OnChange reports and checks that the sender is the edit itself.
 * In the typing cases UserEdited first sets the text and selection. The record is then cleared, so
 * only the change caused by the typed key is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/edit.h"
#include "vcl/vcl_fakes.h"

namespace {

class EditTest : public ::testing::Test {
protected:
    EditTest() {
        edit.OnChange = [this](vcl::TObject* sender) {
            EXPECT_EQ(sender, &edit);
            changes.push_back(edit.Text());
        };
    }
    vcl::TApplication app;
    vcl::TForm form{app, "Form"};
    vcl::TEdit& edit = form.CreateControl<vcl::TEdit>("Box", nullptr);
    std::vector<std::string> changes;
};

// OnChange runs before SetText returns, once for each different text, and a change to empty counts
// too.
TEST_F(EditTest, SettingADifferentTextRunsOnChangeInsideTheSetter) {
    edit.SetText("abc");
    ASSERT_EQ(changes, std::vector<std::string>{"abc"});
    edit.SetText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", ""}));
}

TEST_F(EditTest, SettingTheSameTextFiresNothing) {
    edit.SetText("abc");
    edit.SetText("abc");
    EXPECT_EQ(changes.size(), 1u);
}

// MaxLength limits typing only; text set by code is stored whole.
TEST_F(EditTest, TextSetByCodeIsNotCutToMaxLength) {
    edit.SetMaxLength(3);
    edit.SetText("abcdef");
    EXPECT_EQ(edit.Text(), "abcdef");
}

// The handler sees a view change count of 1, so the view is told of the new text before OnChange
// runs.
TEST_F(EditTest, ViewSeesTheNewTextBeforeTheHandlerRuns) {
    vcl::testing::CountingView view;
    edit.SetView(&view);
    int changesSeenByHandler = -1;
    edit.OnChange = [&](vcl::TObject*) { changesSeenByHandler = view.changes; };
    edit.SetText("x");
    EXPECT_EQ(changesSeenByHandler, 1);
}

// selStart and selLength give the selection before the key. A maxLength of 0 puts no limit on
// typing, as AppendsAtCaret shows.
struct TypingCase {
    const char* name;
    std::string start;
    int selStart, selLength;
    int maxLength;
    char typed;
    std::string result;
};

class EditTypingTest : public EditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditTypingTest, TypingEditsAtTheSelectionWithinMaxLength) {
    const TypingCase& c = GetParam();
    edit.SetMaxLength(c.maxLength);
    edit.UserEdited(c.start, c.selStart, c.selLength);
    changes.clear();
    edit.TypeChar(c.typed);
    EXPECT_EQ(edit.Text(), c.result);
    // A key that leaves the text as it was fires nothing; any other key fires OnChange exactly
    // once.
    EXPECT_EQ(changes.size(), c.result == c.start ? 0u : 1u);
}

// Backspace deletes the selection if there is one, else the byte before the caret. Enter changes
// nothing, and letters and bytes above 0x7F are typed like any other key. At MaxLength a key is
// refused only when nothing is selected, because replacing a selection keeps the length.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTypingTest,
    ::testing::Values(TypingCase{"AppendsAtCaret", "12", 2, 0, 0, '3', "123"},
                      TypingCase{"InsertsInside", "13", 1, 0, 0, '2', "123"},
                      TypingCase{"ReplacesSelection", "abc", 0, 3, 3, 'x', "x"},
                      TypingCase{"RefusedAtMaxLength", "abc", 3, 0, 3, 'd', "abc"},
                      TypingCase{"ReplacingAtMaxLengthAllowed", "abc", 1, 1, 3, 'X', "aXc"},
                      TypingCase{"LettersTakenByNumberBoxes", "", 0, 0, 3, 'q', "q"},
                      TypingCase{"BackspaceDeletesBeforeCaret", "abc", 2, 0, 0, '\b', "ac"},
                      TypingCase{"BackspaceDeletesSelection", "abc", 0, 2, 0, '\b', "c"},
                      TypingCase{"BackspaceAtStartDoesNothing", "abc", 0, 0, 0, '\b', "abc"},
                      TypingCase{"EnterLeavesText", "abc", 3, 0, 0, '\r', "abc"},
                      TypingCase{"HighCharacterIsTyped", "", 0, 0, 1, '\xe9', "\xe9"}),
    [](const auto& info) { return std::string(info.param.name); });

// OnKeyPress runs before the character is inserted, and setting key to 0 discards it.
TEST_F(EditTest, KeyPressSeesTheCharacterFirstAndMaySwallowIt) {
    std::string textSeenByKeyPress = "unset";
    edit.OnKeyPress = [&](vcl::TObject*, char& key) {
        textSeenByKeyPress = edit.Text();
        if (key == 'x') key = 0;
    };
    edit.TypeChar('a');
    EXPECT_EQ(textSeenByKeyPress, "");
    edit.TypeChar('x');
    EXPECT_EQ(edit.Text(), "a");
}

// The character inserted is whatever OnKeyPress leaves in key.
TEST_F(EditTest, KeyPressMayReplaceTheCharacter) {
    edit.OnKeyPress = [](vcl::TObject*, char& key) { key = 'B'; };
    edit.TypeChar('b');
    EXPECT_EQ(edit.Text(), "B");
}

// SetFocus makes the edit the form's ActiveControl and selects from 0 over the full text length.
TEST_F(EditTest, GettingTheFocusSelectsAllText) {
    edit.SetText("hello");
    edit.SetFocus();
    EXPECT_EQ(form.ActiveControl(), &edit);
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 5);
}

}  // namespace
