#pragma once

#include "vcl/captioned.h"

namespace vcl {

class TCheckBox : public TCaptioned {
public:
    using TCaptioned::TCaptioned;

    bool Checked() const { return checked_; }
    // Runs OnClick inside the call when the state changes, and only then.
    void SetChecked(bool checked) {
        if (checked == checked_) return;
        checked_ = checked;
        Changed();
        if (OnClick) OnClick(this);
    }
    // A click by the user.
    void Toggle() { SetChecked(!checked_); }

    TNotifyEvent OnClick;

    bool CanFocus() const override { return true; }

private:
    bool checked_ = false;
};

}  // namespace vcl
