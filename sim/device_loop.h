#pragma once
// The simulator's main loop: line bytes from the pty master through the pump and engine,
// replies back to the master, until stopFd becomes readable.

#include <functional>

#include "sim/device_engine.h"
#include "sim/device_pump.h"

namespace telvora::sim {

// masterFd must be non-blocking. onStateChange runs after each batch of input that
// changed the engine's state, before the replies to it are written. Returns when stopFd
// is readable; throws std::system_error when the pty fails.
void runDeviceLoop(int masterFd, int stopFd, DeviceEngine& engine, DevicePump& pump,
                   const std::function<void()>& onStateChange);

}  // namespace telvora::sim
