// SCR_PAINT: one TextOut per view line that the update rectangle touches.

#include "screen/core/pixel_math.h"
#include "screen/core/requests.h"

namespace tarviksc32 {

void paint(request_context request) {
    const char_screen& screen = request.screen;
    platform& host = request.host;
    pixel_rect update_rect{};
    const device_context dc = host.begin_paint(request.window, update_rect);
    host.select_object(dc, screen.font);
    // Lines below the client area get an empty intersection, so they are tested like the rest.
    for (std::int32_t line = 0; line < screen.rows - screen.vscroll_pos; ++line) {
        const pixel_rect line_rect = line_band(screen, line, 1);
        if (rects_overlap(line_rect, update_rect)) {
            host.text_out(dc, 0, line_rect.top, screen.row_ptrs[screen.vscroll_pos + line] + screen.hscroll_pos,
                          screen.cols - screen.hscroll_pos);
        }
    }
    if (screen.old_font != nullptr) {
        host.select_object(dc, screen.old_font);
    }
    host.end_paint(request.window, dc);
}

}  // namespace tarviksc32
