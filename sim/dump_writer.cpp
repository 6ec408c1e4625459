/*
 * Builds the byte stream a device sends for a dump request by appending to a caller's vector.
 * appendDump writes the system record, then one transmitter record for each present entry in
 * ascending ID order, then EOT. DumpOutput holds the fault options and the output vector, so every
 * record ends the same way. Fault options reshape the stream along the way: CR LF after records,
 * lengthened texts, out-of-range ID records before and after the stored ones, and an early stop
 * that drops the remaining records and the EOT.
 */
#include "sim/dump_writer.h"

#include <cstdio>
#include <string_view>

#include "sim/protocol_bytes.h"

namespace telvora::sim {
namespace {

class DumpOutput {
public:
    DumpOutput(const FaultOptions& faults, std::vector<std::uint8_t>& out) : faults_(faults), out_(out) {}

    void byte(std::uint8_t value) { out_.push_back(value); }
    void text(std::string_view chars) { out_.insert(out_.end(), chars.begin(), chars.end()); }

    // With dumpNoise set, the CR LF also follows the system record, so noise comes before the
    // first SOH and before EOT.
    void endOfRecord() {
        if (faults_.dumpNoise) {
            byte(kCr);
            byte(kLf);
        }
    }

    void transmitter(std::string_view idField, int rate, std::string_view capcode, std::string_view pagerText) {
        byte(kSoh);
        text(idField);
        // The rate is written as a single ASCII character, e.g. rate 3 gives '3'; only rates 0 to
        // 9 give a digit.
        byte(static_cast<std::uint8_t>('0' + rate));
        text(capcode);
        text(pagerText);
        byte(kCr);
        endOfRecord();
    }

private:
    const FaultOptions& faults_;
    std::vector<std::uint8_t>& out_;
};

// True for every ID when longTextAll is set; otherwise true only for the ID held in longTextId. An
// empty longTextId matches no ID.
bool lengthensText(const FaultOptions& faults, int id) {
    return faults.longTextAll || faults.longTextId == id;
}

}  // namespace

void appendDump(const DeviceState& state, const FaultOptions& faults, std::vector<std::uint8_t>& out) {
    DumpOutput dump(faults, out);
    dump.byte(kEnq);
    dump.byte(state.systemId);
    dump.byte(state.faultInterval);
    dump.text(state.level1);
    dump.text(state.level2);
    dump.endOfRecord();

    // Stand-ins for out-of-range IDs; their rate, capcode and text are well-formed.
    constexpr std::string_view kBadIdCapcode = "9999999";
    if (faults.badIds) {
        dump.transmitter("300", 1, kBadIdCapcode, "Bad ID 300");
    }

    std::size_t sent = 0;
    for (int id = 0; id < kTransmitterCount; ++id) {
        const TransmitterEntry& entry = state.transmitters[static_cast<std::size_t>(id)];
        if (!entry.present) {
            continue;
        }
        // Checked before each record, so stopDumpAfter 2 sends the first two present IDs and
        // returns at the third. With 0 only the system record goes out, plus the "300" record when
        // badIds is set, because that record is never counted in sent.
        if (faults.stopDumpAfter && sent == *faults.stopDumpAfter) {
            return;  // the device falls silent mid-dump: no more records, no EOT
        }
        char idField[4];
        // "%03d" pads to three digits, e.g. id 7 gives "007"; the four bytes hold those digits and
        // the terminator.
        std::snprintf(idField, sizeof idField, "%03d", id);
        std::string text = entry.text;
        // Only shorter texts are padded, e.g. "Door" becomes "Door" followed by 26 '*'. Texts of
        // 30 or more characters stay as stored.
        if (lengthensText(faults, id) && text.size() < kLongTextLength) {
            text.resize(kLongTextLength, kLongTextFiller);
        }
        dump.transmitter(idField, entry.rate, entry.capcode, text);
        ++sent;
    }
    // Covers a stop count equal to the number of present records: every record goes out, but the
    // "-12" record and EOT do not.
    if (faults.stopDumpAfter && sent == *faults.stopDumpAfter) {
        return;
    }

    if (faults.badIds) {
        dump.transmitter("-12", 1, kBadIdCapcode, "Bad ID -12");
    }
    dump.byte(kEot);
}

}  // namespace telvora::sim
