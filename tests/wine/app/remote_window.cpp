/*
 * Helpers that act on another process's windows. WaitFor polls a condition, and StatusText reads a
 * status bar through a buffer allocated inside the owner process. Text, Click and TypeOver send or
 * post ordinary messages, and FocusOf asks the owning thread for its GUI state.
 */
#include "remote_window.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "vcl/win32/bound_window.h"
#include "vcl/win32/cp1252.h"

namespace wine_remote {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // The condition is tried before the deadline is checked, so even a zero deadline tries it
        // once.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string StatusText(HWND bar) {
    DWORD process = 0;
    GetWindowThreadProcessId(bar, &process);
    HANDLE owner = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, process);
    if (owner == nullptr) return "<cannot open the process>";
    constexpr std::size_t kChars = 512;
    // SB_GETTEXTW writes into this buffer in the bar's own address space, which then is copied
    // back with ReadProcessMemory.
    void* remote = VirtualAllocEx(owner, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    std::wstring text;
    if (remote != nullptr) {
        // A bar in simple mode answers for part 0 with its one text.
        const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
        // The buffer needs room for the NUL too: a length of 511 fits in 512 chars. A longer text
        // is skipped, and an empty string is returned.
        if (length < kChars) {
            SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote));
            std::vector<wchar_t> local(kChars);
            SIZE_T read = 0;
            ReadProcessMemory(owner, remote, local.data(), length * sizeof(wchar_t), &read);
            // read is in bytes, so it is divided back into wchar_t counts.
            text.assign(local.data(), read / sizeof(wchar_t));
            // The text may have changed between the two messages: it ends at its NUL.
            text.resize(std::min(text.size(), text.find(L'\0')));
        }
        VirtualFreeEx(owner, remote, 0, MEM_RELEASE);
    }
    CloseHandle(owner);
    return vcl::win32::FromWide(text);
}

std::string Text(HWND window) {
    wchar_t text[1024] = {};
    const auto length = SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    // WM_GETTEXT copies at most 1023 chars plus NUL; a zero or negative result gives an empty
    // string.
    return vcl::win32::FromWide(std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0)));
}

void Click(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // For a client area of 200 x 40, the click lands at (100, 20).
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(window, WM_LBUTTONUP, 0, middle);
}

void TypeOver(HWND edit, const std::string& text) {
    // The sent EM_SETSEL is handled before it returns, so the whole text is selected before any
    // posted WM_CHAR arrives; lParam 1 is a repeat count of one.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (char ch : text) PostMessageW(edit, WM_CHAR, vcl::win32::WideFromChar(ch), 1);
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

}  // namespace wine_remote
