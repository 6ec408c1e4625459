/*
 * Implements the device end of a test serial line over a pseudo-terminal. The constructor opens a
 * master/slave pair and makes the master non-blocking, so send and receive loop on write and read
 * and wait with poll against a deadline instead of blocking. The object keeps its own slave
 * descriptor open for its whole life, so the line stays up while the library closes and reopens
 * the port. hangUp closes the master or kills the child holding it. After
 * handMasterToChildProcess, master_ is -1, so only hangUp still acts on the device end.
 */
#include "pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace tarvikhf32::test {
namespace {

// duration_cast truncates, so 0.9 ms left gives 0. A passed deadline is clamped to 0 so that poll
// gets a zero timeout rather than a negative one, which would wait without limit.
int millisecondsLeft(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtyDevice::PtyDevice() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    slavePath_ = name;
    // Without O_NONBLOCK, a full or empty master would block send or receive past their deadlines.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyDevice::~PtyDevice() {
    hangUp();
    // Only the slave is closed here, because hangUp has already dealt with the master.
    if (slave_ >= 0) close(slave_);
}

void PtyDevice::send(const std::string& bytes) {
    // The 5-second deadline covers the whole string, not each chunk.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = write(master_, bytes.data() + sent, bytes.size() - sent);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
            continue;
        }
        // EAGAIN (buffer full), EINTR and a zero-byte write fall through to poll; any other error
        // throws.
        if (wrote < 0 && errno != EAGAIN && errno != EINTR) throw std::runtime_error("pty write failed");
        pollfd waiter{master_, POLLOUT, 0};
        // A return of 0 from poll means the remaining time ran out; otherwise the loop writes
        // again.
        if (poll(&waiter, 1, millisecondsLeft(end)) == 0) throw std::runtime_error("pty write stalled");
    }
}

std::string PtyDevice::receive(std::size_t count, int waitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::string got;
    while (got.size() < count) {
        char chunk[512];
        // Reading at most the missing count leaves later bytes on the line for the next receive.
        // For example, count 5 with 3 already got reads at most 2.
        const ssize_t n = read(master_, chunk, std::min(sizeof chunk, count - got.size()));
        if (n > 0) {
            got.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        const int left = millisecondsLeft(end);
        // The deadline is checked only after a read finds nothing, so bytes already waiting are
        // taken even when waitMs is 0. A timeout returns the short string, not an error.
        if (left == 0) break;
        pollfd waiter{master_, POLLIN, 0};
        // The result is ignored: the loop reads again and rechecks the deadline either way.
        poll(&waiter, 1, left);
    }
    return got;
}

bool PtyDevice::waitUntilPortCanRead(int waitMs) {
    // Polling the slave sees pending data without consuming it. poll returns 1 for any event on
    // the slave, including hang-up as well as data.
    pollfd waiter{slave_, POLLIN, 0};
    return poll(&waiter, 1, waitMs) == 1;
}

// Both fields end at -1, so a second call, such as the one from the destructor, does nothing.
void PtyDevice::hangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    if (masterHolder_ > 0) {
        kill(masterHolder_, SIGKILL);
        // Reaps the killed child so that no zombie is left behind.
        waitpid(masterHolder_, nullptr, 0);
    }
    masterHolder_ = -1;
}

void PtyDevice::handMasterToChildProcess() {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Holds the master until killed, and never outlives the test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, the child has been reparented, so it exits
        // instead of pausing forever.
        if (getppid() == 1) _exit(0);
        for (;;) pause();
    }
    masterHolder_ = child;
    // Once the parent's copy is closed, the child's death alone closes the master and hangs up the
    // line.
    close(master_);
    master_ = -1;
}

}  // namespace tarvikhf32::test
