/*
 * Writes a port's trace, in which every line starts with a UTC timestamp and the port name and
 * goes out in one fwrite followed by a flush. With an empty path no file is opened, and every call
 * then returns without doing anything. event() escapes control bytes in its text first. bytes()
 * turns data into hex-dump lines and puts the direction, padded to a fixed column, in front of
 * each.
 */
#include "trace.h"

#include <algorithm>

#include "trace_file.h"

namespace tarvikhf32 {
namespace {

// Indexed by a 4-bit value, high nibble then low, by both escapeControls and hexDumpLines.
constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

Trace::Trace(const std::string& path, std::string portName) : portName_(std::move(portName)) {
    if (!path.empty()) file_.reset(openTraceFile(path));
}

void Trace::event(std::string_view text) {
    if (file_) writeLine(escapeControls(text));
}

void Trace::bytes(std::string_view direction, const std::uint8_t* data, std::size_t size) {
    if (!file_) return;
    for (const std::string& columns : hexDumpLines(data, size)) {
        std::string line(direction);
        // Pads to at least 5 characters: "in" becomes "in" plus 3 spaces, and "out" becomes "out"
        // plus 2.
        line.resize(std::max<std::size_t>(line.size() + 1, 5), ' ');  // "in" and "out" columns line up
        writeLine(line + columns);
    }
}

void Trace::writeLine(std::string_view text) {
    if (!file_) return;
    std::string line = utcTimestamp(std::chrono::system_clock::now());
    line += ' ';
    line += portName_;
    line += ' ';
    line += text;
    line += '\n';
    // One write per line, flushed at once, so that a crash or a kill keeps every line before it.
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fflush(file_.get());
}

std::string escapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 32 and 127 become \xNN, so byte 10 becomes "\x0A". Bytes 128 and up pass
        // through unchanged.
        if (byte >= 32 && byte != 127) {
            escaped += c;
            continue;
        }
        escaped += "\\x";
        escaped += kHexDigits[byte >> 4];
        escaped += kHexDigits[byte & 0x0F];
    }
    return escaped;
}

std::string pathForTrace(std::string_view path) {
    // A longer path is cut to kTracePathLength characters, and its full length is added after
    // "...".
    if (path.size() <= kTracePathLength) return std::string(path);
    return std::string(path.substr(0, kTracePathLength)) + "... (" + std::to_string(path.size()) + " characters)";
}

std::string utcTimestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto day = floor<days>(when);
    const year_month_day date{day};
    // Time since midnight UTC, truncated to milliseconds.
    const hh_mm_ss time{floor<milliseconds>(when - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

std::vector<std::string> hexDumpLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < size; start += kTraceBytesPerLine) {
        const std::size_t end = std::min(size, start + kTraceBytesPerLine);
        std::string hex;
        std::string printable;
        for (std::size_t i = start; i < end; ++i) {
            if (!hex.empty()) hex += ' ';
            hex += kHexDigits[data[i] >> 4];
            hex += kHexDigits[data[i] & 0x0F];
            // Only 32..126 are shown as themselves, so the line never carries a control or
            // non-ASCII byte.
            printable += data[i] >= 32 && data[i] <= 126 ? static_cast<char>(data[i]) : '.';
        }
        // Each byte takes 2 digits plus a separating space, less the space before the first byte.
        // Padding a short last line, such as "41 42 43", to the full width keeps its printable
        // column aligned with the lines above.
        hex.resize(kTraceBytesPerLine * 3 - 1, ' ');
        lines.push_back(hex + "  |" + printable + '|');
    }
    return lines;
}

}  // namespace tarvikhf32
