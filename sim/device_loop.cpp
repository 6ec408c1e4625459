/*
 * Drives the pty master with ppoll. Each round advances the pump to the current time, reports
 * state changes, writes the reply bytes that have crossed the emulated line, then sleeps until the
 * master is readable or writable, stopFd fires, or the pump's next wake time comes. Bytes read go
 * into the pump only; the engine sees them at a later advance, so input, replies and the idle
 * timeout all follow the pump's clock. EAGAIN and EINTR just end the attempt and any other error
 * is thrown as std::system_error.
 */
#include "sim/device_loop.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

namespace telvora::sim {
namespace {

using std::chrono::steady_clock;

// ppoll's timeout until wake; nothing (wait for ever) when there is no wake time.
std::optional<timespec> timeoutUntil(std::optional<SteadyTime> wake) {
    if (!wake) {
        return std::nullopt;
    }
    // Clamped at zero so a wake time already past gives a zero timeout and ppoll returns at once;
    // e.g. 1.5 s left becomes {1, 500000000}.
    const auto left = std::max(std::chrono::nanoseconds(0), *wake - steady_clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((left - seconds).count())};
}

// Writes what the master takes now; true when it took everything offered.
bool writeDue(int masterFd, DevicePump& pump, SteadyTime now) {
    const std::vector<std::uint8_t> due = pump.writable(now);
    if (due.empty()) {
        return true;
    }
    const ssize_t written = ::write(masterFd, due.data(), due.size());
    if (written < 0) {
        if (errno == EAGAIN || errno == EINTR) {
            return false;
        }
        throw std::system_error(errno, std::generic_category(), "write to pty master");
    }
    pump.wrote(static_cast<std::size_t>(written));
    // A short write counts as blocked so the caller asks for POLLOUT; pump.wrote has already
    // dropped the part that went out.
    return static_cast<std::size_t>(written) == due.size();
}

void readAvailable(int masterFd, DevicePump& pump) {
    std::array<std::uint8_t, DevicePump::kInboundCapacity> buffer;
    // Reads no more than inboundRoom(), so fromLine keeps every byte read; a count of 0 passes an
    // empty span.
    const ssize_t count = ::read(masterFd, buffer.data(), pump.inboundRoom());
    if (count < 0) {
        if (errno == EAGAIN || errno == EINTR) {
            return;
        }
        throw std::system_error(errno, std::generic_category(), "read from pty master");
    }
    pump.fromLine(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(count)), steady_clock::now());
}

}  // namespace

void runDeviceLoop(int masterFd, int stopFd, DeviceEngine& engine, DevicePump& pump,
                   const std::function<void()>& onStateChange) {
    std::uint64_t reportedChanges = engine.changeCount();
    for (;;) {
        // One reading of the clock per round: a byte that crossed after the write but before
        // the wake-up time was computed would otherwise be neither written nor waited for.
        const SteadyTime now = steady_clock::now();
        pump.advance(now);
        // Only the count is compared, so several records stored in one advance give a single call.
        if (engine.changeCount() != reportedChanges) {
            reportedChanges = engine.changeCount();
            onStateChange();
        }
        const bool outputBlocked = !writeDue(masterFd, pump, now);

        std::array<pollfd, 2> watched{};
        watched[0].fd = masterFd;
        // POLLIN only while the pump has room, so a full buffer leaves bytes in the pty; POLLOUT
        // only after a short write, since a writable master would otherwise wake the loop at once
        // every round.
        watched[0].events = static_cast<short>((pump.inboundRoom() > 0 ? POLLIN : 0) | (outputBlocked ? POLLOUT : 0));
        watched[1].fd = stopFd;
        watched[1].events = POLLIN;
        const auto timeout = timeoutUntil(pump.nextWake(now));
        if (::ppoll(watched.data(), watched.size(), timeout ? &*timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "ppoll");
        }
        // Any event on stopFd, hangup included, ends the loop even when input is waiting.
        if (watched[1].revents != 0) {
            return;
        }
        if (watched[0].revents & POLLIN) {
            readAvailable(masterFd, pump);
        } else if (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            throw std::system_error(EIO, std::generic_category(), "pty master hung up");
        }
    }
}

}  // namespace telvora::sim
