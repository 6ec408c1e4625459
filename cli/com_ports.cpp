/*
 * Maps a COM number to the serial path that tarvikhf32 would open, and turns its open error codes
 * into advice for an installer.
 */
#include "cli/com_ports.h"

#include <cstdlib>

namespace telvora::cli {
namespace {

#ifdef _WIN32
std::string defaultPath(int com) { return "\\\\.\\COM" + std::to_string(com); }
#else
// COM numbers start at 1 and ttyS numbers at 0, so COM1 gives /dev/ttyS0.
std::string defaultPath(int com) { return "/dev/ttyS" + std::to_string(com - 1); }
#endif

}  // namespace

ComMapping comMapping(int com) {
    const std::string variable = "TARVIKHF32_COM" + std::to_string(com);
    const char* configured = std::getenv(variable.c_str());
    // An empty variable falls through to the default, the same as an unset one.
    if (configured != nullptr && configured[0] != '\0') return {com, configured, true};
    return {com, defaultPath(com), false};
}

std::string openErrorMeaning(std::int32_t code) {
    switch (code) {
    case -2: return "the port number is not 1 to 4";
    case -3: return "no such device; set TARVIKHF32_COM<n> to the port's path (see telvora-cli ports)";
    case -4: return "busy: another program holds the port";
    case -5: return "no permission: the user must be in the dialout group (sudo usermod -aG dialout $USER, then log in "
                    "again)";
    case -6: return "not a serial port, or it refused the line settings";
    case -10: return "the system reported an I/O error";
    // Any code not listed is shown only as its number, for example "error -7".
    default: return "error " + std::to_string(code);
    }
}

}  // namespace telvora::cli
