#pragma once
// One open COM port: the OS device, a small receive buffer, the receive timeout and the trace.
// Every receive here ends when it has what it asked for or when the line has been silent for
// one timeout, so no call waits for ever on a silent or a babbling device; and at once when the
// device has gone, which the port then remembers until it is closed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "line_settings.h"
#include "serial_device.h"
#include "trace.h"

namespace tarvikhf32 {

inline constexpr std::int32_t kDefaultTimeoutUnits = 2;
inline constexpr std::int32_t kMaxTimeoutUnits = 3600;
// SerialGetString drops at most this many characters beyond the caller's buffer while it looks
// for the CR; a device that never sends one cannot keep it reading for ever.
inline constexpr std::int32_t kMaxDroppedBeforeCr = 1024;
inline constexpr std::uint8_t kCarriageReturn = 13;

class Port {
public:
    Port(std::unique_ptr<SerialDevice> device, std::int32_t timeoutUnitMs, Trace trace);
    ~Port();

    // True once the device has gone: every call but check and close is then refused with
    // TARVIKHF32_E_DEVICE_GONE (the port table does that, and notes it here).
    bool gone() const { return gone_; }
    void noteRefusedCall() { ++refusedCalls_; }

    std::int32_t setLine(const LineSettings& settings);
    std::int32_t setTimeout(std::int32_t units);
    std::int32_t flushInput();
    std::int32_t flushOutput();
    std::int32_t put(const std::uint8_t* data, std::size_t size);
    std::int32_t wait(std::int32_t ms);
    std::int32_t getByte();
    std::int32_t getBytes(std::int32_t count, std::uint8_t* buffer);
    std::int32_t getString(std::int32_t size, char* buffer);

private:
    enum class Refill { Data, Silence, Failed };

    // The next received byte, or -1 after one timeout of silence or a device error.
    int nextByte();
    // Refills the empty receive buffer, waiting up to waitMs for the first byte.
    Refill refill(int waitMs);
    std::size_t buffered() const { return end_ - begin_; }
    // Notes in the trace why a receive ended short: silence (a timeout) or a device error,
    // which refill() has traced already.
    void traceShortReceive(const std::string& what);
    // Traces a failed OS call and returns its code; a device that has gone is remembered.
    std::int32_t traceFailure(const std::string& operation, std::int32_t code);

    std::unique_ptr<SerialDevice> device_;
    Trace trace_;
    std::int32_t timeoutUnitMs_;
    std::int32_t timeoutMs_;
    std::array<std::uint8_t, 256> received_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    Refill lastRefill_ = Refill::Data;
    std::int32_t lastFailure_ = 0;  // the code of the latest Refill::Failed
    bool gone_ = false;
    std::int64_t refusedCalls_ = 0;
};

}  // namespace tarvikhf32
