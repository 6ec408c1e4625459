/*
 * Keeps the device's state in the shared site configuration format by converting between
 * DeviceState and config::SiteConfig. Parsing, formatting, file reading and file replacement go to
 * the config library. Each entry point turns config::ConfigError into StateFileError, and the file
 * operations add a "state file" prefix.
 */
#include "sim/state_file.h"

#include "config/config_file.h"
#include "config/config_json.h"

namespace telvora::sim {
namespace {

// Both conversions index the two transmitter tables by the same ID, which needs equal sizes.
static_assert(config::kTransmitterCount == kTransmitterCount);

config::SiteConfig toSiteConfig(const DeviceState& state) {
    config::SiteConfig site;
    site.systemId = state.systemId;
    site.faultInterval = state.faultInterval;
    site.level1 = state.level1;
    site.level2 = state.level2;
    for (std::size_t id = 0; id < state.transmitters.size(); ++id) {
        const TransmitterEntry& entry = state.transmitters[id];
        // Absent entries stay unset in the site config, so only present transmitters are written.
        if (entry.present) site.transmitters[id] = config::Transmitter{entry.rate, entry.capcode, entry.text};
    }
    return site;
}

DeviceState toDeviceState(const config::SiteConfig& site) {
    DeviceState state;
    state.systemId = site.systemId;
    state.faultInterval = site.faultInterval;
    state.level1 = site.level1;
    state.level2 = site.level2;
    for (std::size_t id = 0; id < site.transmitters.size(); ++id) {
        // An unset entry leaves the default TransmitterEntry, which is not present.
        if (const auto& entry = site.transmitters[id]) {
            state.transmitters[id] = TransmitterEntry{true, entry->rate, entry->capcode, entry->text};
        }
    }
    return state;
}

// Gives the message text after ConfigError::prefixed has added prefix.
std::string prefixed(const std::string& prefix, const config::ConfigError& error) {
    return error.prefixed(prefix).what();
}

}  // namespace

DeviceState parseState(std::string_view json) {
    try {
        return toDeviceState(config::parseSiteConfig(json));
    } catch (const config::ConfigError& error) {
        throw StateFileError(error.what());
    }
}

std::string formatState(const DeviceState& state) { return config::formatSiteConfig(toSiteConfig(state)); }

DeviceState loadStateFile(const std::filesystem::path& path) {
    const std::string prefix = "state file " + path.string() + ": ";
    std::error_code ignored;
    // Only a status of not_found gives the empty device. Other status failures fall through to
    // reading, whose error is reported with the path prefix.
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found) return DeviceState{};
    try {
        return toDeviceState(config::parseSiteConfig(config::readTextFile(path)));
    } catch (const config::ConfigError& error) {
        throw StateFileError(prefixed(prefix, error));
    }
}

void saveStateFile(const std::filesystem::path& path, const DeviceState& state) {
    try {
        config::replaceFile(path, formatState(state));
    } catch (const config::ConfigError& error) {
        // The prefix here is just "state file " before the config library's message, unlike
        // loadStateFile, which also names the path.
        throw StateFileError("state file " + std::string(error.what()));
    }
}

// Returns the count reported by config::removeStaleTemporaries.
int removeStaleSaves(const std::filesystem::path& path) { return config::removeStaleTemporaries(path); }

}  // namespace telvora::sim
