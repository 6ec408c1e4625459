#pragma once
// The window's help requests (Help button, F1) shown by the help viewer.

// help_viewer.h returns its QPointer<HelpWindow> inline, which needs the complete type.
#include "help/qt/help_window.h"
#include "help/qt/help_viewer.h"
#include "vcl/seams.h"

namespace telvora {

class ViewerHelpEngine : public vcl::HelpEngine {
public:
    explicit ViewerHelpEngine(help::HelpViewer& viewer) : viewer_(viewer) {}
    // A negative context number names no topic; it goes on as 0, which the viewer refuses
    // with a message.
    void Request(const std::string& helpFile, int command, int data) override {
        viewer_.request(helpFile, static_cast<unsigned>(command), data < 0 ? 0UL : static_cast<unsigned long>(data));
    }

private:
    help::HelpViewer& viewer_;
};

}  // namespace telvora
