#pragma once
// The one seam between the screen logic and a windowing system. Each operation mirrors one
// USER/GDI call (named beside it); a backend maps it onto its platform. The core ignores
// every result except where a value is returned, and never checks for failure.
//
// Handles are opaque pointer-sized values that the core only stores and hands back.
// Pixel coordinates are client coordinates, 0,0 at the top-left of the client area.

#include <cstdint>

namespace tarviksc32 {

using window_handle = void*;   // HWND, or whatever token a backend's host uses for a window
using device_context = void*;  // HDC, or the backend's drawing surface
using gdi_object = void*;      // a font handle (HFONT / HGDIOBJ)

struct text_metrics {
    std::int32_t height = 0;            // tmHeight
    std::int32_t external_leading = 0;  // tmExternalLeading
    std::int32_t ave_char_width = 0;    // tmAveCharWidth
};

struct client_size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Same numbers as SB_HORZ and SB_VERT.
enum class scroll_bar : std::int32_t { horizontal = 0, vertical = 1 };

// Handed to the platform with exactly these values; the platform reads right and bottom as
// the first pixel outside (as RECT does), so a rectangle whose right <= left is empty.
struct pixel_rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const pixel_rect&, const pixel_rect&) = default;
};

// What a backend says of a window handle before a request for it is served.
enum class window_access {
    serve,   // a window of the calling thread: the request goes ahead
    refuse,  // a window of another thread (or a call from a thread that may not draw): nothing is done
    gone,    // no window of this platform (destroyed, or never one): nothing is done, and a screen
             // still registered for the handle is freed
};

// Told by a backend that hears of a window's end (the Qt backend, from the widget's
// destruction), so that the window's screen goes with it. Called on the window's thread.
class window_listener {
public:
    virtual void window_destroyed(window_handle window) noexcept = 0;

protected:
    ~window_listener() = default;
};

class platform {
public:
    virtual ~platform() = default;

    // Asked before every request for a non-null window, before the registry is looked at, so
    // a call from a wrong thread touches neither the registry nor the windowing system.
    virtual window_access access_to(window_handle window) = 0;
    // Where the backend reports windows that have gone; one listener, null for none. Backends
    // that cannot hear of a window's end ignore it.
    virtual void set_window_listener(window_listener* listener) { static_cast<void>(listener); }

    virtual device_context get_dc(window_handle window) = 0;                 // GetDC
    virtual void release_dc(window_handle window, device_context dc) = 0;     // ReleaseDC
    virtual gdi_object stock_fixed_font() = 0;                               // GetStockObject(ANSI_FIXED_FONT)
    // Returns the object that was selected before.
    virtual gdi_object select_object(device_context dc, gdi_object object) = 0;  // SelectObject
    virtual text_metrics get_text_metrics(device_context dc) = 0;            // GetTextMetricsA
    virtual void delete_object(gdi_object object) = 0;                       // DeleteObject

    virtual void set_scroll_range(window_handle window, scroll_bar bar, std::int32_t min, std::int32_t max,
                                  bool redraw) = 0;                          // SetScrollRange
    virtual void set_scroll_pos(window_handle window, scroll_bar bar, std::int32_t pos,
                                bool redraw) = 0;                            // SetScrollPos

    // BeginPaint: a drawing surface and the area to repaint (rcPaint). The core always pairs
    // it with end_paint for the same window before any other paint of that window, so a
    // backend may keep its paint record (PAINTSTRUCT, painter) until then.
    virtual device_context begin_paint(window_handle window, pixel_rect& update_rect) = 0;
    virtual void end_paint(window_handle window, device_context dc) = 0;     // EndPaint
    // TextOutA: count single-byte characters, top-left of the first cell at x, y.
    virtual void text_out(device_context dc, std::int32_t x, std::int32_t y, const unsigned char* bytes,
                          std::int32_t count) = 0;

    // InvalidateRect with erase: adds the rectangle, or the whole client area, to the
    // update region, to be erased before it is painted.
    virtual void invalidate_rect(window_handle window, const pixel_rect& rect) = 0;
    virtual void invalidate_client(window_handle window) = 0;
    // ScrollWindow over the whole client area, no clip: moves the pixels by dx, dy (negative
    // = left, up) and adds the uncovered area to the update region.
    virtual void scroll_window(window_handle window, std::int32_t dx, std::int32_t dy) = 0;
    // UpdateWindow: paints the pending update region now, through the window's paint
    // handler (which answers with SCR_PAINT). It may therefore re-enter the library.
    virtual void update_window(window_handle window) = 0;

    // The caret is a solid block; Win32 has one per thread, hence no window for some calls
    // there, but every call here names the window it is meant for.
    virtual void create_caret(window_handle window, std::int32_t width, std::int32_t height) = 0;  // CreateCaret
    virtual void destroy_caret(window_handle window) = 0;                    // DestroyCaret
    virtual void show_caret(window_handle window) = 0;                       // ShowCaret
    virtual void hide_caret(window_handle window) = 0;                       // HideCaret
    virtual void set_caret_pos(window_handle window, std::int32_t x, std::int32_t y) = 0;  // SetCaretPos

    // GetClientRect: the client area's size in pixels.
    virtual client_size get_client_size(window_handle window) = 0;
};

}  // namespace tarviksc32
