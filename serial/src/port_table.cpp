/*
 * Keeps a fixed array of slots, one per port id and each with its own mutex, plus a table of
 * device paths under devicesLock_ so that no two ids hold the same device. open validates the
 * request, reads the environment afresh, claims the path, then opens the device and stores a Port
 * in the slot. close destroys the Port, which writes its closing trace line, and releases the
 * path. A failure before claimDevice leaves nothing claimed, and a failed device open releases its
 * claim.
 */
#include "port_table.h"

#include <string>

#include "config.h"
#include "line_settings.h"
#include "serial_device.h"

namespace tarvikhf32 {
namespace {

std::int32_t checkArguments(const OpenRequest& request) {
    // com counts from 0: 0..3 for COM1..COM4.
    if (request.com < 0 || request.com >= kComCount) return TARVIKHF32_E_PORT_NUMBER;
    const bool reservedClear =
        request.flags == 0 && request.reserved1 == 0 && request.reserved2 == 0 && request.reserved3 == 0;
    // Zero is accepted for either queue size.
    const bool queuesInRange = request.receiveQueue >= 0 && request.receiveQueue <= kMaxQueueSize &&
                               request.transmitQueue >= 0 && request.transmitQueue <= kMaxQueueSize;
    return reservedClear && queuesInRange ? TARVIKHF32_OK : TARVIKHF32_E_ARGUMENT;
}

}  // namespace

std::int32_t PortTable::open(std::uint32_t id, const OpenRequest& request) {
    if (id >= slots_.size()) return TARVIKHF32_E_PORT_ID;
    Slot& slot = slots_[id];
    const std::lock_guard<std::mutex> guard(slot.lock);
    // Reopening an open id without a close would silently drop the first device; callers
    // that want a fresh port close it first.
    if (slot.port) return TARVIKHF32_E_BUSY;
    if (const std::int32_t code = checkArguments(request); code != TARVIKHF32_OK) return code;

    const PortConfig config = readConfig(request.com);
    Trace trace(config.tracePath, "COM" + std::to_string(request.com + 1));
    // baudCode 0 takes the default from TARVIKHF32_BAUD, or 9600.
    const auto baud = baudFromOpenCode(request.baudCode, config.defaultBaud);
    if (!baud) {
        trace.event("open refused: unknown rate code " + std::to_string(request.baudCode));
        return TARVIKHF32_E_ARGUMENT;
    }
    LineSettings settings;
    settings.baud = *baud;

    const std::string shownPath = pathForTrace(config.devicePath);
    // The path is claimed before the OS open, so a second id cannot open the same path while this
    // open is in progress. devicesLock_ is taken inside the slot lock, and the check covers ids
    // whose slots are not locked.
    if (const auto holder = claimDevice(id, config.devicePath)) {
        trace.event("open " + shownPath + " refused: already open as port id " + std::to_string(*holder));
        return TARVIKHF32_E_BUSY;
    }
    OpenResult opened = SerialDevice::open(config.devicePath, settings,
                                           QueueSizes{request.receiveQueue, request.transmitQueue});
    if (!opened.device) {
        // A device that went away while it was being opened is no device.
        if (opened.code == TARVIKHF32_E_DEVICE_GONE) opened.code = TARVIKHF32_E_NO_DEVICE;
        // Undo the claim so the path is free for a later open.
        releaseDevice(id);
        trace.event("open " + shownPath + " failed with " + std::to_string(opened.code) + ": " +
                    opened.error.describe());
        return opened.code;
    }
    trace.event("open " + shownPath + " " + settings.describe());
    // The Port takes over the trace, so this port's later events go to the same trace.
    slot.port = std::make_unique<Port>(std::move(opened.device), config.timeoutUnitMs, std::move(trace));
    return TARVIKHF32_OK;
}

std::int32_t PortTable::check(std::uint32_t id) {
    return withOpenPort(id, [](Port&) { return TARVIKHF32_OK; });
}

std::int32_t PortTable::close(std::uint32_t id) {
    if (id >= slots_.size()) return TARVIKHF32_E_PORT_ID;
    Slot& slot = slots_[id];
    const std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.port) return TARVIKHF32_E_NOT_OPEN;
    // Destroying the Port writes its close line to the trace before the path is released.
    slot.port.reset();
    releaseDevice(id);
    return TARVIKHF32_OK;
}

std::optional<std::uint32_t> PortTable::claimDevice(std::uint32_t id, const std::string& path) {
    const std::lock_guard<std::mutex> guard(devicesLock_);
    for (std::uint32_t other = 0; other < devicePaths_.size(); ++other) {
        if (devicePaths_[other] == path) return other;
    }
    devicePaths_[id] = path;
    return std::nullopt;
}

void PortTable::releaseDevice(std::uint32_t id) {
    const std::lock_guard<std::mutex> guard(devicesLock_);
    devicePaths_[id].clear();
}

PortTable& portTable() {
    // The language builds a function-local static once, on the first call, even when first calls
    // race.
    static PortTable table;
    return table;
}

}  // namespace tarvikhf32
