// SCR_PAINT: one text_out per view line that meets the update rectangle.

#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

using PaintTest = ScreenTest;

// The expected call for one view line: y is 16 pixels per line and count is the number of columns
// drawn.
std::string text_out(int line, int count, const std::string& text) {
    return "text_out(dc1, 0, " + std::to_string(16 * line) + ", " + std::to_string(count) + ", \"" + text + "\")";
}

// The default 640 x 400 client gives 25 lines; every buffer row is drawn, empty ones too, and the
// caret ends after "world" at row 1, column 5, so at 40,16.
TEST_F(PaintTest, WholeClientAreaDrawsEveryRow) {
    set_up_screen(w1);
    write(w1, "hello\r\nworld");
    host.take_calls();

    request(SCR_PAINT, w1);

    transcript expected{"begin_paint(w1) -> dc1 [0 0 640 400]", "select_object(dc1, fixed_font) -> system_font",
                        text_out(0, 80, "hello"), text_out(1, 80, "world")};
    for (int line = 2; line < 25; ++line) {
        expected.push_back(text_out(line, 80, ""));
    }
    expected.insert(expected.end(), {"select_object(dc1, system_font) -> fixed_font", "end_paint(w1, dc1)",
                                     "set_caret_pos(w1, 40, 16)"});
    EXPECT_EQ(calls(), expected);
}

struct update_case {
    pixel_rect update;
    // Lines are view lines, counted from the top of the client area.
    std::vector<int> lines_drawn;
};

void PrintTo(const update_case& c, std::ostream* out) {
    *out << "[" << c.update.left << " " << c.update.top << " " << c.update.right << " " << c.update.bottom << "]";
}

class PaintUpdateRect : public PaintTest, public ::testing::WithParamInterface<update_case> {};

TEST_P(PaintUpdateRect, DrawsOnlyTheLinesItMeets) {
    set_up_screen(w1);
    host.paint_area = GetParam().update;

    request(SCR_PAINT, w1);

    transcript drawn;
    for (const std::string& call : calls()) {
        if (call.starts_with("text_out")) {
            drawn.push_back(call);
        }
    }
    transcript expected;
    for (const int line : GetParam().lines_drawn) {
        expected.push_back(text_out(line, 80, ""));
    }
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, PaintUpdateRect,
                         ::testing::Values(update_case{{0, 32, 640, 48}, {2}},             // exactly line 2
                                           update_case{{100, 40, 101, 50}, {2, 3}},        // across a boundary
                                           update_case{{0, 384, 640, 400}, {24}},          // the last line
                                           update_case{{0, 15, 640, 16}, {0}},             // line 0's last pixel row
                                           update_case{{639, 0, 700, 1}, {0}},             // the last pixel column
                                           update_case{{640, 0, 700, 1}, {0}},             // a partly shown cell after it
                                           update_case{{648, 0, 700, 16}, {}},             // right of that
                                           update_case{{0, 400, 640, 500}, {}},            // below them
                                           update_case{{0, 0, 0, 400}, {}}));              // empty

TEST_F(PaintTest, ScrolledViewDrawsFromTheViewOrigin) {
    set_up_screen(w1, 400, 192);
    // Three line feeds bring the cursor to row 3, which gets "-----abc"; the carriage return and
    // line feed then put "0123456789" on row 4.
    write(w1, "\n\n\n" + std::string(5, '-') + "abc" + "\r\n" + "0123456789");
    request(SCR_VSCROLL, w1, 5, 3);  // thumb to row 3
    request(SCR_HSCROLL, w1, 5, 5);  // thumb to column 5
    host.client = {400, 192};
    host.take_calls();

    request(SCR_PAINT, w1);

    const transcript all = calls();
    transcript drawn;
    for (const std::string& call : all) {
        if (call.starts_with("text_out")) {
            drawn.push_back(call);
        }
    }
    // 12 lines in the client area; the 10 buffer rows below it (rows 15 to 24) meet nothing.
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn[0], text_out(0, 75, "abc"));
    EXPECT_EQ(drawn[1], text_out(1, 75, "56789"));
    EXPECT_EQ(drawn[11], text_out(11, 75, ""));
    // (10 - 5) x 8 = 40 and (4 - 3) x 16 = 16.
    EXPECT_EQ(all.back(), "set_caret_pos(w1, 40, 16)") << "cursor at row 4, column 10";
}

TEST_F(PaintTest, NoLineIsDrawnPastTheLastBufferRow) {
    set_up_screen(w1, 640, 192);
    // 640 x 192 holds 12 lines, so the bottom of the vertical range is 25 - 12 = 13.
    request(SCR_VSCROLL, w1, 7);  // bottom: view from row 13
    host.paint_area = pixel_rect{0, 0, 640, 1000};
    host.take_calls();

    request(SCR_PAINT, w1);

    int drawn = 0;
    for (const std::string& call : calls()) {
        drawn += call.starts_with("text_out") ? 1 : 0;
    }
    // A rectangle 1000 pixels high could meet 62 lines, but rows 13 to 24 are the only rows left
    // below the view origin.
    EXPECT_EQ(drawn, 12) << "rows 13 to 24";
}

TEST_F(PaintTest, BeforeCreateAndSizeNothingIsDrawn) {
    request(SCR_PAINT, w1);

    // A paint with no screen set up still opens and closes the paint and selects a null font, but
    // draws no line.
    EXPECT_EQ(calls(), (transcript{"begin_paint(w1) -> dc1 [0 0 640 400]", "select_object(dc1, null) -> system_font",
                                   "end_paint(w1, dc1)", "set_caret_pos(w1, 0, 0)"}));
}

}  // namespace
}  // namespace tarviksc32::testing
