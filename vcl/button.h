#pragma once

#include <string>

#include "vcl/control.h"

namespace vcl {

class TButton : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        Changed();
    }

    TNotifyEvent OnClick;
    // A click by the user (mouse, Space or Enter on the focused button).
    void Click() {
        if (OnClick) OnClick(this);
    }

    bool CanFocus() const override { return true; }

private:
    std::string caption_;
};

}  // namespace vcl
