// tarvik-term.exe as a user runs it on a file: its window holds exactly 25 rows of 80 cells of
// the stock fixed font, shows the file's text, says in its title that the input has ended,
// and closes with exit code 0. With --com, it runs on COM1, whose device (com1_unplugged.py)
// sends lines until the driver creates UNPLUG_FILE and then goes away: the window shows the
// lines and then says in its title that the port went away.
//
//   tarvik_term_driver.exe TARVIK_TERM_EXE FILE
//   tarvik_term_driver.exe TARVIK_TERM_EXE --com UNPLUG_FILE
//
// Prints one line per check and a summary; exits non-zero on any failure.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <string>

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

// On COM1: lines from the device, then the device goes away.
void CheckPortGoesAway(HWND window, const std::wstring& unplugFile) {
    const SIZE cell = StockCell();
    const bool lines = wine_remote::WaitFor([&] { return InkInRow(window, 0, cell) > 0; }, 30s);
    check(lines, "the device's lines are shown");
    CloseHandle(CreateFileW(unplugFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const std::string gone = "(the port went away, tarvikhf32 error -11)";
    const bool said = wine_remote::WaitFor([&] { return TitleEndsWith(window, gone); }, 30s);
    check(said, "once it is unplugged the title says " + gone + ": " + wine_controls::TextOf(window));
}

int Run(const std::wstring& program, const std::wstring& source, const std::wstring& unplugFile) {
    const bool com = !unplugFile.empty();
    std::wstring commandLine = L"\"" + program + L"\" " + (com ? L"--com 1" : L"\"" + source + L"\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process) != FALSE,
               "tarvik-term.exe starts")) {
        return wine_checks::summary();
    }
    HWND window = nullptr;
    const bool shown = wine_remote::WaitFor(
        [&] {
            window = wine_controls::FindTopLevel(L"TarvikTerm", process.dwProcessId);
            return window != nullptr && (com || TitleEndsWith(window, "(end of input)"));
        },
        30s);
    const std::string title = window != nullptr ? wine_controls::TextOf(window) : std::string("(no window)");
    if (check(shown, com ? "its window opens: " + title : "its window says the input has ended: " + title)) {
        if (com) {
            CheckPortGoesAway(window, unplugFile);
        } else {
            CheckFileShown(window);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const bool closed = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    DWORD exitCode = 1234;
    if (closed) GetExitCodeProcess(process.hProcess, &exitCode);
    if (!closed) TerminateProcess(process.hProcess, 99);
    check(closed, "closing the window ends it");
    check_equal(static_cast<long long>(exitCode), 0LL, "with exit code 0");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return wine_checks::summary();
}

}  // namespace

int main(int argc, char** argv) {
    const bool com = argc == 4 && std::string(argv[2]) == "--com";
    if (argc != 3 && !com) {
        std::fprintf(stderr, "usage: tarvik_term_driver.exe TARVIK_TERM_EXE FILE | --com UNPLUG_FILE\n");
        return 2;
    }
    return Run(wine_controls::WindowsPath(argv[1]), com ? L"" : wine_controls::WindowsPath(argv[2]),
               com ? wine_controls::WindowsPath(argv[3]) : L"");
}
