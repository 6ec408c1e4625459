/*
 * Makes one function-local recording_platform the process-wide platform, so exports and tests
 * share its transcript.
 */
#include "screen/backend/recording/process_recording.h"

#include "screen/exports/process_platform.h"

namespace tarviksc32 {

recording_platform& process_recording_platform() {
    static recording_platform recorder;
    return recorder;
}

platform& process_platform() { return process_recording_platform(); }

}  // namespace tarviksc32
