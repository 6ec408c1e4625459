#pragma once
// A spin control: the system's up-down control, without a buddy of its own. Its arrows step
// the model, which writes the associated box; the control's own position is only shown.

#include "vcl/updown.h"
#include "vcl/win32/bound_window.h"

namespace vcl::win32 {

class UpDownWindow : public BoundWindow {
public:
    UpDownWindow(FormWindow& form, TUpDown& upDown, HWND parent);

    void ControlChanged() override;
    std::optional<LRESULT> Notify(const NMHDR& header) override;

private:
    TUpDown& upDown_;
};

}  // namespace vcl::win32
