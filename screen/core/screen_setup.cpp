// SCR_CREATE, SCR_SIZE and the font half of SCR_DESTROY.

#include <algorithm>
#include <cstdint>

#include "screen/core/pixel_math.h"
#include "screen/core/requests.h"

namespace tarviksc32 {

void set_up_font(request_context request) {
    char_screen& screen = request.screen;
    platform& host = request.host;
    const device_context dc = host.get_dc(request.window);
    screen.font = host.stock_fixed_font();
    screen.old_font = host.select_object(dc, screen.font);
    const text_metrics metrics = host.get_text_metrics(dc);
    screen.char_width = metrics.ave_char_width;
    screen.line_height = clamp_to_int32(std::int64_t{metrics.height} + metrics.external_leading);
    if (screen.old_font != nullptr) {
        host.select_object(dc, screen.old_font);
    }
    host.release_dc(request.window, dc);
}

namespace {

// Largest scroll position that still fills the window: the cells that do not fit, or 0.
std::int32_t scroll_max(std::int32_t cells, std::int32_t visible_cells) {
    return std::max(cells - visible_cells, 0);
}

}  // namespace

void apply_client_size(request_context request, std::uintptr_t packed_size) {
    char_screen& screen = request.screen;
    // No cell size before SCR_CREATE (or from a font without one): nothing to divide by.
    if (screen.char_width <= 0 || screen.line_height <= 0) {
        return;
    }
    const auto width = static_cast<std::int32_t>(packed_size & 0xFFFFu);
    const auto height = static_cast<std::int32_t>((packed_size >> 16) & 0xFFFFu);
    const std::int32_t visible_cols = width / screen.char_width;
    const std::int32_t visible_lines = height / screen.line_height;
    screen.client_width = visible_cols * screen.char_width;
    screen.client_height = visible_lines * screen.line_height;

    screen.vscroll_max = scroll_max(screen.rows, visible_lines);
    screen.vscroll_pos = std::min(screen.vscroll_pos, screen.vscroll_max);
    request.host.set_scroll_range(request.window, scroll_bar::vertical, 0, screen.vscroll_max, false);
    request.host.set_scroll_pos(request.window, scroll_bar::vertical, screen.vscroll_pos, false);
    // Showing or hiding the vertical bar resizes the client area, and USER reports that with a
    // size notification before SetScrollRange returns. The host's SCR_SIZE for it has set both
    // bars from the newer size already; this request's width is out of date.
    if (screen.client_width != visible_cols * screen.char_width ||
        screen.client_height != visible_lines * screen.line_height) {
        return;
    }

    screen.hscroll_max = scroll_max(screen.cols, visible_cols);
    screen.hscroll_pos = std::min(screen.hscroll_pos, screen.hscroll_max);
    request.host.set_scroll_range(request.window, scroll_bar::horizontal, 0, screen.hscroll_max, false);
    request.host.set_scroll_pos(request.window, scroll_bar::horizontal, screen.hscroll_pos, false);
}

// The stock font is the platform's and survives DeleteObject; the call is kept so a backend
// that hands out a font of its own gets it back.
void release_font(request_context request) {
    if (request.screen.font != nullptr) {
        request.host.delete_object(request.screen.font);
    }
}

}  // namespace tarviksc32
