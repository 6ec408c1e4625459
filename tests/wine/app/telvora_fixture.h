#pragma once
// The telvora window built as the program builds it (title, help file, TForm1, the Win32
// binding), shown, with the focus in the first control, for tests that drive it with window
// messages. The serial service answers every call with "port not open" and counts the calls.

#include "vcl/win32/windows_api.h"

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "link/serial_service.h"
#include "vcl/application.h"
#include "vcl/win32/form_window.h"
#include "vcl/win32/message_boxes.h"

namespace wine_app {

class CountingSerial final : public telvora::link::SerialService {
public:
    int calls = 0;
    int closes = 0;
    std::int32_t open(std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, std::int32_t, std::int32_t) override { return answer(); }
    std::int32_t check(std::uint32_t) override { return answer(); }
    std::int32_t close(std::uint32_t) override {
        ++closes;
        return answer();
    }
    std::int32_t setLine(std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) override { return answer(); }
    std::int32_t setMode(std::uint32_t, std::int32_t) override { return answer(); }
    std::int32_t flushInput(std::uint32_t) override { return answer(); }
    std::int32_t flushOutput(std::uint32_t) override { return answer(); }
    std::int32_t setTimeout(std::uint32_t, std::int32_t) override { return answer(); }
    std::int32_t putByte(std::uint32_t, std::int32_t) override { return answer(); }
    std::int32_t putString(std::uint32_t, const char*) override { return answer(); }
    std::int32_t wait(std::uint32_t, std::int32_t) override { return answer(); }
    std::int32_t getByte(std::uint32_t) override { return answer(); }
    std::int32_t getBytes(std::uint32_t, std::int32_t, void*) override { return answer(); }
    std::int32_t getString(std::uint32_t, std::int32_t, char*) override { return answer(); }

private:
    std::int32_t answer() {
        ++calls;
        return -8;  // TARVIKHF32_E_NOT_OPEN
    }
};

class TelvoraWindow {
public:
    // help answers the Help button and F1 (none: they do nothing).
    explicit TelvoraWindow(vcl::HelpEngine* help = nullptr);
    ~TelvoraWindow();

    telvora::TForm1& form() { return *form_; }
    vcl::TApplication& application() { return application_; }
    HWND handle() const { return window_->Handle(); }
    // The window of a control, by name (radio buttons: Rategrp_0 to Rategrp_2).
    HWND named(const std::string& name) const;
    std::string text(const std::string& name) const;
    std::string status() const;
    bool checked(const std::string& name) const;
    std::string focused() const;  // the name of the window with the focus
    // Clicks into a box, selects its whole text with End and Shift+Home and types text over it.
    void type_into(const std::string& name, const std::string& text);

    CountingSerial serial;

private:
    vcl::TApplication application_;
    vcl::win32::Win32MessageBoxes boxes_;
    telvora::TForm1* form_ = nullptr;
    std::unique_ptr<vcl::win32::FormWindow> window_;
};

}  // namespace wine_app
