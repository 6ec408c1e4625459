#pragma once
// Finding and reading the windows of a telvora form, from inside its process or from
// another one: each control's window carries its name (vcl::win32::kNameProperty, a global
// atom). Texts are read as the windows hold them and given back as UTF-8.

#include "vcl/win32/windows_api.h"

#include <string>
#include <vector>

namespace wine_controls {

// The name a window carries, or "".
std::string NameOf(HWND window);
// The descendant of top named name, or nullptr.
HWND FindNamed(HWND top, const std::string& name);
// Every named descendant of top, in the order EnumChildWindows gives them.
std::vector<HWND> NamedChildren(HWND top);

std::string ClassOf(HWND window);
std::string TextOf(HWND window);  // WM_GETTEXT, as UTF-8
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);
// A Linux path (from a test's command line) as wine names it, on the Z: drive; a Windows
// path as it stands.
std::wstring WindowsPath(const std::string& path);

// The window's rectangle in its parent's client area.
RECT PlaceInParent(HWND window);

// The top-level window of class className whose process is process (0: any), or nullptr.
HWND FindTopLevel(const std::wstring& className, DWORD process);

}  // namespace wine_controls
