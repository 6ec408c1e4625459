/*
 * Helpers shared by the link tests. A recording window logs each system-box write as "Name=text",
 * strictInteger reads a whole text as an int32 or nothing, and expectEveryResultStoredInOrder
 * checks that the fake serial service saw the right last status before each call.
 */
#include "link_test_support.h"

#include <gtest/gtest.h>

#include <charconv>

namespace telvora::link::testing {

void RecordingWindow::setSystemBoxText(SystemBox box, std::string_view text) {
    // Indexed by the SystemBox value, so this order has to match that of the enum.
    static constexpr const char* names[] = {"SysTxt", "FltTxt", "Lev1Txt", "Lev2Txt"};
    boxWrites.push_back(std::string(names[static_cast<int>(box)]) + "=" + std::string(text));
}

// One leading '+' is dropped because from_chars rejects it. An empty text, any blank or other
// extra character, or a value out of int32 range gives nullopt.
std::optional<std::int32_t> strictInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void expectEveryResultStoredInOrder(const FakeSerialService& serial, std::int32_t statusBeforeFirstCall,
                                    std::int32_t lastStatusAfter) {
    std::int32_t expected = statusBeforeFirstCall;
    for (const FakeSerialService::Call& call : serial.calls()) {
        EXPECT_EQ(call.statusBefore, expected) << "LastStatus when " << call.text << " was called";
        // A check call's result is never stored, so it leaves the expected status unchanged for
        // the next call.
        if (call.text.rfind("check(", 0) != 0) expected = call.result;
    }
    EXPECT_EQ(lastStatusAfter, expected) << "LastStatus after the last call";
}

}  // namespace telvora::link::testing
