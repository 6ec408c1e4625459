// SCR_VSCROLL and SCR_HSCROLL: move the view over the buffer by the increment a scroll code
// asks for. A step past either end stops at that end.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "screen/core/pixel_math.h"
#include "screen/core/requests.h"

namespace tarviksc32 {
namespace {

enum scroll_code : std::uintptr_t {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
};

// One bar's view of the screen: position, maximum and how many cells the client area shows.
struct scroll_axis {
    std::int32_t pos;
    std::int32_t max;
    std::int32_t client_pixels;
    std::int32_t cell_pixels;
};

// Increment asked for by the code, in cells; none for a page step while the cell size is
// unknown (before SCR_CREATE).
std::optional<std::int32_t> requested_increment(std::uintptr_t code, std::intptr_t lparam, const scroll_axis& axis) {
    switch (code) {
    case SB_LINEUP:
        return -1;
    case SB_LINEDOWN:
        return 1;
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
        if (axis.cell_pixels <= 0) {
            return std::nullopt;
        }
        const std::int32_t page = std::max(axis.client_pixels / axis.cell_pixels, 1);
        return code == SB_PAGEUP ? -page : page;
    }
    case SB_THUMBTRACK:
        return static_cast<std::int32_t>(static_cast<std::uintptr_t>(lparam) & 0xFFFFu) - axis.pos;
    case SB_TOP:
        return -axis.pos;
    case SB_BOTTOM:
        return axis.max - axis.pos;
    default:  // SB_THUMBPOSITION, SB_ENDSCROLL and anything else
        return 0;
    }
}

// Records the requested increment in `recorded_inc` and returns the part of it that keeps
// the position within 0 .. max; 0 when nothing is to move.
std::int32_t increment_to_apply(std::uintptr_t code, std::intptr_t lparam, const scroll_axis& axis,
                                std::int32_t& recorded_inc) {
    const std::optional<std::int32_t> requested = requested_increment(code, lparam, axis);
    if (!requested) {
        return 0;
    }
    recorded_inc = *requested;
    return std::clamp(*requested, -axis.pos, axis.max - axis.pos);
}

}  // namespace

void scroll_vertically(request_context request, std::uintptr_t code, std::intptr_t lparam) {
    char_screen& screen = request.screen;
    const std::int32_t inc = increment_to_apply(
        code, lparam, {screen.vscroll_pos, screen.vscroll_max, screen.client_height, screen.line_height},
        screen.vscroll_inc);
    if (inc == 0) {
        return;
    }
    screen.vscroll_pos += inc;
    // The pixels already drawn move; only the uncovered lines get painted.
    request.host.scroll_window(request.window, 0, cells_to_pixels(-std::int64_t{inc}, screen.line_height));
    request.host.set_scroll_pos(request.window, scroll_bar::vertical, screen.vscroll_pos, true);
}

void scroll_horizontally(request_context request, std::uintptr_t code, std::intptr_t lparam) {
    char_screen& screen = request.screen;
    const std::int32_t inc = increment_to_apply(
        code, lparam, {screen.hscroll_pos, screen.hscroll_max, screen.client_width, screen.char_width},
        screen.hscroll_inc);
    if (inc == 0) {
        return;
    }
    screen.hscroll_pos += inc;
    request.host.set_scroll_pos(request.window, scroll_bar::horizontal, screen.hscroll_pos, true);
    // Every line starts at another column now: redrawn whole rather than moved.
    request.host.invalidate_client(request.window);
}

}  // namespace tarviksc32
