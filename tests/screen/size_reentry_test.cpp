// SCR_SIZE when setting a bar's range resizes the client area at once: USER shows a bar
// whose range becomes non-empty, hides one whose range becomes empty, and sends the window
// its new size before SetScrollRange returns. The host answers with SCR_SIZE inside the
// first one. When all is done, both bars must fit the final client size.

#include <string>

#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

constexpr int bar_thickness = 17;

// A window of fixed outer size whose bars take room from the client area while shown.
struct bar_host {
    int outer_width, outer_height;
    bool vertical_shown, horizontal_shown;

    int client_width() const { return outer_width - (vertical_shown ? bar_thickness : 0); }
    int client_height() const { return outer_height - (horizontal_shown ? bar_thickness : 0); }
};

struct reentry_case {
    const char* name;
    bar_host host;
    int vscroll_max, hscroll_max;
};

void PrintTo(const reentry_case& c, std::ostream* out) { *out << c.name; }

class NestedSize : public ScreenTest, public ::testing::WithParamInterface<reentry_case> {};

TEST_P(NestedSize, LeavesBothBarsFittingTheFinalClientArea) {
    bar_host window = GetParam().host;
    request(SCR_CREATE, w1);  // 8 x 16 cells
    host.on_set_scroll_range = [&](window_handle target, scroll_bar bar, std::int32_t max) {
        bool& shown = bar == scroll_bar::vertical ? window.vertical_shown : window.horizontal_shown;
        if (shown != (max > 0)) {
            shown = max > 0;
            request(SCR_SIZE, target, 0, size_lparam(window.client_width(), window.client_height()));
        }
    };

    request(SCR_SIZE, w1, 0, size_lparam(window.client_width(), window.client_height()));

    const char_screen& s = screen(w1);
    EXPECT_EQ(s.client_width, window.client_width() / 8 * 8);
    EXPECT_EQ(s.client_height, window.client_height() / 16 * 16);
    EXPECT_EQ(s.vscroll_max, GetParam().vscroll_max);
    EXPECT_EQ(s.hscroll_max, GetParam().hscroll_max);
    EXPECT_EQ(window.vertical_shown, GetParam().vscroll_max > 0);
    EXPECT_EQ(window.horizontal_shown, GetParam().hscroll_max > 0);

    // The last range each bar was given is the screen's.
    std::string last_vertical, last_horizontal;
    for (const std::string& call : calls()) {
        if (call.starts_with("set_scroll_range(w1, vert")) {
            last_vertical = call;
        } else if (call.starts_with("set_scroll_range(w1, horz")) {
            last_horizontal = call;
        }
    }
    EXPECT_EQ(last_vertical, "set_scroll_range(w1, vert, 0, " + std::to_string(s.vscroll_max) + ", no_redraw)");
    EXPECT_EQ(last_horizontal, "set_scroll_range(w1, horz, 0, " + std::to_string(s.hscroll_max) + ", no_redraw)");
}

INSTANTIATE_TEST_SUITE_P(
    Bars, NestedSize,
    ::testing::Values(
        // 300 x 200 with no bars: the vertical one appears (283 wide), then the horizontal
        // one (183 high): 35 columns and 11 lines in the end.
        reentry_case{"both_bars_appear", {300, 200, false, false}, 14, 45},
        // 650 x 420 with both bars: the vertical one goes (650 wide, 81 columns), so the
        // horizontal one goes too.
        reentry_case{"both_bars_go", {650, 420, true, true}, 0, 0},
        reentry_case{"nothing_changes", {400, 200, true, true}, 14, 33}),
    [](const ::testing::TestParamInfo<reentry_case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarviksc32::testing
