#pragma once
// The device link's view of the serial-port service: the fourteen operations, each with the
// port id first and a signed 32-bit result, exactly as the program calls them. Production
// code binds it to tarvikhf32; tests bind it to a recording fake or to the simulator's engine.

#include <cstdint>

namespace telvora::link {

class SerialService {
public:
    virtual ~SerialService() = default;

    virtual std::int32_t open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                              std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize,
                              std::int32_t txSize, std::int32_t reserved3) = 0;
    virtual std::int32_t check(std::uint32_t id) = 0;
    virtual std::int32_t close(std::uint32_t id) = 0;
    virtual std::int32_t setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                                 std::int32_t stop, std::int32_t control) = 0;
    virtual std::int32_t setMode(std::uint32_t id, std::int32_t mode) = 0;
    virtual std::int32_t flushInput(std::uint32_t id) = 0;
    virtual std::int32_t flushOutput(std::uint32_t id) = 0;
    virtual std::int32_t setTimeout(std::uint32_t id, std::int32_t units) = 0;
    virtual std::int32_t putByte(std::uint32_t id, std::int32_t value) = 0;
    // text is NUL-terminated; its characters go out, the NUL does not.
    virtual std::int32_t putString(std::uint32_t id, const char* text) = 0;
    virtual std::int32_t wait(std::uint32_t id, std::int32_t ms) = 0;
    // 0..255, or -1 when no byte came (callers treat every negative value as "no byte").
    virtual std::int32_t getByte(std::uint32_t id) = 0;
    virtual std::int32_t getBytes(std::uint32_t id, std::int32_t count, void* buffer) = 0;
    // size counts the NUL; > 0 when a whole text is in buffer.
    virtual std::int32_t getString(std::uint32_t id, std::int32_t size, char* buffer) = 0;
};

}  // namespace telvora::link
