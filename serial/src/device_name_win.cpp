#include "config.h"

namespace tarvikhf32 {

// The \\.\ form also reaches COM10 and above, which the plain "COMn" name does not.
std::string defaultDevicePath(std::int32_t com) { return "\\\\.\\COM" + std::to_string(com + 1); }

}  // namespace tarvikhf32
