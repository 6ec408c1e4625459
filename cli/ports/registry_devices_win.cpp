// The serial ports Windows knows, from the registry key HARDWARE\DEVICEMAP\SERIALCOMM: one
// value per port, named after its driver's device (\Device\Serial0 for a built-in UART,
// \Device\VCP0 or \Device\Silabser0 for USB adapters) with the port's name (COM3) as data.
// Access is not checked ahead: Windows only says at the open, with "busy" for a port
// another program holds.

#include <windows.h>

#include <string>

#include "cli/ports/serial_devices.h"

namespace telvora::cli {
namespace {

std::string narrow(const wchar_t* text) {
    std::string result;
    for (; *text != L'\0'; ++text) result += *text < 128 ? static_cast<char>(*text) : '?';
    return result;
}

class RegistryDatabase final : public SerialDeviceDatabase {
public:
    std::vector<SerialDevice> serialDevices() override {
        std::vector<SerialDevice> devices;
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return devices;
        }
        for (DWORD index = 0;; ++index) {
            wchar_t name[256];
            wchar_t data[64];
            DWORD nameLength = 256;
            DWORD dataBytes = sizeof data - sizeof(wchar_t);
            DWORD type = 0;
            const LONG result = ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                                reinterpret_cast<BYTE*>(data), &dataBytes);
            if (result == ERROR_NO_MORE_ITEMS) break;
            if (result != ERROR_SUCCESS || type != REG_SZ) continue;
            data[dataBytes / sizeof(wchar_t)] = L'\0';
            SerialDevice device;
            device.node = "\\\\.\\" + narrow(data);
            device.driver = narrow(name);
            device.builtIn = device.driver.find("\\Serial") != std::string::npos;
            device.usb = !device.builtIn;
            devices.push_back(std::move(device));
        }
        ::RegCloseKey(key);
        return devices;
    }
};

}  // namespace

std::unique_ptr<SerialDeviceDatabase> platformDeviceDatabase() { return std::make_unique<RegistryDatabase>(); }

// Empty: the listing then says nothing about access it could only learn by opening the port.
AccessCheck platformAccessCheck() { return {}; }

}  // namespace telvora::cli
