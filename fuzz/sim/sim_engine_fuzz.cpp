// Line bytes into the device engine, whole and in pieces. Checks that the engine never
// stores anything the device could not hold, never lets its output grow past its bound,
// and that how the bytes are split into receive() calls changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "sim/device_engine.h"

namespace {

using telvora::sim::DeviceEngine;
using telvora::sim::DeviceState;
using telvora::sim::FaultOptions;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void requireStorable(const DeviceState& state) {
    require(telvora::sim::isValidCapcode(state.level1) && telvora::sim::isValidCapcode(state.level2));
    for (const auto& entry : state.transmitters) {
        if (entry.present) {
            require(entry.rate >= 0 && entry.rate <= telvora::sim::kMaxRate);
            require(telvora::sim::isValidCapcode(entry.capcode) && telvora::sim::isValidText(entry.text));
        }
    }
}

// Feeds bytes in pieces of at most `piece`, taking the output as a caller would.
std::vector<std::uint8_t> feed(DeviceEngine& engine, std::span<const std::uint8_t> bytes, std::size_t piece) {
    std::vector<std::uint8_t> output;
    while (!bytes.empty()) {
        const std::size_t taken = engine.receive(bytes.first(std::min(piece, bytes.size())));
        require(engine.pendingOutput() < DeviceEngine::kOutputLimit + 16 * 1024);
        bytes = bytes.subspan(taken);
        const auto replies = engine.takeOutput();
        output.insert(output.end(), replies.begin(), replies.end());
    }
    return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte picks the faults, the second the piece size.
    FaultOptions faults;
    faults.readyNul = data[0] & 1;
    faults.dumpNoise = data[0] & 2;
    faults.longTextAll = data[0] & 4;
    faults.badIds = data[0] & 8;
    if (data[0] & 16) {
        faults.nakIds.set(data[1]);
    }
    if (data[0] & 32) {
        faults.stopDumpAfter = data[1] % 4;
    }
    const std::size_t piece = 1 + data[1] % 17;
    const std::span<const std::uint8_t> line(data + 2, size - 2);

    DeviceEngine whole(DeviceState{}, faults);
    DeviceEngine pieces(DeviceState{}, faults);
    const auto wholeOutput = feed(whole, line, line.size() + 1);
    const auto piecesOutput = feed(pieces, line, piece);
    require(wholeOutput == piecesOutput);
    require(whole.state() == pieces.state());
    requireStorable(whole.state());
    return 0;
}
