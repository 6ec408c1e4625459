// SCR_VSCROLL and SCR_HSCROLL: the increment of each scroll code, the ends, and what moves.
// Client 400 x 192 with an 8 x 16 cell: 12 lines and 50 columns show, so vscroll_max is 13
// and hscroll_max 30. The cursor stands at row 20, column 40, in view at every position.

#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

// Picks which bar a case drives: vertical cases read and set vscroll_pos and vscroll_inc and
// expect scroll_window moves, while horizontal ones use hscroll_pos and hscroll_inc and expect a
// full invalidation.
enum class bar { vertical, horizontal };

// One scroll request: start is the position set before it, code the wparam, lparam the thumb
// position, and pos and inc what the screen holds afterwards. inc is the step asked for, not the
// step taken, so PageDownStopsAtTheBottom keeps 12 while the view moves only from 5 to 13.
struct scroll_case {
    const char* name;
    bar which;
    std::int32_t start;
    std::uintptr_t code;
    std::intptr_t lparam;
    std::int32_t pos;
    std::int32_t inc;
    transcript moves;  // before the caret placement
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const scroll_case& c, std::ostream* out) { *out << c.name; }

class ScrollCase : public ScreenTest, public ::testing::WithParamInterface<scroll_case> {
protected:
    void SetUp() override {
        set_up_screen(w1, 400, 192);
        // Twenty line feeds then forty stored bytes leave the cursor at row 20, column 40.
        write(w1, std::string(20, '\n') + std::string(40, 'x'));
        host.take_calls();
    }
};

TEST_P(ScrollCase, MovesByTheClampedIncrement) {
    const scroll_case& c = GetParam();
    const bool vertical = c.which == bar::vertical;
    char_screen& s = screen(w1);
    (vertical ? s.vscroll_pos : s.hscroll_pos) = c.start;

    EXPECT_EQ(request(vertical ? SCR_VSCROLL : SCR_HSCROLL, w1, c.code, c.lparam), 0);

    EXPECT_EQ(vertical ? s.vscroll_pos : s.hscroll_pos, c.pos);
    EXPECT_EQ(vertical ? s.vscroll_inc : s.hscroll_inc, c.inc);
    transcript expected = c.moves;
    // The caret always comes last, at the cursor's place relative to the view: with vscroll_pos 13
    // and hscroll_pos 30 it is at (40 - 30) * 8 = 80, (20 - 13) * 16 = 112.
    expected.push_back("set_caret_pos(w1, " + std::to_string((40 - s.hscroll_pos) * 8) + ", " +
                       std::to_string((20 - s.vscroll_pos) * 16) + ")");
    EXPECT_EQ(calls(), expected);
}

// A vertical move scrolls the client area by the lines moved times minus 16 before setting the
// bar: going from 5 down to 13 gives dy -128.
transcript vmove(int dy, int pos) {
    return {"scroll_window(w1, 0, " + std::to_string(dy) + ")",
            "set_scroll_pos(w1, vert, " + std::to_string(pos) + ", redraw)"};
}

// Horizontal moves scroll no pixels: the bar is set, then the whole client area is invalidated.
transcript hmove(int pos) {
    return {"set_scroll_pos(w1, horz, " + std::to_string(pos) + ", redraw)", "invalidate_client(w1)"};
}

const auto V = bar::vertical;
const auto H = bar::horizontal;

// ThumbTrack reads only the low word of lparam, so 0x7ABC0007 goes to 7. Thumb release, end scroll
// and any wparam outside 0 to 8 leave the position as it is and set inc to 0. This includes
// 0x10000, whose low word alone would be a line up. Cases with no moves expect only the caret
// placement.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScrollCase,
    ::testing::Values(
        scroll_case{"LineDown", V, 0, 1, 0, 1, 1, vmove(-16, 1)},
        scroll_case{"LineUp", V, 5, 0, 0, 4, -1, vmove(16, 4)},
        scroll_case{"LineUpAtTop", V, 0, 0, 0, 0, -1, {}},
        scroll_case{"LineDownAtBottom", V, 13, 1, 0, 13, 1, {}},
        scroll_case{"PageDown", V, 0, 3, 0, 12, 12, vmove(-192, 12)},
        scroll_case{"PageDownStopsAtTheBottom", V, 5, 3, 0, 13, 12, vmove(-128, 13)},
        scroll_case{"PageUp", V, 13, 2, 0, 1, -12, vmove(192, 1)},
        scroll_case{"PageUpStopsAtTheTop", V, 5, 2, 0, 0, -12, vmove(80, 0)},
        scroll_case{"ThumbReleaseMovesNothing", V, 5, 4, 9, 5, 0, {}},
        scroll_case{"ThumbTrack", V, 2, 5, 7, 7, 5, vmove(-80, 7)},
        scroll_case{"ThumbTrackBack", V, 9, 5, 0, 0, -9, vmove(144, 0)},
        scroll_case{"ThumbTrackReadsTheLowWordOnly", V, 2, 5, 0x7ABC0007, 7, 5, vmove(-80, 7)},
        scroll_case{"ThumbTrackPastTheEndStops", V, 2, 5, 20, 13, 18, vmove(-176, 13)},
        scroll_case{"Top", V, 9, 6, 0, 0, -9, vmove(144, 0)},
        scroll_case{"Bottom", V, 2, 7, 0, 13, 11, vmove(-176, 13)},
        scroll_case{"EndScroll", V, 5, 8, 0, 5, 0, {}},
        scroll_case{"CodeAbove8", V, 5, 9, 0, 5, 0, {}},
        scroll_case{"PositionPackedIntoTheCode", V, 5, 0x00070005, 7, 5, 0, {}},
        scroll_case{"LineRight", H, 0, 1, 0, 1, 1, hmove(1)},
        scroll_case{"LineLeftAtLeft", H, 0, 0, 0, 0, -1, {}},
        scroll_case{"LineRightAtRight", H, 30, 1, 0, 30, 1, {}},
        scroll_case{"PageRightStopsAtTheRight", H, 0, 3, 0, 30, 50, hmove(30)},
        scroll_case{"PageLeftStopsAtTheLeft", H, 30, 2, 0, 0, -50, hmove(0)},
        scroll_case{"ThumbTrackByFiveColumns", H, 0, 5, 5, 5, 5, hmove(5)},
        scroll_case{"Left", H, 12, 6, 0, 0, -12, hmove(0)},
        scroll_case{"Right", H, 12, 7, 0, 30, 18, hmove(30)},
        scroll_case{"HorizontalThumbRelease", H, 12, 4, 3, 12, 0, {}},
        scroll_case{"HorizontalCodeAbove8", H, 12, 0x10000, 0, 12, 0, {}}),
    [](const ::testing::TestParamInfo<scroll_case>& info) { return std::string(info.param.name); });

// A 7 x 15 client shows no whole cell, so a page would be zero lines; the request moves one cell
// instead, and the vertical move still scrolls by one line height.
TEST_F(ScreenTest, PageStepIsOneCellWhenNoWholeCellShows) {
    set_up_screen(w1, 7, 15);  // vscroll_max 25, hscroll_max 80

    request(SCR_VSCROLL, w1, 3);
    request(SCR_HSCROLL, w1, 3);

    EXPECT_EQ(screen(w1).vscroll_pos, 1);
    EXPECT_EQ(screen(w1).hscroll_pos, 1);
    EXPECT_EQ(calls(), (transcript{"scroll_window(w1, 0, -16)", "set_scroll_pos(w1, vert, 1, redraw)",
                                   "set_scroll_pos(w1, horz, 1, redraw)", "invalidate_client(w1)"}));
}

// Before SCR_CREATE there is no cell: page requests move nothing and leave both increments at 0,
// yet each of the four requests still places the caret at the origin.
TEST_F(ScreenTest, PageStepBeforeCreateDoesNothingButPlaceTheCaret) {
    for (const std::uint32_t code : {SCR_VSCROLL, SCR_HSCROLL}) {
        request(code, w1, 3);
        request(code, w1, 2);
    }
    EXPECT_EQ(calls(), transcript(4, "set_caret_pos(w1, 0, 0)"));
    EXPECT_EQ(screen(w1).vscroll_inc, 0);
    EXPECT_EQ(screen(w1).hscroll_inc, 0);
}

}  // namespace
}  // namespace tarviksc32::testing
