#pragma once
// Cell and line counts turned into pixels. The cell size comes from the platform's font
// metrics and the counts from host input, so products are formed in 64 bits and clamped
// to the 32-bit range the platform takes, instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "screen/core/char_screen.h"
#include "screen/core/platform.h"

namespace tarviksc32 {

constexpr std::int32_t clamp_to_int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t cells_to_pixels(std::int64_t cells, std::int32_t cell_size) {
    const std::int64_t bounded = clamp_to_int32(cells);
    return clamp_to_int32(bounded * cell_size);
}

// Rectangle of `lines` text lines starting at view line `first_line`, as a RECT (right and
// bottom just outside) that covers every pixel those lines can show: from the top of the
// first line to the bottom of the last, and from the left edge across client_width and the
// one cell column after it. client_width is rounded down to whole cells, so a client area
// whose width is no whole number of cells shows part of one more cell at its right edge,
// which TextOut draws into; the platform clips what lies outside the client area. Empty
// before the client size is known (client_width 0) or without a line height.
constexpr pixel_rect line_band(const char_screen& screen, std::int64_t first_line, std::int64_t lines) {
    const std::int32_t top = cells_to_pixels(first_line, screen.line_height);
    const std::int32_t height = cells_to_pixels(lines, screen.line_height);
    const std::int32_t right =
        screen.client_width > 0 ? clamp_to_int32(std::int64_t{screen.client_width} + std::max(screen.char_width, 0)) : 0;
    return {0, top, right, clamp_to_int32(std::int64_t{top} + height)};
}

// IntersectRect's answer: whether the two rectangles share at least one pixel.
constexpr bool rects_overlap(const pixel_rect& a, const pixel_rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace tarviksc32
