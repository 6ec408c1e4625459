/*
 * Maps each platform operation onto its USER or GDI call, converting handles by cast and
 * rectangles field by field. Failed queries answer with zeroed values. The only state kept is
 * paint state: begin_paint stores the PAINTSTRUCT per window, and end_paint looks it up by window
 * and removes it.
 */
#include "screen/backend/win32/win32_platform.h"

namespace tarviksc32 {
namespace {

// Handles are the Win32 handles themselves, so converting one is only a cast.
HWND hwnd_of(window_handle window) { return static_cast<HWND>(window); }
HDC hdc_of(device_context dc) { return static_cast<HDC>(dc); }
// Any bar other than vertical is treated as horizontal.
int bar_of(scroll_bar bar) { return bar == scroll_bar::vertical ? SB_VERT : SB_HORZ; }

}  // namespace

window_access win32_platform::access_to(window_handle window) {
    // A handle that no longer names a window is gone, whatever its thread.
    if (!IsWindow(hwnd_of(window))) {
        return window_access::gone;
    }
    // Only windows of the calling thread are served; a window of another thread is refused.
    return GetWindowThreadProcessId(hwnd_of(window), nullptr) == GetCurrentThreadId() ? window_access::serve
                                                                                     : window_access::refuse;
}

device_context win32_platform::get_dc(window_handle window) { return GetDC(hwnd_of(window)); }

void win32_platform::release_dc(window_handle window, device_context dc) { ReleaseDC(hwnd_of(window), hdc_of(dc)); }

gdi_object win32_platform::stock_fixed_font() { return GetStockObject(ANSI_FIXED_FONT); }

gdi_object win32_platform::select_object(device_context dc, gdi_object object) {
    return SelectObject(hdc_of(dc), static_cast<HGDIOBJ>(object));
}

text_metrics win32_platform::get_text_metrics(device_context dc) {
    TEXTMETRICA metrics{};
    // On failure the metrics are all zero, so height and width read 0.
    if (!GetTextMetricsA(hdc_of(dc), &metrics)) {
        return {};
    }
    return {metrics.tmHeight, metrics.tmExternalLeading, metrics.tmAveCharWidth};
}

void win32_platform::delete_object(gdi_object object) { DeleteObject(static_cast<HGDIOBJ>(object)); }

void win32_platform::set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max,
                                      bool redraw) {
    SetScrollRange(hwnd_of(window), bar_of(bar), min, max, redraw ? TRUE : FALSE);
}

void win32_platform::set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos, bool redraw) {
    SetScrollPos(hwnd_of(window), bar_of(bar), pos, redraw ? TRUE : FALSE);
}

device_context win32_platform::begin_paint(window_handle window, pixel_rect& update_rect) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd_of(window), &paint);
    // When BeginPaint fails, the rectangle is zeroed and nothing is stored, so a later end_paint
    // finds no entry.
    if (dc == nullptr) {
        update_rect = {};
        return nullptr;
    }
    update_rect = {paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom};
    // The map is keyed by window, so a second begin_paint on a window before end_paint replaces
    // the stored structure.
    paints_[hwnd_of(window)] = paint;
    return dc;
}

void win32_platform::end_paint(window_handle window, device_context) {
    // The dc argument is unused; EndPaint takes the stored PAINTSTRUCT.
    const auto found = paints_.find(hwnd_of(window));
    if (found != paints_.end()) {
        EndPaint(found->first, &found->second);
        paints_.erase(found);
    }
}

void win32_platform::text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                              std::int32_t count) {
    TextOutA(hdc_of(dc), x, y, reinterpret_cast<const char*>(bytes), count);
}

void win32_platform::invalidate_rect(window_handle window, const pixel_rect& rect) {
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // TRUE asks for the background to be erased when the area is repainted.
    InvalidateRect(hwnd_of(window), &area, TRUE);
}

// A null rectangle invalidates the whole client area.
void win32_platform::invalidate_client(window_handle window) { InvalidateRect(hwnd_of(window), nullptr, TRUE); }

void win32_platform::scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) {
    // Null rectangles scroll the whole client area.
    ScrollWindow(hwnd_of(window), dx, dy, nullptr, nullptr);
}

void win32_platform::update_window(window_handle window) { UpdateWindow(hwnd_of(window)); }

void win32_platform::create_caret(window_handle window, std::int32_t width, std::int32_t height) {
    // A null bitmap gives a solid caret of the given size.
    CreateCaret(hwnd_of(window), nullptr, width, height);
}

// The caret belongs to the thread, not to a window.
void win32_platform::destroy_caret(window_handle) { DestroyCaret(); }

void win32_platform::show_caret(window_handle window) { ShowCaret(hwnd_of(window)); }

void win32_platform::hide_caret(window_handle window) { HideCaret(hwnd_of(window)); }

// SetCaretPos moves the thread's caret, so the window argument is not needed.
void win32_platform::set_caret_pos(window_handle, std::int32_t x, std::int32_t y) { SetCaretPos(x, y); }

client_size win32_platform::get_client_size(window_handle window) {
    RECT client{};
    // On failure the size is 0 x 0.
    if (!GetClientRect(hwnd_of(window), &client)) {
        return {};
    }
    // A rectangle {0, 0, 640, 400} gives 640 x 400.
    return {client.right - client.left, client.bottom - client.top};
}

}  // namespace tarviksc32
