/*
 * Declares the production SerialService, whose fourteen overrides each call the tarvikhf32 library
 * directly.
 */
#pragma once
// The production serial service: every call goes straight to the tarvikhf32 library.

#include "link/serial_service.h"

namespace telvora::link {

// It holds no fields, so one instance can serve any port; every call names its port through the id
// argument.
class Tarvikhf32Service final : public SerialService {
public:
    std::int32_t open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                      std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize, std::int32_t txSize,
                      std::int32_t reserved3) override;
    std::int32_t check(std::uint32_t id) override;
    std::int32_t close(std::uint32_t id) override;
    std::int32_t setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                         std::int32_t stop, std::int32_t control) override;
    std::int32_t setMode(std::uint32_t id, std::int32_t mode) override;
    std::int32_t flushInput(std::uint32_t id) override;
    std::int32_t flushOutput(std::uint32_t id) override;
    std::int32_t setTimeout(std::uint32_t id, std::int32_t units) override;
    std::int32_t putByte(std::uint32_t id, std::int32_t value) override;
    std::int32_t putString(std::uint32_t id, const char* text) override;
    std::int32_t wait(std::uint32_t id, std::int32_t ms) override;
    // Returns the library's raw answer. The folding of every negative value into "no byte" happens
    // in SerialSession, not here.
    std::int32_t getByte(std::uint32_t id) override;
    std::int32_t getBytes(std::uint32_t id, std::int32_t count, void* buffer) override;
    std::int32_t getString(std::uint32_t id, std::int32_t size, char* buffer) override;
};

}  // namespace telvora::link
