// How close Load Data and Send To Device come to the speed of the line. Drives the device
// link with the real tarvikhf32 library against telvora-sim emulating a 9600-baud line, and
// reports each click's time divided by the least time the bytes it moved need on that line:
// bytes in both directions (the protocol is stop-and-wait, so they never overlap) times ten
// bit times. A full configuration: 256 records, each with a 25-character text.
//
//   link_line_rate [--sim PATH] [--baud N] [--runs N] [--state FILE]
//
// --state hands telvora-sim a state file, so that it also saves after every record.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/counting_serial.h"
#include "link/load_from_device.h"
#include "link/send_to_device.h"
#include "link/tarvikhf32_service.h"
#include "link/testing/sim_device.h"
#include "vcl/strings.h"

namespace {

using namespace telvora;
using namespace telvora::link;
using Clock = std::chrono::steady_clock;

constexpr int kBitTimesPerByte = 10;

class StatusWindow final : public LinkWindow {
public:
    std::string status;
    std::string message;
    void setStatusText(std::string_view text) override { status = text; }
    void showMessage(std::string_view text) override { message = text; }
    void setSystemBoxText(SystemBox, std::string_view) override {}
};

// Every ID with a 25-character text, a seven-digit capcode and one of the three rates.
TransmitterTable fullTable() {
    TransmitterTable table;
    constexpr std::int32_t kRates[] = {kRateSlow, kRateMedium, kRateFast};
    for (int id = 0; id < kTransmitterCount; ++id) {
        char capcode[16];
        char text[32];
        std::snprintf(capcode, sizeof capcode, "%07d", 1'000'000 + id);
        std::snprintf(text, sizeof text, "Transmitter %03d, floor %02d", id, id % 40);
        table.RateCode[id] = kRates[id % 3];
        table.Capcode[id].assign(capcode);
        table.PagerText[id].assign(text);
    }
    return table;
}

bool sameRecords(const TransmitterTable& a, const TransmitterTable& b) {
    for (int id = 0; id < kTransmitterCount; ++id) {
        if (a.RateCode[id] != b.RateCode[id] || a.Capcode[id].view() != b.Capcode[id].view() ||
            a.PagerText[id].view() != b.PagerText[id].view()) {
            return false;
        }
    }
    return true;
}

struct Options {
    std::string sim = TELVORA_SIM_EXECUTABLE;
    std::uint32_t baud = 9600;
    int runs = 3;
    std::optional<std::filesystem::path> stateFile;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--sim") {
            options.sim = value;
        } else if (name == "--baud") {
            options.baud = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (name == "--runs") {
            options.runs = std::atoi(value);
        } else if (name == "--state") {
            options.stateFile = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.baud == 0 || options.runs < 1) return std::nullopt;
    return options;
}

struct Measurement {
    double seconds = 0;
    std::int64_t bytes = 0;
    double ratio(std::uint32_t baud) const { return seconds / (static_cast<double>(bytes) * kBitTimesPerByte / baud); }
};

template <class Click>
Measurement measure(CountingSerial& serial, Click click) {
    serial.reset();
    const auto start = Clock::now();
    click();
    return {std::chrono::duration<double>(Clock::now() - start).count(), static_cast<std::int64_t>(serial.bytes())};
}

void report(const char* what, const Measurement& m, std::uint32_t baud) {
    std::printf("%-5s %6lld bytes  %7.3f s  line minimum %7.3f s  ratio %.4f\n", what,
                static_cast<long long>(m.bytes), m.seconds,
                static_cast<double>(m.bytes) * kBitTimesPerByte / baud, m.ratio(baud));
}

int run(const Options& options) {
    link::testing::SimDeviceOptions simOptions;
    simOptions.executable = options.sim;
    simOptions.stateFile = options.stateFile;
    simOptions.baud = options.baud;
    link::testing::SimDevice device(simOptions);
    ::setenv("TARVIKHF32_COM1", device.portPath().c_str(), 1);
    std::printf("telvora-sim --baud %u on %s%s\n", options.baud, device.portPath().c_str(),
                options.stateFile ? " (saving a state file)" : "");

    Tarvikhf32Service library;
    CountingSerial serial(library);
    std::int32_t lastStatus = 0;
    const LinkFields fields{serial, 0, 7, lastStatus};
    const SystemBoxTexts boxes{"12", "3", "1234567", "7654321"};

    double worst = 0;
    for (int runIndex = 0; runIndex < options.runs; ++runIndex) {
        TransmitterTable sent = fullTable();
        StatusWindow window;
        const Measurement send = measure(serial, [&] {
            if (sendToDevice(fields, 1, window, sent, boxes, vcl::TryStrToInt).outcome != SendOutcome::Done) {
                throw std::runtime_error("send failed: " + window.status + window.message);
            }
        });
        // A send ends as soon as the system record is handed to the port, and the next click
        // starts by flushing the port's output. Give the record the time it needs on the line,
        // as the pause before a person's next click always does.
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 17 * 10 * 1000 / options.baud));
        TransmitterTable loaded;
        const Measurement load = measure(serial, [&] {
            if (loadFromDevice(fields, 1, window, loaded) != LoadOutcome::Received) {
                throw std::runtime_error("load failed: " + window.status + window.message);
            }
        });
        if (!sameRecords(sent, loaded)) throw std::runtime_error("the load did not give back what was sent");
        std::printf("run %d\n", runIndex + 1);
        report("send", send, options.baud);
        report("load", load, options.baud);
        worst = std::max({worst, send.ratio(options.baud), load.ratio(options.baud)});
    }
    serial.close(0);
    std::printf("worst ratio %.4f\n", worst);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--sim PATH] [--baud N] [--runs N] [--state FILE]\n", argv[0]);
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "link_line_rate: %s\n", error.what());
        return 1;
    }
}
