#pragma once
// The screen's platform on Win32: each operation is the USER or GDI call it is named after.
// Window handles are HWNDs, device contexts HDCs, fonts HGDIOBJs. USER checks the handles
// itself, so a call for a window that does not exist fails there and does nothing.

#include <windows.h>

#include <map>

#include "screen/core/platform.h"

namespace tarviksc32 {

class win32_platform final : public platform {
public:
    // IsWindow and GetWindowThreadProcessId: a window of the calling thread is served, one of
    // another thread refused, a handle that is no window (any more) gone.
    window_access access_to(window_handle window) override;
    device_context get_dc(window_handle window) override;
    void release_dc(window_handle window, device_context dc) override;
    gdi_object stock_fixed_font() override;
    gdi_object select_object(device_context dc, gdi_object object) override;
    text_metrics get_text_metrics(device_context dc) override;
    void delete_object(gdi_object object) override;
    void set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max,
                          bool redraw) override;
    void set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos, bool redraw) override;
    device_context begin_paint(window_handle window, pixel_rect& update_rect) override;
    void end_paint(window_handle window, device_context dc) override;
    void text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                  std::int32_t count) override;
    void invalidate_rect(window_handle window, const pixel_rect& rect) override;
    void invalidate_client(window_handle window) override;
    void scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) override;
    void update_window(window_handle window) override;
    void create_caret(window_handle window, std::int32_t width, std::int32_t height) override;
    void destroy_caret(window_handle window) override;
    void show_caret(window_handle window) override;
    void hide_caret(window_handle window) override;
    void set_caret_pos(window_handle window, std::int32_t x, std::int32_t y) override;
    client_size get_client_size(window_handle window) override;

private:
    // EndPaint needs the PAINTSTRUCT that BeginPaint filled, so it is kept per window
    // until then.
    std::map<HWND, PAINTSTRUCT> paints_;
};

}  // namespace tarviksc32
