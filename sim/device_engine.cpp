/*
 * Runs the device side of the protocol one byte at a time. receive passes each byte to
 * receiveByte, which hands it to the record reader held in reading_ or, when idle, treats it as a
 * command. A finished record is copied out and reading_ reset to Idle before the record is
 * applied, so the engine is ready for the next lead byte whatever the outcome. Replies gather in
 * output_ until takeOutput hands them over, and changeCount_ rises with each stored record.
 */
#include "sim/device_engine.h"

#include <string_view>
#include <utility>

#include "sim/dump_writer.h"
#include "sim/protocol_bytes.h"

namespace telvora::sim {

DeviceEngine::DeviceEngine(DeviceState state, FaultOptions faults)
    : state_(std::move(state)), faults_(std::move(faults)) {}

std::size_t DeviceEngine::receive(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    // The limit is checked before each byte, so one byte can still push output_ past kOutputLimit
    // (an ETX appends a whole dump); it only stops further input. Under the silent fault bytes
    // still count as taken, so the caller drains them and nothing is answered.
    while (taken < bytes.size() && output_.size() < kOutputLimit) {
        if (!faults_.silent) {
            receiveByte(bytes[taken]);
        }
        ++taken;
    }
    return taken;
}

std::vector<std::uint8_t> DeviceEngine::takeOutput() {
    return std::exchange(output_, {});
}

void DeviceEngine::receiveByte(std::uint8_t byte) {
    if (auto* transmitter = std::get_if<TransmitterRecordReader>(&reading_)) {
        if (transmitter->feed(byte) == ReadProgress::Complete) {
            // Copied because assigning Idle to reading_ destroys the reader that transmitter
            // points into.
            const TransmitterRecordReader finished = *transmitter;
            reading_ = Idle{};
            finishTransmitterRecord(finished);
        }
    } else if (auto* system = std::get_if<SystemRecordReader>(&reading_)) {
        if (system->feed(byte) == ReadProgress::Complete) {
            const SystemRecordReader finished = *system;
            reading_ = Idle{};
            finishSystemRecord(finished);
        }
    } else {
        receiveIdleByte(byte);
    }
}

void DeviceEngine::receiveIdleByte(std::uint8_t byte) {
    switch (byte) {
    case kCr: {
        constexpr std::string_view kReady = "READY";
        output_.insert(output_.end(), kReady.begin(), kReady.end());
        reply(faults_.readyNul ? kNul : kCr);
        break;
    }
    case kEtx:
        appendDump(state_, faults_, output_);
        break;
    case kSoh:
        reading_ = TransmitterRecordReader{};
        break;
    case kEnq:
        reading_ = SystemRecordReader{};
        break;
    default:
        break;  // line noise between exchanges
    }
}

void DeviceEngine::finishTransmitterRecord(const TransmitterRecordReader& reader) {
    const auto record = reader.result();
    // A malformed record and an ID listed by nak-id both get NAK and leave state_ and changeCount_
    // untouched.
    if (!record || faults_.nakIds.test(static_cast<std::size_t>(record->id))) {
        reply(kNak);
        return;
    }
    state_.transmitters[static_cast<std::size_t>(record->id)] = record->entry;
    ++changeCount_;
    reply(kAck);
}

void DeviceEngine::finishSystemRecord(const SystemRecordReader& reader) {
    const auto settings = reader.result();
    if (!settings) {
        reply(kNak);
        return;
    }
    state_.systemId = settings->systemId;
    state_.faultInterval = settings->faultInterval;
    state_.level1 = settings->level1;
    state_.level2 = settings->level2;
    // A stored system record gets no reply at all; NAK is the only answer this kind of record can
    // get.
    ++changeCount_;
}

}  // namespace telvora::sim
