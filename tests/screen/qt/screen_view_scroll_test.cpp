// The scroll bars of tarvik-term's view, set by the library: ranges after each size change,
// and the view following bar actions.

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <string>

#include "screen_view_fixture.h"

namespace tarviksc32::testing {
namespace {

// The screen's size as these tests take it; the expected ranges and lettered_rows depend on it.
constexpr int rows = 25;
constexpr int cols = 80;

// The parameter is the viewport asked for, in columns by lines.
class ScrollBarRange : public ScreenViewTest, public ::testing::WithParamInterface<QSize> {};

// The bars take room from the viewport when they appear, so the expected ranges come from
// the viewport the area settled on.
TEST_P(ScrollBarRange, FollowsTheViewportSize) {
    show_with_viewport(GetParam().width(), GetParam().height());
    const QSize viewport = view.viewport()->size();
    // Rows less the whole lines that fit: 25 - 10 = 15 for ten lines, clamped to 0 when the
    // viewport holds every row, as with 40.
    const int vertical_max = std::max(rows - viewport.height() / line_height, 0);
    const int horizontal_max = std::max(cols - viewport.width() / cell_width, 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), vertical_max);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), horizontal_max);
    // A bar shows only while there is something to scroll.
    EXPECT_EQ(view.verticalScrollBar()->isVisible(), vertical_max > 0);
    EXPECT_EQ(view.horizontalScrollBar()->isVisible(), horizontal_max > 0);
}

// 80 x 25 fits exactly and expects no bars; 1 x 1 is the smallest viewport.
INSTANTIATE_TEST_SUITE_P(ViewportsInCells, ScrollBarRange,
                         ::testing::Values(QSize(80, 25), QSize(100, 40), QSize(50, 12), QSize(80, 10), QSize(20, 25),
                                           QSize(1, 1)));

TEST_F(ScreenViewTest, GrowingTheWindowHidesTheBarsAndResetsThePositions) {
    show_with_viewport(40, 10);
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_GT(view.verticalScrollBar()->value(), 0);
    // 90 x 30 is larger than the 80 x 25 screen, so both maxima become 0 and the values are forced
    // to 0.
    show_with_viewport(90, 30);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

// Row k starts with 'A' + k; every row holds the alphabet from column 1 on, so the character
// of each cell says which row and column it comes from.
std::string lettered_rows() {
    std::string text;
    // Row k holds 'A' + k and then 59 letters, column c holding 'a' + (c - 1) % 26, so column 4
    // holds 'd'.
    for (int row = 0; row < rows; ++row) {
        text += static_cast<char>('A' + row);
        for (int col = 1; col < 60; ++col) {
            text += static_cast<char>('a' + (col - 1) % 26);
        }
        // No line break after the last row, so the 25 rows fill the screen without scrolling it.
        if (row + 1 < rows) {
            text += "\r\n";
        }
    }
    return text;
}

// One bar action: what the test does to the view, and the bar value it should end at, given the
// bar and the number of whole lines in view.
struct bar_action_case {
    const char* name;
    std::function<void(tarvik_term::screen_view&)> act;
    std::function<int(const QScrollBar&, int visible_lines)> expected_value;
};

void PrintTo(const bar_action_case& c, std::ostream* out) { *out << c.name; }

void drag_thumb(QScrollBar& bar, int position) {
    // Pressing, moving and releasing takes the bar through a drag rather than a plain setValue.
    bar.setSliderDown(true);
    bar.setSliderPosition(position);
    bar.setSliderDown(false);
}

class VerticalBarAction : public ScreenViewTest, public ::testing::WithParamInterface<bar_action_case> {};

TEST_P(VerticalBarAction, MovesTheViewWhereTheBarSays) {
    show_with_viewport(70, 10);
    write(lettered_rows());
    QScrollBar& bar = *view.verticalScrollBar();
    // Measured after the bars settle, since the horizontal bar of a 70-column view takes height
    // from the viewport.
    const int visible_lines = view.viewport()->height() / line_height;
    GetParam().act(view);
    const int expected = GetParam().expected_value(bar, visible_lines);
    EXPECT_EQ(bar.value(), expected);
    const QImage image = on_screen();
    // The top-left cell names the row at the top of the view: a value of 1 shows 'B'.
    EXPECT_EQ(cell(image, 0, 0), reference_cell(static_cast<char>('A' + expected)));
    // The paints done while scrolling must match a full repaint from the buffer.
    EXPECT_EQ(image, repainted());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, VerticalBarAction,
    ::testing::Values(
        bar_action_case{"line_down", [](auto& v) { v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
                        [](const QScrollBar&, int) { return 1; }},
        bar_action_case{"page_down",
                        [](auto& v) { v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
                        [](const QScrollBar&, int visible) { return visible; }},
        bar_action_case{"page_down_twice_stops_at_the_end",
                        [](auto& v) {
                            v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                            v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                        },
                        [](const QScrollBar& bar, int visible) { return std::min(2 * visible, bar.maximum()); }},
        bar_action_case{"to_bottom", [](auto& v) { v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); },
                        [](const QScrollBar& bar, int) { return bar.maximum(); }},
        bar_action_case{"to_bottom_then_line_up",
                        [](auto& v) {
                            v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                            v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
                        },
                        [](const QScrollBar& bar, int) { return bar.maximum() - 1; }},
        bar_action_case{"line_up_at_the_top",
                        [](auto& v) { v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); },
                        [](const QScrollBar&, int) { return 0; }},
        bar_action_case{"thumb_dragged", [](auto& v) { drag_thumb(*v.verticalScrollBar(), 5); },
                        [](const QScrollBar&, int) { return 5; }},
        bar_action_case{"down_arrow_key",
                        [](auto& v) {
                            // The key goes to the view, not to the bar, and moves it one line like
                            // a line-down action.
                            QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                            QApplication::sendEvent(&v, &press);
                        },
                        [](const QScrollBar&, int) { return 1; }},
        bar_action_case{"to_top_after_a_drag",
                        [](auto& v) {
                            // A drag and then a jump to the top must end at 0, not back at the
                            // dragged position.
                            drag_thumb(*v.verticalScrollBar(), 7);
                            v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
                        },
                        [](const QScrollBar&, int) { return 0; }}),
    [](const ::testing::TestParamInfo<bar_action_case>& info) { return std::string(info.param.name); });

TEST_F(ScreenViewTest, HorizontalBarMovesTheColumnsUnderTheLeftEdge) {
    show_with_viewport(30, 25);
    write(lettered_rows());
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One step right puts column 1, 'a', at the left edge.
    EXPECT_EQ(view.horizontalScrollBar()->value(), 1);
    EXPECT_EQ(cell(on_screen(), 0, 0), reference_cell('a'));
    drag_thumb(*view.horizontalScrollBar(), 4);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 4);
    const QImage image = on_screen();
    EXPECT_EQ(cell(image, 2, 0), reference_cell('d'));
    EXPECT_EQ(image, repainted());
}

// The view stays where it is while the buffer scrolls under it, and what is painted
// incrementally still matches a full repaint.
TEST_F(ScreenViewTest, WritesWhileScrolledPaintWhatTheViewShows) {
    show_with_viewport(70, 10);
    write(lettered_rows());
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int position = view.verticalScrollBar()->value();
    // Written from the end of the last row, the two line breaks scroll the buffer up by two rows.
    write("\r\nZZ\r\n");
    EXPECT_EQ(view.verticalScrollBar()->value(), position);
    const QImage image = on_screen();
    // The bar keeps its value, so the top row shown is now two rows further on: position + 2.
    EXPECT_EQ(cell(image, 0, 0), reference_cell(static_cast<char>('A' + position + 2)));
    EXPECT_EQ(image, repainted());
}

}  // namespace
}  // namespace tarviksc32::testing
