#pragma once
// The state of one window's character screen. Plain data: the registry allocates it, the
// request functions change it, nothing in here calls the platform.

#include <cstdint>

#include "screen/core/platform.h"

namespace tarviksc32 {

inline constexpr std::int32_t screen_rows = 25;
inline constexpr std::int32_t screen_cols = 80;

enum caret_state_value : std::int32_t {
    CARET_NONE = -1,   // no caret exists
    CARET_HIDDEN = 0,  // created, hidden
    CARET_SHOWN = 1,   // created and shown
};

// Between requests: 0 <= cur_row < rows, 0 <= cur_col < cols, 0 <= vscroll_pos <= vscroll_max,
// 0 <= hscroll_pos <= hscroll_max, client_width and client_height whole multiples of the cell.
struct char_screen {
    // rows pointers into one block of rows x cols bytes, row k at k x cols; set at
    // registration and never changed (scrolling moves bytes, not pointers). No terminators.
    unsigned char** row_ptrs;
    std::int32_t cur_row;
    std::int32_t cur_col;
    std::int32_t rows;
    std::int32_t cols;
    std::int32_t vscroll_max;
    std::int32_t hscroll_max;
    std::int32_t vscroll_pos;    // buffer row on the top text line of the window
    std::int32_t hscroll_pos;    // buffer column at the left edge
    std::int32_t vscroll_inc;    // requested increment of the last vertical scroll, lines
    std::int32_t hscroll_inc;    // same, horizontal, columns
    std::int32_t line_height;    // pixels; 0 until SCR_CREATE
    std::int32_t char_width;     // pixels; 0 until SCR_CREATE
    std::int32_t client_width;   // pixels, rounded down to whole cells
    std::int32_t client_height;  // pixels, rounded down to whole lines
    std::int32_t caret_state;    // a caret_state_value
    gdi_object font;
    gdi_object old_font;         // what SCR_CREATE's device context held; restored after drawing
};

}  // namespace tarviksc32
