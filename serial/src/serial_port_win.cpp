// SerialDevice over the Win32 comm API: a COM handle opened without sharing, DCB for the line,
// COMMTIMEOUTS for every wait.
//
// Receives never rely on the MAXDWORD / MAXDWORD / n read-timeout mode ("return what has
// arrived, else wait up to n ms for the first byte"): some serial layers (wine's, for one) treat
// it as a plain total timeout and hold every read for the full n ms. Only the two modes that
// every implementation gets right are used: return at once with what has arrived, and wait up
// to n ms for exactly one byte.

#include <windows.h>

#include <algorithm>
#include <system_error>

#include "deadline.h"
#include "serial_device.h"
#include "tarvikhf32.h"

namespace tarvikhf32 {

struct SerialDevice::Native {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::int32_t baud = kDefaultBaud;
    // What the handle's timeouts are, so that a call changes them only when it needs others.
    COMMTIMEOUTS timeouts{};
};

namespace {

// How long drain() sleeps between looks at the output queue.
constexpr DWORD kDrainPollMs = 2;
// A receive that waits looks at the device this often: a hang-up that the serial layer does not
// report to a pending read is noticed within this time.
constexpr int kDeviceCheckIntervalMs = 200;
// How long a receive pauses after a read that came back empty before its timeout, so that a
// driver which answers at once on a dead line is asked again only now and then.
constexpr DWORD kEarlyEmptyReadPauseMs = 10;

OsError osError(DWORD code) {
    return OsError{static_cast<int>(code), std::system_category().message(static_cast<int>(code))};
}

// How a COM handle says that its device has gone: a USB adapter pulled out makes every call on
// the handle fail, with one of these depending on the driver.
bool meansDeviceGone(DWORD error) {
    switch (error) {
        case ERROR_BAD_COMMAND:           // "The device does not recognize the command."
        case ERROR_ACCESS_DENIED:         // the port's device object has been removed
        case ERROR_GEN_FAILURE:
        case ERROR_NOT_READY:             // wine, for a pty whose other end closed
        case ERROR_DEVICE_REMOVED:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_BROKEN_PIPE:           // a virtual port whose other end closed
            return true;
        default:
            return false;
    }
}

// Whether the handle's device still answers: ClearCommError fails once it has gone, and clears a
// line error that aborted a read or write (ERROR_OPERATION_ABORTED) while it is there.
bool deviceAnswers(HANDLE handle) {
    COMSTAT status{};
    DWORD errors = 0;
    return ClearCommError(handle, &errors, &status) != FALSE;
}

std::int32_t openFailureCode(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_FILENAME_EXCED_RANGE:  // a path the system cannot even look up names no device
        case ERROR_BAD_PATHNAME:
            return TARVIKHF32_E_NO_DEVICE;
        case ERROR_ACCESS_DENIED:  // what Windows answers for a COM port another handle holds
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            return TARVIKHF32_E_BUSY;
        case ERROR_INVALID_NAME:
        case ERROR_NOT_SUPPORTED:
            return TARVIKHF32_E_NOT_SERIAL;
        default:
            return TARVIKHF32_E_IO;
    }
}

void describeLine(DCB& dcb, const LineSettings& settings) {
    dcb.BaudRate = static_cast<DWORD>(settings.baud);
    dcb.ByteSize = static_cast<BYTE>(settings.dataBits);
    dcb.Parity = settings.parity == Parity::None ? NOPARITY : settings.parity == Parity::Odd ? ODDPARITY : EVENPARITY;
    dcb.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fBinary = TRUE;  // raw: no end-of-file character
    dcb.fParity = settings.parity != Parity::None;
    dcb.fOutxCtsFlow = settings.rtsCts;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fDtrControl = settings.raiseDtrRts ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    dcb.fRtsControl = settings.rtsCts        ? RTS_CONTROL_HANDSHAKE
                      : settings.raiseDtrRts ? RTS_CONTROL_ENABLE
                                             : RTS_CONTROL_DISABLE;
    dcb.fOutX = settings.xonXoff;
    dcb.fInX = settings.xonXoff;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;  // NUL bytes are data
    dcb.fAbortOnError = FALSE;
}

// SetCommState may answer success for settings the device did not take (a serial layer over a
// pty, some USB adapters); the state read back tells.
bool holdsLine(const DCB& wanted, const DCB& got) {
    return wanted.BaudRate == got.BaudRate && wanted.ByteSize == got.ByteSize && wanted.Parity == got.Parity &&
           wanted.StopBits == got.StopBits;
}

// Read timeouts: return at once with what has arrived, even nothing.
void readAtOnce(COMMTIMEOUTS& timeouts) {
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
}

// Read timeouts for a read of one byte: return when it has come, or after ms (> 0) without it.
void readOneWithin(COMMTIMEOUTS& timeouts, int ms) {
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(ms);
}

bool sameTimeouts(const COMMTIMEOUTS& a, const COMMTIMEOUTS& b) {
    return a.ReadIntervalTimeout == b.ReadIntervalTimeout &&
           a.ReadTotalTimeoutMultiplier == b.ReadTotalTimeoutMultiplier &&
           a.ReadTotalTimeoutConstant == b.ReadTotalTimeoutConstant &&
           a.WriteTotalTimeoutMultiplier == b.WriteTotalTimeoutMultiplier &&
           a.WriteTotalTimeoutConstant == b.WriteTotalTimeoutConstant;
}

// Gives the handle the wanted timeouts, calling the OS only when they differ from current.
bool useTimeouts(HANDLE handle, COMMTIMEOUTS& current, COMMTIMEOUTS wanted) {
    if (sameTimeouts(current, wanted)) return true;
    if (!SetCommTimeouts(handle, &wanted)) return false;
    current = wanted;
    return true;
}

// One ReadFile under the wanted timeouts.
bool readWithin(HANDLE handle, COMMTIMEOUTS& current, const COMMTIMEOUTS& wanted, std::uint8_t* buffer,
                std::size_t size, DWORD& got) {
    got = 0;
    return useTimeouts(handle, current, wanted) && ReadFile(handle, buffer, static_cast<DWORD>(size), &got, nullptr);
}

}  // namespace

OpenResult SerialDevice::open(const std::string& path, const LineSettings& settings, const QueueSizes& queues) {
    // No sharing: Windows refuses a second open of the port, by us or anyone, while we hold it.
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return OpenResult{nullptr, openFailureCode(error), osError(error)};
    }
    auto native = std::make_unique<Native>();
    native->handle = handle;
    std::unique_ptr<SerialDevice> device(new SerialDevice(std::move(native)));

    DCB probe{};
    probe.DCBlength = sizeof probe;
    if (GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &probe)) {
        return OpenResult{nullptr, TARVIKHF32_E_NOT_SERIAL, osError(GetLastError())};
    }
    if (queues.receive > 0 || queues.transmit > 0) {
        SetupComm(handle, static_cast<DWORD>(queues.receive > 0 ? queues.receive : 4096),
                  static_cast<DWORD>(queues.transmit > 0 ? queues.transmit : 4096));
    }
    if (const std::int32_t code = device->apply(settings); code != TARVIKHF32_OK) {
        return OpenResult{nullptr, code, device->lastError()};
    }
    // Whatever timeouts the last user of the port left are replaced, so the cache is true.
    COMMTIMEOUTS& timeouts = device->native_->timeouts;
    readAtOnce(timeouts);
    if (!SetCommTimeouts(handle, &timeouts)) {
        return OpenResult{nullptr, TARVIKHF32_E_NOT_SERIAL, osError(GetLastError())};
    }
    PurgeComm(handle, PURGE_RXCLEAR);
    return OpenResult{std::move(device), TARVIKHF32_OK, {}};
}

SerialDevice::SerialDevice(std::unique_ptr<Native> native) : native_(std::move(native)) {}

SerialDevice::~SerialDevice() { CloseHandle(native_->handle); }

std::int32_t SerialDevice::fail(std::int32_t code) {
    const DWORD error = GetLastError();
    lastError_ = osError(error);
    if (meansDeviceGone(error)) return TARVIKHF32_E_DEVICE_GONE;
    if (error == ERROR_OPERATION_ABORTED && !deviceAnswers(native_->handle)) return TARVIKHF32_E_DEVICE_GONE;
    return code;
}

std::int32_t SerialDevice::hungUp() {
    lastError_ = osError(GetLastError());  // what ClearCommError answered
    return TARVIKHF32_E_DEVICE_GONE;
}

std::int32_t SerialDevice::apply(const LineSettings& settings) {
    DCB current{};
    current.DCBlength = sizeof current;
    if (!GetCommState(native_->handle, &current)) return fail(TARVIKHF32_E_NOT_SERIAL);
    DCB wanted = current;
    describeLine(wanted, settings);
    DCB applied{};
    applied.DCBlength = sizeof applied;
    bool held = SetCommState(native_->handle, &wanted) && GetCommState(native_->handle, &applied);
    if (held && !holdsLine(wanted, applied)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        held = false;
    }
    if (!held) {
        const std::int32_t code = fail(TARVIKHF32_E_NOT_SERIAL);
        SetCommState(native_->handle, &current);
        return code;
    }
    native_->baud = settings.baud;
    return TARVIKHF32_OK;
}

std::int32_t SerialDevice::read(std::uint8_t* buffer, std::size_t capacity, int waitMs) {
    if (capacity == 0) return 0;
    HANDLE handle = native_->handle;
    COMMTIMEOUTS& current = native_->timeouts;
    COMMTIMEOUTS atOnce = current;  // the write timeouts stay as they are
    readAtOnce(atOnce);
    DWORD got = 0;
    if (!readWithin(handle, current, atOnce, buffer, capacity, got)) return fail(TARVIKHF32_E_IO);
    if (got > 0) return static_cast<std::int32_t>(got);

    // Nothing yet: wait for one byte, then take what came with it. The wait goes in slices
    // with a look at the device before each: not every serial layer ends a pending read when
    // the device goes (wine's sits out the timeout on a pty that has hung up), and even with no
    // time to wait a handle whose device has gone is told from a silent line.
    const Deadline deadline(waitMs);
    while (got == 0) {
        if (!deviceAnswers(handle)) return hungUp();
        const int remaining = deadline.remainingMs();
        if (remaining == 0) return 0;
        const int slice = std::min(remaining, kDeviceCheckIntervalMs);
        const Deadline sliceEnd(slice);
        COMMTIMEOUTS oneByte = current;
        readOneWithin(oneByte, slice);
        if (!readWithin(handle, current, oneByte, buffer, 1, got)) return fail(TARVIKHF32_E_IO);
        // Back before its time with nothing (a driver's answer on a dead line, or a spurious
        // wake-up): the device is asked again, but not in a tight loop.
        if (got == 0 && !sliceEnd.expired()) Sleep(kEarlyEmptyReadPauseMs);
    }
    DWORD more = 0;
    if (capacity > 1 && !readWithin(handle, current, atOnce, buffer + 1, capacity - 1, more)) {
        return fail(TARVIKHF32_E_IO);
    }
    return static_cast<std::int32_t>(got + more);
}

std::int32_t SerialDevice::write(const std::uint8_t* data, std::size_t size, int stallMs) {
    // Windows limits a write's total time, not the time without progress: allow the time the
    // bytes take on the line (about 10 bit times each, rounded up) plus one stall.
    COMMTIMEOUTS wanted = native_->timeouts;
    wanted.WriteTotalTimeoutMultiplier = static_cast<DWORD>(10000 / native_->baud + 1);
    wanted.WriteTotalTimeoutConstant = static_cast<DWORD>(stallMs);
    if (!useTimeouts(native_->handle, native_->timeouts, wanted)) return fail(TARVIKHF32_E_IO);
    DWORD wrote = 0;
    if (!WriteFile(native_->handle, data, static_cast<DWORD>(size), &wrote, nullptr)) return fail(TARVIKHF32_E_IO);
    if (wrote != size) {
        SetLastError(ERROR_TIMEOUT);
        return fail(TARVIKHF32_E_IO);
    }
    return static_cast<std::int32_t>(size);
}

std::int32_t SerialDevice::drain(int stallMs) {
    // FlushFileBuffers would wait for ever on a line held by flow control; watch the queue.
    DWORD lastQueued = MAXDWORD;
    Deadline stall(stallMs);
    for (;;) {
        COMSTAT status{};
        DWORD errors = 0;
        if (!ClearCommError(native_->handle, &errors, &status)) return hungUp();
        if (status.cbOutQue == 0) return TARVIKHF32_OK;
        if (status.cbOutQue != lastQueued) {
            lastQueued = status.cbOutQue;
            stall = Deadline(stallMs);
        } else if (stall.expired()) {
            SetLastError(ERROR_TIMEOUT);
            return fail(TARVIKHF32_E_IO);
        }
        Sleep(kDrainPollMs);
    }
}

std::int32_t SerialDevice::discardInput() {
    return PurgeComm(native_->handle, PURGE_RXCLEAR | PURGE_RXABORT) ? TARVIKHF32_OK : fail(TARVIKHF32_E_IO);
}

std::int32_t SerialDevice::discardOutput() {
    return PurgeComm(native_->handle, PURGE_TXCLEAR | PURGE_TXABORT) ? TARVIKHF32_OK : fail(TARVIKHF32_E_IO);
}

std::int32_t SerialDevice::bytesWaiting() {
    COMSTAT status{};
    DWORD errors = 0;
    return ClearCommError(native_->handle, &errors, &status) ? static_cast<std::int32_t>(status.cbInQue) : 0;
}

}  // namespace tarvikhf32
