// The exported functions over the process-wide recording backend, and the one call of the
// entry point that each wrapper makes.

#include <functional>
#include <tuple>

#include <tarviksc32.h>

#include "screen/backend/recording/process_recording.h"
#include "screen/exports/export_wrappers.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

using entry_call = std::tuple<std::uint32_t, TarvikScrWindow, std::uintptr_t, std::intptr_t>;

// Stands in for tarvikw_char_screen and keeps every call it gets.
struct entry_recorder {
    // The recorder is copied into each wrapper by value, so it holds a pointer to the test's
    // vector rather than a vector of its own.
    std::vector<entry_call>* calls;
    std::int32_t operator()(std::uint32_t code, TarvikScrWindow target, std::uintptr_t wparam,
                            std::intptr_t lparam) const {
        calls->emplace_back(code, target, wparam, lparam);
        // Always 0, so a wrapper's 0 result in these tests is the recorder's answer passed back.
        return 0;
    }
};

// Its address is what the Write wrapper must pass as lparam.
const char payload[] = "payload";

struct wrapper_case {
    const char* name;
    // Runs one wrapper against the recorder and the host and returns what the wrapper returned.
    std::function<std::int32_t(entry_recorder, platform&)> invoke;
    entry_call expected;
};

void PrintTo(const wrapper_case& c, std::ostream* out) { *out << c.name; }

class WrapperCall : public ::testing::TestWithParam<wrapper_case> {};

TEST_P(WrapperCall, MakesOneCallWithTheseArguments) {
    std::vector<entry_call> made;
    recording_platform host;
    // Only the Resize wrapper reads this client size.
    host.client = {645, 410};

    EXPECT_EQ(GetParam().invoke(entry_recorder{&made}, host), 0);

    // Exactly one call, with exactly these arguments.
    EXPECT_EQ(made, std::vector<entry_call>{GetParam().expected});
}

const TarvikScrWindow w7 = window(7);

// Create packs its values as (first << 16) | second, so 0x1234 and 0x5678 give 0x12345678, and a
// second value of -1 leaves every bit set; Resize packs the client size as (410 << 16) | 645;
// Write passes the count as wparam, keeping -2's bit pattern.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, WrapperCall,
    ::testing::Values(
        wrapper_case{"Create", [](entry_recorder e, platform&) { return wrappers::create(e, w7, 0x1234, 0x5678); },
                     {SCR_CREATE, w7, 0, 0x12345678}},
        wrapper_case{"CreateOrsTheSecondValueBelow",
                     [](entry_recorder e, platform&) { return wrappers::create(e, w7, 1, -1); },
                     {SCR_CREATE, w7, 0, -1}},
        wrapper_case{"Destroy", [](entry_recorder e, platform&) { return wrappers::destroy(e, w7); },
                     {SCR_DESTROY, w7, 0, 0}},
        wrapper_case{"KillFocus", [](entry_recorder e, platform&) { return wrappers::kill_focus(e, w7); },
                     {SCR_KILLFOCUS, w7, 0, 0}},
        wrapper_case{"ResizeSendsTheClientSize",
                     [](entry_recorder e, platform& host) { return wrappers::resize(e, host, w7); },
                     {SCR_SIZE, w7, 0, (410 << 16) | 645}},
        wrapper_case{"Paint", [](entry_recorder e, platform&) { return wrappers::paint(e, w7); },
                     {SCR_PAINT, w7, 0, 0}},
        wrapper_case{"SetFocus", [](entry_recorder e, platform&) { return wrappers::set_focus(e, w7); },
                     {SCR_SETFOCUS, w7, 0, 0}},
        wrapper_case{"Write", [](entry_recorder e, platform&) { return wrappers::write(e, w7, payload, 7); },
                     {SCR_WRITE, w7, 7, reinterpret_cast<std::intptr_t>(payload)}},
        wrapper_case{"WriteKeepsANegativeCountSigned",
                     [](entry_recorder e, platform&) { return wrappers::write(e, w7, payload, -2); },
                     {SCR_WRITE, w7, static_cast<std::uintptr_t>(std::intptr_t{-2}),
                      reinterpret_cast<std::intptr_t>(payload)}}),
    [](const ::testing::TestParamInfo<wrapper_case>& info) { return std::string(info.param.name); });

// Each dimension is held to 0..65535 before packing: 70000 becomes 0xFFFF in the low half and -3
// becomes 0, while -1 becomes 0 and 65535 fills the high half.
TEST(SizeLparam, HoldsSizesToSixteenBits) {
    EXPECT_EQ(wrappers::size_lparam({645, 410}), (410 << 16) | 645);
    EXPECT_EQ(wrappers::size_lparam({70000, -3}), 0xFFFF);
    EXPECT_EQ(wrappers::size_lparam({-1, 65535}), std::intptr_t{0xFFFF} << 16);
}

// The real exports share one registry and one recorder for the whole process; each test
// destroys what it registered.
class Exports : public ::testing::Test {
protected:
    // A reference to the one process-wide recorder, so every test here shares its state and must
    // clean up after itself.
    recording_platform& host = process_recording_platform();
    const TarvikScrWindow w1 = window(1);

    void SetUp() override {
        // Gives the same 8 x 16 cell as the other screen tests.
        host.metrics = {16, 0, 8};
        host.client = {645, 410};
        host.take_calls();
    }
    void TearDown() override {
        // Destroys handles 1 to 11, every handle a test here uses, so the shared registry starts
        // each test empty.
        for (std::uintptr_t n = 1; n <= 11; ++n) {
            TarvikScrDestroy(window(n));
        }
        // Drops the teardown's calls so the next test's transcript starts empty.
        host.take_calls();
    }
    transcript calls() { return host.take_calls(); }
};

// The wrapper's values are nonzero, yet its calls match a direct entry call with zeros, so Create
// makes no use of them.
TEST_F(Exports, CreateIgnoresItsTwoValues) {
    EXPECT_EQ(TarvikScrCreate(w1, 0x7FFF, 0x1234), 0);
    const transcript by_wrapper = calls();
    TarvikScrDestroy(w1);
    // Drops the destroy calls so the next comparison holds only the second create.
    host.take_calls();

    EXPECT_EQ(tarvikw_char_screen(SCR_CREATE, w1, 0, 0), 0);

    EXPECT_EQ(by_wrapper, calls());
    EXPECT_EQ(by_wrapper.size(), 6u);
}

TEST_F(Exports, ResizeReadsTheClientSize) {
    TarvikScrCreate(w1, 0, 0);
    host.take_calls();
    host.client = {400, 200};

    EXPECT_EQ(TarvikScrResize(w1), 0);

    // At 400 x 200 the view holds 200 / 16 = 12 whole lines and 400 / 8 = 50 columns, so the
    // vertical range ends at 25 - 12 = 13 and the horizontal at 80 - 50 = 30.
    EXPECT_EQ(calls(), (transcript{"get_client_size(w1) -> 400 x 200", "set_scroll_range(w1, vert, 0, 13, no_redraw)",
                                   "set_scroll_pos(w1, vert, 0, no_redraw)",
                                   "set_scroll_range(w1, horz, 0, 30, no_redraw)",
                                   "set_scroll_pos(w1, horz, 0, no_redraw)"}));
}

TEST_F(Exports, ResizeOfANullWindowAsksNothing) {
    // A null handle returns 0 before the client size is even asked for.
    EXPECT_EQ(TarvikScrResize(nullptr), 0);
    EXPECT_EQ(calls(), transcript{});
}

TEST_F(Exports, WriteThenPaintShowsTheText) {
    TarvikScrCreate(w1, 0, 0);
    TarvikScrResize(w1);
    host.take_calls();

    EXPECT_EQ(TarvikScrWrite(w1, "hi", 2), 0);
    // Writing "hi" moves the cursor two cells, to x = 2 x 8 = 16.
    EXPECT_EQ(calls(),
              (transcript{"invalidate_rect(w1, [0 0 648 16])", "update_window(w1)", "set_caret_pos(w1, 16, 0)"}));

    // Only begin_paint uses this rectangle; it is reset so later paints fall back to the default.
    host.paint_area = pixel_rect{0, 0, 640, 16};
    EXPECT_EQ(TarvikScrPaint(w1), 0);
    host.paint_area.reset();
    // The fixed font is selected around the drawing and the system font put back before end_paint;
    // the row is drawn with all 80 buffer columns.
    EXPECT_EQ(calls(), (transcript{"begin_paint(w1) -> dc1 [0 0 640 16]",
                                   "select_object(dc1, fixed_font) -> system_font", "text_out(dc1, 0, 0, 80, \"hi\")",
                                   "select_object(dc1, system_font) -> fixed_font", "end_paint(w1, dc1)",
                                   "set_caret_pos(w1, 16, 0)"}));
}

TEST_F(Exports, FocusAndDestroy) {
    TarvikScrCreate(w1, 0, 0);
    TarvikScrResize(w1);
    host.take_calls();

    EXPECT_EQ(TarvikScrSetFocus(w1), 0);
    EXPECT_EQ(calls(), (transcript{"create_caret(w1, 8, 16)", "set_caret_pos(w1, 0, 0)", "show_caret(w1)"}));
    EXPECT_EQ(TarvikScrKillFocus(w1), 0);
    // KillFocus still places the caret after destroying it.
    EXPECT_EQ(calls(), (transcript{"hide_caret(w1)", "destroy_caret(w1)", "set_caret_pos(w1, 0, 0)"}));
    EXPECT_EQ(TarvikScrDestroy(w1), 0);
    // Destroy makes one platform call, deleting the screen's font.
    EXPECT_EQ(calls(), transcript{"delete_object(fixed_font)"});
}

TEST_F(Exports, ScrollThroughTheEntryPoint) {
    host.client = {400, 200};
    TarvikScrCreate(w1, 0, 0);
    TarvikScrResize(w1);
    host.take_calls();

    EXPECT_EQ(tarvikw_char_screen(SCR_VSCROLL, w1, 3, 0), 0);

    // This request moved the view down 12 rows, one 192-pixel client height, to position 12.
    EXPECT_EQ(calls(), (transcript{"scroll_window(w1, 0, -192)", "set_scroll_pos(w1, vert, 12, redraw)"}));
}

// All ten slots are taken, so window 11 gets no screen and its requests make no platform calls.
TEST_F(Exports, EleventhWindowIsIgnoredUntilOneIsDestroyed) {
    for (std::uintptr_t n = 1; n <= 10; ++n) {
        TarvikScrCreate(window(n), 0, 0);
    }
    host.take_calls();

    EXPECT_EQ(TarvikScrCreate(window(11), 0, 0), 0);
    EXPECT_EQ(TarvikScrPaint(window(11)), 0);
    EXPECT_EQ(calls(), transcript{});

    TarvikScrDestroy(window(5));
    host.take_calls();
    // Once slot 5 is free, the next request for window 11 finds a slot, and platform calls come
    // through.
    TarvikScrPaint(window(11));
    EXPECT_FALSE(calls().empty());
}

}  // namespace
}  // namespace tarviksc32::testing
