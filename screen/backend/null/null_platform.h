/*
 * Every override of platform has either an empty body or an empty return value: handles and
 * contexts are null, metrics and client sizes are value-initialized, and begin_paint clears the
 * update rectangle it is handed. access_to serves every handle, so a call here is never turned
 * away, and its only cost is the virtual dispatch.
 */
#pragma once
// A platform that does nothing: no window, no drawing, zero metrics and sizes. It measures
// the screen logic alone (the write benchmark) and serves where output is not wanted.

#include "screen/core/platform.h"

namespace tarviksc32 {

class null_platform final : public platform {
public:
    // Answers serve for any handle, even a null one, so nothing is refused as coming from another
    // thread or treated as a destroyed window.
    window_access access_to(window_handle) override { return window_access::serve; }
    device_context get_dc(window_handle) override { return nullptr; }
    void release_dc(window_handle, device_context) override {}
    gdi_object stock_fixed_font() override { return nullptr; }
    gdi_object select_object(device_context, gdi_object) override { return nullptr; }
    // All-zero metrics, so any cell size computed from them is zero.
    text_metrics get_text_metrics(device_context) override { return {}; }
    void delete_object(gdi_object) override {}
    void set_scroll_range(window_handle, scroll_bar, std::int32_t, std::int32_t, bool) override {}
    void set_scroll_pos(window_handle, scroll_bar, std::int32_t, bool) override {}
    // The out-parameter is reset, so a caller never reads stale coordinates after this call.
    device_context begin_paint(window_handle, pixel_rect& update_rect) override {
        update_rect = {};
        return nullptr;
    }
    void end_paint(window_handle, device_context) override {}
    void text_out(device_context, std::int32_t, std::int32_t, const unsigned char*, std::int32_t) override {}
    void invalidate_rect(window_handle, const pixel_rect&) override {}
    void invalidate_client(window_handle) override {}
    void scroll_window(window_handle, std::int32_t, std::int32_t) override {}
    void update_window(window_handle) override {}
    void create_caret(window_handle, std::int32_t, std::int32_t) override {}
    void destroy_caret(window_handle) override {}
    void show_caret(window_handle) override {}
    void hide_caret(window_handle) override {}
    void set_caret_pos(window_handle, std::int32_t, std::int32_t) override {}
    client_size get_client_size(window_handle) override { return {}; }
};

}  // namespace tarviksc32
