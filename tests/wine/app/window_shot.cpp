// Takes a picture of a program's window for the documentation: waits for the first
// top-level window of a class to be shown and painted, writes its client area as a 24-bit
// BMP file and closes the window. Used by screenshot.sh; not a test.
//
//   window_shot.exe CLASS OUTPUT.bmp

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "controls.h"
#include "remote_window.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shot.exe CLASS OUTPUT.bmp\n");
        return 2;
    }
    const std::wstring className = wine_controls::Wide(argv[1]);
    HWND window = nullptr;
    if (!wine_remote::WaitFor(
            [&] {
                window = wine_controls::FindTopLevel(className, 0);
                return window != nullptr && IsWindowVisible(window);
            },
            60s)) {
        std::fprintf(stderr, "window_shot: no window of class %s\n", argv[1]);
        return 1;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right;
    const int height = client.bottom;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file holds it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();

    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
    FILE* out = std::fopen(argv[2], "wb");
    const bool written = out != nullptr && std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                         std::fwrite(bits, stride * static_cast<DWORD>(height), 1, out) == 1;
    if (out != nullptr) std::fclose(out);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (!written) {
        std::fprintf(stderr, "window_shot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d x %d\n", width, height);
    return 0;
}
