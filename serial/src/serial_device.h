#pragma once
// The OS side of one open serial port. Declared once here; serial_port_unix.cpp (termios) and
// serial_port_win.cpp (Win32 comm API) each define it, and the build picks one. Everything
// above this class (buffering, timeouts, strings, trace) is shared by both.
//
// Results are the library's codes (TARVIKHF32_OK or a TARVIKHF32_E_* value); the OS's own
// error number and message of the latest failure are kept in lastError() for the trace. Any
// call that finds the device gone (the line hung up, the adapter removed) answers
// TARVIKHF32_E_DEVICE_GONE at once; the port above keeps that state, not this class.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "line_settings.h"

namespace tarvikhf32 {

struct OsError {
    int code = 0;       // errno, or GetLastError() on Windows; 0 when the OS gave no number
    std::string text;   // the OS's message for it, or what the library saw
    // "OS error 2 (No such file or directory)", or the text alone without a number
    std::string describe() const {
        return code == 0 ? text : "OS error " + std::to_string(code) + " (" + text + ")";
    }
};

struct QueueSizes {
    std::int32_t receive = 0;  // bytes, 0 = the OS's default
    std::int32_t transmit = 0;
};

class SerialDevice;

struct OpenResult {
    std::unique_ptr<SerialDevice> device;  // null when the open failed
    std::int32_t code = 0;                 // TARVIKHF32_OK or why it failed
    OsError error;
};

class SerialDevice {
public:
    // Opens path for this process alone, in raw mode with the given settings. Input that was
    // waiting before the open is discarded.
    static OpenResult open(const std::string& path, const LineSettings& settings, const QueueSizes& queues);

    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;
    ~SerialDevice();

    // Applies every setting or, on failure, reports TARVIKHF32_E_NOT_SERIAL.
    std::int32_t apply(const LineSettings& settings);

    // Reads what has arrived, at most capacity bytes, waiting up to waitMs for the first one.
    // Returns the count, 0 when nothing came within waitMs, or a negative code. Even with
    // waitMs 0 it looks whether the line has hung up.
    std::int32_t read(std::uint8_t* buffer, std::size_t capacity, int waitMs);

    // Writes all size bytes; gives up (TARVIKHF32_E_IO) when no byte could go out for stallMs.
    // Returns size, or a negative code.
    std::int32_t write(const std::uint8_t* data, std::size_t size, int stallMs);

    // Waits until the OS has sent every written byte; gives up when its queue has not shrunk
    // for stallMs.
    std::int32_t drain(int stallMs);

    std::int32_t discardInput();
    std::int32_t discardOutput();

    // Bytes received by the OS and not yet read (0 when it cannot tell).
    std::int32_t bytesWaiting();

    const OsError& lastError() const { return lastError_; }

private:
    struct Native;
    explicit SerialDevice(std::unique_ptr<Native> native);
    // Records the OS error and returns code, or TARVIKHF32_E_DEVICE_GONE when the error says
    // the device has gone.
    std::int32_t fail(std::int32_t code);
    // Records that the device has gone (the line hung up; on Windows, with the error of the
    // call that showed it) and returns TARVIKHF32_E_DEVICE_GONE.
    std::int32_t hungUp();

    std::unique_ptr<Native> native_;
    OsError lastError_;
};

}  // namespace tarvikhf32
