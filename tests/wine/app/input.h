#pragma once
// User input to windows of this thread, as real window messages: keys as the keyboard
// driver posts them (WM_KEYDOWN, WM_KEYUP, translated into WM_CHAR by the message loop),
// typed text as WM_CHAR, clicks as WM_LBUTTONDOWN and WM_LBUTTONUP. Each call then
// dispatches what is waiting, so the effect is there when it returns.

#include "vcl/win32/windows_api.h"

#include <string>

namespace wine_input {

// Down and up of a virtual key at the window with the focus (or at window).
void Key(UINT virtualKey, HWND window = nullptr);
// Shift held down (in the thread's keyboard state) while pressing the key.
void ShiftKey(UINT virtualKey);
// Each character of text (code page 1252 bytes) as WM_CHAR to the focused window.
void Type(const std::string& text);
// A left click at the middle of window, or at x, y of its client area.
void Click(HWND window);
void ClickAt(HWND window, int x, int y);

}  // namespace wine_input
