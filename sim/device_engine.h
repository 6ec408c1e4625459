#pragma once
// The virtual device's protocol engine: bytes from the line in, reply bytes out. No I/O,
// no clock: the pty front end and in-process tests drive it alike.
//
// While idle the device answers:
//   CR   -> "READY" CR (the handshake)
//   ETX  -> the dump stream (see dump_writer.h)
//   SOH  -> starts a transmitter record, answered ACK or NAK at its closing CR
//           (see TransmitterRecordReader for what is well-formed)
//   ENQ  -> starts a system record of 16 more bytes, read by count; stored without answer
//           when well-formed, answered NAK when a Level capcode is not seven digits
//   any other byte -> ignored
// A record that is malformed leaves the state unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "sim/device_state.h"
#include "sim/fault_options.h"
#include "sim/record_readers.h"

namespace telvora::sim {

class DeviceEngine {
public:
    // receive() stops taking input while this many reply bytes wait untaken, so the output
    // queue stays bounded whatever arrives (one dump is about 10 KB).
    static constexpr std::size_t kOutputLimit = 64 * 1024;

    explicit DeviceEngine(DeviceState state = {}, FaultOptions faults = {});

    // Processes bytes in order and returns how many were taken: all of them, unless the
    // output queue reached kOutputLimit first (then take the output and pass the rest again).
    std::size_t receive(std::span<const std::uint8_t> bytes);

    // The reply bytes produced so far, in order; the queue is empty afterwards.
    std::vector<std::uint8_t> takeOutput();
    std::size_t pendingOutput() const { return output_.size(); }

    // True between a record's lead byte and its end.
    bool midRecord() const { return !std::holds_alternative<Idle>(reading_); }

    // The line has been quiet long enough that a partial record will never be finished:
    // drop it without answer, so that the next CR is a handshake again.
    void lineIdle() { reading_ = Idle{}; }

    const DeviceState& state() const { return state_; }
    // Increases each time a record changes the state; lets a caller save only after changes.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    struct Idle {};
    void receiveByte(std::uint8_t byte);
    void receiveIdleByte(std::uint8_t byte);
    void finishTransmitterRecord(const TransmitterRecordReader& reader);
    void finishSystemRecord(const SystemRecordReader& reader);
    void reply(std::uint8_t byte) { output_.push_back(byte); }

    DeviceState state_;
    FaultOptions faults_;
    std::variant<Idle, TransmitterRecordReader, SystemRecordReader> reading_;
    std::vector<std::uint8_t> output_;
    std::uint64_t changeCount_ = 0;
};

}  // namespace telvora::sim
