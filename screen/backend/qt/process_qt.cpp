// The Qt backend as the platform of the shared library's exports.

#include "screen/backend/qt/qt_platform.h"
#include "screen/exports/process_platform.h"

namespace tarviksc32 {

platform& process_platform() {
    static qt_platform platform;
    return platform;
}

}  // namespace tarviksc32
