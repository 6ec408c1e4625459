/*
 * Builds the telvora application in this process as the program does: message boxes, help engine,
 * title, help file, and a TForm1 given the counting serial service. It then shows it through a
 * FormWindow. The accessors find controls by name under the window handle and read them with
 * window messages.
 */
#include "telvora_fixture.h"


#include "app/startup.h"
#include "controls.h"
#include "input.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/message_loop.h"

namespace wine_app {

TelvoraWindow::TelvoraWindow(vcl::HelpEngine* help)
    : boxes_([this] { return window_ ? window_->Handle() : nullptr; }) {
    application_.SetMessageBoxes(&boxes_);
    application_.SetHelpEngine(help);
    application_.Initialize();
    application_.SetTitle(telvora::kApplicationTitle);
    application_.SetHelpFile(telvora::kHelpFile);
    // serial is declared before application_, so it is already constructed when CreateForm
    // receives it.
    form_ = &application_.CreateForm<telvora::TForm1>(serial);
    // As TApplication::Run starts the program: the first control of the tab cycle active,
    // then the message loop's window.
    application_.Dispatch([this] { form_->SelectFirst(); });
    window_ = std::make_unique<vcl::win32::FormWindow>(*form_);
    vcl::win32::Present(*window_);
    vcl::win32::PumpMessages();
}

TelvoraWindow::~TelvoraWindow() {
    // The window goes first, and its remaining messages are pumped while the form and application
    // still exist.
    window_.reset();
    vcl::win32::PumpMessages();
}

HWND TelvoraWindow::named(const std::string& name) const { return wine_controls::FindNamed(handle(), name); }

std::string TelvoraWindow::text(const std::string& name) const {
    return vcl::win32::FromWide(vcl::win32::WindowText(named(name)));
}

std::string TelvoraWindow::status() const {
    HWND bar = named("StatusBar1");
    // A bar in simple mode answers for part 0 with its one text.
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    // One extra char holds the NUL that SB_GETTEXTW writes, so length 5 needs 6; the resize then
    // drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return vcl::win32::FromWide(text);
}

bool TelvoraWindow::checked(const std::string& name) const {
    return SendMessageW(named(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// GetFocus answers for the calling thread, which owns this in-process window.
std::string TelvoraWindow::focused() const { return wine_controls::NameOf(GetFocus()); }

void TelvoraWindow::type_into(const std::string& name, const std::string& text) {
    wine_input::Click(named(name));
    wine_input::Key(VK_END);
    wine_input::ShiftKey(VK_HOME);
    wine_input::Type(text);
}

}  // namespace wine_app
