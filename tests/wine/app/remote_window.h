#pragma once
// Driving a window of another process from outside, as a user (or a UI automation tool) can:
// finding its controls by name, clicking, typing, and reading texts back. Waits are on a
// condition with a deadline, never on a fixed time.

#include "vcl/win32/windows_api.h"

#include <chrono>
#include <functional>
#include <string>

namespace wine_remote {

// Polls condition every few milliseconds until it holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

// The text of a status bar of another process (its simple text): SB_GETTEXT into memory
// borrowed in that process, as the message carries a pointer the system does not copy.
std::string StatusText(HWND bar);

// The window text, as code page 1252 bytes (what the program's model holds).
std::string Text(HWND window);

// A left click at the middle of the window, posted as a mouse gives it.
void Click(HWND window);

// Selects the whole text of an edit box and types text over it, one WM_CHAR per character.
void TypeOver(HWND edit, const std::string& text);

// The window with the keyboard focus in the thread that owns window.
HWND FocusOf(HWND window);

}  // namespace wine_remote
