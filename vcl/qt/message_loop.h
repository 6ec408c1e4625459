#pragma once

#include "vcl/seams.h"

namespace vcl::qt {

// Shows the main form in a FormWindow, which puts Qt's focus where the form has it, and runs
// Qt's event loop until that window has closed. The window is gone when Run returns.
class QtMessageLoop : public MessageLoop {
public:
    void Run(TApplication& application) override;
};

}  // namespace vcl::qt
