#pragma once
// The application's message boxes as the system's own MessageBox: modal to the owner window,
// captioned with the application's title, with the stop icon for errors.

#include "vcl/win32/windows_api.h"

#include <functional>

#include "vcl/seams.h"

namespace vcl::win32 {

class Win32MessageBoxes : public MessageBoxes {
public:
    // owner gives the window the boxes are modal to (the main form's); without it, or when
    // it gives none, the thread's active window.
    explicit Win32MessageBoxes(std::function<HWND()> owner = {}) : owner_(std::move(owner)) {}
    void Show(const std::string& text, const std::string& caption, MsgIcon icon) override;

private:
    std::function<HWND()> owner_;
};

}  // namespace vcl::win32
