#pragma once

#include <string>

#include "vcl/control.h"

namespace vcl {

class TCheckBox : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        Changed();
    }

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
    std::string caption_;
    bool checked_ = false;
};

}  // namespace vcl
