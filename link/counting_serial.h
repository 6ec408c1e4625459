#pragma once
// A serial service that passes every call on and counts the bytes that crossed the line in
// both directions, as the results tell: what a put sent, what a receive delivered (a text and
// the CR that ended it). For telvora-cli's progress line and the line-rate benchmark.

#include <algorithm>
#include <cstdint>

#include "link/serial_service.h"

namespace telvora::link {

class CountingSerial final : public SerialService {
public:
    explicit CountingSerial(SerialService& inner) : inner_(inner) {}

    std::uint64_t bytes() const { return bytes_; }
    void reset() { bytes_ = 0; }

    std::int32_t open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                      std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize, std::int32_t txSize,
                      std::int32_t reserved3) override {
        return inner_.open(id, com, flags, reserved1, baud, reserved2, rxSize, txSize, reserved3);
    }
    std::int32_t check(std::uint32_t id) override { return inner_.check(id); }
    std::int32_t close(std::uint32_t id) override { return inner_.close(id); }
    std::int32_t setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                         std::int32_t stop, std::int32_t control) override {
        return inner_.setLine(id, speed, parity, data, stop, control);
    }
    std::int32_t setMode(std::uint32_t id, std::int32_t mode) override { return inner_.setMode(id, mode); }
    std::int32_t flushInput(std::uint32_t id) override { return inner_.flushInput(id); }
    std::int32_t flushOutput(std::uint32_t id) override { return inner_.flushOutput(id); }
    std::int32_t setTimeout(std::uint32_t id, std::int32_t units) override { return inner_.setTimeout(id, units); }
    std::int32_t putByte(std::uint32_t id, std::int32_t value) override {
        const std::int32_t result = inner_.putByte(id, value);
        return counted(result == 0 ? 1 : 0, result);
    }
    // The number of characters sent, or an error code.
    std::int32_t putString(std::uint32_t id, const char* text) override {
        const std::int32_t sent = inner_.putString(id, text);
        return counted(std::max(sent, 0), sent);
    }
    std::int32_t wait(std::uint32_t id, std::int32_t ms) override { return inner_.wait(id, ms); }
    std::int32_t getByte(std::uint32_t id) override {
        const std::int32_t byte = inner_.getByte(id);
        return counted(byte >= 0 ? 1 : 0, byte);
    }
    std::int32_t getBytes(std::uint32_t id, std::int32_t count, void* buffer) override {
        const std::int32_t got = inner_.getBytes(id, count, buffer);
        return counted(std::max(got, 0), got);
    }
    // A whole text arrives with its CR: the result counts the stored characters and one.
    std::int32_t getString(std::uint32_t id, std::int32_t size, char* buffer) override {
        const std::int32_t got = inner_.getString(id, size, buffer);
        return counted(std::max(got, 0), got);
    }

private:
    std::int32_t counted(std::int32_t crossed, std::int32_t result) {
        bytes_ += static_cast<std::uint64_t>(crossed);
        return result;
    }

    SerialService& inner_;
    std::uint64_t bytes_ = 0;
};

}  // namespace telvora::link
