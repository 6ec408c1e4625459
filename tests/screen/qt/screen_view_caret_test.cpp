// The caret in tarvik-term's view: an inverting block on the cursor cell while the view
// has the focus and the cursor is in view.

#include <QScrollBar>

#include "screen_view_fixture.h"

namespace tarviksc32::testing {
namespace {

class CaretTest : public ScreenViewTest {
protected:
    // Finds the caret among the viewport's children by object name; null when no caret exists.
    QWidget* caret() const { return view.viewport()->findChild<QWidget*>(QStringLiteral("tarviksc32_caret")); }

    bool caret_shown() const { return caret() != nullptr && caret()->isVisible(); }

    // A cell of background only; inverted, it is what the caret looks like over an empty cell.
    QImage blank_cell() const {
        QImage image(cell_width, line_height, QImage::Format_RGB32);
        image.fill(background());
        return image;
    }
};

TEST_F(CaretTest, FocusShowsItOnTheCursorCellAndWritesMoveIt) {
    write("ab");
    view.setFocus();
    QImage image = on_screen();
    // After "ab" the cursor is on column 2.
    EXPECT_EQ(cell(image, 0, 2), inverted(blank_cell()));
    EXPECT_EQ(cell(image, 0, 1), reference_cell('b'));

    write("c\r\nd");
    image = on_screen();
    EXPECT_EQ(cell(image, 0, 2), reference_cell('c'));
    EXPECT_EQ(cell(image, 0, 3), blank_cell());
    EXPECT_EQ(cell(image, 1, 1), inverted(blank_cell()));
}

TEST_F(CaretTest, TheCharacterUnderItStaysReadableInverted) {
    // The carriage return brings the cursor back to column 0, under 'x'.
    write("xy\r");
    view.setFocus();
    EXPECT_EQ(cell(on_screen(), 0, 0), inverted(reference_cell('x')));
}

TEST_F(CaretTest, LosingTheFocusTakesItAway) {
    write("ab");
    view.setFocus();
    ASSERT_TRUE(caret_shown());
    view.clearFocus();
    settle();
    // Losing the focus destroys the caret widget, not just hides it.
    EXPECT_EQ(caret(), nullptr);
    EXPECT_EQ(cell(on_screen(), 0, 2), blank_cell());
    write("c");  // writes show no caret until the focus comes back
    EXPECT_EQ(cell(on_screen(), 0, 3), blank_cell());
    view.setFocus();
    EXPECT_EQ(cell(on_screen(), 0, 3), inverted(blank_cell()));
}

TEST_F(CaretTest, HidesWhileTheCursorIsAboveTheViewAndReturnsWithIt) {
    show_with_viewport(80, 10);
    view.setFocus();
    write("top");
    ASSERT_TRUE(caret_shown());
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_FALSE(caret_shown());
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    // Back at the top, the caret returns after "top", on column 3.
    EXPECT_EQ(cell(on_screen(), 0, 3), inverted(blank_cell()));
}

TEST_F(CaretTest, FollowsTheCursorCellWhenTheViewScrollsSideways) {
    show_with_viewport(40, 25);
    view.setFocus();
    write("0123456789");
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QImage image = on_screen();
    // Two columns scrolled: the cursor at column 10 shows at 10 - 2 = 8, and column 2, '2', is at
    // the left edge.
    EXPECT_EQ(cell(image, 0, 8), inverted(blank_cell()));
    EXPECT_EQ(cell(image, 0, 0), reference_cell('2'));
}

}  // namespace
}  // namespace tarviksc32::testing
