#pragma once
// Shared pieces of the device-link suites: a window that records what the link shows, a
// bench holding the window's device-link fields around a fake serial service, and a strict
// integer conversion standing in for the window's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_window.h"
#include "link/serial_session.h"
#include "link/testing/fake_serial_service.h"
#include "model/transmitter_table.h"

namespace telvora::link::testing {

inline const Incoming kReadyReply = Incoming::bytes("READY\r");

class RecordingWindow final : public LinkWindow {
public:
    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    std::vector<std::string> boxWrites;  // "SysTxt=12", in order

    void setStatusText(std::string_view text) override { statuses.emplace_back(text); }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void setSystemBoxText(SystemBox box, std::string_view text) override;
};

// The window's fields and what surrounds the link in a click. LastStatus starts at a value
// no serial call returns, so that a test sees which calls stored their result.
struct LinkBench {
    static constexpr std::int32_t kUnsetStatus = -12345;

    FakeSerialService serial;
    RecordingWindow window;
    TransmitterTable table;
    std::int32_t lastStatus = kUnsetStatus;

    LinkFields fields() { return LinkFields{serial, 0, 7, lastStatus}; }
};

// Decimal text with an optional sign that fits 32 bits; anything else does not convert.
std::optional<std::int32_t> strictInteger(std::string_view text);

// Every call's result except SerialCheck's reached LastStatus before the next call was made.
void expectEveryResultStoredInOrder(const FakeSerialService& serial, std::int32_t statusBeforeFirstCall,
                                    std::int32_t lastStatusAfter);

}  // namespace telvora::link::testing
