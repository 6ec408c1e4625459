// The Win32 backend as the platform of the DLL's exports.

#include "screen/backend/win32/win32_platform.h"
#include "screen/exports/process_platform.h"

namespace tarviksc32 {

platform& process_platform() {
    static win32_platform platform;
    return platform;
}

}  // namespace tarviksc32
