#include "vcl/win32/updown_window.h"


#include "vcl/win32/form_window.h"

namespace vcl::win32 {

UpDownWindow::UpDownWindow(FormWindow& form, TUpDown& upDown, HWND parent)
    : BoundWindow(form, upDown), upDown_(upDown) {
    Attach(CreateChild(UPDOWN_CLASSW, 0, 0, parent));
    ControlChanged();
}

void UpDownWindow::ControlChanged() {
    const FormWindow::Reflect guard(Host());
    ApplyBounds(upDown_.Bounds());
    SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(upDown_.Min()), static_cast<LPARAM>(upDown_.Max()));
    SendMessageW(Handle(), UDM_SETPOS32, 0, static_cast<LPARAM>(upDown_.Position()));
}

// An arrow was clicked (or held, which repeats with a growing step). The model steps and
// stops at its ends; the control's own change is refused, its position follows the model.
std::optional<LRESULT> UpDownWindow::Notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return std::nullopt;
    const int delta = reinterpret_cast<const NMUPDOWN&>(header).iDelta;
    if (delta != 0) Dispatch([this, delta] { upDown_.Step(delta); });
    return 1;
}

}  // namespace vcl::win32
