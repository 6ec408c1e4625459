#pragma once
// Program start-up: the application's title and help file, the main window, the message
// loop. Whatever the window and its controls are bound to (Qt, or fakes in tests) is already
// installed in the application.

#include <functional>

#include "vcl/application.h"

namespace telvora {

inline constexpr const char* kApplicationTitle = "Telvora 2";
inline constexpr const char* kHelpFile = "Telvora2.hlp";

// Creates the main window in the application (the first form created becomes the main one).
using MainFormFactory = std::function<void(vcl::TApplication&)>;

// Runs the program and returns its exit code, 0. An exception that escapes start-up is shown
// by the application's exception display, and the program still ends with 0.
int RunProgram(vcl::TApplication& application, const MainFormFactory& createMainForm);

}  // namespace telvora
