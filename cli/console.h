#pragma once
// What telvora-cli asks of the console: whether standard error is a terminal (a progress bar)
// or redirected (plain lines), and Ctrl-C during a transfer. The Ctrl-C handler only sets a
// flag, which the device link reads between two records (LinkWindow::stopRequested), so a
// record is never cut in two. console_posix.cpp (SIGINT), console_win.cpp (Ctrl-C, Ctrl-Break).

namespace telvora::cli {

// From now on Ctrl-C sets the flag instead of ending the program.
void catchInterrupts();
bool interruptRequested();

bool standardErrorIsTerminal();

}  // namespace telvora::cli
