// The listing of `telvora-cli ports` over made-up devices and access answers: the test machine's
// own ports play no part.

#include "cli/ports/port_listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace telvora::cli {
namespace {

using testing::HasSubstr;

// A USB adapter with two link paths, a by-path link and the by-id link that COM1 names below; its
// vendor, model, serial and driver make up its description line.
const SerialDevice kAdapter{"/dev/ttyUSB0",
                            {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
                             "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0"},
                            "FTDI", "FT232R USB UART", "A12345", "ftdi_sio", true, false};
// A device with no links and no vendor, model, serial or driver; the expected text describes it
// only as a built-in serial port.
const SerialDevice kBuiltIn{"/dev/ttyS0", {}, "", "", "", "", false, true};

// Resolves paths for the listing: only the by-id link leads to /dev/ttyUSB0, and every other path
// resolves to itself.
std::string resolve(const std::string& path) {
    return path == "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0" ? "/dev/ttyUSB0" : path;
}

// As the system answers: a link is followed to its device.
std::optional<std::string> dialoutOnlyForUsb(const std::string& path) {
    // Resolving first gives COM1's by-id link the same answer as the device it points to.
    const std::string device = resolve(path);
    if (device == "/dev/ttyUSB0") return "only the dialout group may use it";
    // std::nullopt means the path can be opened; any string is the reason it cannot, printed after
    // "cannot be opened:".
    if (device == "/dev/ttyS0" || device == "/dev/pts/7") return std::nullopt;
    return "no such device";
}

TEST(PortListing, ShowsEachComPortsDeviceAndWhyOneCannotBeOpened) {
    // Each entry is a COM number, a path, and whether the environment variable set it: set ports
    // show the variable's name, the others "(default)". COM1 matches kAdapter through resolve,
    // COM4 matches kBuiltIn, and COM2 is on no device list, so the access check reports no such
    // device.
    const std::string text = portListing(
        {{1, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0", true}, {2, "/dev/ttyS1", false},
         {3, "/dev/pts/7", true}, {4, "/dev/ttyS0", false}},
        {kAdapter, kBuiltIn}, dialoutOnlyForUsb, resolve);
    // The closing hint names the by-id link, not /dev/ttyUSB0 or the by-path link, as the value to
    // set for the adapter on COM1.
    EXPECT_EQ(text,
              "COM ports (TARVIKHF32_COM<n> when set, otherwise the default):\n"
              "  COM1  /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0  (TARVIKHF32_COM1): FTDI FT232R "
              "USB UART serial A12345 (ftdi_sio); cannot be opened: only the dialout group may use it\n"
              "  COM2  /dev/ttyS1  (default); cannot be opened: no such device\n"
              "  COM3  /dev/pts/7  (TARVIKHF32_COM3); can be opened\n"
              "  COM4  /dev/ttyS0  (default): built-in serial port; can be opened\n"
              "Serial devices on this machine:\n"
              "  /dev/ttyUSB0  FTDI FT232R USB UART serial A12345 (ftdi_sio)\n"
              "      /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\n"
              "      /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0\n"
              "      cannot be opened: only the dialout group may use it\n"
              "  /dev/ttyS0  built-in serial port\n"
              "To use /dev/ttyUSB0 as COM1: set TARVIKHF32_COM1=/dev/serial/by-id/"
              "usb-FTDI_FT232R_USB_UART_A12345-if00-port0 (and give --com 1, or type 1 in the window's COM box).\n");
}

TEST(PortListing, NoDevicesAndNoAccessCheck) {
    // An empty AccessCheck skips the open test, so no "can be opened" text appears; with no
    // devices, the device section is a single sentence and no hint follows.
    const std::string text = portListing({{1, "COM1", false}}, {}, AccessCheck{}, resolve);
    EXPECT_EQ(text,
              "COM ports (TARVIKHF32_COM<n> when set, otherwise the default):\n"
              "  COM1  COM1  (default)\n"
              "No serial devices found on this machine.\n");
}

}  // namespace
}  // namespace telvora::cli
