#pragma once
// A serial service for tests: it plays back what the device sends from a script and records
// every call with its arguments, the bytes put on the line, and what LastStatus held when
// each call was made. No clock: a pause in the script is a receive that times out at once.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial_service.h"

namespace telvora::link::testing {

// What the device sends, in order: bytes; pauses, each ending one receive short; and error
// codes that SerialGetByte answers in place of a byte. Pieces join with +.
class Incoming {
public:
    struct Item {
        enum class Kind { Byte, Pause, Error };
        Kind kind;
        std::int32_t value;
    };

    static Incoming bytes(std::string_view bytes);
    static Incoming pause();
    static Incoming error(std::int32_t code);

    Incoming& operator+=(const Incoming& more);
    Incoming operator+(const Incoming& more) const;
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

class FakeSerialService final : public SerialService {
public:
    struct Call {
        std::string text;          // e.g. open(0,0,0,0,9,0,512,512,0) or putString(0,"017")
        std::int32_t statusBefore;  // *watchedStatus when the call was made (0 when unwatched)
        std::int32_t result;
    };

    // Scripted answers.
    std::int32_t checkResult = -8;  // the library's "not open"
    std::int32_t openResult = 0;
    void receive(const Incoming& incoming);
    // Once the script is used up, these bytes come over and over without end instead of
    // silence. A string receive gives up, as if the line fell silent, after 64 KiB without CR.
    void receiveForever(std::string_view pattern) { forever_ = pattern; foreverAt_ = 0; }

    // Results of the calls whose answer the program never tests (close, set-up, flushes,
    // writes, wait): realistic by default; 1000 + the call's index when distinct, so that a
    // test can tell which call's result LastStatus holds.
    bool distinctResults = false;
    // Where the caller keeps LastStatus, to record it before each call.
    const std::int32_t* watchedStatus = nullptr;
    // Off for very long runs: calls are then only counted.
    bool logCalls = true;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callTexts() const;
    std::size_t callCount() const { return callCount_; }
    // Every byte put on the line, in order.
    const std::string& sent() const { return sent_; }

    std::int32_t open(std::uint32_t id, std::int32_t com, std::int32_t flags, std::int32_t reserved1,
                      std::int32_t baud, std::int32_t reserved2, std::int32_t rxSize, std::int32_t txSize,
                      std::int32_t reserved3) override;
    std::int32_t check(std::uint32_t id) override;
    std::int32_t close(std::uint32_t id) override;
    std::int32_t setLine(std::uint32_t id, std::int32_t speed, std::int32_t parity, std::int32_t data,
                         std::int32_t stop, std::int32_t control) override;
    std::int32_t setMode(std::uint32_t id, std::int32_t mode) override;
    std::int32_t flushInput(std::uint32_t id) override;
    std::int32_t flushOutput(std::uint32_t id) override;
    std::int32_t setTimeout(std::uint32_t id, std::int32_t units) override;
    std::int32_t putByte(std::uint32_t id, std::int32_t value) override;
    std::int32_t putString(std::uint32_t id, const char* text) override;
    std::int32_t wait(std::uint32_t id, std::int32_t ms) override;
    std::int32_t getByte(std::uint32_t id) override;
    std::int32_t getBytes(std::uint32_t id, std::int32_t count, void* buffer) override;
    std::int32_t getString(std::uint32_t id, std::int32_t size, char* buffer) override;

private:
    // The next item of the script, taken off it; nothing when the line is silent for good.
    std::optional<Incoming::Item> take();
    std::int32_t untested(std::int32_t realistic) const;
    std::int32_t record(std::string text, std::int32_t result);

    std::deque<Incoming::Item> input_;
    std::string forever_;
    std::size_t foreverAt_ = 0;
    std::vector<Call> calls_;
    std::size_t callCount_ = 0;
    std::string sent_;
};

}  // namespace telvora::link::testing
