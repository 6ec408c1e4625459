// What the application calls to show help on Windows: a file name, a help command and its
// data, as the window's Help button and F1 ask for them (the Win32 sibling of help/qt).
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "help/core/help_command.h"

namespace telvora::help {

class HelpWindow;

class HelpViewer {
public:
    using MessageFunction = std::function<void(const std::wstring& text)>;
    using OwnerFunction = std::function<HWND()>;

    // The help window is made on the first successful request, owned by the window owner
    // gives then. Problems go to showMessage. A bare file name is looked for in folders;
    // none given: where every build of the program looks (helpSearchFolders), first the
    // folder of the running program, where the Windows archive puts it.
    HelpViewer(OwnerFunction owner, MessageFunction showMessage, std::vector<std::filesystem::path> folders = {});
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Reads fileName afresh and shows the topic. True when a topic is shown (or, for
    // kHelpQuit, the window closed). A missing, unreadable or malformed file and an unknown
    // context show a message and give false; an unknown command gives false and shows nothing.
    bool request(const std::string& fileName, unsigned command, unsigned long data);

    // The help window, once a request has made it (nullptr after it has gone).
    HelpWindow* window() const;

private:
    OwnerFunction owner_;
    MessageFunction showMessage_;
    std::vector<std::filesystem::path> folders_;
    std::unique_ptr<HelpWindow> window_;
};

// The folder of the running program.
std::filesystem::path programFolder();

}  // namespace telvora::help
