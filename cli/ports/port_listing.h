#pragma once
// The text of `telvora-cli ports`: COM1 to COM4 with the device each maps to, every serial
// device of the machine with its maker, product, serial number and stable names, why a port
// cannot be opened, and how to point a COM port at a device.

#include <string>
#include <vector>

#include "cli/com_ports.h"
#include "cli/ports/serial_devices.h"

namespace telvora::cli {

// resolve gives the device node a path leads to (following /dev/serial/by-id links); it may
// return the path itself.
std::string portListing(const std::vector<ComMapping>& coms, const std::vector<SerialDevice>& devices,
                        const AccessCheck& access, const std::function<std::string(const std::string&)>& resolve);

}  // namespace telvora::cli
