#pragma once
// The process's table of port ids, 0 .. TARVIKHF32_MAX_PORTS-1. Each slot has its own lock, so
// calls on one id run one at a time while other ids are not held up by a long receive.
// The table also keeps each open id's device path, so that a second id never opens a device
// this process holds, whatever the OS would allow (wine, for one, lets a COM port be opened
// twice).

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "port.h"
#include "tarvikhf32.h"

namespace tarvikhf32 {

// SerialOpen's arguments after the id.
struct OpenRequest {
    std::int32_t com;
    std::int32_t flags;
    std::int32_t reserved1;
    std::int32_t baudCode;
    std::int32_t reserved2;
    std::int32_t receiveQueue;
    std::int32_t transmitQueue;
    std::int32_t reserved3;
};

inline constexpr std::int32_t kMaxQueueSize = 65536;

class PortTable {
public:
    std::int32_t open(std::uint32_t id, const OpenRequest& request);
    std::int32_t check(std::uint32_t id);
    std::int32_t close(std::uint32_t id);

    // Runs operation(Port&) on the open port id, holding its slot's lock.
    template <class Operation>
    std::int32_t withOpenPort(std::uint32_t id, Operation&& operation) {
        if (id >= slots_.size()) return TARVIKHF32_E_PORT_ID;
        Slot& slot = slots_[id];
        const std::lock_guard<std::mutex> guard(slot.lock);
        if (!slot.port) return TARVIKHF32_E_NOT_OPEN;
        return operation(*slot.port);
    }

    // The same for an operation that needs the device: on a port whose device has gone it is
    // refused at once, touching nothing.
    template <class Operation>
    std::int32_t withLivePort(std::uint32_t id, Operation&& operation) {
        return withOpenPort(id, [&](Port& port) {
            if (!port.gone()) return static_cast<std::int32_t>(operation(port));
            port.noteRefusedCall();
            return std::int32_t{TARVIKHF32_E_DEVICE_GONE};
        });
    }

private:
    struct Slot {
        std::mutex lock;
        std::unique_ptr<Port> port;
    };

    // Records that id uses path; when another id holds it already, answers that id instead.
    std::optional<std::uint32_t> claimDevice(std::uint32_t id, const std::string& path);
    void releaseDevice(std::uint32_t id);

    std::array<Slot, TARVIKHF32_MAX_PORTS> slots_;
    // Taken only for a moment, and always after a slot's lock, never before one.
    std::mutex devicesLock_;
    std::array<std::string, TARVIKHF32_MAX_PORTS> devicePaths_;  // "" while the id is closed
};

// The one table of this process: port ids are process-wide by nature of the C interface.
PortTable& portTable();

}  // namespace tarvikhf32
