// tarvik-term.exe as a user runs it on a file: its window holds exactly 25 rows of 80 cells of
// the stock fixed font, shows the file's text, says in its title that the input has ended,
// and closes with exit code 0. With --com, it runs on COM1, whose device (com1_unplugged.py)
// sends lines until the driver creates UNPLUG_FILE and then goes away: the window shows the
// lines and then says in its title that the port went away. With --stdin, its standard input
// is a pipe whose writer sends a line and then stays silent without closing it (a command
// that writes now and then): closing the window still ends the program. With --endless, its
// standard input is a pipe the driver fills faster than the window can show it, for as long as
// the program runs, and Alt+F4 typed meanwhile still closes it.
//
//   tarvik_term_driver.exe TARVIK_TERM_EXE FILE
//   tarvik_term_driver.exe TARVIK_TERM_EXE --com UNPLUG_FILE
//   tarvik_term_driver.exe TARVIK_TERM_EXE --stdin
//   tarvik_term_driver.exe TARVIK_TERM_EXE --endless
//
// Prints one line per check and a summary; exits non-zero on any failure.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "checks.h"
#include "controls.h"
#include "remote_window.h"

namespace {

using namespace std::chrono_literals;
using wine_checks::check;
using wine_checks::check_equal;

SIZE StockCell() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
}

// Pixels of one row of cells, less its first cell (where the caret may stand), that differ
// from the row's last pixel (the background: no line here reaches the last column).
int InkInRow(HWND window, int row, SIZE cell) {
    HDC dc = GetDC(window);
    const COLORREF background = GetPixel(dc, 80 * cell.cx - 1, row * cell.cy);
    int ink = 0;
    for (int y = row * cell.cy; y < (row + 1) * cell.cy; ++y) {
        for (int x = cell.cx; x < 80 * cell.cx; ++x) ink += GetPixel(dc, x, y) != background;
    }
    ReleaseDC(window, dc);
    return ink;
}

bool TitleEndsWith(HWND window, const std::string& end) {
    const std::string title = window != nullptr ? wine_controls::TextOf(window) : "";
    return title.size() >= end.size() && title.compare(title.size() - end.size(), end.size(), end) == 0;
}

// After a file: the whole screen in view, the text where it belongs.
void CheckFileShown(HWND window) {
    const SIZE cell = StockCell();
    RECT client;
    GetClientRect(window, &client);
    std::printf("stock fixed font cell: %ld x %ld\n", cell.cx, cell.cy);
    check_equal(std::to_string(client.right) + " x " + std::to_string(client.bottom),
                std::to_string(80 * cell.cx) + " x " + std::to_string(25 * cell.cy),
                "the client area holds 25 rows of 80 cells");
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    wine_remote::WaitFor([&] { return InkInRow(window, 0, cell) > 0; }, 5s);
    check(InkInRow(window, 0, cell) > 0, "the top row shows text");
    check(InkInRow(window, 23, cell) > 0, "so does the last line written");
    check_equal(InkInRow(window, 24, cell), 0, "the row after it is empty");
}

// In a window lower than the screen: a notch of the wheel scrolls three lines, and the parts
// of a notch a smooth wheel or a touchpad sends add up to the same. (wine gives no other
// process a window's scroll bar, so where the view stands is told by the ink of its top row,
// each line's own as the whole screen showed it.)
void CheckWheel(HWND window) {
    const SIZE cell = StockCell();
    // The ink of each pixel column in columns 1 to 69, against column 75: the lines are
    // shorter, and a window narrowed by a scroll bar still shows both.
    const auto ink = [&](int row) {
        HDC dc = GetDC(window);
        const COLORREF background = GetPixel(dc, 75 * cell.cx, row * cell.cy);
        std::vector<int> columns;
        for (int x = cell.cx; x < 70 * cell.cx; ++x) {
            int count = 0;
            for (int y = row * cell.cy; y < (row + 1) * cell.cy; ++y) count += GetPixel(dc, x, y) != background;
            columns.push_back(count);
        }
        ReleaseDC(window, dc);
        return columns;
    };
    std::vector<int> lineInk[8];
    for (int row = 0; row < 8; ++row) lineInk[row] = ink(row);
    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, 10 * cell.cy, SWP_NOMOVE | SWP_NOZORDER);
    const auto topLine = [&] {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<int> top = ink(0);
        for (int row = 0; row < 8; ++row) {
            if (top == lineInk[row]) return row;
        }
        return -1;
    };
    const auto turn = [window](int delta) { SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); };
    turn(-WHEEL_DELTA);
    check_equal(topLine(), 3, "a notch of the wheel scrolls three lines down");
    for (int i = 0; i < 3; ++i) turn(-WHEEL_DELTA / 3);
    check_equal(topLine(), 6, "three thirds of a notch scroll three more");
    turn(WHEEL_DELTA / 6);
    turn(WHEEL_DELTA / 6);
    check_equal(topLine(), 5, "two sixths back up scroll one line up");
}

// Whether the top row of cells shows ink within a deadline, once the window has painted.
bool TopRowShowsText(HWND window) {
    const SIZE cell = StockCell();
    return wine_remote::WaitFor([&] { return InkInRow(window, 0, cell) > 0; }, 30s);
}

// On COM1: lines from the device, then the device goes away.
void CheckPortGoesAway(HWND window, const std::wstring& unplugFile) {
    check(TopRowShowsText(window), "the device's lines are shown");
    CloseHandle(CreateFileW(unplugFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const std::string gone = "(the port went away, tarvikhf32 error -11)";
    const bool said = wine_remote::WaitFor([&] { return TitleEndsWith(window, gone); }, 30s);
    check(said, "once it is unplugged the title says " + gone + ": " + wine_controls::TextOf(window));
}

enum class Source { File, Com, Stdin, Endless };

// Writes lines into the pipe until its reader has gone (the write then fails): input that
// never ends, and comes faster than the window shows it, so chunks wait in its queue at all
// times.
void WriteWithoutEnd(HANDLE pipe) {
    std::string text;
    for (int line = 0; line < 1000; ++line) {
        text += "line " + std::to_string(line) + " of input without end, shown by tarvik-term through tarviksc32.dll\r\n";
    }
    DWORD wrote = 0;
    while (WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr)) {
    }
}

// Alt+F4 typed on the keyboard, to the window in front. Keys typed before the window is in
// front would go to whatever is: the window is brought there first.
bool TypeAltF4(HWND window) {
    const bool inFront = wine_remote::WaitFor(
        [window] {
            SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        },
        5s);
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    return inFront && SendInput(4, keys, sizeof(INPUT)) == 4;
}

// While input keeps coming, Alt+F4 closes the window: keyboard and mouse are not held up
// behind the chunks that wait in the queue (they would wait for ever: the input has no end).
void CheckCloseWhileShowing(HWND window, HANDLE process) {
    check(TypeAltF4(window), "Alt+F4 typed to the window in front");
    check(WaitForSingleObject(process, 20000) == WAIT_OBJECT_0,
          "Alt+F4 closes the window and ends the program while input keeps coming");
}

// tarvik-term.exe's standard input: a pipe the driver writes and keeps open.
struct InputPipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    InputPipe() {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (CreatePipe(&read, &write, &inheritable, 0)) SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    }
    ~InputPipe() {
        if (read != nullptr) CloseHandle(read);
        if (write != nullptr) CloseHandle(write);
    }
    InputPipe(const InputPipe&) = delete;
    InputPipe& operator=(const InputPipe&) = delete;
};

int Run(const std::wstring& program, Source source, const std::wstring& argument) {
    std::wstring commandLine = L"\"" + program + L"\"";
    if (source == Source::File) commandLine += L" \"" + argument + L"\"";
    if (source == Source::Com) commandLine += L" --com 1";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    InputPipe input;
    if (source == Source::Stdin || source == Source::Endless) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.read;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (!check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, source == Source::Stdin, 0,
                              nullptr, nullptr, &startup, &process) != FALSE,
               "tarvik-term.exe starts")) {
        return wine_checks::summary();
    }
    std::thread endless;
    if (source == Source::Endless) {
        // Only the program holds the reading end now, so the writer ends when the program does.
        CloseHandle(input.read);
        input.read = nullptr;
        endless = std::thread(WriteWithoutEnd, input.write);
    }
    if (source == Source::Stdin) {
        const char line[] = "a line from a command that writes now and then\r\n";
        DWORD wrote = 0;
        WriteFile(input.write, line, sizeof line - 1, &wrote, nullptr);
    }
    HWND window = nullptr;
    const bool shown = wine_remote::WaitFor(
        [&] {
            window = wine_controls::FindTopLevel(L"TarvikTerm", process.dwProcessId);
            return window != nullptr && (source != Source::File || TitleEndsWith(window, "(end of input)"));
        },
        30s);
    const std::string title = window != nullptr ? wine_controls::TextOf(window) : std::string("(no window)");
    const std::string opened = source == Source::File ? "its window says the input has ended: " : "its window opens: ";
    if (check(shown, opened + title)) {
        if (source == Source::Com) CheckPortGoesAway(window, argument);
        if (source == Source::File) {
            CheckFileShown(window);
            CheckWheel(window);
        }
        if (source == Source::Endless) CheckCloseWhileShowing(window, process.hProcess);
        if (source == Source::Stdin) {
            check(TopRowShowsText(window), "the line from the pipe is shown");
            check_equal(title, std::string("tarvik-term: standard input"), "the title names standard input");
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const bool closed = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    DWORD exitCode = 1234;
    if (closed) GetExitCodeProcess(process.hProcess, &exitCode);
    if (!closed) TerminateProcess(process.hProcess, 99);
    if (endless.joinable()) {
        WaitForSingleObject(process.hProcess, INFINITE);
        endless.join();
    }
    check(closed, source == Source::Stdin ? "closing the window ends it, the pipe still open and silent"
                                          : "closing the window ends it");
    check_equal(static_cast<long long>(exitCode), 0LL, "with exit code 0");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return wine_checks::summary();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    const bool com = argc == 4 && mode == "--com";
    const bool stdin_pipe = argc == 3 && mode == "--stdin";
    const bool endless = argc == 3 && mode == "--endless";
    if (!com && !stdin_pipe && !endless && (argc != 3 || mode.rfind("--", 0) == 0)) {
        std::fprintf(stderr,
                     "usage: tarvik_term_driver.exe TARVIK_TERM_EXE FILE | --com UNPLUG_FILE | --stdin | --endless\n");
        return 2;
    }
    const std::wstring program = wine_controls::WindowsPath(argv[1]);
    if (endless) return Run(program, Source::Endless, L"");
    if (com) return Run(program, Source::Com, wine_controls::WindowsPath(argv[3]));
    if (stdin_pipe) return Run(program, Source::Stdin, L"");
    return Run(program, Source::File, wine_controls::WindowsPath(argv[2]));
}
