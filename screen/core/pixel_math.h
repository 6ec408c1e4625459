#pragma once
// Cell and line counts turned into pixels. The cell size comes from the platform's font
// metrics and the counts from host input, so products are formed in 64 bits and clamped
// to the 32-bit range the platform takes, instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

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

// Rectangle of `lines` text lines starting at view line `first_line`, as a RECT: left 0,
// top the first pixel row of the first line, right client_width and bottom the first pixel
// row below the last line, both just outside. It covers every pixel of those lines, the
// last row and column included. Empty when client_width or line_height is 0.
constexpr pixel_rect line_band(std::int64_t first_line, std::int64_t lines, std::int32_t line_height,
                               std::int32_t client_width) {
    const std::int32_t top = cells_to_pixels(first_line, line_height);
    const std::int32_t height = cells_to_pixels(lines, line_height);
    return {0, top, client_width, clamp_to_int32(std::int64_t{top} + height)};
}

// IntersectRect's answer: whether the two rectangles share at least one pixel.
constexpr bool rects_overlap(const pixel_rect& a, const pixel_rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace tarviksc32
