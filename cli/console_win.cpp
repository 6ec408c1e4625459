/*
 * Windows side of the console calls: a console control handler turns Ctrl-C and Ctrl-Break into an
 * atomic flag the transfer polls, and _isatty tests standard error.
 */
#include <windows.h>
#include <io.h>
#include <cstdio>

#include <atomic>

#include "cli/console.h"

namespace telvora::cli {
namespace {

std::atomic<bool> requested{false};

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    requested = true;
    return TRUE;
}

}  // namespace

void catchInterrupts() { ::SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

bool interruptRequested() { return requested; }

bool standardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

}  // namespace telvora::cli
