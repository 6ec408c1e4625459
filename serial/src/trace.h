#pragma once
// The support trace (TARVIKHF32_TRACE): one timestamped line per event, and the bytes of each
// burst in and out as hex with a printable column. The format is described in serial/README.md.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvikhf32 {

inline constexpr std::size_t kTraceBytesPerLine = 16;
// A device path longer than this is cut in trace lines (the environment may hold megabytes).
inline constexpr std::size_t kTracePathLength = 256;

class Trace {
public:
    // Appends to path; when path is empty or cannot be opened (or is no regular file: see
    // trace_file.h) the trace stays off, since a diagnostic aid must never stop the port from
    // working.
    Trace(const std::string& path, std::string portName);

    // One line of text; control characters in it are escaped (see escapeControls).
    void event(std::string_view text);
    // direction: "in" or "out".
    void bytes(std::string_view direction, const std::uint8_t* data, std::size_t size);

private:
    void writeLine(std::string_view text);

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string portName_;
};

// text with every control character (below 32, and 127) written as \xHH, so that no text from
// outside (a device path, an OS message) can start a line of its own or reach the terminal of
// whoever reads the trace.
std::string escapeControls(std::string_view text);

// path as trace lines show it: whole up to kTracePathLength characters, else cut there and
// followed by "... (N characters)".
std::string pathForTrace(std::string_view path);

// "2026-12-12T13:06:24.123Z"
std::string utcTimestamp(std::chrono::system_clock::time_point when);

// The byte columns of a burst, kTraceBytesPerLine bytes a line: "52 45 41 44 59 0D" padded to a
// fixed width, two blanks, then "|READY.|" (bytes outside 32..126 shown as '.').
std::vector<std::string> hexDumpLines(const std::uint8_t* data, std::size_t size);

}  // namespace tarvikhf32
