/*
 * Builds the ports text in three parts. First comes a line per COM mapping, with the device its
 * resolved path leads to and, when an access check is given, whether it opens. Next come the
 * serial devices, each with its links and any reason it cannot be opened. Last is a hint to set
 * TARVIKHF32_COM1 to a stable name.
 */
#include "cli/ports/port_listing.h"

#include <algorithm>

namespace telvora::cli {
namespace {

// Joins vendor, model and serial with spaces; when all are empty it falls back to a generic name
// chosen by builtIn and usb, and any driver is appended in parentheses.
std::string describe(const SerialDevice& device) {
    std::string text;
    const auto add = [&](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    };
    add(device.vendor);
    add(device.model);
    if (!device.serialNumber.empty()) add("serial " + device.serialNumber);
    if (text.empty()) text = device.builtIn ? "built-in serial port" : device.usb ? "USB serial device" : "serial device";
    if (!device.driver.empty()) text += " (" + device.driver + ")";
    return text;
}

const SerialDevice* deviceAt(const std::string& node, const std::vector<SerialDevice>& devices) {
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const SerialDevice& d) { return d.node == node; });
    return found == devices.end() ? nullptr : &*found;
}

// The name to put in TARVIKHF32_COM<n>: a /dev/serial/by-id name survives replugging.
std::string stableName(const SerialDevice& device) {
    for (const std::string& link : device.links) {
        if (link.find("/by-id/") != std::string::npos) return link;
    }
    return device.node;
}

}  // namespace

std::string portListing(const std::vector<ComMapping>& coms, const std::vector<SerialDevice>& devices,
                        const AccessCheck& access, const std::function<std::string(const std::string&)>& resolve) {
    std::string text = "COM ports (TARVIKHF32_COM<n> when set, otherwise the default):\n";
    for (const ComMapping& com : coms) {
        text += "  COM" + std::to_string(com.com) + "  " + com.path + "  (" +
                (com.fromEnvironment ? "TARVIKHF32_COM" + std::to_string(com.com) : std::string("default")) + ")";
        // The resolved path is compared with each device node, so a by-id link still finds its
        // device; with no match the line gets no description.
        if (const SerialDevice* device = deviceAt(resolve(com.path), devices)) {
            text += ": " + describe(*device);
        }
        // An empty AccessCheck skips every open check, in this section and the next.
        if (access) {
            const std::optional<std::string> why = access(com.path);
            text += why ? "; cannot be opened: " + *why : std::string("; can be opened");
        }
        text += "\n";
    }

    text += devices.empty() ? "No serial devices found on this machine.\n" : "Serial devices on this machine:\n";
    for (const SerialDevice& device : devices) {
        text += "  " + device.node + "  " + describe(device) + "\n";
        for (const std::string& link : device.links) text += "      " + link + "\n";
        if (!access) continue;
        if (const std::optional<std::string> why = access(device.node)) text += "      cannot be opened: " + *why + "\n";
    }

    const auto adapter = std::find_if(devices.begin(), devices.end(), [](const SerialDevice& d) { return d.usb; });
    // The hint names the first USB device, else the first device, and is left out when there are
    // none.
    const SerialDevice* hint = adapter != devices.end() ? &*adapter : devices.empty() ? nullptr : &devices.front();
    if (hint != nullptr) {
        text += "To use " + hint->node + " as COM1: set TARVIKHF32_COM1=" + stableName(*hint) +
                " (and give --com 1, or type 1 in the window's COM box).\n";
    }
    return text;
}

}  // namespace telvora::cli
