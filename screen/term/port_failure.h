#pragma once
// How both tarvik-term hosts (term/ on Qt, term_win32/ on Windows) say that the COM port they
// read failed: in the title, and as a line at the end of the screen's text.

#include <tarvikhf32.h>

#include <cstdint>
#include <string>

namespace tarvik_term {

// "the port went away, tarvikhf32 error -11" (its device unplugged, the far end of a pty
// closed), else "the port failed, tarvikhf32 error N".
inline std::string port_failure(std::int32_t status) {
    return std::string(status == TARVIKHF32_E_DEVICE_GONE ? "the port went away" : "the port failed") +
           ", tarvikhf32 error " + std::to_string(status);
}

// The line written to the screen: "--- COM1: the port went away, tarvikhf32 error -11 ---",
// on a line of its own.
inline std::string port_failure_line(int com, std::int32_t status) {
    return "\r\n--- COM" + std::to_string(com) + ": " + port_failure(status) + " ---\r\n";
}

}  // namespace tarvik_term
