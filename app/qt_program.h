#pragma once
// The telvora program on Qt: the control model bound to Qt widgets, message boxes and event
// loop, the help viewer behind the help seam, and the window TForm1 over the given serial
// service, started as RunProgram describes. main.cpp hands it the tarvikhf32 library; tests
// hand it a fake and drive the real window.

#include "link/serial_service.h"

namespace telvora {

// Needs a QApplication. Returns the program's exit code, 0, once the main window has closed.
int RunQtProgram(link::SerialService& serial);

}  // namespace telvora
