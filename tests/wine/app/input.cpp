/*
 * Turns key presses, typed text and clicks into the window messages a real keyboard or mouse would
 * produce, posts them to this thread's windows and then pumps the message loop, so every call's
 * effect has happened by the time it returns. Shift is not sent as a key: it is set in the
 * thread's keyboard state around a press, so code that asks for the Shift state sees it held.
 */
#include "input.h"

#include "vcl/win32/cp1252.h"
#include "vcl/win32/message_loop.h"

namespace wine_input {

namespace {

// Bits 0-15 hold a repeat count of 1 and bits 16-23 the scan code. A key up also sets bit 30 (the
// key was down before) and bit 31 (it is being released).
LPARAM KeyData(UINT virtualKey, bool up) {
    const UINT scan = MapVirtualKeyW(virtualKey, 0);  // MAPVK_VK_TO_VSC
    LPARAM data = 1 | (static_cast<LPARAM>(scan & 0xff) << 16);
    if (up) data |= static_cast<LPARAM>(0xC0000000u);
    return data;
}

void SetShift(bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    // Setting 0x80 on both VK_SHIFT and VK_LSHIFT makes the thread's key state read as Shift held.
    state[VK_SHIFT] = down ? 0x80 : 0;
    state[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

}  // namespace

void Key(UINT virtualKey, HWND window) {
    // With no window given, the target is whichever window has the focus at the moment of the
    // call.
    HWND target = window != nullptr ? window : GetFocus();
    PostMessageW(target, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    PostMessageW(target, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
    vcl::win32::PumpMessages();
}

void ShiftKey(UINT virtualKey) {
    SetShift(true);
    Key(virtualKey);
    SetShift(false);
}

void Type(const std::string& text) {
    for (char ch : text) {
        // An lParam of 1 is a repeat count of one; pumping after each character lets a focus
        // change caused by one character take effect before the next is sent.
        PostMessageW(GetFocus(), WM_CHAR, vcl::win32::WideFromChar(ch), 1);
        vcl::win32::PumpMessages();
    }
}

void Click(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    ClickAt(window, client.right / 2, client.bottom / 2);
}

void ClickAt(HWND window, int x, int y) {
    // Both messages carry the same client-area point. Only the down message has MK_LBUTTON set, as
    // the button is up once it is released.
    const LPARAM point = MAKELPARAM(x, y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
    vcl::win32::PumpMessages();
}

}  // namespace wine_input
