#pragma once
// The window as the device link sees it: the status bar, the message box and the four
// system-wide boxes of TForm1.

#include <string_view>

#include "link/link_window.h"

namespace telvora {

class TForm1;

class Form1LinkWindow final : public link::LinkWindow {
public:
    explicit Form1LinkWindow(TForm1& form) : form_(form) {}

    void setStatusText(std::string_view text) override;
    void showMessage(std::string_view text) override;
    void setSystemBoxText(link::SystemBox box, std::string_view text) override;

private:
    TForm1& form_;
};

}  // namespace telvora
