#pragma once
// A platform that writes down every call, with its arguments and what it returned, as one
// line of text each; tests compare these transcripts. Metrics, client size and the paint
// area are settable, and the host's answer to UpdateWindow can be supplied.
//
// Transcript notation: windows are w<n> (n = the handle's value), device contexts dc<n>
// (numbered from 1 since the last clear), fonts fixed_font / system_font / null, rectangles
// [left top right bottom]. text_out shows its count and the text without trailing blanks.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/core/platform.h"

namespace tarviksc32 {

class recording_platform final : public platform {
public:
    static gdi_object fixed_font() { return reinterpret_cast<gdi_object>(0xF1); }
    static gdi_object system_font() { return reinterpret_cast<gdi_object>(0xF0); }

    // What the platform answers.
    text_metrics metrics{16, 0, 8};
    client_size client{640, 400};
    std::optional<pixel_rect> paint_area;  // begin_paint's update rectangle; the client area when unset
    gdi_object dc_font = system_font();    // the font a fresh device context holds
    std::function<void(window_handle)> on_update_window;  // the host's paint handler, if any
    // What the host does when a bar's range changes, if anything (USER sends a size
    // notification at once when the bar appears or disappears).
    std::function<void(window_handle, scroll_bar, std::int32_t max)> on_set_scroll_range;
    // Runs after each call has been written down, with its line: a host that re-enters the
    // library from inside a platform call (a paint handler that destroys its window).
    std::function<void(const std::string& call)> after_call;
    // access_to's answer per window; serve for any window not named. Not written down.
    std::map<window_handle, window_access> access;

    // A window that goes away, reported to the listener as a backend that hears of it does.
    void destroy_window(window_handle window);

    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
    // The transcript so far; the recorder starts a new one (device contexts count from 1).
    std::vector<std::string> take_calls();

    // Platform state as the calls left it, for checks of pairing and of the caret. Each
    // window's caret is kept apart (Win32 has one per thread; hosts move it with the focus).
    struct caret_model {
        bool exists = false;
        bool shown = false;
    };
    [[nodiscard]] caret_model caret(window_handle window) const;
    [[nodiscard]] int open_device_contexts() const { return open_dcs_; }
    [[nodiscard]] int open_paints() const { return open_paints_; }

    window_access access_to(window_handle window) override;
    void set_window_listener(window_listener* listener) override { listener_ = listener; }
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
    device_context new_device_context();
    void record(std::string line);

    std::vector<std::string> calls_;
    int dcs_handed_out_ = 0;
    std::map<device_context, gdi_object> selected_;
    std::map<window_handle, caret_model> carets_;
    int open_dcs_ = 0;
    int open_paints_ = 0;
    window_listener* listener_ = nullptr;
};

}  // namespace tarviksc32
