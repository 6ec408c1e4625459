#include <signal.h>
#include <unistd.h>

#include "cli/console.h"

namespace telvora::cli {
namespace {

volatile sig_atomic_t requested = 0;

void onInterrupt(int) { requested = 1; }

}  // namespace

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART needed: the serial library retries interrupted waits itself.
    sigaction(SIGINT, &action, nullptr);
}

bool interruptRequested() { return requested != 0; }

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace telvora::cli
