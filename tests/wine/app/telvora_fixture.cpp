#include "telvora_fixture.h"


#include "app/startup.h"
#include "controls.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/message_loop.h"

namespace wine_app {

TelvoraWindow::TelvoraWindow() : boxes_([this] { return window_ ? window_->Handle() : nullptr; }) {
    application_.SetMessageBoxes(&boxes_);
    application_.Initialize();
    application_.SetTitle(telvora::kApplicationTitle);
    application_.SetHelpFile(telvora::kHelpFile);
    form_ = &application_.CreateForm<telvora::TForm1>(serial);
    window_ = std::make_unique<vcl::win32::FormWindow>(*form_);
    ShowWindow(window_->Handle(), SW_SHOW);
    SetForegroundWindow(window_->Handle());
    application_.Dispatch([this] { form_->SelectFirst(); });
    UpdateWindow(window_->Handle());
    vcl::win32::PumpMessages();
}

TelvoraWindow::~TelvoraWindow() {
    window_.reset();
    vcl::win32::PumpMessages();
}

HWND TelvoraWindow::named(const std::string& name) const { return wine_controls::FindNamed(handle(), name); }

std::string TelvoraWindow::text(const std::string& name) const {
    return vcl::win32::FromWide(vcl::win32::WindowText(named(name)));
}

std::string TelvoraWindow::status() const {
    HWND bar = named("StatusBar1");
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, SB_SIMPLEID, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return vcl::win32::FromWide(text);
}

bool TelvoraWindow::checked(const std::string& name) const {
    return SendMessageW(named(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string TelvoraWindow::focused() const { return wine_controls::NameOf(GetFocus()); }

}  // namespace wine_app
