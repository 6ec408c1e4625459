#pragma once

#include <string>

#include "vcl/control.h"

namespace vcl {

// A control that shows a caption: label, panel, group box, button, check box, radio group.
class TCaptioned : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        Changed();
    }

private:
    std::string caption_;
};

}  // namespace vcl
