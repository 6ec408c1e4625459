#include "vcl/application.h"

#include <iostream>

#include "vcl/exception.h"

namespace vcl {

TApplication::~TApplication() {
    while (!forms_.empty()) forms_.pop_back();
}

// The first activation of the main form puts the focus on the first control of its tab
// cycle; the loop shows the form with the focus there.
void TApplication::Run() {
    if (loop_ == nullptr || mainForm_ == nullptr) return;
    Dispatch([this] { mainForm_->SelectFirst(); });
    loop_->Run(*this);
}

void TApplication::HelpCommand(int command, int data) {
    if (help_ != nullptr) help_->Request(helpFile_, command, data);
}

bool TApplication::Dispatch(const std::function<void()>& input) noexcept {
    try {
        try {
            input();
            return true;
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(Exception("Unknown exception"));
        }
    } catch (...) {
        // The display itself failed (out of memory, say); the event still must not escape.
    }
    return false;
}

std::string ExceptionDisplayText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
        return message + '.';
    }
    return message;
}

void TApplication::ShowException(const std::exception& error) {
    Show(ExceptionDisplayText(error.what()), MsgIcon::Error);
}

void TApplication::ShowMessage(const std::string& text) { Show(text, MsgIcon::None); }

void TApplication::Show(const std::string& text, MsgIcon icon) {
    if (boxes_ != nullptr) {
        boxes_->Show(text, title_, icon);
    } else {
        std::cerr << title_ << ": " << text << '\n';
    }
}

}  // namespace vcl
