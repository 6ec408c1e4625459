#pragma once
// The platform behind the library's exports. Exactly one backend of the build defines this
// function (see screen/README.md, "Adding a backend"); it must return the same object every
// time, alive until the process ends.

#include "screen/core/platform.h"

namespace tarviksc32 {

platform& process_platform();

}  // namespace tarviksc32
