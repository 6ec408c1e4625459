#pragma once

#include "vcl/seams.h"

namespace vcl::qt {

// Modal QMessageBoxes over the active window, their texts in plain text.
class QtMessageBoxes : public MessageBoxes {
public:
    void Show(const std::string& text, const std::string& caption, MsgIcon icon) override;
};

}  // namespace vcl::qt
