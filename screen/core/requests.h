#pragma once
// The work of each request on one registered screen. The registry finds the screen and
// calls these; each does exactly its request's steps, and the registry adds the closing
// place_caret where a request ends with one.

#include <cstdint>

#include "screen/core/char_screen.h"
#include "screen/core/platform.h"

namespace tarviksc32 {

struct request_context {
    platform& host;
    window_handle window;
    char_screen& screen;
};

// SCR_CREATE: selects the stock fixed font into a window DC and takes its cell size.
void set_up_font(request_context request);
// SCR_SIZE: client size (low word width, high word height, pixels) and scroll ranges.
void apply_client_size(request_context request, std::uintptr_t packed_size);
// The part of SCR_DESTROY before the screen is freed.
void release_font(request_context request);

// SCR_WRITE up to and including UpdateWindow. A null `bytes` or a count <= 0 stores nothing.
void write_bytes(request_context request, const unsigned char* bytes, std::intptr_t count);

// SCR_PAINT up to and including EndPaint.
void paint(request_context request);

// SCR_VSCROLL / SCR_HSCROLL: `code` is compared whole; the thumb position is lparam's low word.
void scroll_vertically(request_context request, std::uintptr_t code, std::intptr_t lparam);
void scroll_horizontally(request_context request, std::uintptr_t code, std::intptr_t lparam);

// SCR_SETFOCUS / SCR_KILLFOCUS, without the closing place_caret.
void create_caret(request_context request);
void destroy_caret(request_context request);

// Puts the caret on the cursor cell, showing or hiding it as the cursor enters or leaves
// the view.
void place_caret(request_context request);

}  // namespace tarviksc32
