// How a screen ends: destroyed by the host from inside one of its own requests (a paint
// handler that destroys its window), reported gone by the platform, or never given at all
// to a handle the platform refuses or does not know.

#include <functional>
#include <string>

#include "failing_allocator.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

// A registry that accounts for every allocation, over a host whose paint handler answers a
// write's UpdateWindow with SCR_PAINT.
class ScreenLifetime : public ::testing::Test {
protected:
    recording_platform host;
    failing_allocator memory;
    screen_registry registry{host, memory};
    const window_handle w1 = window(1);

    void SetUp() override {
        host.on_update_window = [this](window_handle target) { registry.request(SCR_PAINT, target, 0, 0); };
        registry.request(SCR_CREATE, w1, 0, 0);
        registry.request(SCR_SIZE, w1, 0, size_lparam(640, 400));
        host.take_calls();
    }

    void write(window_handle target, std::string_view bytes) {
        registry.request(SCR_WRITE, target, bytes.size(), reinterpret_cast<std::intptr_t>(bytes.data()));
    }

    std::string row(window_handle target, int index) {
        const char_screen* s = registry.registered_screen(target);
        return s == nullptr ? "(no screen)"
                            : std::string(reinterpret_cast<const char*>(s->row_ptrs[index]), static_cast<std::size_t>(s->cols));
    }
};

// ---- The host ends the screen from inside a request for it -------------------------------

struct ending_case {
    const char* name;
    const char* inside;  // the platform call after which the host acts
    bool by_platform;    // the window itself goes (reported by the platform) instead of SCR_DESTROY
};

void PrintTo(const ending_case& c, std::ostream* out) { *out << c.name; }

class EndedFromInside : public ScreenLifetime, public ::testing::WithParamInterface<ending_case> {
protected:
    // Ends w1's screen once, right after the named call, and notes what the registry shows
    // at that moment.
    void end_inside(const std::function<void()>& then = nullptr) {
        host.after_call = [this, then](const std::string& call) {
            if (ended_ || !call.starts_with(GetParam().inside)) {
                return;
            }
            ended_ = true;
            if (GetParam().by_platform) {
                host.destroy_window(w1);
            } else {
                registry.request(SCR_DESTROY, w1, 0, 0);
            }
            gone_at_once_ = registry.registered_screen(w1) == nullptr;
            held_while_running_ = memory.held.size();
            if (then) {
                then();
            }
        };
    }

    bool ended_ = false;
    bool gone_at_once_ = false;
    std::size_t held_while_running_ = 0;
};

TEST_P(EndedFromInside, FreesTheScreenWhenTheOutermostRequestReturns) {
    end_inside();

    write(w1, "hello\r\nworld\r\n" + std::string(30, '\n') + "gjpq_");

    ASSERT_TRUE(ended_) << "no " << GetParam().inside << " call";
    EXPECT_TRUE(gone_at_once_) << "the window has no screen from the moment it is ended";
    EXPECT_EQ(held_while_running_, 3u) << "the record, row table and block stay while the write and paint use them";
    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    EXPECT_TRUE(memory.held.empty()) << "given back when the write returned";
    EXPECT_EQ(host.open_paints(), 0);
    EXPECT_EQ(registry.screen_table()[0].screen, nullptr) << "the slot is free again";

    host.after_call = nullptr;
    host.access.erase(w1);
    write(w1, "x");
    EXPECT_EQ(row(w1, 0), padded("x")) << "the next request starts a blank screen";
}

TEST_P(EndedFromInside, ANewScreenRegisteredMeanwhileKeepsItsOwnText) {
    end_inside([this] {
        host.access.erase(w1);  // a new window at the same address
        write(w1, "fresh");
    });

    write(w1, "old text");

    ASSERT_TRUE(ended_);
    EXPECT_EQ(row(w1, 0), padded("fresh"));
    EXPECT_EQ(memory.held.size(), 3u) << "only the new screen's memory is held";
    EXPECT_EQ(registry.screen_table()[0].screen, nullptr) << "the old slot came free when the first write returned";
    EXPECT_EQ(registry.screen_table()[1].window, w1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EndedFromInside,
    ::testing::Values(ending_case{"destroy_in_text_out", "text_out", false},
                      ending_case{"destroy_in_end_paint", "end_paint", false},
                      ending_case{"destroy_in_begin_paint", "begin_paint", false},
                      ending_case{"window_gone_in_text_out", "text_out", true},
                      ending_case{"window_gone_in_end_paint", "end_paint", true}),
    [](const ::testing::TestParamInfo<ending_case>& info) { return std::string(info.param.name); });

// A host that destroys its window when told of a new size, inside SetScrollRange.
TEST_F(ScreenLifetime, DestroyedInsideASizeRequest) {
    host.on_set_scroll_range = [this](window_handle target, scroll_bar, std::int32_t) {
        registry.request(SCR_DESTROY, target, 0, 0);
    };

    registry.request(SCR_SIZE, w1, 0, size_lparam(300, 200));

    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    EXPECT_TRUE(memory.held.empty());
}

// ---- What the platform says of a handle -----------------------------------------------------

TEST_F(ScreenLifetime, AWindowOfAnotherThreadIsRefusedEveryTime) {
    write(w1, "kept");
    host.access[w1] = window_access::refuse;
    host.take_calls();

    for (std::uint32_t code = 0; code <= 10; ++code) {
        EXPECT_EQ(registry.request(code, w1, 1, size_lparam(100, 100)), 0);
    }
    write(w1, "lost");

    EXPECT_EQ(host.take_calls(), transcript{}) << "no platform call";
    EXPECT_EQ(row(w1, 0), padded("kept")) << "and the screen is as it was, SCR_DESTROY included";

    host.access.erase(w1);
    write(w1, "!");
    EXPECT_EQ(row(w1, 0), padded("kept!")) << "served again from its own thread";
}

TEST_F(ScreenLifetime, AWindowThePlatformNoLongerKnowsLosesItsScreenAtItsNextRequest) {
    write(w1, "old text");
    host.access[w1] = window_access::gone;  // destroyed without SCR_DESTROY, and not reported
    host.take_calls();

    registry.request(SCR_PAINT, w1, 0, 0);

    EXPECT_EQ(host.take_calls(), transcript{});
    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    EXPECT_TRUE(memory.held.empty());
}

TEST_F(ScreenLifetime, AReportedWindowFreesItsSlotAndANewWindowThereStartsBlank) {
    write(w1, "old text");
    host.take_calls();

    host.destroy_window(w1);

    EXPECT_EQ(host.take_calls(), transcript{}) << "the window is gone: nothing is asked of it";
    EXPECT_EQ(registry.registered_screen(w1), nullptr);
    EXPECT_TRUE(memory.held.empty());

    host.access.erase(w1);  // another window gets the same address
    registry.request(SCR_CREATE, w1, 0, 0);
    EXPECT_EQ(row(w1, 0), padded(""));
}

TEST_F(ScreenLifetime, HandlesThatAreNoWindowsNeverTakeASlot) {
    for (std::uintptr_t n = 100; n < 110; ++n) {
        host.access[window(n)] = window_access::gone;
        registry.request(SCR_CREATE, window(n), 0, 0);
        write(window(n), "made up");
    }
    for (std::uintptr_t n = 2; n <= 10; ++n) {
        registry.request(SCR_CREATE, window(n), 0, 0);
    }

    for (std::uintptr_t n = 1; n <= 10; ++n) {
        EXPECT_NE(registry.registered_screen(window(n)), nullptr) << "window " << n;
    }
    for (std::uintptr_t n = 100; n < 110; ++n) {
        EXPECT_EQ(registry.registered_screen(window(n)), nullptr) << "handle " << n;
    }
}

}  // namespace
}  // namespace tarviksc32::testing
