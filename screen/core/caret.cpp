// The caret: created on focus, destroyed when focus goes, kept on the cursor cell and
// shown only while the cursor is in the view.

#include "screen/core/pixel_math.h"
#include "screen/core/requests.h"

namespace tarviksc32 {

void create_caret(request_context request) {
    // The platform replaces any caret the window had; the new one starts hidden.
    request.host.create_caret(request.window, request.screen.char_width, request.screen.line_height);
    request.screen.caret_state = CARET_HIDDEN;
}

void destroy_caret(request_context request) {
    if (request.screen.caret_state == CARET_SHOWN) {
        request.host.hide_caret(request.window);
    }
    request.screen.caret_state = CARET_NONE;
    request.host.destroy_caret(request.window);
}

// In view means not above or left of the view; a cursor below or right of the client area
// keeps its caret, placed outside the client area.
void place_caret(request_context request) {
    char_screen& screen = request.screen;
    if (screen.cur_row >= screen.vscroll_pos && screen.cur_col >= screen.hscroll_pos) {
        request.host.set_caret_pos(request.window,
                                   cells_to_pixels(screen.cur_col - screen.hscroll_pos, screen.char_width),
                                   cells_to_pixels(screen.cur_row - screen.vscroll_pos, screen.line_height));
        if (screen.caret_state == CARET_HIDDEN) {
            request.host.show_caret(request.window);
            screen.caret_state = CARET_SHOWN;
        }
    } else if (screen.caret_state == CARET_SHOWN) {
        request.host.hide_caret(request.window);
        screen.caret_state = CARET_HIDDEN;
    }
}

}  // namespace tarviksc32
