// SerialDevice over termios: a non-blocking descriptor in raw mode, waited on with poll().

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "deadline.h"
#include "serial_device.h"
#include "tarvikhf32.h"

namespace tarvikhf32 {

struct SerialDevice::Native {
    int fd = -1;
    bool exclusive = false;  // TIOCEXCL was set, and is cleared again at close
};

namespace {

// How long drain() sleeps between looks at the output queue.
constexpr int kDrainPollMs = 2;

// Major device numbers of pty slaves: Unix98 (/dev/pts/N) and the old BSD kind (/dev/ttyp0).
constexpr unsigned kFirstUnix98PtySlaveMajor = 136;
constexpr unsigned kLastUnix98PtySlaveMajor = 143;
constexpr unsigned kBsdPtySlaveMajor = 3;

OsError osError(int code) { return OsError{code, std::error_code(code, std::generic_category()).message()}; }

// How an open tty says that its device has gone: EIO once the far end of a pty has closed or
// the line was hung up; ENXIO or ENODEV from some drivers once their USB adapter is unplugged.
bool meansDeviceGone(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

std::int32_t openFailureCode(int error) {
    switch (error) {
        case ENOENT:
        case ENXIO:
        case ENODEV:
        case EIO:           // a /dev/ttyS node with no UART behind it, a pty whose master has closed
        case ENAMETOOLONG:  // a path the system cannot even look up names no device either
        case ENOTDIR:
        case ELOOP:
            return TARVIKHF32_E_NO_DEVICE;
        case EACCES:
        case EPERM:
            return TARVIKHF32_E_PERMISSION;
        case EBUSY:
        case EWOULDBLOCK:  // flock: another descriptor holds the lock
            return TARVIKHF32_E_BUSY;
        case ENOTTY:
        case EISDIR:
            return TARVIKHF32_E_NOT_SERIAL;
        default:
            return TARVIKHF32_E_IO;
    }
}

speed_t speedConstant(std::int32_t baud) {
    switch (baud) {
        case 110: return B110;
        case 150: return B150;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B9600;  // the rates reaching here are already validated
    }
}

tcflag_t sizeFlag(int dataBits) {
    switch (dataBits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

termios rawTermios(termios base, const LineSettings& settings) {
    cfmakeraw(&base);  // no echo, no line editing, no signals, no CR/LF translation
    base.c_cflag |= CLOCAL | CREAD;
    base.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    base.c_cflag |= sizeFlag(settings.dataBits);
    if (settings.parity != Parity::None) base.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) base.c_cflag |= PARODD;
    if (settings.stopBits == 2) base.c_cflag |= CSTOPB;
    if (settings.rtsCts) base.c_cflag |= CRTSCTS;
    base.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (settings.xonXoff) base.c_iflag |= IXON | IXOFF;
    // read() never blocks: every wait is a poll() with a deadline.
    base.c_cc[VMIN] = 0;
    base.c_cc[VTIME] = 0;
    cfsetispeed(&base, speedConstant(settings.baud));
    cfsetospeed(&base, speedConstant(settings.baud));
    return base;
}

// A pty slave's tty, flags and all, lives as long as its master is open: an exclusive-use flag
// left by a holder that was killed would refuse every later open by an ordinary user.
bool outlivesItsHolder(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const unsigned kind = major(info.st_rdev);
    return (kind >= kFirstUnix98PtySlaveMajor && kind <= kLastUnix98PtySlaveMajor) || kind == kBsdPtySlaveMajor;
}

bool sameLineSettings(const termios& wanted, const termios& got) {
    return wanted.c_cflag == got.c_cflag && wanted.c_iflag == got.c_iflag && wanted.c_oflag == got.c_oflag &&
           wanted.c_lflag == got.c_lflag && cfgetispeed(&wanted) == cfgetispeed(&got) &&
           cfgetospeed(&wanted) == cfgetospeed(&got);
}

}  // namespace

OpenResult SerialDevice::open(const std::string& path, const LineSettings& settings, const QueueSizes&) {
    // The kernel's queues have fixed sizes, so the queue sizes are not used here.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        return OpenResult{nullptr, openFailureCode(error), osError(error)};
    }
    if (!isatty(fd)) {
        const int error = errno;
        ::close(fd);
        return OpenResult{nullptr, TARVIKHF32_E_NOT_SERIAL, osError(error)};
    }
    // flock keeps out every other open of this device, ours and other processes', root's
    // included, and the kernel drops it when its holder dies: a line held by no living process
    // is never refused. TIOCEXCL also keeps out programs that do not take the lock (not root);
    // it belongs to the tty, so it is set only where the tty ends with its last holder.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return OpenResult{nullptr, openFailureCode(error), osError(error)};
    }
    auto native = std::make_unique<Native>();
    native->fd = fd;
    native->exclusive = !outlivesItsHolder(fd) && ioctl(fd, TIOCEXCL) == 0;
    std::unique_ptr<SerialDevice> device(new SerialDevice(std::move(native)));
    if (const std::int32_t code = device->apply(settings); code != TARVIKHF32_OK) {
        return OpenResult{nullptr, code, device->lastError()};
    }
    tcflush(fd, TCIFLUSH);
    return OpenResult{std::move(device), TARVIKHF32_OK, {}};
}

SerialDevice::SerialDevice(std::unique_ptr<Native> native) : native_(std::move(native)) {}

SerialDevice::~SerialDevice() {
    // Exclusive mode belongs to the tty, not to our descriptor: clear it so that the next
    // open of a tty that someone else still holds is not refused.
    if (native_->exclusive) ioctl(native_->fd, TIOCNXCL);
    ::close(native_->fd);
}

std::int32_t SerialDevice::fail(std::int32_t code) {
    const int error = errno;
    lastError_ = osError(error);
    return meansDeviceGone(error) ? TARVIKHF32_E_DEVICE_GONE : code;
}

std::int32_t SerialDevice::hungUp() {
    lastError_ = OsError{0, "the line hung up"};
    return TARVIKHF32_E_DEVICE_GONE;
}

std::int32_t SerialDevice::apply(const LineSettings& settings) {
    const int fd = native_->fd;
    termios current{};
    if (tcgetattr(fd, &current) != 0) return fail(TARVIKHF32_E_NOT_SERIAL);
    const termios wanted = rawTermios(current, settings);
    if (tcsetattr(fd, TCSANOW, &wanted) != 0) return fail(TARVIKHF32_E_NOT_SERIAL);
    // tcsetattr succeeds when any one setting took; read back to see that all did, and put
    // the old settings back when the device could not take them all (a pty keeps only 8N).
    termios applied{};
    if (tcgetattr(fd, &applied) != 0) return fail(TARVIKHF32_E_NOT_SERIAL);
    if (!sameLineSettings(wanted, applied)) {
        tcsetattr(fd, TCSANOW, &current);
        errno = EINVAL;
        return fail(TARVIKHF32_E_NOT_SERIAL);
    }
    // Devices without modem lines (a pty) refuse this; the data still flows, so it is not an error.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, settings.raiseDtrRts ? TIOCMBIS : TIOCMBIC, &lines);
    return TARVIKHF32_OK;
}

std::int32_t SerialDevice::read(std::uint8_t* buffer, std::size_t capacity, int waitMs) {
    const Deadline deadline(waitMs);
    for (;;) {
        const ssize_t got = ::read(native_->fd, buffer, capacity);
        if (got > 0) return static_cast<std::int32_t>(got);
        if (got < 0 && errno != EAGAIN && errno != EINTR) return fail(TARVIKHF32_E_IO);

        // Nothing to read. A raw tty with VMIN 0 answers 0 both on a silent line and on one that
        // has hung up; poll tells them apart, so it is asked even when no time is left to wait.
        pollfd waiter{native_->fd, POLLIN, 0};
        const int ready = poll(&waiter, 1, deadline.remainingMs());
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return fail(TARVIKHF32_E_IO);
        if (ready == 0) return 0;
        if ((waiter.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            // A hung-up tty reports itself readable too, and every read of it returns 0 at once:
            // waiting on would spin. Bytes that came before the hang-up are still taken.
            const ssize_t last = ::read(native_->fd, buffer, capacity);
            return last > 0 ? static_cast<std::int32_t>(last) : hungUp();
        }
    }
}

std::int32_t SerialDevice::write(const std::uint8_t* data, std::size_t size, int stallMs) {
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t wrote = ::write(native_->fd, data + sent, size - sent);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno != EAGAIN) return fail(TARVIKHF32_E_IO);

        const Deadline stall(stallMs);
        for (;;) {
            pollfd waiter{native_->fd, POLLOUT, 0};
            const int ready = poll(&waiter, 1, stall.remainingMs());
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return fail(TARVIKHF32_E_IO);
            if (ready == 0) {
                errno = ETIMEDOUT;
                return fail(TARVIKHF32_E_IO);
            }
            if ((waiter.revents & POLLOUT) == 0) return hungUp();  // POLLHUP, POLLERR or POLLNVAL
            break;
        }
    }
    return static_cast<std::int32_t>(size);
}

std::int32_t SerialDevice::drain(int stallMs) {
    // tcdrain() has no timeout and waits for ever when flow control holds the line; watch the
    // output queue instead and give up once it stops shrinking.
    int lastQueued = -1;
    Deadline stall(stallMs);
    for (;;) {
        int queued = 0;
        if (ioctl(native_->fd, TIOCOUTQ, &queued) != 0) {
            if (meansDeviceGone(errno)) return fail(TARVIKHF32_E_DEVICE_GONE);
            while (tcdrain(native_->fd) != 0) {
                if (errno != EINTR) return fail(TARVIKHF32_E_IO);
            }
            return TARVIKHF32_OK;
        }
        if (queued == 0) return TARVIKHF32_OK;
        if (queued != lastQueued) {
            lastQueued = queued;
            stall = Deadline(stallMs);
        } else if (stall.expired()) {
            errno = ETIMEDOUT;
            return fail(TARVIKHF32_E_IO);
        }
        poll(nullptr, 0, kDrainPollMs);
    }
}

std::int32_t SerialDevice::discardInput() {
    return tcflush(native_->fd, TCIFLUSH) == 0 ? TARVIKHF32_OK : fail(TARVIKHF32_E_IO);
}

std::int32_t SerialDevice::discardOutput() {
    return tcflush(native_->fd, TCOFLUSH) == 0 ? TARVIKHF32_OK : fail(TARVIKHF32_E_IO);
}

std::int32_t SerialDevice::bytesWaiting() {
    int waiting = 0;
    return ioctl(native_->fd, FIONREAD, &waiting) == 0 ? waiting : 0;
}

}  // namespace tarvikhf32
