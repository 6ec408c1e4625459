// tarviksc32.dll driven as a host program drives it: loaded at run time, every export bound
// by name and by ordinal, and a real overlapped window whose window procedure forwards its
// messages to the DLL. The checks read back what USER and GDI did: scroll ranges and
// positions, the caret position, the pixels painted into the window, and the stack after
// each WINAPI call.
// Prints one line per check and "N passed, N failed"; exits non-zero on any failure.

#include <windows.h>

#include <tarviksc32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__i386__)
#include "stack_check.h"
#endif

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what) {
    (ok ? passed : failed) += 1;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
}

void check_equal(long long got, long long expected, const std::string& what) {
    check(got == expected, what + " = " + std::to_string(got) + " (expected " + std::to_string(expected) + ")");
}

// ---- The DLL ------------------------------------------------------------------------------

struct export_entry {
    const char* name;
    WORD ordinal;
    int argument_count;
};

const export_entry exports[] = {
    {"TarvikScrCreate", 2, 3},   {"TarvikScrDestroy", 3, 1},  {"TarvikScrKillFocus", 4, 1},
    {"TarvikScrResize", 5, 1},   {"TarvikScrPaint", 6, 1},    {"TarvikScrSetFocus", 7, 1},
    {"TarvikScrWrite", 8, 3},    {"tarvikw_char_screen", 9, 4},
};

// The signatures of tarviksc32.h; a window handle is the HWND.
using window_call = std::int32_t(WINAPI*)(TarvikScrWindow);
using create_call = std::int32_t(WINAPI*)(TarvikScrWindow, std::int32_t, std::int32_t);
using write_call = std::int32_t(WINAPI*)(TarvikScrWindow, const void*, std::int32_t);
using entry_call = std::int32_t(WINAPI*)(std::uint32_t, TarvikScrWindow, std::uintptr_t, std::intptr_t);

struct library {
    create_call create;
    window_call destroy, kill_focus, resize, paint, set_focus;
    write_call write;
    entry_call entry;
};

// Bound once; the window procedure calls through it.
library dll{};

FARPROC by_ordinal(HMODULE module, WORD ordinal) { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

template <class Function>
Function as(FARPROC proc) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(proc));
}

bool bind_exports(HMODULE module) {
    bool all = true;
    for (const export_entry& e : exports) {
        const FARPROC by_number = by_ordinal(module, e.ordinal);
        const FARPROC by_name = GetProcAddress(module, e.name);
        check(by_number != nullptr && by_number == by_name,
              std::string(e.name) + " resolves by name and by ordinal " + std::to_string(e.ordinal) + " alike");
        all = all && by_number != nullptr && by_number == by_name;
    }
    check(by_ordinal(module, 1) == nullptr, "ordinal 1 is not exported");
    check(by_ordinal(module, 10) == nullptr, "nothing past ordinal 9");
    if (!all) {
        return false;
    }
    dll.create = as<create_call>(by_ordinal(module, 2));
    dll.destroy = as<window_call>(by_ordinal(module, 3));
    dll.kill_focus = as<window_call>(by_ordinal(module, 4));
    dll.resize = as<window_call>(by_ordinal(module, 5));
    dll.paint = as<window_call>(by_ordinal(module, 6));
    dll.set_focus = as<window_call>(by_ordinal(module, 7));
    dll.write = as<write_call>(by_ordinal(module, 8));
    dll.entry = as<entry_call>(by_ordinal(module, 9));
    return true;
}

#if defined(__i386__)
extern "C" std::int32_t __cdecl three_argument_cdecl(std::int32_t a, std::int32_t b, std::int32_t c) {
    return a + b + c;
}

// Each export with a null window (which the library ignores) and its own number of
// arguments: it must return 0 and remove exactly those arguments.
void check_stack_balance(HMODULE module) {
    const std::uint32_t three[] = {1, 2, 3};
    const stack_checked_call cdecl_call =
        call_checking_stack(reinterpret_cast<const void*>(&three_argument_cdecl), three, 3);
    check(cdecl_call.result == 6 && cdecl_call.stack_drift == -12,
          "the stack check sees a cdecl function leave its 12 bytes of arguments");

    const char byte = 'x';
    for (const export_entry& e : exports) {
        std::vector<std::uint32_t> arguments(static_cast<std::size_t>(e.argument_count), 0);
        if (e.ordinal == 8) {  // TarvikScrWrite(window, bytes, count)
            arguments = {0, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&byte)), 1};
        } else if (e.ordinal == 9) {  // tarvikw_char_screen(code, window, wparam, lparam)
            arguments = {SCR_WRITE, 0, 1, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&byte))};
        }
        const stack_checked_call call = call_checking_stack(reinterpret_cast<const void*>(by_ordinal(module, e.ordinal)),
                                                            arguments.data(), e.argument_count);
        check(call.stack_drift == 0 && call.result == 0,
              std::string(e.name) + " returns 0 and removes its " + std::to_string(4 * e.argument_count) +
                  " bytes of arguments (drift " + std::to_string(call.stack_drift) + ")");
    }
}
#endif

// ---- The host window ----------------------------------------------------------------------

const char window_class[] = "tarviksc32_wine_test";

LRESULT CALLBACK screen_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        dll.create(window, 0, 0);
        return 0;
    case WM_SIZE:
        dll.entry(SCR_SIZE, window, 0, lparam);
        return 0;
    case WM_PAINT:
        dll.paint(window);
        ValidateRect(window, nullptr);  // a window with no screen (all slots taken) paints nothing
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The scroll code alone, the thumb position apart.
        dll.entry(message == WM_VSCROLL ? SCR_VSCROLL : SCR_HSCROLL, window, LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_SETFOCUS:
        dll.set_focus(window);
        return 0;
    case WM_KILLFOCUS:
        dll.kill_focus(window);
        return 0;
    case WM_DESTROY:
        dll.destroy(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

void pump_messages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND open_window(int width = 544, int height = 398) {
    const HWND window = CreateWindowExA(0, window_class, "tarviksc32 under wine", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                                        0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    pump_messages();
    return window;
}

void resize_window(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    pump_messages();
}

void write(HWND window, const std::string& bytes) {
    dll.write(window, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    pump_messages();
}

void scroll(HWND window, UINT message, WORD code, WORD position = 0) {
    SendMessageA(window, message, MAKEWPARAM(code, position), 0);
    pump_messages();
}

SIZE client_size(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The stock fixed font as GDI gives it: the face it really is and its cell.
struct cell_size {
    int width;
    int height;
};

struct fixed_font_info {
    std::string face;  // the family of the font file GDI picked, not the name asked for
    cell_size cell;
};

fixed_font_info stock_fixed_font(HWND window) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // GetTextFace answers with the name asked for when a substitute served it; the outline
    // metrics name the family of the font file itself (a bitmap font has none).
    std::string face;
    if (const UINT size = GetOutlineTextMetricsA(dc, 0, nullptr); size > 0) {
        std::vector<char> buffer(size);
        auto* outline = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
        if (GetOutlineTextMetricsA(dc, size, outline) != 0) {
            face = buffer.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFamilyName);
        }
    }
    if (face.empty()) {
        char name[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof name, name);
        face = name;
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {face, {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading}};
}

// The face the wine prefix maps the stock fonts to, when run-wine.sh says so.
std::string expected_fixed_face() {
    const char* face = std::getenv("TELVORA_WINE_FIXED_FONT");
    return face == nullptr ? std::string() : std::string(face);
}

// ---- Pixels -------------------------------------------------------------------------------

struct image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

    bool operator==(const image&) const = default;
};

// Copies width x height pixels from the device context into a top-down 32-bit DIB.
image read_pixels(HDC source, int width, int height) {
    image result{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
        result.pixels[i] = words[i] & 0xFFFFFFu;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return result;
}

image window_pixels(HWND window) {
    const SIZE size = client_size(window);
    const HDC dc = GetDC(window);
    image pixels = read_pixels(dc, size.cx, size.cy);
    ReleaseDC(window, dc);
    return pixels;
}

image crop(const image& from, int left, int top, int width, int height) {
    image part{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const bool inside = x < from.width && y < from.height;
            part.pixels.push_back(inside ? from.pixels[static_cast<std::size_t>(y) * from.width + x] : 0xFF000000u);
        }
    }
    return part;
}

image cell_of(const image& window, cell_size cell, int line, int col) {
    return crop(window, col * cell.width, line * cell.height, cell.width, cell.height);
}

std::uint32_t window_background() {
    const COLORREF colour = GetSysColor(COLOR_WINDOW);
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A cell as TextOutA with the stock fixed font draws the byte on the window background.
image reference_cell(HWND window, cell_size cell, char byte) {
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, cell.width, cell.height);
    const HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    const HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const RECT all{0, 0, cell.width, cell.height};
    FillRect(memory, &all, background);
    const HGDIOBJ old_font = SelectObject(memory, GetStockObject(ANSI_FIXED_FONT));
    TextOutA(memory, 0, 0, &byte, 1);
    image pixels = read_pixels(memory, cell.width, cell.height);
    SelectObject(memory, old_font);
    SelectObject(memory, old_bitmap);
    DeleteObject(background);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

bool blank(const image& cell) {
    for (const std::uint32_t pixel : cell.pixels) {
        if (pixel != window_background()) {
            return false;
        }
    }
    return true;
}

// ---- Checks -------------------------------------------------------------------------------

void check_scroll_ranges(HWND window, cell_size cell) {
    const SIZE sizes[] = {{544, 398}, {1000, 700}, {300, 200}, {700, 250}, {544, 398}};
    for (const SIZE& size : sizes) {
        resize_window(window, size.cx, size.cy);
        const SIZE client = client_size(window);
        const std::string label = "window " + std::to_string(size.cx) + " x " + std::to_string(size.cy) +
                                  ", client " + std::to_string(client.cx) + " x " + std::to_string(client.cy);
        int low = -1;
        int high = -1;
        GetScrollRange(window, SB_VERT, &low, &high);
        check_equal(high, std::max(25 - static_cast<int>(client.cy) / cell.height, 0), label + ": vertical range top");
        check_equal(low, 0, label + ": vertical range bottom");
        GetScrollRange(window, SB_HORZ, &low, &high);
        check_equal(high, std::max(80 - static_cast<int>(client.cx) / cell.width, 0), label + ": horizontal range top");
    }
    // TarvikScrResize reads the client size itself.
    const SIZE client = client_size(window);
    dll.resize(window);
    int low = -1;
    int high = -1;
    GetScrollRange(window, SB_VERT, &low, &high);
    check_equal(high, std::max(25 - static_cast<int>(client.cy) / cell.height, 0), "TarvikScrResize: vertical range");
}

void check_painted_text(HWND window, cell_size cell) {
    write(window, "MMMW\r\nM\tg_|");
    const image pixels = window_pixels(window);
    const image m = reference_cell(window, cell, 'M');
    check(cell_of(pixels, cell, 0, 0) == m, "cell 0,0 shows the fixed font's M");
    check(cell_of(pixels, cell, 0, 2) == m, "cell 0,2 shows the same M: one glyph per cell");
    check(cell_of(pixels, cell, 1, 0) == m, "cell 1,0 shows M on the next line");
    check(cell_of(pixels, cell, 0, 3) == reference_cell(window, cell, 'W') && !(cell_of(pixels, cell, 0, 3) == m),
          "cell 0,3 shows W");
    check(cell_of(pixels, cell, 1, 2) == reference_cell(window, cell, 'g'), "cell 1,2 shows g after a stored tab");
    check(blank(cell_of(pixels, cell, 0, 4)) && blank(cell_of(pixels, cell, 2, 0)) && blank(cell_of(pixels, cell, 0, 20)),
          "cells never written stay background");
}

// Sizes the window so that its client area is width x height pixels; the bars that come and
// go with the size take their room from it, so it is measured and corrected once more.
void size_client(HWND window, int width, int height) {
    for (int pass = 0; pass < 3; ++pass) {
        RECT outer{};
        GetWindowRect(window, &outer);
        const SIZE client = client_size(window);
        resize_window(window, outer.right - outer.left + width - client.cx, outer.bottom - outer.top + height - client.cy);
    }
}

// A fresh blank screen in the window, drawn whole.
void restart_screen(HWND window) {
    dll.destroy(window);
    dll.create(window, 0, 0);
    dll.resize(window);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

std::string numbered_lines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "row " + std::to_string(line) + " gjpqy_ WMW\r\n";
    }
    return text;
}

// Writes invalidate only what changed and scroll the pixels already drawn; what they leave
// in the window must be what a full repaint draws, pixel for pixel, the last pixel row of
// each line (the descenders of g and _ reach it in some faces) and the last pixel column of
// the client area included. The client area is 40 and a half cells wide, so column 39 ends
// exactly at the screen's right edge.
void check_incremental_paints(HWND window, cell_size cell) {
    size_client(window, 40 * cell.width + cell.width / 2, 25 * cell.height + cell.height / 2);
    const struct {
        const char* name;
        std::vector<std::string> writes;
    } cases[] = {
        {"descenders", {"gjpqy_|", "\r\n", "Qgg"}},
        {"backspace over descenders", {"ggg__", "\b\b\x7f", " \b"}},
        {"underscores to the last column", {std::string(39, '_') + "g", "\r\n" + std::string(40, 'g')}},
        {"wrap past the last column", {std::string(85, 'y'), std::string(80, '_')}},
        {"one line feed at a time", {"g\n", "_\n", "g\n", "y"}},
        {"buffer scrolls by one", {numbered_lines(25), "tail"}},
        {"buffer scrolls by many", {numbered_lines(30), "tail\b\bIL"}},
    };
    for (const auto& c : cases) {
        restart_screen(window);
        bool same = true;
        for (const std::string& bytes : c.writes) {
            write(window, bytes);
            const image incremental = window_pixels(window);
            InvalidateRect(window, nullptr, TRUE);
            UpdateWindow(window);
            same = same && incremental == window_pixels(window);
        }
        check(same, std::string("writes of ") + c.name + " leave what a full repaint draws");
    }
}

void check_scroll_requests(HWND window, cell_size cell) {
    write(window, "\r\n");  // a screen of "row ..." lines from before, the cursor on the last row
    std::string rows;
    for (int row = 0; row < 25; ++row) {
        rows += static_cast<char>('A' + row);
        rows += row < 24 ? "\r\n" : "";
    }
    write(window, rows);  // buffer row k now starts with 'A' + k
    const int visible = static_cast<int>(client_size(window).cy) / cell.height;
    int low = 0;
    int high = 0;
    GetScrollRange(window, SB_VERT, &low, &high);
    struct step {
        WORD code;
        WORD thumb;
        int expected;
        const char* name;
    };
    const step steps[] = {
        {SB_LINEDOWN, 0, 1, "SB_LINEDOWN"},
        {SB_PAGEDOWN, 0, std::min(1 + visible, high), "SB_PAGEDOWN"},
        {SB_THUMBTRACK, 3, 3, "SB_THUMBTRACK to 3"},
        {SB_THUMBPOSITION, 9, 3, "SB_THUMBPOSITION moves nothing"},
        {SB_BOTTOM, 0, high, "SB_BOTTOM"},
        {SB_LINEDOWN, 0, high, "SB_LINEDOWN at the bottom"},
        {SB_LINEUP, 0, high - 1, "SB_LINEUP"},
        {SB_TOP, 0, 0, "SB_TOP"},
    };
    for (const step& s : steps) {
        scroll(window, WM_VSCROLL, s.code, s.thumb);
        check_equal(GetScrollPos(window, SB_VERT), s.expected, std::string(s.name) + ": vertical position");
        const image pixels = window_pixels(window);
        check(cell_of(pixels, cell, 0, 0) == reference_cell(window, cell, static_cast<char>('A' + s.expected)),
              std::string(s.name) + ": the top line shows buffer row " + std::to_string(s.expected));
    }
    scroll(window, WM_HSCROLL, SB_LINERIGHT);
    check_equal(GetScrollPos(window, SB_HORZ), 1, "SB_LINERIGHT: horizontal position");
    scroll(window, WM_HSCROLL, SB_LEFT);
    check_equal(GetScrollPos(window, SB_HORZ), 0, "SB_LEFT: horizontal position");
}

void check_caret(HWND window, cell_size cell) {
    SetFocus(window);
    pump_messages();
    check(GetFocus() == window, "the window has the focus");
    POINT caret{-1, -1};
    GetCaretPos(&caret);
    check(caret.x == 0 && caret.y == 0, "caret at the top-left cell on a fresh screen");
    const struct {
        const char* bytes;
        int col;
        int line;
    } writes[] = {{"hello", 5, 0}, {"\r\nab", 2, 1}, {"\b", 1, 1}, {"\r", 0, 1}, {"\n\n", 0, 3}};
    for (const auto& w : writes) {
        write(window, w.bytes);
        GetCaretPos(&caret);
        check(caret.x == w.col * cell.width && caret.y == w.line * cell.height,
              "caret at " + std::to_string(caret.x) + "," + std::to_string(caret.y) + " after writing " +
                  std::to_string(std::string(w.bytes).size()) + " bytes: cell " + std::to_string(w.line) + "," +
                  std::to_string(w.col));
    }
    scroll(window, WM_VSCROLL, SB_LINEDOWN);
    scroll(window, WM_HSCROLL, SB_LINERIGHT);
    write(window, "xy");
    GetCaretPos(&caret);
    check(caret.x == (2 - 1) * cell.width && caret.y == (3 - 1) * cell.height,
          "caret follows the cursor cell in a view scrolled by one line and one column");
}

// Ten windows hold a screen; an eleventh gets none until one of the ten is gone.
void check_eleventh_window(HWND first) {
    std::vector<HWND> others;
    for (int i = 0; i < 9; ++i) {
        others.push_back(open_window(300, 200));
    }
    const HWND eleventh = open_window(300, 200);
    int low = 0;
    int high = 0;
    GetScrollRange(others.back(), SB_VERT, &low, &high);
    check(high > 0, "the tenth window has a screen with a vertical range");
    GetScrollRange(eleventh, SB_VERT, &low, &high);
    check_equal(high, 100, "the eleventh window has no screen: its bar keeps USER's initial range");

    DestroyWindow(first);
    pump_messages();
    dll.create(eleventh, 0, 0);
    dll.resize(eleventh);
    GetScrollRange(eleventh, SB_VERT, &low, &high);
    check(high > 0, "after one window is destroyed, the eleventh gets a screen");
    // The windows go with the process: under wine without a window manager, taking each one
    // off the screen waits two seconds for a manager that never answers.
}

}  // namespace

int main() {
    const HMODULE module = LoadLibraryA("tarviksc32.dll");
    check(module != nullptr, "LoadLibrary tarviksc32.dll");
    if (module == nullptr || !bind_exports(module)) {
        std::printf("%d passed, %d failed\n", passed, failed);
        return 1;
    }
#if defined(__i386__)
    check_stack_balance(module);
#else
    std::printf("64-bit build: one calling convention, so no stack balance to check\n");
#endif

    WNDCLASSA window_class_info{};
    window_class_info.style = CS_HREDRAW | CS_VREDRAW;
    window_class_info.lpfnWndProc = screen_window_proc;
    window_class_info.hInstance = GetModuleHandleA(nullptr);
    window_class_info.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class_info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class_info.lpszClassName = window_class;
    RegisterClassA(&window_class_info);

    const HWND window = open_window();
    check(window != nullptr, "a 544 x 398 overlapped window with scroll bars");
    const fixed_font_info font = stock_fixed_font(window);
    const cell_size cell = font.cell;
    std::printf("stock fixed font: %s, cell %d x %d pixels\n", font.face.c_str(), cell.width, cell.height);
    if (const std::string expected = expected_fixed_face(); !expected.empty()) {
        check(font.face == expected, "the stock fixed font is " + expected + ", as the wine prefix maps it (got " +
                                         font.face + "; is its font package installed? see scripts/packages.sh)");
    }
    // Everything below measures in cells.
    if (cell.width <= 0 || cell.height <= 0) {
        check(false, "the stock fixed font has a cell to measure in: no usable font on this machine");
        std::printf("%d passed, %d failed\n", passed, failed);
        return 1;
    }

    check_scroll_ranges(window, cell);
    // The whole screen in view and no caret while pixels are compared.
    resize_window(window, 80 * cell.width + 100, 25 * cell.height + 100);
    SetFocus(nullptr);
    pump_messages();
    check_painted_text(window, cell);
    check_incremental_paints(window, cell);
    // Small enough to scroll both ways whatever the font's cell.
    resize_window(window, 300, 200);
    check_scroll_requests(window, cell);
    DestroyWindow(window);
    pump_messages();

    const HWND caret_window = open_window(300, 200);
    check_caret(caret_window, cell);
    check_eleventh_window(caret_window);

    // The DLL stays loaded: the windows still open call it until the process ends.
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
