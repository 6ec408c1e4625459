// Random request sequences and write payloads over several windows, with font metrics of
// any value. After every request the screens must keep their invariants and the written
// text must match the byte-by-byte model; the sanitizers watch every buffer access.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <tarviksc32.h>

#include "screen/core/screen_registry.h"
#include "screen/testing/reference_screen.h"

namespace {

using namespace tarviksc32;

// Aborts instead of returning, so any failed check ends the run as a crash, which libFuzzer
// records together with its input.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Hands out the metrics and sizes the input asks for and checks that the core pairs its
// calls and only ever draws bytes it owns (reading them lets the sanitizer see).
class checking_platform final : public platform {
public:
    text_metrics metrics;
    client_size client;
    pixel_rect paint_area;
    // get_dc and begin_paint raise these counters and release_dc and end_paint lower them; each
    // request must bring both back to zero, so an unpaired call is caught.
    int open_dcs = 0;
    int open_paints = 0;
    // Only update_window raises this; a write to a registered window must add exactly one, and
    // every other request none.
    int updates = 0;
    // Unsigned, so the sum of all drawn bytes wraps instead of overflowing.
    unsigned checksum = 0;

    window_access access_to(window_handle) override { return window_access::serve; }
    device_context get_dc(window_handle) override {
        ++open_dcs;
        // The host itself serves as the device context; no call here reads it back.
        return this;
    }
    void release_dc(window_handle, device_context) override { --open_dcs; }
    // Both handles are addresses of this object's own fields, so the core always gets non-null
    // values; no call reads through them.
    gdi_object stock_fixed_font() override { return &metrics; }
    gdi_object select_object(device_context, gdi_object) override { return &client; }
    text_metrics get_text_metrics(device_context) override { return metrics; }
    void delete_object(gdi_object) override {}
    void set_scroll_range(window_handle, scroll_bar, std::int32_t min, std::int32_t max, bool) override {
        // Each range the core sets must start at 0 and have a non-negative top.
        require(min == 0 && max >= 0);
    }
    void set_scroll_pos(window_handle, scroll_bar, std::int32_t pos, bool) override { require(pos >= 0); }
    device_context begin_paint(window_handle, pixel_rect& update_rect) override {
        ++open_paints;
        // Every paint reports the rectangle the input chose, which may be empty, inverted or
        // outside the client area.
        update_rect = paint_area;
        return this;
    }
    void end_paint(window_handle, device_context) override { --open_paints; }
    void text_out(device_context, std::int32_t, std::int32_t, const unsigned char* bytes, std::int32_t count) override {
        // Each run must hold 1 to screen_cols bytes; all of them are read, so a run reaching past
        // its buffer trips the sanitizer.
        require(count > 0 && count <= screen_cols);
        for (std::int32_t i = 0; i < count; ++i) {
            checksum += bytes[i];
        }
    }
    void invalidate_rect(window_handle, const pixel_rect&) override {}
    void invalidate_client(window_handle) override {}
    void scroll_window(window_handle, std::int32_t, std::int32_t) override {}
    void update_window(window_handle) override { ++updates; }
    void create_caret(window_handle, std::int32_t, std::int32_t) override {}
    void destroy_caret(window_handle) override {}
    void show_caret(window_handle) override {}
    void hide_caret(window_handle) override {}
    void set_caret_pos(window_handle, std::int32_t, std::int32_t) override {}
    client_size get_client_size(window_handle) override { return client; }
};

// After each request: the cursor matches the model and lies inside the grid, each scroll position
// lies within its maximum and each maximum within the grid, the client size is whole cells (0 when
// the cell has no size), the caret state is known, and each row's cols bytes equal the model's
// row.
void check_screen(const char_screen& s, const testing::reference_screen& model) {
    require(s.cur_row == model.cur_row && s.cur_col == model.cur_col);
    require(s.cur_row >= 0 && s.cur_row < s.rows && s.cur_col >= 0 && s.cur_col < s.cols);
    require(s.vscroll_pos >= 0 && s.vscroll_pos <= s.vscroll_max && s.vscroll_max <= s.rows);
    require(s.hscroll_pos >= 0 && s.hscroll_pos <= s.hscroll_max && s.hscroll_max <= s.cols);
    require(s.char_width > 0 ? s.client_width % s.char_width == 0 : s.client_width == 0);
    require(s.line_height > 0 ? s.client_height % s.line_height == 0 : s.client_height == 0);
    require(s.caret_state >= CARET_NONE && s.caret_state <= CARET_SHOWN);
    for (int k = 0; k < s.rows; ++k) {
        require(std::memcmp(s.row_ptrs[k], model.text[k].data(), static_cast<std::size_t>(s.cols)) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    checking_platform host;
    // The cell stays the same for the whole run, as the stock font does.
    host.metrics = {input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegral<std::int32_t>(),
                    input.ConsumeIntegral<std::int32_t>()};
    // The masks give non-negative values even from negative inputs: a height of -5 & 31 is 27.
    // Zero-sized cells stay possible.
    if (input.ConsumeBool()) {  // mostly sensible cells, where the arithmetic is exercised
        host.metrics = {host.metrics.height & 31, host.metrics.external_leading & 3, host.metrics.ave_char_width & 15};
    }
    screen_registry registry(host);
    std::map<window_handle, testing::reference_screen> models;

    while (input.remaining_bytes() > 0) {
        // Handles 0 to 12; handle 0 is nullptr, is never tracked and must never cause an update.
        const auto target = reinterpret_cast<window_handle>(std::uintptr_t{input.ConsumeIntegralInRange<unsigned>(0, 12)});
        // A handle is tracked only while fewer than screen_slot_count are, so a request to an
        // untracked handle must cause no update and is not checked.
        if (target != nullptr && !models.contains(target) && models.size() < screen_slot_count) {
            models[target] = {};
        }
        const auto code = input.ConsumeIntegralInRange<std::uint32_t>(0, 10);
        auto wparam = input.ConsumeIntegral<std::uintptr_t>();
        auto lparam = input.ConsumeIntegral<std::intptr_t>();
        std::vector<unsigned char> bytes;
        if (code == SCR_WRITE) {
            // Up to 600 bytes, fewer once the input runs out.
            bytes = input.ConsumeBytes<unsigned char>(input.ConsumeIntegralInRange<std::size_t>(0, 600));
            // wparam % 8 gives 0 to 7 and the unsigned subtraction wraps, so read as signed the
            // count is -4 to 3.
            wparam = input.ConsumeBool() ? bytes.size() : wparam % 8 - 4;  // now and then a bad count
            // Compared as signed, so a negative count stays as it is while a count larger than the
            // buffer is cut to its size.
            if (static_cast<std::intptr_t>(wparam) > static_cast<std::intptr_t>(bytes.size())) {
                wparam = bytes.size();
            }
            // An empty payload is passed as a null pointer.
            lparam = bytes.empty() ? 0 : reinterpret_cast<std::intptr_t>(bytes.data());
        } else if (code == SCR_VSCROLL || code == SCR_HSCROLL) {
            wparam %= 10;
        } else if (code == SCR_PAINT) {
            // Chosen here, but reported only when the core calls begin_paint.
            host.paint_area = {input.ConsumeIntegral<std::int16_t>(), input.ConsumeIntegral<std::int16_t>(),
                               input.ConsumeIntegral<std::int16_t>(), input.ConsumeIntegral<std::int16_t>()};
        }
        const int updates_before = host.updates;

        registry.request(code, target, wparam, lparam);

        // Checked even for untracked handles, since every request must release what it takes.
        require(host.open_dcs == 0 && host.open_paints == 0);
        const bool registered = models.contains(target);
        // registered is read before a destroy removes the model, so a destroy of a tracked window
        // counts as registered and must cause no update.
        require(host.updates - updates_before == (code == SCR_WRITE && registered ? 1 : 0));
        if (!registered) {
            continue;
        }
        if (code == SCR_DESTROY) {
            models.erase(target);
            require(registry.registered_screen(target) == nullptr);
            continue;
        }
        // The model takes the bytes only when the count is positive and the pointer non-null; for
        // any other write, the screen must still match the unchanged model.
        if (code == SCR_WRITE && static_cast<std::intptr_t>(wparam) > 0 && lparam != 0) {
            models[target].write({reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(wparam)});
        }
        const char_screen* screen = registry.registered_screen(target);
        require(screen != nullptr);
        check_screen(*screen, models[target]);
    }
    return 0;
}
