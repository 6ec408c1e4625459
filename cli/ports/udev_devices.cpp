// The serial devices udev knows: every "tty" device that sits on real hardware. Virtual
// terminals and pseudo-terminals live under /devices/virtual and are left out, and so is a
// UART port whose "type" is 0: the kernel makes ttyS0..ttyS31 whether or not a UART is
// behind them.

#include <libudev.h>

#include <cstring>
#include <memory>
#include <string>

#include "cli/ports/serial_devices.h"

namespace telvora::cli {
namespace {

std::string text(const char* value) { return value == nullptr ? std::string() : std::string(value); }

std::string property(udev_device* device, const char* name) {
    return text(udev_device_get_property_value(device, name));
}

// The database's names first (from the USB ID list), the device's own descriptors after.
std::string firstOf(udev_device* device, const char* preferred, const char* fallback) {
    std::string value = property(device, preferred);
    if (value.empty()) value = property(device, fallback);
    for (char& c : value) {
        if (c == '_') c = ' ';
    }
    return value;
}

class UdevDatabase final : public SerialDeviceDatabase {
public:
    std::vector<SerialDevice> serialDevices() override {
        std::vector<SerialDevice> devices;
        std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), udev_unref);
        if (!context) return devices;
        std::unique_ptr<udev_enumerate, decltype(&udev_enumerate_unref)> scan(udev_enumerate_new(context.get()),
                                                                               udev_enumerate_unref);
        udev_enumerate_add_match_subsystem(scan.get(), "tty");
        udev_enumerate_scan_devices(scan.get());
        for (udev_list_entry* entry = udev_enumerate_get_list_entry(scan.get()); entry != nullptr;
             entry = udev_list_entry_get_next(entry)) {
            const char* syspath = udev_list_entry_get_name(entry);
            std::unique_ptr<udev_device, decltype(&udev_device_unref)> device(
                udev_device_new_from_syspath(context.get(), syspath), udev_device_unref);
            if (device) add(device.get(), devices);
        }
        return devices;
    }

private:
    static void add(udev_device* device, std::vector<SerialDevice>& devices) {
        const std::string devpath = text(udev_device_get_devpath(device));
        const std::string node = text(udev_device_get_devnode(device));
        if (node.empty() || devpath.starts_with("/devices/virtual/")) return;
        // A UART port's type; 0 is a port the kernel made with no UART behind it.
        if (text(udev_device_get_sysattr_value(device, "type")) == "0") return;
        udev_device* parent = udev_device_get_parent(device);
        const std::string driver = parent != nullptr ? text(udev_device_get_driver(parent)) : std::string();

        SerialDevice serial;
        serial.node = node;
        serial.driver = driver == "port" ? std::string() : driver;  // "port": the 8250 core's generic name
        serial.usb = property(device, "ID_BUS") == "usb";
        serial.builtIn = !serial.usb && property(device, "ID_BUS").empty();
        serial.vendor = firstOf(device, "ID_VENDOR_FROM_DATABASE", "ID_VENDOR");
        serial.model = firstOf(device, "ID_MODEL_FROM_DATABASE", "ID_MODEL");
        serial.serialNumber = property(device, "ID_SERIAL_SHORT");
        for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device); link != nullptr;
             link = udev_list_entry_get_next(link)) {
            serial.links.push_back(text(udev_list_entry_get_name(link)));
        }
        devices.push_back(std::move(serial));
    }
};

}  // namespace

std::unique_ptr<SerialDeviceDatabase> platformDeviceDatabase() { return std::make_unique<UdevDatabase>(); }

}  // namespace telvora::cli
