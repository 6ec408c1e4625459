#pragma once
// The whole device link as an installer uses it: the headless window with the production
// serial service and the real tarvikhf32 library, talking over a pseudo-terminal to the real
// telvora-sim executable, whose state file is the device's memory. Input goes through the
// controls' user entry points and the application's dispatch, as from the Qt window.
//
// Waits are bounded by the library's receive timeout, shortened here through
// TARVIKHF32_TIMEOUT_UNIT_MS, and by the launcher's poll for the simulator's first line.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/form1_fixture.h"
#include "link/tarvikhf32_service.h"
#include "link/testing/sim_device.h"
#include "sim/device_state.h"
#include "sim/state_file.h"

namespace telvora::testing {

// One timeout unit of 250 ms makes the program's two-unit receive timeout half a second.
inline constexpr const char* kTimeoutUnitMs = "250";

class DeviceLinkE2E : public Form1Fixture<link::Tarvikhf32Service> {
protected:
    DeviceLinkE2E() {
        std::string pattern = (std::filesystem::temp_directory_path() / "telvora-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        ::setenv("TARVIKHF32_TIMEOUT_UNIT_MS", kTimeoutUnitMs, 1);
        form->StatusBar1->SetView(&status);
    }
    ~DeviceLinkE2E() override {
        serial.close(form->PortId);  // what Exit does; the device is stopped after this
        form->StatusBar1->SetView(nullptr);
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void StartDevice(const sim::DeviceState& memory, std::vector<std::string> faults = {}) {
        ASSERT_FALSE(dir_.empty());
        sim::saveStateFile(StateFile(), memory);
        device_.emplace(link::testing::SimDeviceOptions{
            .executable = TELVORA_SIM_EXECUTABLE, .stateFile = StateFile(), .faults = std::move(faults)});
        ::setenv("TARVIKHF32_COM1", device_->portPath().c_str(), 1);
    }
    // What the device remembers once it has dealt with everything sent to it. A send ends
    // without an answer to its system record; the device answers a handshake only after the
    // bytes before it, and saves its state before it answers, so a handshake over the port the
    // click left open is the point after which the state file is up to date.
    sim::DeviceState DeviceStateNow() {
        serial.putByte(form->PortId, '\r');
        std::array<char, 6> reply{};
        EXPECT_EQ(serial.getBytes(form->PortId, 6, reply.data()), 6);
        return sim::loadStateFile(StateFile());
    }
    std::string DeviceMemory() { return sim::formatState(DeviceStateNow()); }
    std::filesystem::path StateFile() const { return dir_ / "device.json"; }

    void Click(vcl::TButton& button) { User([&] { button.Click(); }); }
    void ShowTyped(int id) { TypeOver(*form->IDtxt, std::to_string(id)); }

    StatusHistory status{*form->StatusBar1};

private:
    std::filesystem::path dir_;
    std::optional<link::testing::SimDevice> device_;
};

}  // namespace telvora::testing
