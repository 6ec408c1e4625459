/*
 * tarviksc32: turns a window of a host program into a character screen of 25 rows by
 * 80 columns, with line wrap, buffer scrolling, scroll bars, painting and a caret.
 *
 * The host keeps its window; its window procedure forwards the window's events here.
 * Every request goes through tarvikw_char_screen; the seven wrappers issue the common ones
 * from a window handle alone. All eight return 0 whatever happened: the library reports
 * no errors, and a request it cannot serve does nothing.
 *
 * | ord | export                                      | request                                         |
 * |-----|---------------------------------------------|-------------------------------------------------|
 * |  2  | TarvikScrCreate(window, first, second)      | SCR_CREATE; lparam = first << 16 | second (not read) |
 * |  3  | TarvikScrDestroy(window)                    | SCR_DESTROY                                     |
 * |  4  | TarvikScrKillFocus(window)                  | SCR_KILLFOCUS                                   |
 * |  5  | TarvikScrResize(window)                     | SCR_SIZE with the window's current client size  |
 * |  6  | TarvikScrPaint(window)                      | SCR_PAINT, from the window's paint handler      |
 * |  7  | TarvikScrSetFocus(window)                   | SCR_SETFOCUS                                    |
 * |  8  | TarvikScrWrite(window, bytes, count)        | SCR_WRITE with wparam = count, lparam = bytes   |
 * |  9  | tarvikw_char_screen(code, window, wp, lp)   | any request                                     |
 *
 * Ordinal 1 is not used. On 32-bit Windows the exports are WINAPI (__stdcall) and wparam,
 * lparam are 32 bits; elsewhere they are pointer-sized so SCR_WRITE can carry a pointer.
 *
 * Requests of tarvikw_char_screen (the first request for a window registers it; at most
 * 10 windows hold a screen at once, an eleventh gets nothing until one is destroyed):
 *
 * | code | request       | wparam                          | lparam                                  |
 * |------|---------------|---------------------------------|-----------------------------------------|
 * |  0   | SCR_CREATE    | -                               | -  (reads the fixed font's cell size)   |
 * |  1   | SCR_SIZE      | -                               | bits 0-15 client width, 16-31 height, px |
 * |  2   | SCR_WRITE     | byte count (signed)             | pointer to the bytes                    |
 * |  3   | SCR_PAINT     | -                               | -                                       |
 * |  4   | SCR_VSCROLL   | scroll code 0..8 (whole value)  | bits 0-15: thumb position (code 5)      |
 * |  5   | SCR_HSCROLL   | scroll code 0..8 (whole value)  | bits 0-15: thumb position (code 5)      |
 * |  6   | SCR_SETFOCUS  | -                               | -                                       |
 * |  7   | SCR_KILLFOCUS | -                               | -                                       |
 * |  8   | SCR_DESTROY   | -                               | -                                       |
 * |  9+  | (none)        | -                               | -  (only moves the caret to the cursor) |
 *
 * Scroll codes: 0 line up/left, 1 line down/right, 2 page up/left, 3 page down/right,
 * 4 thumb released (moves nothing), 5 thumb dragged to lparam's position, 6 top/left end,
 * 7 bottom/right end; any other value moves nothing. A step that would pass an end stops
 * at that end.
 *
 * Written bytes: 8 and 127 erase the cell left of the cursor, 13 returns to column 0,
 * 10 starts the next line (also at column 0); every other byte is stored as it is and the
 * line wraps after column 79. At the last row the buffer scrolls up. The view never follows
 * the cursor; the host moves it through the scroll requests.
 *
 * Expected order: SCR_CREATE, SCR_SIZE (or TarvikScrResize), then anything, SCR_DESTROY
 * last. Requests that need the cell size do nothing for that part before SCR_CREATE.
 * All requests for a window must come from the thread that owns it (others are refused); a
 * screen is used without a lock, the table of windows is shared by every thread under a lock.
 */
#ifndef TARVIKSC32_H
#define TARVIKSC32_H

#include <stdint.h>

#if defined(_WIN32)
#define TARVIKSC32_CALL __stdcall
#if defined(TARVIKSC32_BUILDING)
#define TARVIKSC32_API __declspec(dllexport)
#else
#define TARVIKSC32_API __declspec(dllimport)
#endif
#else
#define TARVIKSC32_CALL
#define TARVIKSC32_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A window handle of the host: HWND on Windows, the backend's own window token elsewhere. */
typedef void *TarvikScrWindow;

enum tarviksc32_request_code {
    SCR_CREATE = 0,
    SCR_SIZE = 1,
    SCR_WRITE = 2,
    SCR_PAINT = 3,
    SCR_VSCROLL = 4,
    SCR_HSCROLL = 5,
    SCR_SETFOCUS = 6,
    SCR_KILLFOCUS = 7,
    SCR_DESTROY = 8
};

TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrCreate(TarvikScrWindow window, int32_t first, int32_t second);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrDestroy(TarvikScrWindow window);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrKillFocus(TarvikScrWindow window);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrResize(TarvikScrWindow window);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrPaint(TarvikScrWindow window);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrSetFocus(TarvikScrWindow window);
TARVIKSC32_API int32_t TARVIKSC32_CALL TarvikScrWrite(TarvikScrWindow window, const void *bytes, int32_t count);
TARVIKSC32_API int32_t TARVIKSC32_CALL tarvikw_char_screen(uint32_t code, TarvikScrWindow window, uintptr_t wparam,
                                                           intptr_t lparam);

#ifdef __cplusplus
}
#endif

#endif /* TARVIKSC32_H */
