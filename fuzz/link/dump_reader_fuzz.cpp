// Feeds any byte stream to the load as the device's answer after a good handshake. The load
// must return, every text of the table and every box it set must stay within bounds, and a
// transmitter is marked disabled only with rate 0.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "link/link_window.h"
#include "link/load_from_device.h"
#include "link/testing/fake_serial_service.h"
#include "model/transmitter_table.h"

namespace {

using telvora::link::SystemBox;

class CheckingWindow final : public telvora::link::LinkWindow {
public:
    void setStatusText(std::string_view) override {}
    void showMessage(std::string_view) override {}
    // SysTxt and FltTxt get a byte in decimal; a Level box seven digits or nothing.
    void setSystemBoxText(SystemBox box, std::string_view text) override {
        const bool level = box == SystemBox::Lev1Txt || box == SystemBox::Lev2Txt;
        if (text.size() > (level ? 7u : 3u)) std::abort();
    }
};

template <std::size_t Capacity>
void requireTerminated(const telvora::FixedText<Capacity>& text) {
    if (std::memchr(text.c_str(), '\0', Capacity + 1) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using telvora::link::testing::Incoming;

    telvora::link::testing::FakeSerialService serial;
    serial.logCalls = false;
    serial.receive(Incoming::bytes("READY\r") +
                   Incoming::bytes(std::string_view(reinterpret_cast<const char*>(data), size)));

    CheckingWindow window;
    telvora::TransmitterTable table;
    std::int32_t lastStatus = 0;
    telvora::link::loadFromDevice({serial, 0, 7, lastStatus}, 1, window, table);

    for (int id = 0; id < telvora::kTransmitterCount; ++id) {
        requireTerminated(table.Capcode[id]);
        requireTerminated(table.PagerText[id]);
        // A load writes the flag only with the rate it goes with: 1 for rate 0, else 0.
        const std::int32_t disabled = table.DisabledFlag[id];
        if (disabled != 0 && (disabled != 1 || table.RateCode[id] != 0)) std::abort();
    }
    return 0;
}
