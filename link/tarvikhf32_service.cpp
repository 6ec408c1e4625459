/*
 * Forwards each SerialService operation to its tarvikhf32 function, passing the port id and every
 * argument in the order received. It returns the library's result untouched. Nothing is translated
 * here: SerialSession folds negative getByte answers to -1 and stores results in LastStatus. Every
 * raw library code therefore reaches that layer as the library gave it.
 */
#include "link/tarvikhf32_service.h"

#include "tarvikhf32.h"

namespace telvora::link {

std::int32_t Tarvikhf32Service::open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                                     std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize,
                                     std::int32_t txSize, std::int32_t reserved3) {
    // The arguments go through position by position, the reserved slots too. The interface's
    // parameter order must therefore match SerialOpen's exactly.
    return SerialOpen(id, com, flags, reserved1, baud, reserved2, rxSize, txSize, reserved3);
}
std::int32_t Tarvikhf32Service::check(std::uint32_t id) { return SerialCheck(id); }
std::int32_t Tarvikhf32Service::close(std::uint32_t id) { return SerialClose(id); }
std::int32_t Tarvikhf32Service::setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                                        std::int32_t stop, std::int32_t control) {
    return SerialSetLine(id, speed, parity, data, stop, control);
}
std::int32_t Tarvikhf32Service::setMode(std::uint32_t id, std::int32_t mode) { return SerialSetMode(id, mode); }
std::int32_t Tarvikhf32Service::flushInput(std::uint32_t id) { return SerialFlushInput(id); }
std::int32_t Tarvikhf32Service::flushOutput(std::uint32_t id) { return SerialFlushOutput(id); }
std::int32_t Tarvikhf32Service::setTimeout(std::uint32_t id, std::int32_t units) { return SerialSetTimeout(id, units); }
std::int32_t Tarvikhf32Service::putByte(std::uint32_t id, std::int32_t value) { return SerialPutByte(id, value); }
std::int32_t Tarvikhf32Service::putString(std::uint32_t id, const char* text) { return SerialPutString(id, text); }
std::int32_t Tarvikhf32Service::wait(std::uint32_t id, std::int32_t ms) { return SerialWait(id, ms); }
// A negative answer from SerialGetByte, an error code included, is passed back as it is.
std::int32_t Tarvikhf32Service::getByte(std::uint32_t id) { return SerialGetByte(id); }
std::int32_t Tarvikhf32Service::getBytes(std::uint32_t id, std::int32_t count, void* buffer) {
    return SerialGetBytes(id, count, buffer);
}
std::int32_t Tarvikhf32Service::getString(std::uint32_t id, std::int32_t size, char* buffer) {
    return SerialGetString(id, size, buffer);
}

}  // namespace telvora::link
