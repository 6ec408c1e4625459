// tarvik-term.exe as a user runs it on a file: its window holds exactly 25 rows of 80 cells of
// the stock fixed font, shows the file's text, says in its title that the input has ended,
// and closes with exit code 0.
//
//   tarvik_term_driver.exe TARVIK_TERM_EXE FILE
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

int Run(const std::wstring& program, const std::wstring& file) {
    std::wstring commandLine = L"\"" + program + L"\" \"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process) != FALSE,
               "tarvik-term.exe starts")) {
        return wine_checks::summary();
    }
    HWND window = nullptr;
    const bool ended = wine_remote::WaitFor(
        [&] {
            window = wine_controls::FindTopLevel(L"TarvikTerm", process.dwProcessId);
            const std::string title = window != nullptr ? wine_controls::TextOf(window) : "";
            return title.size() > 14 && title.substr(title.size() - 14) == "(end of input)";
        },
        30s);
    const std::string title = window != nullptr ? wine_controls::TextOf(window) : std::string("(no window)");
    if (check(ended, "its window says the input has ended: " + title)) {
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvik_term_driver.exe TARVIK_TERM_EXE FILE\n");
        return 2;
    }
    return Run(wine_controls::WindowsPath(argv[1]), wine_controls::WindowsPath(argv[2]));
}
