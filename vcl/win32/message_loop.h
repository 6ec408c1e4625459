#pragma once
// The application's message loop: shows the main form's window, with the focus on the control
// the form has active (TApplication::Run has made that the first of the tab cycle), and
// dispatches the thread's messages until the form has closed. The window exists only while
// Run runs.

#include "vcl/win32/windows_api.h"

#include "vcl/seams.h"

namespace vcl::win32 {

class FormWindow;

class Win32MessageLoop : public MessageLoop {
public:
    void Run(TApplication& application) override;

    // The main form's window while Run runs, else nullptr: the owner of message boxes and of
    // the help window.
    HWND MainWindow() const;

private:
    FormWindow* window_ = nullptr;
};

// Shows a form's window in front, activated (which puts the focus on the form's active
// control) and painted.
void Present(const FormWindow& window);

// Dispatches the messages waiting in the thread's queue, with the keyboard's translation,
// and returns when none is left (for tests, which drive the windows with messages).
void PumpMessages();

}  // namespace vcl::win32
