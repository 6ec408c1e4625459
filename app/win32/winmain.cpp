// The telvora program on Windows: the control model bound to native windows, the window
// TForm1, the serial service tarvikhf32 (bound by ordinal when the program loads) and the
// Win32 help window, started as RunProgram describes.

#include "vcl/win32/windows_api.h"

#include "app/form1.h"
#include "app/startup.h"
#include "app/win32/help_engine.h"
#include "help/win32/help_viewer.h"
#include "link/tarvikhf32_service.h"
#include "vcl/application.h"
#include "vcl/win32/cp1252.h"
#include "vcl/win32/message_boxes.h"
#include "vcl/win32/message_loop.h"

// The program reads none of its arguments (instance, previous instance, command line, show
// state): the window's place and look are fixed.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX commonControls{sizeof commonControls,
                                        ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&commonControls);

    // Everything the application uses is made before it and so outlives its forms.
    vcl::win32::Win32MessageLoop messageLoop;
    vcl::win32::Win32MessageBoxes messageBoxes([&messageLoop] { return messageLoop.MainWindow(); });
    telvora::link::Tarvikhf32Service serial;
    vcl::TApplication application;

    // Problems with the help file are reported like the program's other messages.
    telvora::help::HelpViewer helpViewer([&messageLoop] { return messageLoop.MainWindow(); },
                                         [&application](const std::wstring& text) {
                                             application.ShowMessage(vcl::win32::FromWide(text));
                                         });
    telvora::WindowsHelpEngine helpEngine(helpViewer);

    application.SetMessageBoxes(&messageBoxes);
    application.SetHelpEngine(&helpEngine);
    application.SetMessageLoop(&messageLoop);

    return telvora::RunProgram(application, [&serial](vcl::TApplication& app) {
        app.CreateForm<telvora::TForm1>(serial);
    });
}
