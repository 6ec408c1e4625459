// The fourteen entry points, each handing its call to the port table.

#include <cstddef>
#include <cstring>
#include <limits>

#include "line_settings.h"
#include "port_table.h"
#include "tarvikhf32.h"

using tarvikhf32::Port;
using tarvikhf32::portTable;

extern "C" {

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialOpen(uint32_t id, int32_t com, int32_t flags, int32_t reserved1,
                                                  int32_t baud, int32_t reserved2, int32_t rx_size,
                                                  int32_t tx_size, int32_t reserved3) {
    // The brace list fills OpenRequest in member order, so this order must match its members:
    // rx_size and tx_size become the queue sizes that checkArguments limits.
    return portTable().open(id, {com, flags, reserved1, baud, reserved2, rx_size, tx_size, reserved3});
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialCheck(uint32_t id) { return portTable().check(id); }

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialClose(uint32_t id) { return portTable().close(id); }

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetLine(uint32_t id, int32_t speed, int32_t parity, int32_t data,
                                                     int32_t stop, int32_t control) {
    // The arguments are decoded inside the lambda, so they are checked only once the table has
    // handed over a port. An out-of-range argument gives TARVIKHF32_E_ARGUMENT without touching
    // the device.
    return portTable().withLivePort(id, [&](Port& port) {
        const auto settings = tarvikhf32::decodeSetLine(speed, parity, data, stop, control);
        return settings ? port.setLine(*settings) : TARVIKHF32_E_ARGUMENT;
    });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetMode(uint32_t id, int32_t mode) {
    // Only mode 0 is accepted, and it changes nothing on the port; the call only checks the id and
    // the value.
    return portTable().withLivePort(id, [&](Port&) { return mode == 0 ? TARVIKHF32_OK : TARVIKHF32_E_ARGUMENT; });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialFlushInput(uint32_t id) {
    return portTable().withLivePort(id, [](Port& port) { return port.flushInput(); });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialFlushOutput(uint32_t id) {
    return portTable().withLivePort(id, [](Port& port) { return port.flushOutput(); });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialSetTimeout(uint32_t id, int32_t units) {
    return portTable().withLivePort(id, [&](Port& port) { return port.setTimeout(units); });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialPutByte(uint32_t id, int32_t value) {
    return portTable().withLivePort(id, [&](Port& port) {
        // Only the low eight bits are sent: 0x141 sends 0x41.
        const auto byte = static_cast<uint8_t>(value & 0xFF);
        const int32_t result = port.put(&byte, 1);
        // port.put returns the count written on success, so this maps it to OK and the caller sees
        // 0, not 1.
        return result < 0 ? result : TARVIKHF32_OK;
    });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialPutString(uint32_t id, const char* text) {
    return portTable().withLivePort(id, [&](Port& port) {
        if (text == nullptr) return int32_t{TARVIKHF32_E_ARGUMENT};
        // The result counts the bytes sent: a text it cannot count (2^31 bytes or more, which
        // would read as a negative error code) is refused before anything goes out.
        const std::size_t length = std::strlen(text);
        if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            return int32_t{TARVIKHF32_E_ARGUMENT};
        }
        // The terminating NUL is not sent, and the result is the count that port.put reports.
        return port.put(reinterpret_cast<const uint8_t*>(text), length);
    });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialWait(uint32_t id, int32_t ms) {
    return portTable().withLivePort(id, [&](Port& port) { return port.wait(ms); });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetByte(uint32_t id) {
    // Callers read every negative value as "no byte"; keep it to -1 so that none mistakes an
    // error code for something else.
    const int32_t result = portTable().withLivePort(id, [](Port& port) { return port.getByte(); });
    // Byte values 0..255 pass through unchanged, while any error code, from the table or the port,
    // becomes -1.
    return result < 0 ? -1 : result;
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetBytes(uint32_t id, int32_t count, void* buffer) {
    // Port::getBytes checks count and buffer: a negative count, or a null buffer with a nonzero
    // count, is refused.
    return portTable().withLivePort(
        id, [&](Port& port) { return port.getBytes(count, static_cast<uint8_t*>(buffer)); });
}

TARVIKHF32_API int32_t TARVIKHF32_CALL SerialGetString(uint32_t id, int32_t size, char* buffer) {
    // Port::getString returns the stored length plus one when a CR ends the line, or 0 when
    // silence comes first.
    return portTable().withLivePort(id, [&](Port& port) { return port.getString(size, buffer); });
}

}  // extern "C"
