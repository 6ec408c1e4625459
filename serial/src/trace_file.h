#pragma once
// Opening the trace file. The path comes from the environment, so it is treated as hostile:
// the open never blocks (a FIFO without a reader would hold SerialOpen for ever), writes only
// into a regular file (on Linux a name that is something else is not even opened), never
// through a symbolic link, and creates a new file readable by its owner only, since the trace
// holds everything that crossed the line. Defined per OS in trace_file_<os>.cpp.

#include <cstdio>
#include <string>

namespace tarvikhf32 {

// The file opened for appending, or null when it cannot be opened or is not a regular file.
std::FILE* openTraceFile(const std::string& path);

}  // namespace tarvikhf32
