/*
 * Implements a platform that draws nothing. Each call becomes one transcript line, built from the
 * name helpers and args and passed through record, and is answered from the settable fields.
 * Device contexts are made-up numbers, each tracked with the font selected into it. Open context
 * and paint counts and a per-window caret_model follow pairing and caret visibility. take_calls
 * restarts only the numbering and the font tracking.
 */
#include "screen/backend/recording/recording_platform.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace tarviksc32 {
namespace {

// Contexts are this base plus a serial number, so dc_name subtracts it back: the third one handed
// out is written dc3.
constexpr std::uintptr_t first_dc_value = 0x10000;

std::string window_name(window_handle window) {
    return "w" + std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

std::string dc_name(device_context dc) {
    return "dc" + std::to_string(reinterpret_cast<std::uintptr_t>(dc) - first_dc_value);
}

std::string object_name(gdi_object object) {
    if (object == nullptr) {
        return "null";
    }
    // Named fonts are checked before the hex fallback, so transcripts show their names.
    if (object == recording_platform::fixed_font()) {
        return "fixed_font";
    }
    if (object == recording_platform::system_font()) {
        return "system_font";
    }
    char text[32];
    // Any other handle prints as hexadecimal with a 0x prefix.
    std::snprintf(text, sizeof text, "%#zx", static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(object)));
    return text;
}

std::string rect_text(const pixel_rect& rect) {
    return "[" + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) +
           " " + std::to_string(rect.bottom) + "]";
}

std::string bar_name(scroll_bar bar) { return bar == scroll_bar::vertical ? "vert" : "horz"; }

std::string redraw_name(bool redraw) { return redraw ? "redraw" : "no_redraw"; }

// The text without its trailing blanks; other bytes outside printable ASCII as \xNN.
std::string visible_text(const unsigned char* bytes, std::int32_t count) {
    std::int32_t length = count;
    // Only trailing spaces are trimmed: ab followed by two blanks, with count 4, prints count 4
    // and text ab.
    while (length > 0 && bytes[length - 1] == ' ') {
        --length;
    }
    std::string text;
    for (std::int32_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        // Backslash and double quote are escaped too, which keeps the quoted text unambiguous;
        // byte 7 becomes \x07.
        if (byte >= 32 && byte < 127 && byte != '\\' && byte != '"') {
            text += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        }
    }
    return text;
}

std::string args(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Parts are joined by a comma and a space: {w1, dc2} gives (w1, dc2), and no parts give
        // ().
        text += (text.empty() ? "" : ", ") + part;
    }
    return "(" + text + ")";
}

std::string num(std::int32_t value) { return std::to_string(value); }

}  // namespace

// The line is appended before after_call runs, so any calls the hook makes follow it.
void recording_platform::record(std::string line) {
    calls_.push_back(line);
    if (after_call) {
        after_call(line);
    }
}

window_access recording_platform::access_to(window_handle window) {
    const auto found = access.find(window);
    // Windows with no entry in access are served.
    return found == access.end() ? window_access::serve : found->second;
}

void recording_platform::destroy_window(window_handle window) {
    // The window is marked gone before the listener hears of it, so a listener that asks access_to
    // gets gone; nothing is recorded.
    access[window] = window_access::gone;
    if (listener_ != nullptr) {
        listener_->window_destroyed(window);
    }
}

std::vector<std::string> recording_platform::take_calls() {
    // Open counts, carets and access answers carry over; only the numbering and the per-context
    // fonts restart.
    dcs_handed_out_ = 0;
    selected_.clear();
    return std::exchange(calls_, {});
}

device_context recording_platform::new_device_context() {
    // Pre-increment makes the first context dc1; it holds dc_font, which its first select_object
    // returns.
    auto dc = reinterpret_cast<device_context>(first_dc_value + static_cast<std::uintptr_t>(++dcs_handed_out_));
    selected_[dc] = dc_font;
    return dc;
}

device_context recording_platform::get_dc(window_handle window) {
    const device_context dc = new_device_context();
    ++open_dcs_;
    record("get_dc" + args({window_name(window)}) + " -> " + dc_name(dc));
    return dc;
}

void recording_platform::release_dc(window_handle window, device_context dc) {
    // The decrement is unchecked; tests read pairing from open_device_contexts.
    --open_dcs_;
    record("release_dc" + args({window_name(window), dc_name(dc)}));
}

gdi_object recording_platform::stock_fixed_font() {
    record("stock_fixed_font() -> fixed_font");
    return fixed_font();
}

gdi_object recording_platform::select_object(device_context dc, gdi_object object) {
    // The exchange stores the new font and yields the old one; a context never handed out yields
    // null.
    const gdi_object previous = std::exchange(selected_[dc], object);
    record("select_object" + args({dc_name(dc), object_name(object)}) + " -> " + object_name(previous));
    return previous;
}

text_metrics recording_platform::get_text_metrics(device_context dc) {
    record("get_text_metrics" + args({dc_name(dc)}) + " -> height " + num(metrics.height) + ", leading " +
           num(metrics.external_leading) + ", width " + num(metrics.ave_char_width));
    return metrics;
}

void recording_platform::delete_object(gdi_object object) { record("delete_object" + args({object_name(object)})); }

void recording_platform::set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max,
                                          bool redraw) {
    record("set_scroll_range" + args({window_name(window), bar_name(bar), num(min), num(max), redraw_name(redraw)}));
    if (on_set_scroll_range) {
        // Only the window, the bar and the maximum reach the hook; min and redraw are only
        // recorded.
        on_set_scroll_range(window, bar, max);
    }
}

void recording_platform::set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos, bool redraw) {
    record("set_scroll_pos" + args({window_name(window), bar_name(bar), num(pos), redraw_name(redraw)}));
}

device_context recording_platform::begin_paint(window_handle window, pixel_rect& update_rect) {
    const device_context dc = new_device_context();
    ++open_paints_;
    // With paint_area unset and a 640 x 400 client, this is [0 0 640 400].
    update_rect = paint_area.value_or(pixel_rect{0, 0, client.width, client.height});
    record("begin_paint" + args({window_name(window)}) + " -> " + dc_name(dc) + " " + rect_text(update_rect));
    return dc;
}

void recording_platform::end_paint(window_handle window, device_context dc) {
    --open_paints_;
    record("end_paint" + args({window_name(window), dc_name(dc)}));
}

void recording_platform::text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                                  std::int32_t count) {
    // The count shown is the caller's, taken before trimming.
    record("text_out" + args({dc_name(dc), num(x), num(y), num(count), "\"" + visible_text(bytes, count) + "\""}));
}

void recording_platform::invalidate_rect(window_handle window, const pixel_rect& rect) {
    record("invalidate_rect" + args({window_name(window), rect_text(rect)}));
}

void recording_platform::invalidate_client(window_handle window) {
    record("invalidate_client" + args({window_name(window)}));
}

void recording_platform::scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) {
    record("scroll_window" + args({window_name(window), num(dx), num(dy)}));
}

void recording_platform::update_window(window_handle window) {
    record("update_window" + args({window_name(window)}));
    // The line is recorded before the hook runs, so a paint handler's calls follow the
    // update_window line.
    if (on_update_window) {
        on_update_window(window);
    }
}

recording_platform::caret_model recording_platform::caret(window_handle window) const {
    const auto found = carets_.find(window);
    // An unknown window reads as no caret, not shown.
    return found == carets_.end() ? caret_model{} : found->second;
}

void recording_platform::create_caret(window_handle window, std::int32_t width, std::int32_t height) {
    // A new caret exists but starts hidden, replacing any earlier state.
    carets_[window] = {true, false};
    record("create_caret" + args({window_name(window), num(width), num(height)}));
}

void recording_platform::destroy_caret(window_handle window) {
    carets_.erase(window);
    record("destroy_caret" + args({window_name(window)}));
}

void recording_platform::show_caret(window_handle window) {
    caret_model& caret = carets_[window];
    // Shows only a caret that exists; operator[] adds an empty entry for an unknown window, and
    // that entry stays hidden.
    caret.shown = caret.exists;
    record("show_caret" + args({window_name(window)}));
}

void recording_platform::hide_caret(window_handle window) {
    // Also adds an entry for an unknown window, with exists still false.
    carets_[window].shown = false;
    record("hide_caret" + args({window_name(window)}));
}

void recording_platform::set_caret_pos(window_handle window, std::int32_t x, std::int32_t y) {
    record("set_caret_pos" + args({window_name(window), num(x), num(y)}));
}

client_size recording_platform::get_client_size(window_handle window) {
    record("get_client_size" + args({window_name(window)}) + " -> " + num(client.width) + " x " +
           num(client.height));
    return client;
}

}  // namespace tarviksc32
