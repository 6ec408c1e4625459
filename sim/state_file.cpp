#include "sim/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace telvora::sim {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& problem) {
    throw StateFileError(where + ": " + problem);
}

// Each text byte becomes the character of the same code, in UTF-8.
std::string bytesToUtf8(std::string_view bytes) {
    std::string utf8;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

// The inverse of bytesToUtf8; utf8 is valid UTF-8 (the JSON parser checks that).
std::string utf8ToBytes(std::string_view utf8, const std::string& where) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            bytes.push_back(utf8[i]);
        } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<std::uint8_t>(utf8[++i]);
            bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
        } else {
            fail(where, "holds a character above U+00FF; texts are single bytes");
        }
    }
    return bytes;
}

std::int64_t integerIn(const json& value, const std::string& where, std::int64_t low, std::int64_t high) {
    if (!value.is_number_integer()) {
        fail(where, "must be an integer");
    }
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                                 : value.get<std::int64_t>() <= high;
    if (!fits || value.get<std::int64_t>() < low) {
        fail(where, "must be between " + std::to_string(low) + " and " + std::to_string(high));
    }
    return value.get<std::int64_t>();
}

std::string stringOf(const json& value, const std::string& where) {
    if (!value.is_string()) {
        fail(where, "must be a string");
    }
    return value.get<std::string>();
}

std::string capcodeOf(const json& value, const std::string& where) {
    std::string capcode = stringOf(value, where);
    if (!isValidCapcode(capcode)) {
        fail(where, "must be seven digits, got \"" + capcode + "\"");
    }
    return capcode;
}

std::string textOf(const json& value, const std::string& where) {
    const std::string text = utf8ToBytes(stringOf(value, where), where);
    if (text.empty() || text.size() > kMaxTextLength) {
        fail(where, "must be 1 to " + std::to_string(kMaxTextLength) + " characters, got " +
                        std::to_string(text.size()));
    }
    if (!isValidText(text)) {
        fail(where, "must not hold NUL, EOT (U+0004) or CR");
    }
    return text;
}

void checkKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            fail(where, "unknown key \"" + item.key() + "\"");
        }
    }
}

const json& required(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        fail(where, std::string("missing key \"") + key + "\"");
    }
    return *it;
}

void parseTransmitters(const json& list, DeviceState& state) {
    if (!list.is_array()) {
        fail("transmitters", "must be an array");
    }
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "transmitters[" + std::to_string(i) + "]";
        const json& item = list[i];
        if (!item.is_object()) {
            fail(where, "must be an object");
        }
        checkKeys(item, where, {"id", "rate", "capcode", "text"});
        const auto id = integerIn(required(item, "id", where), where + ".id", 0, kTransmitterCount - 1);
        if (!seen.insert(id).second) {
            fail(where + ".id", "ID " + std::to_string(id) + " appears twice");
        }
        TransmitterEntry& entry = state.transmitters[static_cast<std::size_t>(id)];
        entry.present = true;
        entry.rate = static_cast<int>(integerIn(required(item, "rate", where), where + ".rate", 0, kMaxRate));
        entry.capcode = capcodeOf(required(item, "capcode", where), where + ".capcode");
        entry.text = textOf(required(item, "text", where), where + ".text");
    }
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

DeviceState parseState(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        throw StateFileError(std::string("not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        throw StateFileError("the top level must be a JSON object");
    }
    checkKeys(root, "state", {"system_id", "fault_interval", "level1", "level2", "transmitters"});

    DeviceState state;
    if (root.contains("system_id")) {
        state.systemId = static_cast<std::uint8_t>(integerIn(root["system_id"], "system_id", 0, 255));
    }
    if (root.contains("fault_interval")) {
        state.faultInterval = static_cast<std::uint8_t>(integerIn(root["fault_interval"], "fault_interval", 0, 255));
    }
    if (root.contains("level1")) {
        state.level1 = capcodeOf(root["level1"], "level1");
    }
    if (root.contains("level2")) {
        state.level2 = capcodeOf(root["level2"], "level2");
    }
    if (root.contains("transmitters")) {
        parseTransmitters(root["transmitters"], state);
    }
    return state;
}

std::string formatState(const DeviceState& state) {
    nlohmann::ordered_json root;
    root["system_id"] = state.systemId;
    root["fault_interval"] = state.faultInterval;
    root["level1"] = state.level1;
    root["level2"] = state.level2;
    root["transmitters"] = nlohmann::ordered_json::array();
    for (int id = 0; id < kTransmitterCount; ++id) {
        const TransmitterEntry& entry = state.transmitters[static_cast<std::size_t>(id)];
        if (entry.present) {
            root["transmitters"].push_back(
                {{"id", id}, {"rate", entry.rate}, {"capcode", entry.capcode}, {"text", bytesToUtf8(entry.text)}});
        }
    }
    return root.dump(2) + "\n";
}

DeviceState loadStateFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return DeviceState{};
    }
    if (error) {
        throw StateFileError("state file " + path.string() + ": cannot be read: " + error.message());
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw StateFileError("state file " + path.string() + ": is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw StateFileError("state file " + path.string() + ": cannot be read");
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    try {
        return parseState(contents.str());
    } catch (const StateFileError& error) {
        throw StateFileError("state file " + path.string() + ": " + error.what());
    }
}

void saveStateFile(const std::filesystem::path& path, const DeviceState& state) {
    const std::string contents = formatState(state);
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    std::string tempName = (directory / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> tempTemplate(tempName.begin(), tempName.end());
    tempTemplate.push_back('\0');

    const auto failure = [&](const char* step) {
        return StateFileError("state file " + path.string() + ": cannot " + step + ": " + errnoText());
    };
    const int fd = ::mkostemp(tempTemplate.data(), O_CLOEXEC);
    if (fd < 0) {
        throw failure("create a temporary file beside it");
    }
    const std::string tempPath(tempTemplate.data());
    const auto abandon = [&](const char* step) {
        StateFileError error = failure(step);
        ::close(fd);
        ::unlink(tempPath.c_str());
        return error;
    };

    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw abandon("write");
        }
        written += static_cast<std::size_t>(n);
    }
    // mkostemp makes the file private; a state file is ordinary data. No fsync: the rename
    // already makes every reader see the old file or the new one, and flushing to disk
    // before each reply would slow every programmed record by milliseconds, which a real
    // device does not do.
    if (::fchmod(fd, 0644) != 0) {
        throw abandon("set the permissions of");
    }
    if (::close(fd) != 0) {
        ::unlink(tempPath.c_str());
        throw failure("close");
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        StateFileError error = failure("replace");
        ::unlink(tempPath.c_str());
        throw error;
    }
}

}  // namespace telvora::sim
