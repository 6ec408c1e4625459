/*
 * Window lookups and text conversions for the test programs. A control's name is read back from a
 * window property that holds a global atom, so finding a control by name means enumerating the
 * descendants and decoding each one's name. Top-level searches pass a small state struct through
 * EnumWindows' LPARAM and stop at the first match. All text reaches callers as UTF-8 through Utf8
 * and Wide.
 */
#include "controls.h"

#include "vcl/win32/bound_window.h"

namespace wine_controls {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call, with a null buffer, only asks for the byte count. The second call fills a
    // string of exactly that size, so no terminator is stored, and a failed count of 0 gives an
    // empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::wstring WindowsPath(const std::string& path) {
    std::wstring windows = Wide(path);
    // Only a path starting with '/' is rewritten, so "/tmp/a.exe" becomes "Z:\tmp\a.exe". A path
    // such as "C:\x" comes back unchanged.
    if (!windows.empty() && windows[0] == L'/') {
        for (wchar_t& ch : windows) {
            if (ch == L'/') ch = L'\\';
        }
        windows = L"Z:" + windows;
    }
    return windows;
}

std::string NameOf(HWND window) {
    // The atom is held in the property handle's bits. A value of 0 means the window carries no
    // name.
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(GetPropW(window, vcl::win32::kNameProperty)));
    if (atom == 0) return {};
    wchar_t name[256] = {};
    // The returned length excludes the terminator, and the buffer holds at most 255 characters of
    // a name.
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    return Utf8(std::wstring(name, length));
}

namespace {

BOOL CALLBACK CollectNamed(HWND child, LPARAM list) {
    if (!NameOf(child).empty()) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

struct TopLevelSearch {
    const std::wstring* className;
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TopLevelSearch*>(data);
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // A process of 0 matches a window of any process.
    if (*search.className == name && (search.process == 0 || owner == search.process)) {
        search.found = window;
        // Returning FALSE stops EnumWindows, so found holds the first match in enumeration order.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> NamedChildren(HWND top) {
    std::vector<HWND> found;
    EnumChildWindows(top, &CollectNamed, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindNamed(HWND top, const std::string& name) {
    for (HWND child : NamedChildren(top)) {
        // If two descendants share a name, the first in EnumChildWindows order is returned.
        if (NameOf(child) == name) return child;
    }
    return nullptr;
}

std::string ClassOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return Utf8(std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0)));
}

std::string TextOf(HWND window) {
    wchar_t text[1024] = {};
    const auto length = SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    // WM_GETTEXT returns the number of characters copied. Zero or less gives "", and text past
    // 1023 characters is not read.
    return Utf8(std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0)));
}

RECT PlaceInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    // The RECT's two corners are treated as two POINTs and mapped from screen coordinates
    // (nullptr) into the parent's client area.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

HWND FindTopLevel(const std::wstring& className, DWORD process) {
    TopLevelSearch search{&className, process, nullptr};
    EnumWindows(&MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace wine_controls
