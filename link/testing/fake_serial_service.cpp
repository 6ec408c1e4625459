#include "link/testing/fake_serial_service.h"

#include <cstring>

namespace telvora::link::testing {
namespace {

// Formats a call as "name(id,arg,...)", for example "setMode(1,3)" for port 1 and mode 3, or
// "check(1)" when there are no arguments.
std::string callText(const char* name, std::uint32_t id, std::initializer_list<std::int32_t> args = {}) {
    std::string text(name);
    text += '(';
    text += std::to_string(id);
    for (std::int32_t arg : args) {
        text += ',';
        text += std::to_string(arg);
    }
    text += ')';
    return text;
}

}  // namespace

Incoming Incoming::bytes(std::string_view bytes) {
    Incoming incoming;
    // Each char becomes a byte through unsigned char, so 0xFF is stored as 255, not as a negative
    // value.
    for (char c : bytes) incoming.items_.push_back({Item::Kind::Byte, static_cast<unsigned char>(c)});
    return incoming;
}

Incoming Incoming::pause() {
    Incoming incoming;
    incoming.items_.push_back({Item::Kind::Pause, 0});
    return incoming;
}

Incoming Incoming::error(std::int32_t code) {
    Incoming incoming;
    incoming.items_.push_back({Item::Kind::Error, code});
    return incoming;
}

Incoming& Incoming::operator+=(const Incoming& more) {
    items_.insert(items_.end(), more.items_.begin(), more.items_.end());
    return *this;
}

Incoming Incoming::operator+(const Incoming& more) const {
    Incoming joined = *this;
    return joined += more;
}

void FakeSerialService::receive(const Incoming& incoming) {
    input_.insert(input_.end(), incoming.items().begin(), incoming.items().end());
}

std::vector<std::string> FakeSerialService::callTexts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls_) texts.push_back(call.text);
    return texts;
}

std::optional<Incoming::Item> FakeSerialService::take() {
    if (input_.empty()) {
        // The modulo wraps the repeating string: with "ab" the takes give a, b, a, b without end,
        // like a device that never stops sending.
        if (forever_.empty()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(forever_[foreverAt_]);
        foreverAt_ = (foreverAt_ + 1) % forever_.size();
        return Incoming::Item{Incoming::Item::Kind::Byte, byte};
    }
    const Incoming::Item item = input_.front();
    input_.pop_front();
    return item;
}

std::int32_t FakeSerialService::untested(std::int32_t realistic) const {
    // The result is 1000 plus the number of earlier calls, because record increments callCount_
    // only after this argument has been computed. The first call gives 1000 and the fourth gives
    // 1003.
    return distinctResults ? 1000 + static_cast<std::int32_t>(callCount_) : realistic;
}

std::int32_t FakeSerialService::record(std::string text, std::int32_t result) {
    ++callCount_;
    // Logs the value watchedStatus points to at the moment of the call, before this call's result
    // has gone back to anyone; 0 when nothing is watched.
    if (logCalls) calls_.push_back({std::move(text), watchedStatus ? *watchedStatus : 0, result});
    return result;
}

std::int32_t FakeSerialService::open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                                     std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize,
                                     std::int32_t txSize, std::int32_t reserved3) {
    return record(callText("open", id, {com, flags, reserved1, baud, reserved2, rxSize, txSize, reserved3}),
                  openResult);
}

std::int32_t FakeSerialService::check(std::uint32_t id) { return record(callText("check", id), checkResult); }

std::int32_t FakeSerialService::close(std::uint32_t id) { return record(callText("close", id), untested(0)); }

std::int32_t FakeSerialService::setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                                        std::int32_t stop, std::int32_t control) {
    return record(callText("setLine", id, {speed, parity, data, stop, control}), untested(0));
}

std::int32_t FakeSerialService::setMode(std::uint32_t id, std::int32_t mode) {
    return record(callText("setMode", id, {mode}), untested(0));
}

// The script is what the device sends from now on, so a flush leaves it alone.
std::int32_t FakeSerialService::flushInput(std::uint32_t id) { return record(callText("flushInput", id), untested(0)); }

std::int32_t FakeSerialService::flushOutput(std::uint32_t id) {
    return record(callText("flushOutput", id), untested(0));
}

std::int32_t FakeSerialService::setTimeout(std::uint32_t id, std::int32_t units) {
    return record(callText("setTimeout", id, {units}), untested(0));
}

std::int32_t FakeSerialService::putByte(std::uint32_t id, std::int32_t value) {
    // Keeps only the low eight bits, the same as lineBytes, so the two can be compared byte for
    // byte.
    sent_.push_back(static_cast<char>(value & 0xff));
    return record(callText("putByte", id, {value}), untested(0));
}

std::int32_t FakeSerialService::putString(std::uint32_t id, const char* text) {
    sent_ += text;
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    return record("putString(" + std::to_string(id) + ",\"" + text + "\")", untested(length));
}

std::int32_t FakeSerialService::wait(std::uint32_t id, std::int32_t ms) {
    return record(callText("wait", id, {ms}), untested(0));
}

std::int32_t FakeSerialService::getByte(std::uint32_t id) {
    std::int32_t result = -1;
    if (const auto item = take()) {
        // An empty queue and a pause both give -1, while an error item gives its own code.
        if (item->kind != Incoming::Item::Kind::Pause) result = item->value;
    }
    return record(callText("getByte", id), result);
}

std::int32_t FakeSerialService::getBytes(std::uint32_t id, std::int32_t count, void* buffer) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::int32_t received = 0;
    while (received < count) {
        const auto item = take();
        // Stops at an empty queue, a pause or an error and returns the count so far. The pause or
        // error item is used up, not left for the next call.
        if (!item || item->kind != Incoming::Item::Kind::Byte) break;
        bytes[received++] = static_cast<unsigned char>(item->value);
    }
    return record(callText("getBytes", id, {count}), received);
}

// As the real library: the text ends at CR, which is not stored; at most size-1 characters
// are kept and the rest up to the CR dropped; 0 when the line falls silent before the CR.
std::int32_t FakeSerialService::getString(std::uint32_t id, std::int32_t size, char* buffer) {
    const std::string text = callText("getString", id, {size});
    if (size <= 0) return record(text, 0);
    // The cap makes a repeating stream with no CR end as silence after 64 KiB instead of looping
    // forever.
    constexpr std::size_t kGiveUp = 64 * 1024;
    std::int32_t stored = 0;
    for (std::size_t taken = 0;; ++taken) {
        const auto item = taken < kGiveUp ? take() : std::nullopt;
        if (!item || item->kind != Incoming::Item::Kind::Byte) {
            // What was stored stays terminated, but 0 reports that no whole line came.
            buffer[stored] = '\0';
            return record(text, 0);
        }
        if (item->value == '\r') break;
        // Characters past size-1 are dropped while reading goes on to the CR. With size 4 and
        // "ABCDE\r", the buffer holds "ABC" and the call returns 4.
        if (stored < size - 1) buffer[stored++] = static_cast<char>(item->value);
    }
    buffer[stored] = '\0';
    // The NUL counts in the result, so an empty line "\r" gives 1, which is still above 0.
    return record(text, static_cast<std::int32_t>(std::strlen(buffer)) + 1);
}

}  // namespace telvora::link::testing
