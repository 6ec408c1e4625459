#pragma once
// One click's use of the serial service: every call goes to the window's port with PortId
// first, and every result except SerialCheck's lands in the window's LastStatus, in call order.

#include <cstdint>

#include "link/serial_service.h"

namespace telvora::link {

// The window's device-link fields, by reference where the link writes them.
struct LinkFields {
    SerialService& serial;
    std::uint32_t PortId;
    std::uint16_t LineCode;
    std::int32_t& LastStatus;
};

class SerialSession {
public:
    explicit SerialSession(const LinkFields& fields) : fields_(fields) {}

    std::uint16_t lineCode() const { return fields_.LineCode; }

    // Not stored: SerialCheck's answer only decides whether to release the port first.
    std::int32_t check() { return fields_.serial.check(fields_.PortId); }

    std::int32_t open(std::int32_t port, std::int32_t flags, std::int32_t reserved1, std::int32_t baud,
                      std::int32_t reserved2, std::int32_t rxSize, std::int32_t txSize, std::int32_t reserved3) {
        return store(fields_.serial.open(fields_.PortId, port, flags, reserved1, baud, reserved2, rxSize, txSize,
                                         reserved3));
    }
    std::int32_t close() { return store(fields_.serial.close(fields_.PortId)); }
    std::int32_t setLine(std::int32_t speed, std::int32_t parity, std::int32_t data, std::int32_t stop,
                         std::int32_t control) {
        return store(fields_.serial.setLine(fields_.PortId, speed, parity, data, stop, control));
    }
    std::int32_t setMode(std::int32_t mode) { return store(fields_.serial.setMode(fields_.PortId, mode)); }
    std::int32_t flushInput() { return store(fields_.serial.flushInput(fields_.PortId)); }
    std::int32_t flushOutput() { return store(fields_.serial.flushOutput(fields_.PortId)); }
    std::int32_t setTimeout(std::int32_t units) { return store(fields_.serial.setTimeout(fields_.PortId, units)); }
    std::int32_t putByte(std::int32_t value) { return store(fields_.serial.putByte(fields_.PortId, value)); }
    std::int32_t putString(const char* text) { return store(fields_.serial.putString(fields_.PortId, text)); }
    std::int32_t wait(std::int32_t ms) { return store(fields_.serial.wait(fields_.PortId, ms)); }

    // The received byte 0..255, or -1 for "no byte". The library's raw answer is what
    // LastStatus keeps; any negative answer (an error code too) counts as no byte, so that a
    // failing port ends a receive loop instead of feeding it.
    std::int32_t getByte() {
        const std::int32_t result = store(fields_.serial.getByte(fields_.PortId));
        return result < 0 ? -1 : result;
    }
    std::int32_t getBytes(std::int32_t count, void* buffer) {
        return store(fields_.serial.getBytes(fields_.PortId, count, buffer));
    }
    std::int32_t getString(std::int32_t size, char* buffer) {
        return store(fields_.serial.getString(fields_.PortId, size, buffer));
    }

private:
    std::int32_t store(std::int32_t result) {
        fields_.LastStatus = result;
        return result;
    }

    LinkFields fields_;
};

}  // namespace telvora::link
