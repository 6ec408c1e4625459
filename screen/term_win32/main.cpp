// tarvik-term.exe: a window that shows a byte stream on a tarviksc32 character screen, built
// against the Win32 API directly: its window procedure forwards the window's messages to the
// DLL's exports, as any Windows host program of the library does.
//
//   tarvik-term.exe FILE        shows the file
//   tarvik-term.exe --com N     shows what arrives on COM port N (1 to 4), 9600 baud 8N1
//   tarvik-term.exe < FILE      shows its standard input, when that is redirected
//
// The window stays open when the bytes end; its title says where they came from and why they
// stopped. Arrow and page keys, Home, End and the wheel scroll.

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/term_win32/byte_source.h"
#include "tarviksc32.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TarvikTerm";
constexpr int kColumns = 80;
constexpr int kRows = 25;
// No scroll bars to begin with: the library shows them when the window is too small for
// the screen, and a window made with them would start that small.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
// How long the program waits for its reader to stop once the window has closed.
constexpr DWORD kStopReaderMs = 2000;

// Scroll codes of the library's SCR_VSCROLL and SCR_HSCROLL: the system's SB_* numbers.
struct key_scroll {
    WPARAM key;
    std::uint32_t request;
    std::uintptr_t code;
};
const key_scroll kKeyScrolls[] = {
    {VK_UP, SCR_VSCROLL, SB_LINEUP},     {VK_DOWN, SCR_VSCROLL, SB_LINEDOWN}, {VK_PRIOR, SCR_VSCROLL, SB_PAGEUP},
    {VK_NEXT, SCR_VSCROLL, SB_PAGEDOWN}, {VK_HOME, SCR_VSCROLL, SB_TOP},      {VK_END, SCR_VSCROLL, SB_BOTTOM},
    {VK_LEFT, SCR_HSCROLL, SB_LINELEFT}, {VK_RIGHT, SCR_HSCROLL, SB_LINERIGHT},
};

struct options {
    bool help = false;
    std::optional<int> com_port;
    std::wstring file;
    std::wstring error;
};

options parse_options(const std::vector<std::wstring>& arguments) {
    options parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (argument == L"--help" || argument == L"-h" || argument == L"/?") {
            parsed.help = true;
            continue;
        }
        std::wstring port;
        if (argument == L"--com") {
            if (i + 1 == arguments.size()) {
                parsed.error = L"--com needs a port number, 1 to 4";
                return parsed;
            }
            port = arguments[++i];
        } else if (argument.rfind(L"--com=", 0) == 0) {
            port = argument.substr(6);
        } else if (argument.rfind(L"-", 0) == 0 || !parsed.file.empty()) {
            parsed.error = L"unknown argument: " + argument;
            return parsed;
        } else {
            parsed.file = argument;
            continue;
        }
        if (port.size() != 1 || port[0] < L'1' || port[0] > L'4') {
            parsed.error = L"not a COM port number from 1 to 4: " + port;
            return parsed;
        }
        parsed.com_port = port[0] - L'0';
    }
    if (parsed.com_port && !parsed.file.empty()) parsed.error = L"a file or --com, not both";
    return parsed;
}

const wchar_t kUsage[] =
    L"Usage: tarvik-term [FILE | --com N]\n"
    L"Shows a byte stream on a 25 x 80 character screen drawn by the tarviksc32 library.\n\n"
    L"FILE: shows the file.\n"
    L"--com N: shows what arrives on COM port N (1 to 4), 9600 baud, 8 data bits, no parity.\n"
    L"Without either, shows standard input when it is redirected (tarvik-term < FILE).";

std::wstring g_title;
// Wheel movement not scrolled yet, less than a line's worth.
int g_wheel = 0;
constexpr int kWheelPerLine = WHEEL_DELTA / 3;

LRESULT CALLBACK screen_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: TarvikScrCreate(window, 0, 0); return 0;
        case WM_SIZE: tarvikw_char_screen(SCR_SIZE, window, 0, lParam); return 0;
        case WM_PAINT:
            TarvikScrPaint(window);
            ValidateRect(window, nullptr);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            // The scroll code, with the thumb's position apart.
            tarvikw_char_screen(message == WM_VSCROLL ? SCR_VSCROLL : SCR_HSCROLL, window, LOWORD(wParam),
                                HIWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            // Three lines a notch. Smooth wheels and touchpads send parts of a notch: they add
            // up, so that they scroll too, a line for each third of a notch.
            const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
            if ((g_wheel < 0) != (delta < 0)) g_wheel = 0;  // turned back: the old part is dropped
            g_wheel += delta;
            const int lines = g_wheel / kWheelPerLine;
            g_wheel -= lines * kWheelPerLine;
            for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) {
                tarvikw_char_screen(SCR_VSCROLL, window, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            }
            return 0;
        }
        case WM_KEYDOWN:
            for (const key_scroll& scroll : kKeyScrolls) {
                if (scroll.key == wParam) tarvikw_char_screen(scroll.request, window, scroll.code, 0);
            }
            return 0;
        case WM_SETFOCUS: TarvikScrSetFocus(window); return 0;
        case WM_KILLFOCUS: TarvikScrKillFocus(window); return 0;
        case tarvik_term::kBytesMessage: {
            const std::unique_ptr<std::vector<char>> bytes(reinterpret_cast<std::vector<char>*>(lParam));
            TarvikScrWrite(window, bytes->data(), static_cast<std::int32_t>(bytes->size()));
            tarvik_term::chunk_written(wParam);
            return 0;
        }
        case tarvik_term::kEndedMessage: {
            const std::unique_ptr<std::wstring> reason(reinterpret_cast<std::wstring*>(lParam));
            SetWindowTextW(window, (g_title + L" (" + *reason + L")").c_str());
            return 0;
        }
        case WM_DESTROY:
            TarvikScrDestroy(window);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The outer size that gives exactly 25 rows of 80 cells of the stock fixed font, whatever
// cell that font has on this machine.
SIZE window_size() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    RECT frame{0, 0, kColumns * metrics.tmAveCharWidth, kRows * (metrics.tmHeight + metrics.tmExternalLeading)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

std::vector<std::wstring> command_line_arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; i < count; ++i) arguments.emplace_back(words[i]);
    LocalFree(words);
    return arguments;
}

int fail(const std::wstring& text, int status) {
    MessageBoxW(nullptr, text.c_str(), L"tarvik-term", MB_OK | MB_ICONSTOP);
    return status;
}

std::unique_ptr<tarvik_term::byte_source> open_source(const options& chosen, std::wstring& error) {
    if (chosen.com_port) {
        g_title = L"tarvik-term: COM" + std::to_wstring(*chosen.com_port);
        return tarvik_term::serial_source::open(*chosen.com_port, error);
    }
    if (!chosen.file.empty()) {
        HANDLE file = CreateFileW(chosen.file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = L"cannot open " + chosen.file + L" (error " + std::to_wstring(GetLastError()) + L")";
            return nullptr;
        }
        g_title = L"tarvik-term: " + chosen.file;
        return std::make_unique<tarvik_term::handle_source>(file, true);
    }
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const DWORD type = input != nullptr && input != INVALID_HANDLE_VALUE ? GetFileType(input) : FILE_TYPE_UNKNOWN;
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
        error = L"nothing to show: give a FILE or --com N, or redirect standard input.\n\n";
        error += kUsage;
        return nullptr;
    }
    g_title = L"tarvik-term: standard input";
    return std::make_unique<tarvik_term::handle_source>(input, false);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const options chosen = parse_options(command_line_arguments());
    if (chosen.help) {
        MessageBoxW(nullptr, kUsage, L"tarvik-term", MB_OK);
        return 0;
    }
    if (!chosen.error.empty()) return fail(chosen.error + L"\n\n" + kUsage, 2);
    std::wstring error;
    std::unique_ptr<tarvik_term::byte_source> source = open_source(chosen, error);
    if (!source) return fail(error, 1);

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = screen_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    window_class.lpszClassName = kWindowClass;
    RegisterClassExW(&window_class);
    const SIZE size = window_size();
    HWND window = CreateWindowExW(0, kWindowClass, g_title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                                  size.cy, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    source->start(window);

    // Keyboard and mouse first: Windows hands out posted messages before input, and while the
    // source is faster than the screen its chunks wait in the queue at all times, so a close
    // or a scroll would wait for the end of the input.
    MSG message;
    for (;;) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT) &&
            GetMessageW(&message, nullptr, 0, 0) <= 0) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The reader ends before the source goes; a read waiting on a silent pipe is cancelled.
    // One the system cannot cancel (wine reading a Unix pipe) keeps the source: the process
    // ends now and takes the reader with it.
    if (source->stop(kStopReaderMs)) {
        source.reset();
    } else {
        static_cast<void>(source.release());
    }
    // Chunks posted after the window went were never delivered: nothing else is left.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == tarvik_term::kBytesMessage) delete reinterpret_cast<std::vector<char>*>(message.lParam);
        if (message.message == tarvik_term::kEndedMessage) delete reinterpret_cast<std::wstring*>(message.lParam);
    }
    return 0;
}
