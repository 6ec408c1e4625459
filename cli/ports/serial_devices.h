#pragma once
// The serial devices of the machine as the platform's device database knows them (udev on
// Linux, the registry on Windows), behind an interface so that the listing can be tested
// with made-up devices instead of the test machine's.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace telvora::cli {

struct SerialDevice {
    std::string node;                // /dev/ttyUSB0, \\.\COM3
    std::vector<std::string> links;  // stable names: /dev/serial/by-id/..., /dev/serial/by-path/...
    std::string vendor;              // "FTDI"
    std::string model;               // "FT232R USB UART"
    std::string serialNumber;        // "A12345"
    std::string driver;              // "ftdi_sio", "serial8250", \Device\Serial0
    bool usb = false;
    bool builtIn = false;            // a port of the machine itself (a UART on the board)
};

class SerialDeviceDatabase {
public:
    virtual ~SerialDeviceDatabase() = default;
    // Devices an installer might mean: USB adapters and built-in ports with hardware behind
    // them; no virtual consoles, no pseudo-terminals.
    virtual std::vector<SerialDevice> serialDevices() = 0;
};

// udev (udev_devices.cpp) or the registry (registry_devices_win.cpp).
std::unique_ptr<SerialDeviceDatabase> platformDeviceDatabase();

// Why this user cannot open path for reading and writing, or nothing when it can; the
// platform's check (Linux: permissions and the dialout group). Empty where the platform can
// only tell by opening the port (Windows).
using AccessCheck = std::function<std::optional<std::string>(const std::string& path)>;
AccessCheck platformAccessCheck();

}  // namespace telvora::cli
