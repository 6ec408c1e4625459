/*
 * Runs the main form's window: creates and shows it, then dispatches the thread's messages until
 * the form closes or the queue reports quit or failure; PumpMessages drains the queue without
 * waiting.
 */
#include "vcl/win32/message_loop.h"

#include "vcl/application.h"
#include "vcl/win32/form_window.h"

namespace vcl::win32 {

namespace {

void DispatchOne(MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void Win32MessageLoop::Run(TApplication& application) {
    TForm& form = *application.MainForm();
    // A form already closed gets no window at all.
    if (form.Closed()) return;
    FormWindow window(form);
    window_ = &window;
    Present(window);

    MSG message;
    while (!form.Closed()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to quit: the program ends as when the form closes.
            break;
        }
        // A negative result means GetMessageW failed; the loop ends rather than retry.
        if (got < 0) break;
        DispatchOne(message);
    }
    // The local window is destroyed on return, so MainWindow gives nullptr from here on.
    window_ = nullptr;
}

HWND Win32MessageLoop::MainWindow() const { return window_ != nullptr ? window_->Handle() : nullptr; }

void Present(const FormWindow& window) {
    ShowWindow(window.Handle(), SW_SHOW);
    SetForegroundWindow(window.Handle());
    UpdateWindow(window.Handle());
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchOne(message);
}

}  // namespace vcl::win32
