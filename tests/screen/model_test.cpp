// Random request sequences over several windows, checked after every request against the
// screen's invariants and against the plain byte-by-byte write model.

#include <map>
#include <random>
#include <set>
#include <string>

#include "screen/testing/reference_screen.h"
#include "screen_fixture.h"

namespace tarviksc32::testing {
namespace {

struct metrics_case {
    text_metrics metrics;
    // With this set, every update_window call runs a paint inside the write that caused it.
    bool paint_on_update;  // the host answers UpdateWindow with SCR_PAINT, re-entering
};

// Prints the cell as width by height plus external leading.
void PrintTo(const metrics_case& c, std::ostream* out) {
    *out << "cell " << c.metrics.ave_char_width << " x " << c.metrics.height + c.metrics.external_leading
         << (c.paint_on_update ? ", painting on update" : "");
}

class ScreenModel : public ::testing::TestWithParam<metrics_case> {
protected:
    // Builds up to 12 runs; six of the ten choices give a printable run of 1 to 120 bytes, the
    // rest give a carriage return and line feed, one of two chosen single bytes from either pair,
    // or any byte at all.
    std::string random_bytes(std::mt19937& rng) {
        std::string bytes;
        const int runs = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int r = 0; r < runs; ++r) {
            switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0:
                bytes += "\r\n";
                break;
            case 1:
                bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 1)(rng) ? 8 : 127);
                break;
            case 2:
                bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 1)(rng) ? 10 : 13);
                break;
            case 3:
                bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
                break;
            default: {
                const int length = std::uniform_int_distribution<int>(1, 120)(rng);
                for (int i = 0; i < length; ++i) {
                    bytes += static_cast<char>(std::uniform_int_distribution<int>(32, 126)(rng));
                }
            }
            }
        }
        return bytes;
    }

    // The cursor stays inside the buffer, both scroll positions inside their ranges, and the
    // client size is whole cells, or 0 when the cell size is 0.
    void check_invariants(const char_screen& s) {
        EXPECT_TRUE(s.cur_row >= 0 && s.cur_row < s.rows) << s.cur_row;
        EXPECT_TRUE(s.cur_col >= 0 && s.cur_col < s.cols) << s.cur_col;
        EXPECT_TRUE(s.vscroll_pos >= 0 && s.vscroll_pos <= s.vscroll_max) << s.vscroll_pos << " / " << s.vscroll_max;
        EXPECT_TRUE(s.hscroll_pos >= 0 && s.hscroll_pos <= s.hscroll_max) << s.hscroll_pos << " / " << s.hscroll_max;
        if (s.char_width > 0) {
            EXPECT_EQ(s.client_width % s.char_width, 0);
        } else {
            EXPECT_EQ(s.client_width, 0);
        }
        if (s.line_height > 0) {
            EXPECT_EQ(s.client_height % s.line_height, 0);
        } else {
            EXPECT_EQ(s.client_height, 0);
        }
    }

    // row_ptrs rows are exactly cols bytes, so each model row must be padded to the full width;
    // ASSERT stops at the first row that differs.
    void check_text(const char_screen& s, const reference_screen& model) {
        EXPECT_EQ(s.cur_row, model.cur_row);
        EXPECT_EQ(s.cur_col, model.cur_col);
        for (int k = 0; k < model.rows; ++k) {
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(s.row_ptrs[k]), s.cols), model.text[k]) << "row " << k;
        }
    }

    // The screen's caret_state agrees with the caret the platform calls left behind, and a
    // caret that exists is shown exactly when the cursor is in view.
    void check_caret(const char_screen& s, window_handle target, bool placed) {
        const recording_platform::caret_model caret = host.caret(target);
        if (s.caret_state == CARET_NONE) {
            return;  // SCR_DESTROY leaves a caret behind for the next screen of that window
        }
        EXPECT_TRUE(caret.exists);
        EXPECT_EQ(caret.shown, s.caret_state == CARET_SHOWN);
        if (placed) {
            // In view means not above and not left of the view; a cursor below the client area
            // still counts, as in the caret table.
            const bool in_view = s.cur_row >= s.vscroll_pos && s.cur_col >= s.hscroll_pos;
            EXPECT_EQ(s.caret_state == CARET_SHOWN, in_view);
        }
    }

    // One host for all seeds, so carets and metrics carry from one seed's registry to the next;
    // metrics are set again each seed.
    recording_platform host;
};

// Weighted by repetition: writes most, destroys rarely; 9 and 11 stand for codes above 8.
constexpr std::uint32_t request_codes[] = {
    SCR_WRITE,    SCR_WRITE,     SCR_WRITE,   SCR_WRITE, SCR_WRITE,   SCR_WRITE,   SCR_WRITE,    SCR_WRITE,
    SCR_PAINT,    SCR_PAINT,     SCR_VSCROLL, SCR_VSCROLL, SCR_VSCROLL, SCR_HSCROLL, SCR_HSCROLL, SCR_SIZE,
    SCR_CREATE,   SCR_SETFOCUS,  SCR_KILLFOCUS, SCR_DESTROY, 9,          11};

TEST_P(ScreenModel, RandomRequestsKeepTheInvariantsAndTheWriteRules) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        host.metrics = GetParam().metrics;
        // A new registry each seed, so every seed starts with all slots free.
        screen_registry registry(host);
        if (GetParam().paint_on_update) {
            // Paints through the registry from inside update_window to test re-entry.
            host.on_update_window = [&registry](window_handle target) { registry.request(SCR_PAINT, target, 0, 0); };
        }
        std::mt19937 rng(seed);
        // Mirrors which windows should hold a screen, one reference model each.
        std::map<window_handle, reference_screen> models;  // one per registered window
        int buffer_scrolls = 0;

        for (int step = 0; step < 1500 && !HasFailure(); ++step) {
            // Mostly three windows, so their screens live long enough to fill and scroll; now
            // and then any of 0 (the null handle) to 12 (two more than there are slots).
            const window_handle target =
                window(std::uniform_int_distribution<int>(0, 99)(rng) < 85
                           ? std::uniform_int_distribution<std::uintptr_t>(1, 3)(rng)
                           : std::uniform_int_distribution<std::uintptr_t>(0, 12)(rng));
            // A window gets a model the first time it is targeted while slots remain, as the
            // registry gives a screen to any window it can; the null handle never does.
            if (target != nullptr && !models.contains(target) && models.size() < screen_slot_count) {
                models[target] = reference_screen{};
            }
            const std::uint32_t code = request_codes[std::uniform_int_distribution<std::size_t>(
                0, std::size(request_codes) - 1)(rng)];
            // Random defaults for codes that take their arguments as they come.
            std::uintptr_t wparam = std::uniform_int_distribution<std::uintptr_t>(0, 9)(rng);
            std::intptr_t lparam = std::uniform_int_distribution<std::intptr_t>(0, 0xFFFFFF)(rng);
            std::string bytes;
            if (code == SCR_WRITE) {
                bytes = random_bytes(rng);
                // The count and pointer refer to bytes, which outlive the request.
                wparam = bytes.size();
                lparam = reinterpret_cast<std::intptr_t>(bytes.data());
            } else if (code == SCR_SIZE) {
                // Sizes include zero in either dimension.
                lparam = size_lparam(std::uniform_int_distribution<int>(0, 900)(rng),
                                     std::uniform_int_distribution<int>(0, 600)(rng));
            } else if (code == SCR_PAINT) {
                const int top = std::uniform_int_distribution<int>(0, 450)(rng);
                // The update rectangle may be empty and may reach below the client area.
                host.paint_area = pixel_rect{0, top, 640, top + std::uniform_int_distribution<int>(0, 200)(rng)};
            }
            // Cleared before the request, so made holds only this request's calls.
            host.take_calls();

            registry.request(code, target, wparam, lparam);

            const transcript made = host.take_calls();
            const bool registered = models.contains(target);
            const auto updates = std::count_if(made.begin(), made.end(),
                                               [](const std::string& call) { return call.starts_with("update_window"); });
            // A write to a registered window makes exactly one update_window call, even when
            // painting re-enters; nothing else makes any.
            EXPECT_EQ(updates, code == SCR_WRITE && registered ? 1 : 0) << "code " << code;
            // Every device context and paint opened during the request is closed by its end.
            EXPECT_EQ(host.open_device_contexts(), 0);
            EXPECT_EQ(host.open_paints(), 0);
            if (!registered) {
                EXPECT_TRUE(made.empty()) << "a window without a screen causes no platform call";
                continue;
            }
            // Destroy frees the slot and the model, so later targets may take it.
            if (code == SCR_DESTROY) {
                models.erase(target);
                EXPECT_EQ(registry.registered_screen(target), nullptr);
                continue;
            }
            if (code == SCR_WRITE) {
                models[target].write(bytes);
                // Counts buffer scrolls so the end of the seed can check that some screen was
                // filled.
                buffer_scrolls += std::count_if(made.begin(), made.end(), [](const std::string& call) {
                    return call.starts_with("scroll_window");
                });
            }
            const char_screen* s = registry.registered_screen(target);
            ASSERT_NE(s, nullptr);
            check_invariants(*s);
            check_text(*s, models[target]);
            check_caret(*s, target, code >= SCR_WRITE && code != SCR_DESTROY);
        }
        // Cleared before the registry goes out of scope, so the host never calls into a destroyed
        // registry.
        host.on_update_window = nullptr;
        EXPECT_GT(buffer_scrolls, 0) << "the sequence never filled a screen";
    }
}

// An 8 x 16 cell, a 7 x 15 cell with paints re-entering, and a zero cell.
INSTANTIATE_TEST_SUITE_P(Cells, ScreenModel,
                         ::testing::Values(metrics_case{{16, 0, 8}, false}, metrics_case{{13, 2, 7}, true},
                                           metrics_case{{0, 0, 0}, false}));

}  // namespace
}  // namespace tarviksc32::testing
