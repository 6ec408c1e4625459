#pragma once

#include "vcl/captioned.h"

namespace vcl {

class TButton : public TCaptioned {
public:
    using TCaptioned::TCaptioned;

    TNotifyEvent OnClick;
    // A click by the user (mouse, Space or Enter on the focused button).
    void Click() {
        if (OnClick) OnClick(this);
    }

    bool CanFocus() const override { return true; }
};

}  // namespace vcl
