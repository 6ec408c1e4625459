// The Qt backend's platform calls one by one, on a platform of the test's own: what each
// does to a widget, and that handles which are not live widgets are ignored.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "qt_wait.h"
#include "qt_warnings.h"
#include "screen/backend/qt/qt_caret.h"
#include "screen/backend/qt/qt_platform.h"

namespace tarviksc32 {

// gtest looks up PrintTo by argument-dependent lookup, so this overload sits beside the platform's
// types rather than in the testing namespace, and failed comparisons print a rectangle as left,
// top, right, bottom.
void PrintTo(const pixel_rect& r, std::ostream* out) {
    *out << "[" << r.left << " " << r.top << " " << r.right << " " << r.bottom << "]";
}

namespace testing {
namespace {

// A window whose paint handler answers as a host does: begin_paint, an optional extra, end_paint.
class painted_widget final : public QWidget {
public:
    // The widget keeps only a reference, so the platform must outlive it; the fixture declares the
    // platform first for that reason.
    explicit painted_widget(qt_platform& platform) : platform_(platform) {}

    // One update rectangle per paint event, in the order the events came; a paint with an empty
    // rectangle is still recorded.
    std::vector<pixel_rect> paints;
    // Runs between begin_paint and end_paint, so a test can call the platform from inside a paint.
    std::function<void()> while_painting;

protected:
    void paintEvent(QPaintEvent*) override {
        pixel_rect update_rect{};
        // begin_paint fills update_rect with what this paint must cover; the same dc has to go
        // back to end_paint below.
        const device_context dc = platform_.begin_paint(this, update_rect);
        paints.push_back(update_rect);
        if (while_painting) {
            while_painting();
        }
        platform_.end_paint(this, dc);
    }

private:
    qt_platform& platform_;
};

class QtPlatformTest : public ::testing::Test {
protected:
    qt_platform platform;
    // Declared after the platform, so it is destroyed first and never paints through a platform
    // that is gone.
    painted_widget widget{platform};

    void SetUp() override {
        take_qt_warnings();
        widget.resize(200, 100);
        widget.show();
        platform.get_client_size(&widget);  // the platform knows the widget from here on
        // Lets the paints caused by show run, then drops them, so every test starts with no
        // recorded paint.
        settle();
        widget.paints.clear();
    }

    void TearDown() override { EXPECT_EQ(take_qt_warnings(), QStringList()); }
};

// One pending state for UpdateWindow: the name becomes the test's name, invalidate sets up what is
// pending, and expected_paints lists the rectangles update_window must paint.
struct pending_case {
    const char* name;
    std::function<void(qt_platform&, QWidget&)> invalidate;
    std::vector<pixel_rect> expected_paints;
};

// Prints only the name, since the std::function members have nothing readable to print.
void PrintTo(const pending_case& c, std::ostream* out) { *out << c.name; }

class UpdateWindow : public QtPlatformTest, public ::testing::WithParamInterface<pending_case> {};

// Right and bottom are the first pixel outside; the paint comes inside update_window.
TEST_P(UpdateWindow, PaintsWhatIsPendingBeforeItReturns) {
    GetParam().invalidate(platform, widget);
    platform.update_window(&widget);
    // Compares whole lists, so an extra or a missing paint fails as surely as a wrong rectangle.
    EXPECT_EQ(widget.paints, GetParam().expected_paints);
    widget.paints.clear();
    // A second update_window must find nothing, which shows the first one consumed the pending
    // area.
    platform.update_window(&widget);
    EXPECT_EQ(widget.paints, std::vector<pixel_rect>()) << "nothing is pending any more";
}

INSTANTIATE_TEST_SUITE_P(
    Invalidations, UpdateWindow,
    ::testing::Values(
        pending_case{"nothing", [](qt_platform&, QWidget&) {}, {}},
        pending_case{"a_rectangle", [](qt_platform& p, QWidget& w) { p.invalidate_rect(&w, {0, 16, 199, 31}); },
                     {{0, 16, 199, 31}}},
        pending_case{"an_empty_rectangle", [](qt_platform& p, QWidget& w) { p.invalidate_rect(&w, {0, 16, 0, 31}); }, {}},
        pending_case{"two_rectangles_in_one_paint",
                     [](qt_platform& p, QWidget& w) {
                         // The two rectangles come out as their bounding box {0, 0, 30, 30} in one
                         // paint, not as two paints.
                         p.invalidate_rect(&w, {0, 0, 10, 10});
                         p.invalidate_rect(&w, {20, 20, 30, 30});
                     },
                     {{0, 0, 30, 30}}},
        pending_case{"the_client_area", [](qt_platform& p, QWidget& w) { p.invalidate_client(&w); }, {{0, 0, 200, 100}}},
        pending_case{"what_a_scroll_up_uncovers", [](qt_platform& p, QWidget& w) { p.scroll_window(&w, 0, -16); },
                     {{0, 84, 200, 100}}},
        pending_case{"what_a_scroll_down_uncovers", [](qt_platform& p, QWidget& w) { p.scroll_window(&w, 0, 32); },
                     {{0, 0, 200, 32}}},
        pending_case{"a_rectangle_moved_by_a_scroll",
                     [](qt_platform& p, QWidget& w) {
                         // The pending rows 40 to 50 move up 20 to rows 20 to 30, and rows 80 to
                         // 100 are uncovered; their bounding box is {0, 20, 200, 100}.
                         p.invalidate_rect(&w, {0, 40, 200, 50});
                         p.scroll_window(&w, 0, -20);
                     },
                     {{0, 20, 200, 100}}}),
    [](const ::testing::TestParamInfo<pending_case>& info) { return std::string(info.param.name); });

// A paint handler cannot be re-entered: what it invalidates is painted by the next paint.
TEST_F(QtPlatformTest, UpdateWindowInsideAPaintWaitsForTheNextOne) {
    widget.while_painting = [this] {
        // Cleared first, so the second paint does not invalidate again and the paints come to an
        // end.
        widget.while_painting = nullptr;
        platform.invalidate_rect(&widget, {0, 0, 5, 5});
        platform.update_window(&widget);
    };
    platform.invalidate_client(&widget);
    platform.update_window(&widget);
    // The 5 x 5 rectangle is only painted once the event loop runs; TearDown also fails on any
    // recursive-repaint warning from Qt.
    settle();
    EXPECT_EQ(widget.paints, (std::vector<pixel_rect>{{0, 0, 200, 100}, {0, 0, 5, 5}}));
}

TEST_F(QtPlatformTest, BeginPaintOutsideAPaintEventGivesNothingToPaint) {
    pixel_rect update_rect{1, 2, 3, 4};
    const device_context dc = platform.begin_paint(&widget, update_rect);
    // The rectangle is zeroed whatever it held before, so a caller outside a paint event paints
    // nothing.
    EXPECT_EQ(update_rect, pixel_rect{});
    const unsigned char text[] = "abc";
    // Drawing on this context and ending it must leave no painter warning, which TearDown checks.
    platform.text_out(dc, 0, 0, text, 3);
    platform.end_paint(&widget, dc);
}

TEST_F(QtPlatformTest, FreshContextHoldsTheWindowFontUntilTheFixedFontIsSelected) {
    const device_context dc = platform.get_dc(&widget);
    ASSERT_NE(dc, nullptr);
    const gdi_object fixed = platform.stock_fixed_font();
    // select_object returns what was selected before, so this is the font the fresh context
    // started with.
    const gdi_object window_font = platform.select_object(dc, fixed);
    ASSERT_NE(window_font, nullptr);
    EXPECT_NE(window_font, fixed);

    const text_metrics metrics = platform.get_text_metrics(dc);
    // Once the fixed font is selected, the metrics are the cell the stock fixed font gives.
    EXPECT_EQ(metrics.height, cell_metrics(choose_fixed_font()).height);
    EXPECT_EQ(metrics.ave_char_width, cell_metrics(choose_fixed_font()).ave_char_width);
    EXPECT_EQ(metrics.external_leading, cell_metrics(choose_fixed_font()).external_leading);

    int not_a_font = 0;
    EXPECT_EQ(platform.select_object(dc, &not_a_font), nullptr);
    // Selecting window_font back returns fixed, which shows the failed select above left the fixed
    // font in place.
    EXPECT_EQ(platform.select_object(dc, window_font), fixed) << "an unknown object selects nothing";
    // With the window font restored, the metrics follow the widget's own font.
    EXPECT_EQ(platform.get_text_metrics(dc).height, cell_metrics(widget.font()).height);
    platform.release_dc(&widget, dc);
}

TEST_F(QtPlatformTest, ClientSizeIsTheWidgetsSize) {
    widget.resize(123, 45);
    // Read right after the resize, with no events run in between.
    const client_size size = platform.get_client_size(&widget);
    EXPECT_EQ(size.width, 123);
    EXPECT_EQ(size.height, 45);
}

// A plain TEST without the fixture, so Qt warnings are not checked here.
TEST(QtPlatformScrollBars, BelongToTheScrollAreaWhoseViewportTheWindowIs) {
    qt_platform platform;
    QAbstractScrollArea area;
    int value_signals = 0;
    // Counts valueChanged so that the library's own moves of the bar can be shown to be silent.
    QObject::connect(area.verticalScrollBar(), &QScrollBar::valueChanged, [&] { ++value_signals; });

    platform.set_scroll_range(area.viewport(), scroll_bar::vertical, 0, 13, false);
    platform.set_scroll_pos(area.viewport(), scroll_bar::vertical, 5, true);
    platform.set_scroll_range(area.viewport(), scroll_bar::horizontal, 0, 30, false);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 13);
    EXPECT_EQ(area.verticalScrollBar()->value(), 5);
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), 30);
    EXPECT_EQ(value_signals, 0) << "a host that follows the bar must not hear the library's own moves";

    // A child of the area that is not its viewport: the calls must leave the area's bars as they
    // were.
    QWidget other_child(&area);
    platform.set_scroll_range(&other_child, scroll_bar::vertical, 0, 2, false);
    platform.set_scroll_pos(&other_child, scroll_bar::vertical, 1, false);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 13);
    EXPECT_EQ(area.verticalScrollBar()->value(), 5);

    QWidget plain;
    // A widget outside any scroll area has no bars to set; the call only has to return.
    platform.set_scroll_range(&plain, scroll_bar::vertical, 0, 2, false);
}

TEST_F(QtPlatformTest, CaretIsOneHiddenBlockPerWindowUntilShown) {
    painted_widget other{platform};
    platform.create_caret(&widget, 9, 19);
    // The widget still ends up with a single caret child, of the second size.
    platform.create_caret(&widget, 8, 16);  // replaces the first
    platform.create_caret(&other, 7, 7);
    EXPECT_EQ(widget.findChildren<qt_caret*>().size(), 1);
    const qt_caret* caret = platform.caret_of(&widget);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->size(), QSize(8, 16));
    // A new caret starts hidden; only show_caret makes it visible.
    EXPECT_FALSE(caret->isVisible());

    // The position set before show_caret is the one the shown caret has.
    platform.set_caret_pos(&widget, 24, 32);
    platform.show_caret(&widget);
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(caret->pos(), QPoint(24, 32));
    platform.hide_caret(&widget);
    EXPECT_FALSE(caret->isVisible());

    platform.destroy_caret(&widget);
    EXPECT_EQ(platform.caret_of(&widget), nullptr);
    // Destroying the caret removes its child widget, not only the platform's record of it.
    EXPECT_TRUE(widget.findChildren<qt_caret*>().isEmpty());
    EXPECT_NE(platform.caret_of(&other), nullptr) << "each window keeps its own";
}

// Every call with such a handle is a no-op: nothing to read, nothing to draw on.
void expect_ignored(qt_platform& platform, window_handle window) {
    EXPECT_EQ(platform.get_dc(window), nullptr);
    EXPECT_EQ(platform.get_client_size(window).width, 0);
    pixel_rect update_rect{1, 1, 2, 2};
    const device_context dc = platform.begin_paint(window, update_rect);
    EXPECT_EQ(update_rect, pixel_rect{});
    EXPECT_EQ(dc, nullptr);
    platform.end_paint(window, dc);
    platform.invalidate_rect(window, {0, 0, 10, 10});
    platform.invalidate_client(window);
    platform.scroll_window(window, 0, -16);
    platform.update_window(window);
    platform.set_scroll_range(window, scroll_bar::vertical, 0, 3, false);
    platform.set_scroll_pos(window, scroll_bar::vertical, 1, true);
    platform.create_caret(window, 8, 16);
    platform.show_caret(window);
    platform.set_caret_pos(window, 8, 16);
    // create_caret above made no caret for this handle.
    EXPECT_EQ(platform.caret_of(window), nullptr);
    platform.hide_caret(window);
    platform.destroy_caret(window);
}

TEST(QtPlatformHandles, NullAndForeignHandlesAreIgnored) {
    qt_platform platform;
    int not_a_widget = 0;
    expect_ignored(platform, nullptr);
    expect_ignored(platform, &not_a_widget);
}

// Records the windows the platform reports gone.
class gone_windows final : public window_listener {
public:
    std::vector<window_handle> reported;
    void window_destroyed(window_handle window) noexcept override { reported.push_back(window); }
};

TEST(QtPlatformHandles, ADestroyedWidgetIsForgottenAndReported) {
    qt_platform platform;
    gone_windows listener;
    platform.set_window_listener(&listener);
    auto widget = std::make_unique<QWidget>();
    EXPECT_EQ(platform.access_to(widget.get()), window_access::serve);
    platform.create_caret(widget.get(), 8, 16);
    ASSERT_NE(platform.caret_of(widget.get()), nullptr);
    void* const handle = widget.get();
    // The handle is kept as a bare address after the widget is deleted; the test only compares it
    // and passes it back to the platform.
    widget.reset();
    // The listener hears of the widget exactly once, with the same address.
    EXPECT_EQ(listener.reported, std::vector<window_handle>{handle});
    EXPECT_EQ(platform.access_to(handle), window_access::gone);
    // The caret created above is forgotten along with the widget.
    expect_ignored(platform, handle);
}

TEST(QtPlatformHandles, HandlesThatAreNoWidgetsAreGone) {
    qt_platform platform;
    int not_a_widget = 0;
    EXPECT_EQ(platform.access_to(&not_a_widget), window_access::gone);
}

// The thread is checked on every call, for a widget the platform knows as much as for a new one.
TEST_F(QtPlatformTest, AnotherThreadIsRefusedEvenForAKnownWidget) {
    ASSERT_EQ(platform.access_to(&widget), window_access::serve);
    window_access from_worker = window_access::serve;
    // Both start at values the worker must overwrite, so a call that never ran cannot pass.
    client_size size_from_worker{1, 1};
    std::thread worker([&] {
        from_worker = platform.access_to(&widget);
        platform.create_caret(&widget, 8, 16);
        size_from_worker = platform.get_client_size(&widget);
    });
    // Joined before the results are read, so the worker's writes are complete and visible here.
    worker.join();
    EXPECT_EQ(from_worker, window_access::refuse);
    EXPECT_EQ(platform.caret_of(&widget), nullptr);
    EXPECT_EQ(size_from_worker.width, 0);
}

}  // namespace
}  // namespace testing
}  // namespace tarviksc32
