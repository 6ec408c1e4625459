// The caret's states: created on focus, shown while the cursor is in view, hidden when it
// leaves, destroyed with the focus. Client 400 x 192 with an 8 x 16 cell.

#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

// One row of the caret table: starting state, cursor and scroll position, the request, the
// platform calls it must make, and the state it must leave.
struct caret_case {
    const char* name;
    std::int32_t state;
    std::int32_t cur_row, cur_col, vscroll_pos, hscroll_pos;
    std::uint32_t code;
    transcript expected;
    std::int32_t next_state;
};

// Lets gtest print the case by name instead of dumping its bytes.
void PrintTo(const caret_case& c, std::ostream* out) { *out << c.name; }

class CaretCase : public ScreenTest, public ::testing::WithParamInterface<caret_case> {};

TEST_P(CaretCase, FollowsTheStateTable) {
    const caret_case& c = GetParam();
    // 400 x 192 with an 8 x 16 cell gives a view of 50 columns by 12 lines.
    set_up_screen(w1, 400, 192);
    char_screen& s = screen(w1);
    // The state and positions are set directly, so each row tests one transition without the
    // requests that would lead to it.
    s.caret_state = c.state;
    s.cur_row = c.cur_row;
    s.cur_col = c.cur_col;
    s.vscroll_pos = c.vscroll_pos;
    s.hscroll_pos = c.hscroll_pos;

    // Request arguments default here, so the screen works from the positions just set.
    request(c.code, w1);

    EXPECT_EQ(calls(), c.expected);
    EXPECT_EQ(s.caret_state, c.next_state);
}

// Code 9 names no request; in the table it leads only to the caret-placing step, as the expected
// transcripts show.
constexpr std::uint32_t place_only = 9;
const std::string create = "create_caret(w1, 8, 16)";
const std::string at_3_4 = "set_caret_pos(w1, 32, 48)";  // row 3, column 4, view at 0,0
const std::string show = "show_caret(w1)";
const std::string hide = "hide_caret(w1)";
const std::string destroy = "destroy_caret(w1)";

// SCR_SETFOCUS recreates the caret from any state; a caret is hidden only when the cursor is above
// or left of the view, so row 24, column 79 stays shown at 79 x 8 = 632 and 24 x 16 = 384 though
// past the client area; SCR_KILLFOCUS destroys it and still places it.
INSTANTIATE_TEST_SUITE_P(
    States, CaretCase,
    ::testing::Values(
        caret_case{"SetFocusWithoutCaret", CARET_NONE, 3, 4, 0, 0, SCR_SETFOCUS, {create, at_3_4, show}, CARET_SHOWN},
        caret_case{"SetFocusWithHiddenCaret", CARET_HIDDEN, 3, 4, 0, 0, SCR_SETFOCUS, {create, at_3_4, show},
                   CARET_SHOWN},
        caret_case{"SetFocusWithShownCaret", CARET_SHOWN, 3, 4, 0, 0, SCR_SETFOCUS, {create, at_3_4, show},
                   CARET_SHOWN},
        caret_case{"SetFocusCursorAboveView", CARET_SHOWN, 3, 4, 5, 0, SCR_SETFOCUS, {create}, CARET_HIDDEN},
        caret_case{"HiddenCursorInView", CARET_HIDDEN, 3, 4, 0, 0, place_only, {at_3_4, show}, CARET_SHOWN},
        caret_case{"HiddenCursorOutOfView", CARET_HIDDEN, 3, 4, 5, 0, place_only, {}, CARET_HIDDEN},
        caret_case{"ShownCursorInView", CARET_SHOWN, 3, 4, 0, 0, place_only, {at_3_4}, CARET_SHOWN},
        caret_case{"ShownCursorAboveView", CARET_SHOWN, 3, 4, 5, 0, place_only, {hide}, CARET_HIDDEN},
        caret_case{"ShownCursorLeftOfView", CARET_SHOWN, 3, 4, 0, 10, place_only, {hide}, CARET_HIDDEN},
        caret_case{"ShownCursorBelowClientAreaStaysShown", CARET_SHOWN, 24, 79, 0, 0, place_only,
                   {"set_caret_pos(w1, 632, 384)"}, CARET_SHOWN},
        caret_case{"KillFocusShown", CARET_SHOWN, 3, 4, 0, 0, SCR_KILLFOCUS, {hide, destroy, at_3_4}, CARET_NONE},
        caret_case{"KillFocusHidden", CARET_HIDDEN, 3, 4, 0, 0, SCR_KILLFOCUS, {destroy, at_3_4}, CARET_NONE},
        caret_case{"KillFocusWithoutCaret", CARET_NONE, 3, 4, 5, 0, SCR_KILLFOCUS, {destroy}, CARET_NONE},
        caret_case{"NoCaretCursorInView", CARET_NONE, 3, 4, 0, 0, place_only, {at_3_4}, CARET_NONE},
        caret_case{"NoCaretCursorOutOfView", CARET_NONE, 3, 4, 5, 0, place_only, {}, CARET_NONE}),
    [](const ::testing::TestParamInfo<caret_case>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, TwoSetFocusInARowLeaveOneShownCaret) {
    set_up_screen(w1);
    request(SCR_SETFOCUS, w1);
    request(SCR_SETFOCUS, w1);

    // The fixture's default screen has the cursor at 0,0, so each SetFocus places the caret there
    // and repeats the whole create, place and show sequence.
    EXPECT_EQ(calls(), (transcript{create, "set_caret_pos(w1, 0, 0)", show, create, "set_caret_pos(w1, 0, 0)", show}));
    EXPECT_TRUE(host.caret(w1).shown);
    EXPECT_EQ(screen(w1).caret_state, CARET_SHOWN);
}

TEST_F(ScreenTest, AfterKillFocusWritesAndScrollsShowNoCaret) {
    set_up_screen(w1, 400, 192);
    request(SCR_SETFOCUS, w1);
    request(SCR_KILLFOCUS, w1);
    // Throws away the focus calls so the loop sees only the calls of the later writes and scrolls.
    host.take_calls();

    write(w1, "abc\r\n");
    request(SCR_VSCROLL, w1, 1);
    request(SCR_VSCROLL, w1, 0);
    request(SCR_HSCROLL, w1, 1);

    for (const std::string& call : calls()) {
        EXPECT_FALSE(call.starts_with("show_caret") || call.starts_with("create_caret")) << call;
    }
    EXPECT_FALSE(host.caret(w1).exists);
}

TEST_F(ScreenTest, HorizontalScrollPastTheCursorHidesTheCaret) {
    set_up_screen(w1, 400, 192);
    write(w1, "abcde");
    request(SCR_SETFOCUS, w1);
    host.take_calls();

    request(SCR_HSCROLL, w1, 5, 6);  // view from column 6, cursor at column 5

    // The scroll position is set and the client invalidated before the caret is hidden.
    EXPECT_EQ(calls(), (transcript{"set_scroll_pos(w1, horz, 6, redraw)", "invalidate_client(w1)", hide}));
    // Back at column 5 the cursor is at the view's left edge: (5 - 5) x 8 = 0, so the caret is
    // placed at 0,0 and shown again.
    request(SCR_HSCROLL, w1, 5, 5);
    EXPECT_EQ(calls(), (transcript{"set_scroll_pos(w1, horz, 5, redraw)", "invalidate_client(w1)",
                                   "set_caret_pos(w1, 0, 0)", show}));
}

}  // namespace
}  // namespace tarviksc32::testing
