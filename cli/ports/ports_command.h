#pragma once
// `telvora-cli ports`.

#include "cli/commands.h"

namespace telvora::cli {

int runPorts(Streams& streams);

}  // namespace telvora::cli
