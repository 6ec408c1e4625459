#pragma once
// The window's help requests (Help button, F1) shown by the Win32 help window.

// First: the Windows headers without their HELP_* macros, which vcl/seams.h needs free.
#include "vcl/win32/windows_api.h"

#include "help/win32/help_viewer.h"
#include "vcl/seams.h"

namespace telvora {

class WindowsHelpEngine : public vcl::HelpEngine {
public:
    explicit WindowsHelpEngine(help::HelpViewer& viewer) : viewer_(viewer) {}
    // A negative context number names no topic; it goes on as 0, which the viewer refuses
    // with a message.
    void Request(const std::string& helpFile, int command, int data) override {
        viewer_.request(helpFile, static_cast<unsigned>(command), data < 0 ? 0UL : static_cast<unsigned long>(data));
    }

private:
    help::HelpViewer& viewer_;
};

}  // namespace telvora
