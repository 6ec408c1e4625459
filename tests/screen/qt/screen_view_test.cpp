// The shared library drawing into tarvik-term's view: text on the cell grid, incremental
// paints that leave the same pixels as a full repaint, control bytes, and the cell that
// the font gives.

#include <string>

#include "screen_view_fixture.h"

namespace tarviksc32::testing {
namespace {

TEST_F(ScreenViewTest, WrittenBytesInkTheirCellsAndNoOthers) {
    write("Hello");
    for (const QImage& image : {on_screen(), repainted()}) {
        for (int col = 0; col < 5; ++col) {
            EXPECT_FALSE(blank(cell(image, 0, col))) << "column " << col;
        }
        for (int col = 5; col < 80; ++col) {
            EXPECT_TRUE(blank(cell(image, 0, col))) << "column " << col;
        }
        EXPECT_TRUE(blank(cell(image, 1, 0)));
    }
}

// One glyph per cell at whole-pixel steps: a byte looks the same in every column and row.
TEST_F(ScreenViewTest, AByteLooksTheSameInEveryCell) {
    write(std::string(80, 'M') + "MMM");
    const QImage image = on_screen();
    const QImage first = cell(image, 0, 0);
    for (int col = 1; col < 80; ++col) {
        EXPECT_EQ(cell(image, 0, col), first) << "column " << col;
    }
    EXPECT_EQ(cell(image, 1, 2), first);
    EXPECT_NE(cell(image, 1, 3), first);
}

TEST_F(ScreenViewTest, ACellShowsTheFontsGlyphAtItsTopLeft) {
    write("Ag");
    EXPECT_EQ(cell(on_screen(), 0, 0), reference_cell('A'));
    EXPECT_EQ(cell(on_screen(), 0, 1), reference_cell('g'));
}

TEST_F(ScreenViewTest, DifferentBytesLookDifferent) {
    write("AB\xe9");
    const QImage image = on_screen();
    EXPECT_NE(cell(image, 0, 0), cell(image, 0, 1));
    EXPECT_FALSE(blank(cell(image, 0, 2))) << "Latin-1 e acute";
}

// Tab, bell, NUL and the C1 controls are stored like any byte but have no glyph.
TEST_F(ScreenViewTest, ControlBytesTakeACellAndStayBlank) {
    write(std::string("\t\x07\x01\x85", 4) + std::string(1, '\0') + "x");
    const QImage image = on_screen();
    for (int col = 0; col < 5; ++col) {
        EXPECT_TRUE(blank(cell(image, 0, col))) << "column " << col;
    }
    EXPECT_FALSE(blank(cell(image, 0, 5)));
}

struct stream_case {
    const char* name;
    std::vector<std::string> writes;
};

void PrintTo(const stream_case& c, std::ostream* out) { *out << c.name; }

std::string numbered_lines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "line " + std::to_string(line) + " gjpqy_\r\n";
    }
    return text;
}

// A write only invalidates what changed and paints that at once; what ends up in the window
// must be what a full repaint of the buffer draws.
class IncrementalPaint : public ScreenViewTest, public ::testing::WithParamInterface<stream_case> {};

TEST_P(IncrementalPaint, LeavesThePixelsOfAFullRepaint) {
    for (const std::string& bytes : GetParam().writes) {
        write(bytes);
        EXPECT_EQ(on_screen(), repainted())
            << "after writing " << ::testing::PrintToString(bytes);
    }
}

// A viewport whose width is no whole number of cells shows part of column 40 at its right
// edge; writes repaint that part too.
TEST_F(ScreenViewTest, APartlyShownColumnIsRepaintedByWrites) {
    // Narrowing the window brings scroll bars, which take their own width from the viewport:
    // adjust until the viewport itself is forty and a half cells wide.
    const int half_cell_wide = 40 * cell_width + cell_width / 2;
    for (int tries = 0; tries < 3 && view.viewport()->width() != half_cell_wide; ++tries) {
        view.resize(view.size() + QSize(half_cell_wide - view.viewport()->width(), 0));
        settle();
    }
    ASSERT_EQ(view.viewport()->width(), half_cell_wide);
    ASSERT_NE(view.viewport()->width() % cell_width, 0);
    for (const std::string& bytes : {std::string(85, 'y'), std::string(80, '_'), std::string("\r\nWWW")}) {
        write(bytes);
        EXPECT_EQ(on_screen(), repainted()) << "after writing " << ::testing::PrintToString(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, IncrementalPaint,
    ::testing::Values(stream_case{"descenders", {"gjpqy_|", "\r\n", "Qgg"}},
                      stream_case{"backspace_over_descenders", {"ggg__", "\b\b\x7f", " \b"}},
                      stream_case{"overwrite_after_carriage_return", {"WWWWWW", "\r..", "\r\n"}},
                      stream_case{"wrap_past_the_last_column", {std::string(85, 'y'), std::string(80, 'g')}},
                      stream_case{"buffer_scrolls_by_one", {numbered_lines(25), "tail"}},
                      stream_case{"buffer_scrolls_by_many", {numbered_lines(24), std::string(30, '\n') + "end"}},
                      stream_case{"one_line_feed_at_a_time", {"a\n", "b\n", "c\n", "d"}}),
    [](const ::testing::TestParamInfo<stream_case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarviksc32::testing
