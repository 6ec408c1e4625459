// The commands the window sends to its help engine, numbered as the platform's help engine
// (WinHelp) numbers them.
#pragma once

namespace telvora::help {

enum HelpCommand : unsigned {
    kHelpContext = 1,   // data: the topic's context number
    kHelpQuit = 2,      // data: ignored; closes the help window
    kHelpContents = 3,  // data: ignored (0); the contents topic
};

}  // namespace telvora::help
