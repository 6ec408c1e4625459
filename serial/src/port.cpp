/*
 * Implements one open port on top of SerialDevice. Sends go straight to the device, while receives
 * pass through the 256-byte received_ buffer. refill() refills that buffer only when it is empty
 * and records whether the attempt brought data, silence or a failure. nextByte, getBytes and
 * getString draw from the buffer, and their results and short-receive traces rely on lastRefill_
 * and lastFailure_ as refill left them. traceFailure traces each failed device call and sets gone_
 * on the first device-gone code, which the port table reads to refuse later calls.
 */
#include "port.h"

#include <algorithm>
#include <cstring>

#include "tarvikhf32.h"

namespace tarvikhf32 {

Port::Port(std::unique_ptr<SerialDevice> device, std::int32_t timeoutUnitMs, Trace trace)
    : device_(std::move(device)),
      trace_(std::move(trace)),
      timeoutUnitMs_(timeoutUnitMs),
      timeoutMs_(kDefaultTimeoutUnits * timeoutUnitMs) {}

Port::~Port() {
    // refusedCalls_ is counted by the port table through noteRefusedCall.
    if (refusedCalls_ == 0) {
        trace_.event("close");
    } else {
        trace_.event("close, " + std::to_string(refusedCalls_) + " calls refused since the device went away");
    }
}

std::int32_t Port::setLine(const LineSettings& settings) {
    const std::int32_t code = device_->apply(settings);
    if (code != TARVIKHF32_OK) return traceFailure("set line " + settings.describe(), code);
    trace_.event("set line " + settings.describe());
    return TARVIKHF32_OK;
}

std::int32_t Port::setTimeout(std::int32_t units) {
    if (units < 1 || units > kMaxTimeoutUnits) return TARVIKHF32_E_ARGUMENT;
    // units is at most 3600 and parseTimeoutUnitMs keeps the unit at most 60000, so the product,
    // at most 216,000,000, fits in int32.
    timeoutMs_ = units * timeoutUnitMs_;
    return TARVIKHF32_OK;
}

std::int32_t Port::flushInput() {
    // Counted before the buffer is reset, so the trace reports both what the port held and what
    // the OS had queued.
    const std::size_t dropped = buffered() + static_cast<std::size_t>(device_->bytesWaiting());
    // The local buffer is emptied even if the OS discard then fails.
    begin_ = end_ = 0;
    const std::int32_t code = device_->discardInput();
    if (code != TARVIKHF32_OK) return traceFailure("flush input", code);
    trace_.event("flush input, " + std::to_string(dropped) + " bytes dropped");
    return TARVIKHF32_OK;
}

std::int32_t Port::flushOutput() {
    const std::int32_t code = device_->discardOutput();
    if (code != TARVIKHF32_OK) return traceFailure("flush output", code);
    trace_.event("flush output");
    return TARVIKHF32_OK;
}

std::int32_t Port::put(const std::uint8_t* data, std::size_t size) {
    const std::int32_t result = device_->write(data, size, timeoutMs_);
    if (result < 0) return traceFailure("send of " + std::to_string(size) + " bytes", result);
    trace_.bytes("out", data, size);
    return result;
}

std::int32_t Port::wait(std::int32_t ms) {
    if (ms < 0) return TARVIKHF32_E_ARGUMENT;
    // drain waits up to one receive timeout for output already written to go out.
    if (const std::int32_t code = device_->drain(timeoutMs_); code != TARVIKHF32_OK) {
        // Output held up by flow control does not stop the wait for input; a device gone does.
        traceFailure("wait for output to go out", code);
        if (gone_) return code;
    }
    // Only an empty buffer leads to waiting up to ms for input; a buffered byte answers at once.
    // Silence is not an error here and gives a count of 0 plus whatever the OS reports waiting.
    if (buffered() == 0 && refill(ms) == Refill::Failed) return lastFailure_;
    return static_cast<std::int32_t>(buffered()) + device_->bytesWaiting();
}

std::int32_t Port::getByte() {
    const int value = nextByte();
    if (value < 0) traceShortReceive("SerialGetByte got no byte");
    return value;
}

std::int32_t Port::getBytes(std::int32_t count, std::uint8_t* buffer) {
    // A count of 0 with a null buffer is allowed and returns 0.
    if (count < 0 || (count > 0 && buffer == nullptr)) return TARVIKHF32_E_ARGUMENT;
    std::int32_t got = 0;
    while (got < count) {
        // Each refill waits one full timeout, so the silence limit restarts with every chunk that
        // arrives.
        if (buffered() == 0 && refill(timeoutMs_) != Refill::Data) {
            traceShortReceive("SerialGetBytes got " + std::to_string(got) + " of " + std::to_string(count) + " bytes");
            // Bytes already placed are the caller's; a failure with none to show is reported.
            if (lastRefill_ == Refill::Failed && got == 0) return lastFailure_;
            break;
        }
        // Takes no more than asked: with count 10, got 4 and 200 buffered, take is 6 and the rest
        // stays for the next call.
        const std::size_t take = std::min(buffered(), static_cast<std::size_t>(count - got));
        std::memcpy(buffer + got, received_.data() + begin_, take);
        begin_ += take;
        got += static_cast<std::int32_t>(take);
    }
    return got;
}

std::int32_t Port::getString(std::int32_t size, char* buffer) {
    // size must leave room for at least the terminating NUL.
    if (size < 1 || buffer == nullptr) return TARVIKHF32_E_ARGUMENT;
    std::int32_t stored = 0;
    std::int32_t dropped = 0;
    for (;;) {
        const int value = nextByte();
        // The CR ends the line and is never stored in the buffer.
        if (value == kCarriageReturn) break;
        if (value < 0) {
            buffer[stored] = '\0';
            traceShortReceive("SerialGetString got " + std::to_string(stored + dropped) + " characters and no CR");
            // Silence returns 0 with the partial text in buffer, while a device failure returns
            // its code.
            return lastRefill_ == Refill::Failed ? lastFailure_ : 0;
        }
        // One slot is kept for the NUL, so size 4 stores three characters and later ones are
        // counted as dropped.
        if (stored < size - 1) {
            buffer[stored++] = static_cast<char>(value);
        } else if (++dropped > kMaxDroppedBeforeCr) {
            buffer[stored] = '\0';
            trace_.event("SerialGetString gave up: no CR within " + std::to_string(kMaxDroppedBeforeCr) +
                         " characters beyond the buffer");
            return 0;
        }
    }
    buffer[stored] = '\0';
    if (dropped > 0) trace_.event("SerialGetString dropped " + std::to_string(dropped) + " characters before the CR");
    // The extra one keeps a lone CR (result 1) apart from 0, which means no CR arrived; "AB\r"
    // returns 3.
    return stored + 1;
}

int Port::nextByte() {
    // -1 cannot be mistaken for a byte, since bytes come back as 0..255.
    if (buffered() == 0 && refill(timeoutMs_) != Refill::Data) return -1;
    return received_[begin_++];
}

Port::Refill Port::refill(int waitMs) {
    // Reset before reading, so a failed read leaves the buffer empty rather than stale.
    begin_ = end_ = 0;
    const std::int32_t got = device_->read(received_.data(), received_.size(), waitMs);
    if (got < 0) {
        lastFailure_ = traceFailure("receive", got);
        lastRefill_ = Refill::Failed;
    } else {
        end_ = static_cast<std::size_t>(got);
        trace_.bytes("in", received_.data(), end_);
        lastRefill_ = got > 0 ? Refill::Data : Refill::Silence;
    }
    return lastRefill_;
}

void Port::traceShortReceive(const std::string& what) {
    if (lastRefill_ == Refill::Silence) {
        trace_.event("timeout: " + what + " (line silent for " + std::to_string(timeoutMs_) + " ms)");
    } else {
        trace_.event("receive ended: " + what);
    }
}

std::int32_t Port::traceFailure(const std::string& operation, std::int32_t code) {
    std::string line = "error " + std::to_string(code) + " in " + operation + ": " + device_->lastError().describe();
    // Only the first device-gone code adds the note, and later failures are traced without
    // repeating it.
    if (code == TARVIKHF32_E_DEVICE_GONE && !gone_) {
        gone_ = true;
        line += "; the device has gone, every call answers " + std::to_string(code) + " until the port is closed";
    }
    trace_.event(line);
    return code;
}

}  // namespace tarvikhf32
