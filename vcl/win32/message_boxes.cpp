/*
 * Shows a message box with only an OK button, modal to the owner window when one is at hand.
 */
#include "vcl/win32/message_boxes.h"

#include "vcl/win32/cp1252.h"

namespace vcl::win32 {

void Win32MessageBoxes::Show(const std::string& text, const std::string& caption, MsgIcon icon) {
    HWND owner = owner_ ? owner_() : nullptr;
    if (owner == nullptr || !IsWindowVisible(owner)) owner = GetActiveWindow();
    // With no owner window at all, MB_TASKMODAL still blocks the thread's other windows.
    const UINT style = MB_OK | (icon == MsgIcon::Error ? MB_ICONSTOP : 0) | (owner == nullptr ? MB_TASKMODAL : 0);
    MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), style);
}

}  // namespace vcl::win32
