#include "config.h"

namespace tarvikhf32 {

// COM1 is the first on-board UART.
std::string defaultDevicePath(std::int32_t com) { return "/dev/ttyS" + std::to_string(com); }

}  // namespace tarvikhf32
