// SCR_CREATE (font and cell size) and SCR_SIZE (client size, scroll ranges).

#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

using SetupTest = ScreenTest;

// The metrics give height 14 and leading 2, so line_height is their sum, 16, and char_width is the
// width, 8. The wparam and lparam values change nothing in the transcript. The font the DC held
// before is selected back before the DC is released and is kept as old_font.
TEST_F(SetupTest, CreateTakesTheFixedFontsCellAndRestoresTheOldFont) {
    host.metrics = {14, 2, 8};

    request(SCR_CREATE, w1, 77, 88);

    EXPECT_EQ(calls(), (transcript{
                           "get_dc(w1) -> dc1",
                           "stock_fixed_font() -> fixed_font",
                           "select_object(dc1, fixed_font) -> system_font",
                           "get_text_metrics(dc1) -> height 14, leading 2, width 8",
                           "select_object(dc1, system_font) -> fixed_font",
                           "release_dc(w1, dc1)",
                       }));
    const char_screen& s = screen(w1);
    EXPECT_EQ(s.char_width, 8);
    EXPECT_EQ(s.line_height, 16);
    EXPECT_EQ(s.font, recording_platform::fixed_font());
    EXPECT_EQ(s.old_font, recording_platform::system_font());
}

// When selecting the fixed font returns null there is nothing to put back, so no second
// select_object appears and old_font stays null.
TEST_F(SetupTest, CreateWithoutAPreviousFontSelectsNothingBack) {
    host.dc_font = nullptr;

    request(SCR_CREATE, w1);

    EXPECT_EQ(calls(), (transcript{
                           "get_dc(w1) -> dc1",
                           "stock_fixed_font() -> fixed_font",
                           "select_object(dc1, fixed_font) -> null",
                           "get_text_metrics(dc1) -> height 16, leading 0, width 8",
                           "release_dc(w1, dc1)",
                       }));
    EXPECT_EQ(screen(w1).old_font, nullptr);
}

// A second SCR_CREATE recomputes the cell from the new metrics: 20 + 4 gives line height 24, and
// the width gives 10.
TEST_F(SetupTest, SecondCreateOverwritesTheCell) {
    request(SCR_CREATE, w1);
    host.metrics = {20, 4, 10};
    request(SCR_CREATE, w1);
    EXPECT_EQ(screen(w1).char_width, 10);
    EXPECT_EQ(screen(w1).line_height, 24);
}

// What SCR_SIZE is given, then the rounded client size and both ranges the screen should hold
// after it.
struct size_case {
    int width, height;
    int client_width, client_height, vscroll_max, hscroll_max;
};

void PrintTo(const size_case& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class ClientSize : public SetupTest, public ::testing::WithParamInterface<size_case> {};

// Client size rounds down to whole cells. Each range is the 25 rows or 80 columns minus those that
// show, and never goes below 0. Each bar gets its range and then position 0, both without redraw,
// with the vertical bar first.
TEST_P(ClientSize, RoundsDownToWholeCellsAndSetsTheRanges) {
    const size_case c = GetParam();
    request(SCR_CREATE, w1);
    host.take_calls();

    request(SCR_SIZE, w1, 0, size_lparam(c.width, c.height));

    const char_screen& s = screen(w1);
    EXPECT_EQ(s.client_width, c.client_width);
    EXPECT_EQ(s.client_height, c.client_height);
    EXPECT_EQ(s.vscroll_max, c.vscroll_max);
    EXPECT_EQ(s.hscroll_max, c.hscroll_max);
    EXPECT_EQ(calls(), (transcript{
                           "set_scroll_range(w1, vert, 0, " + std::to_string(c.vscroll_max) + ", no_redraw)",
                           "set_scroll_pos(w1, vert, 0, no_redraw)",
                           "set_scroll_range(w1, horz, 0, " + std::to_string(c.hscroll_max) + ", no_redraw)",
                           "set_scroll_pos(w1, horz, 0, no_redraw)",
                       }));
}

// 645 / 8 = 80 columns and 410 / 16 = 25 lines, so everything shows and both ranges are 0. 65535 x
// 65535 rounds to 65528 x 65520, and the ranges stay at 0 rather than going negative.
INSTANTIATE_TEST_SUITE_P(
    Cell8x16, ClientSize,
    ::testing::Values(size_case{645, 410, 640, 400, 0, 0},      // the whole screen, rounded down
                      size_case{400, 200, 400, 192, 13, 30},    // 12 lines, 50 columns
                      size_case{0, 0, 0, 0, 25, 80},            // nothing shows
                      size_case{7, 15, 0, 0, 25, 80},           // less than one cell
                      size_case{65535, 65535, 65528, 65520, 0, 0}));

// With a 64-bit intptr_t, bits set at 40 and above must not reach the width or height; with a
// 32-bit one the test checks nothing.
TEST_F(SetupTest, SizeReadsOnlyTheLow32BitsOfLparam) {
    if constexpr (sizeof(std::intptr_t) > 4) {
        request(SCR_CREATE, w1);
        request(SCR_SIZE, w1, 0, size_lparam(400, 200) | (std::intptr_t{0x7F} << 40));
        EXPECT_EQ(screen(w1).client_width, 400);
        EXPECT_EQ(screen(w1).client_height, 192);
    }
}

// 400 x 200 gives ranges 13 and 30, both reached with the bottom and right codes. 560 x 320 shows
// 70 columns and 20 lines, so the ranges shrink to 10 and 5, and the positions clamp to them. 1000
// x 1000 then takes both back to 0.
TEST_F(SetupTest, ShrinkingClampsTheScrollPositions) {
    set_up_screen(w1, 400, 200);
    request(SCR_VSCROLL, w1, 7);  // bottom: 13
    request(SCR_HSCROLL, w1, 7);  // right: 30
    host.take_calls();

    request(SCR_SIZE, w1, 0, size_lparam(560, 320));  // 70 columns, 20 lines

    EXPECT_EQ(screen(w1).vscroll_pos, 5);
    EXPECT_EQ(screen(w1).hscroll_pos, 10);
    EXPECT_EQ(calls(), (transcript{
                           "set_scroll_range(w1, vert, 0, 5, no_redraw)",
                           "set_scroll_pos(w1, vert, 5, no_redraw)",
                           "set_scroll_range(w1, horz, 0, 10, no_redraw)",
                           "set_scroll_pos(w1, horz, 10, no_redraw)",
                       }));

    request(SCR_SIZE, w1, 0, size_lparam(1000, 1000));
    EXPECT_EQ(screen(w1).vscroll_pos, 0);
    EXPECT_EQ(screen(w1).hscroll_pos, 0);
}

// Without a cell from SCR_CREATE, SCR_SIZE makes no platform call and leaves the client size and
// both ranges at 0.
TEST_F(SetupTest, SizeBeforeCreateDoesNothing) {
    request(SCR_SIZE, w1, 0, size_lparam(645, 410));

    EXPECT_EQ(calls(), transcript{});
    const char_screen& s = screen(w1);
    EXPECT_EQ(s.client_width, 0);
    EXPECT_EQ(s.vscroll_max, 0);
    EXPECT_EQ(s.hscroll_max, 0);
}

}  // namespace
}  // namespace tarviksc32::testing
