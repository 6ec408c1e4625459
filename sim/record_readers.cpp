/*
 * Decodes records of the programming stream one byte at a time. TransmitterRecordReader checks
 * each byte against its position as it arrives and keeps one malformed flag that stays set. Its
 * result builds the record only after the closing CR. SystemRecordReader stores sixteen raw bytes
 * and checks the two Level capcodes only in result.
 */
#include "sim/record_readers.h"

#include <string_view>

#include "sim/protocol_bytes.h"

namespace telvora::sim {

ReadProgress TransmitterRecordReader::feed(std::uint8_t byte) {
    // A CR ends the record at any position, even inside the ID or capcode; result then refuses it
    // because textEnded_ is unset.
    if (byte == kCr) {
        return ReadProgress::Complete;
    }
    // Once malformed, later bytes are dropped until the CR, so the fixed-size fields are never
    // written past their ends.
    if (!malformed_) {
        takeFieldByte(byte);
    }
    return ReadProgress::NeedMore;
}

void TransmitterRecordReader::takeFieldByte(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    if (textEnded_) {
        malformed_ = true;  // only the CR may follow the EOT
    } else if (position_ < kStxAt) {
        malformed_ = !isDigit(byte);
        id_[position_] = c;
    } else if (position_ == kStxAt) {
        malformed_ = byte != kStx;
    } else if (position_ == kRateAt) {
        malformed_ = !isDigit(byte);
        rate_ = c;
    } else if (position_ < kTextAt) {
        malformed_ = !isDigit(byte);
        capcode_[position_ - kCapcodeAt] = c;
    } else if (byte == kEot) {
        textEnded_ = true;
        // An EOT straight after the capcode means empty text, which is malformed.
        malformed_ = textLength_ == 0;
    } else if (!isTextByte(byte) || textLength_ == text_.size()) {
        malformed_ = true;
    } else {
        text_[textLength_++] = c;
    }
    // position_ stops at kTextAt, so every text byte and the EOT reach the later branches;
    // textLength_ tracks the place within the text.
    if (position_ < kTextAt) {
        ++position_;
    }
}

std::optional<ProgrammedTransmitter> TransmitterRecordReader::result() const {
    if (malformed_ || !textEnded_) {
        return std::nullopt;
    }
    // Three digits give 0..999, e.g. "042" gives 42. IDs at or above kTransmitterCount are refused
    // here, not per byte.
    const int id = (id_[0] - '0') * 100 + (id_[1] - '0') * 10 + (id_[2] - '0');
    if (id >= kTransmitterCount) {
        return std::nullopt;
    }
    ProgrammedTransmitter record;
    record.id = id;
    record.entry.present = true;
    record.entry.rate = rate_ - '0';
    record.entry.capcode.assign(capcode_.data(), capcode_.size());
    record.entry.text.assign(text_.data(), textLength_);
    return record;
}

ReadProgress SystemRecordReader::feed(std::uint8_t byte) {
    bytes_[count_++] = byte;
    // Complete comes with the sixteenth byte, when bytes_ is full.
    return count_ == kLength ? ReadProgress::Complete : ReadProgress::NeedMore;
}

std::optional<SystemRecordReader::Settings> SystemRecordReader::result() const {
    const auto* chars = reinterpret_cast<const char*>(bytes_.data());
    // Level 1 starts at offset 2, after the System ID and fault bytes, and Level 2 at offset 9.
    // Both are checked only when all 16 bytes arrived, because of the short-circuit order below.
    const std::string_view level1(chars + 2, kCapcodeLength);
    const std::string_view level2(chars + 2 + kCapcodeLength, kCapcodeLength);
    if (count_ != kLength || !isValidCapcode(level1) || !isValidCapcode(level2)) {
        return std::nullopt;
    }
    return Settings{bytes_[0], bytes_[1], std::string(level1), std::string(level2)};
}

}  // namespace telvora::sim
