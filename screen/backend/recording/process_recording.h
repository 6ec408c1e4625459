#pragma once
// The recording backend as the process-wide platform of the exports, for testing them.

#include "screen/backend/recording/recording_platform.h"

namespace tarviksc32 {

recording_platform& process_recording_platform();

}  // namespace tarviksc32
