/*
 * Creates and owns a pseudo-terminal pair. The constructor opens the master, grants and unlocks
 * it, opens the slave by name, puts the slave in raw mode and makes the master non-blocking. The
 * destructor closes both descriptors, and any failing step throws std::system_error after closing
 * what was already opened.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace telvora::sim {
namespace {

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        throwErrno("posix_openpt");
    }
    try {
        if (::grantpt(master_) != 0) {
            throwErrno("grantpt");
        }
        if (::unlockpt(master_) != 0) {
            throwErrno("unlockpt");
        }
        char path[128];
        // ptsname_r returns its error number instead of setting errno, so it is copied into errno
        // for throwErrno.
        if (const int error = ::ptsname_r(master_, path, sizeof path); error != 0) {
            errno = error;
            throwErrno("ptsname_r");
        }
        slavePath_ = path;
        slave_ = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) {
            throwErrno("open pty slave");
        }
        termios settings{};
        if (::tcgetattr(slave_, &settings) != 0) {
            throwErrno("tcgetattr");
        }
        ::cfmakeraw(&settings);
        if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
            throwErrno("tcsetattr");
        }
        const int flags = ::fcntl(master_, F_GETFL);
        // Only the master, the device's side, becomes non-blocking, so reads there return at once
        // when no byte is waiting.
        if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
            throwErrno("fcntl O_NONBLOCK");
        }
    } catch (...) {
        // slave_ is still -1 when the failure came before its open, so only descriptors that were
        // opened get closed.
        if (slave_ >= 0) {
            ::close(slave_);
        }
        ::close(master_);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
}

}  // namespace telvora::sim
