#pragma once
// What the device link needs from the window, and nothing else: the status bar, a message
// box, and (for a load) the four system-wide boxes. The window implements it; tests record it.

#include <string_view>

namespace telvora::link {

enum class SystemBox { SysTxt, FltTxt, Lev1Txt, Lev2Txt };

class LinkWindow {
public:
    virtual ~LinkWindow() = default;

    // The simple text of StatusBar1.
    virtual void setStatusText(std::string_view text) = 0;
    // A modal box with no icon, an OK button and the application's title as caption.
    virtual void showMessage(std::string_view text) = 0;
    // Sets the text of one system-wide box. Only a load calls it.
    virtual void setSystemBoxText(SystemBox box, std::string_view text) = 0;
};

}  // namespace telvora::link
