#pragma once
// What the control model asks of the outside world, as small interfaces. The program
// installs real ones (Qt message boxes, the help viewer, the Qt event loop); tests install
// recording fakes.

#include <string>

namespace vcl {

class TApplication;

enum class MsgIcon { None, Error };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal box with one OK button; returns when the user has dismissed it.
    virtual void Show(const std::string& text, const std::string& caption, MsgIcon icon) = 0;
};

// WinHelp's command numbers, as the help engine understands them.
inline constexpr int HELP_CONTEXT = 1;   // data: the topic's context number
inline constexpr int HELP_CONTENTS = 3;  // data: 0

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void Request(const std::string& helpFile, int command, int data) = 0;
};

class MessageLoop {
public:
    virtual ~MessageLoop() = default;
    // Shows the application's main form and dispatches events until that form has closed.
    virtual void Run(TApplication& application) = 0;
};

}  // namespace vcl
