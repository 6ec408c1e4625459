// A load followed by a send, with no edit between them, gives the device back exactly what it
// held: for random device states (IDs absent, enabled, disabled; texts of every length from 1
// to 25 with blanks around them; any system settings), through the window, the real serial
// library and telvora-sim on a pty. The one change allowed is the shown record's text, which
// the editor stores without its leading and trailing blanks.
//
// Each seed is a test of its own; its number is in the test's name and in every failure.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "device_link_fixture.h"
#include "sim/device_state.h"
#include "sim/state_file.h"

namespace telvora::testing {
namespace {

using sim::DeviceState;
using sim::TransmitterEntry;

// What a send gives a disabled ID that has no text.
constexpr std::string_view kTwelveBlanks = "            ";

class DeviceStateGenerator {
public:
    explicit DeviceStateGenerator(std::uint32_t seed) : random_(seed) {}

    // Every ID is absent, enabled (rate 1, 2 or 4, as the program sends them) or disabled
    // (rate 0, how the device holds what the program sent as disabled). shownId's text, when
    // present, keeps a character that is not a blank, so that trimming leaves it a text.
    DeviceState state(int shownId) {
        DeviceState device;
        device.systemId = static_cast<std::uint8_t>(number(0, 255));
        device.faultInterval = static_cast<std::uint8_t>(number(0, 255));
        device.level1 = level();
        device.level2 = level();
        std::size_t length = static_cast<std::size_t>(number(0, 24));  // cycles through 1..25
        for (int id = 0; id < sim::kTransmitterCount; ++id) {
            const int kind = number(0, 9);  // 3 in 10 absent, 2 disabled, 5 enabled
            if (kind < 3) continue;
            const bool disabled = kind < 5;
            length = length % sim::kMaxTextLength + 1;
            device.transmitters[id] = TransmitterEntry{true, disabled ? 0 : rate(), digits(7),
                                                       text(length, disabled, id == shownId)};
        }
        return device;
    }

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    int rate() { return std::array{1, 2, 4}[static_cast<std::size_t>(number(0, 2))]; }
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + number(0, 9));
        return text;
    }
    // One in four unset.
    std::string level() { return number(0, 3) == 0 ? std::string(sim::kUnsetLevel) : digits(7); }

    // Printable ASCII and the upper half of the code page, never a control character (the
    // program sends none, the device takes none); one in three texts has blanks in front,
    // one in three behind, one in twenty is blanks only; a disabled ID sent without a text
    // holds twelve blanks.
    std::string text(std::size_t length, bool disabled, bool shown) {
        if (!shown && disabled && number(0, 9) == 0) return std::string(kTwelveBlanks);
        if (!shown && number(0, 19) == 0) return std::string(length, ' ');
        std::string text;
        while (text.size() < length) {
            const int byte = number(0x20, 0xFF - 1);  // 0x7F skipped below
            text += static_cast<char>(byte < 0x7F ? byte : byte + 1);
        }
        const std::size_t before = number(0, 2) == 0 ? static_cast<std::size_t>(number(1, 3)) : 0;
        const std::size_t after = number(0, 2) == 0 ? static_cast<std::size_t>(number(1, 3)) : 0;
        for (std::size_t i = 0; i < before && i + 1 < length; ++i) text[i] = ' ';
        for (std::size_t i = 0; i < after && before + i + 1 < length; ++i) text[length - 1 - i] = ' ';
        if (shown && text.find_first_not_of(' ') == std::string::npos) text[length / 2] = '#';
        return text;
    }

    std::mt19937 random_;
};

// A text with its bytes outside printable ASCII as \xNN, for messages.
std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            shown += c;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return shown;
}

std::string describe(const TransmitterEntry& entry) {
    if (!entry.present) return "(no record)";
    return "rate " + std::to_string(entry.rate) + ", capcode " + entry.capcode + ", text \"" + printable(entry.text) +
           "\"";
}

// One line per difference, so that a failure names the IDs that changed.
std::vector<std::string> differences(const DeviceState& actual, const DeviceState& expected) {
    std::vector<std::string> lines;
    auto compare = [&lines](const std::string& what, const std::string& got, const std::string& wanted) {
        if (got != wanted) lines.push_back(what + ": " + got + ", expected " + wanted);
    };
    compare("System ID", std::to_string(actual.systemId), std::to_string(expected.systemId));
    compare("fault interval", std::to_string(actual.faultInterval), std::to_string(expected.faultInterval));
    compare("Level 1", actual.level1, expected.level1);
    compare("Level 2", actual.level2, expected.level2);
    for (int id = 0; id < sim::kTransmitterCount; ++id) {
        compare("ID " + std::to_string(id), describe(actual.transmitters[id]), describe(expected.transmitters[id]));
    }
    return lines;
}

std::string trimmedBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class LoadSendRoundTrip : public DeviceLinkE2E, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LoadSendRoundTrip, LeavesTheDeviceAsItWasButTheShownText) {
    const std::uint32_t seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    DeviceStateGenerator generate(seed);
    const int shownId = generate.number(0, sim::kTransmitterCount - 1);
    const DeviceState before = generate.state(shownId);
    StartDevice(before);

    ShowId(shownId);
    Click(*form->Loadbut);
    ASSERT_EQ(status.texts.back(), "Data received from Device ");
    Click(*form->Sendbut);
    ASSERT_EQ(status.texts.back(), "Done Sending to Device ");
    EXPECT_TRUE(boxes.shown.empty());

    DeviceState expected = before;
    TransmitterEntry& shown = expected.transmitters[shownId];
    if (shown.present) shown.text = trimmedBlanks(shown.text);
    EXPECT_EQ(differences(DeviceStateNow(), expected), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoadSendRoundTrip, ::testing::Values(1u, 2u, 3u, 4u, 5u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace telvora::testing
