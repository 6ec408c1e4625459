#pragma once
// What a scroll-bar action of Qt asks the screen for: the scroll code of SCR_VSCROLL and
// SCR_HSCROLL (the Windows SB_* numbers), and whether it carries the thumb position.

#include <QAbstractSlider>

#include <cstdint>
#include <optional>

namespace tarvik_term {

inline constexpr std::uint32_t sb_line_up = 0;
inline constexpr std::uint32_t sb_line_down = 1;
inline constexpr std::uint32_t sb_page_up = 2;
inline constexpr std::uint32_t sb_page_down = 3;
inline constexpr std::uint32_t sb_thumb_position = 4;
inline constexpr std::uint32_t sb_thumb_track = 5;
inline constexpr std::uint32_t sb_top = 6;
inline constexpr std::uint32_t sb_bottom = 7;

// Sub means towards the top or the left edge for both bars. Actions with no scroll code
// (SliderNoAction) give none.
constexpr std::optional<std::uint32_t> scroll_code_of(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return sb_line_up;
    case QAbstractSlider::SliderSingleStepAdd:
        return sb_line_down;
    case QAbstractSlider::SliderPageStepSub:
        return sb_page_up;
    case QAbstractSlider::SliderPageStepAdd:
        return sb_page_down;
    case QAbstractSlider::SliderMove:
        return sb_thumb_track;
    case QAbstractSlider::SliderToMinimum:
        return sb_top;
    case QAbstractSlider::SliderToMaximum:
        return sb_bottom;
    default:
        return std::nullopt;
    }
}

// The lparam of a scroll request: the thumb position in bits 0-15.
constexpr std::intptr_t thumb_lparam(int position) {
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(position) & 0xFFFFu);
}

}  // namespace tarvik_term
