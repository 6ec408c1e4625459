/*
 * Works out where send's configuration backups go and what each backup file is called.
 * backupDirectory picks the folder from the environment, and backupPath builds a time-stamped name
 * in it that no existing entry already uses.
 */
#include "cli/backup.h"

#include <cstdlib>
#include <string>

namespace telvora::cli {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so an empty HOME gives no folder rather than a relative
    // path.
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return fs::path(value);
}

// The _s and _r forms fill the caller's tm instead of a shared static one.
std::tm localTime(std::time_t when) {
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &when);
#else
    localtime_r(&when, &parts);
#endif
    return parts;
}

}  // namespace

std::optional<fs::path> backupDirectory() {
#ifdef _WIN32
    // There is no fallback on Windows: without LOCALAPPDATA there is no folder.
    const std::optional<fs::path> base = fromEnvironment("LOCALAPPDATA");
    if (!base) return std::nullopt;
    return *base / "telvora" / "backups";
#else
    // A relative XDG_STATE_HOME is ignored, and the path falls back to HOME.
    if (const auto state = fromEnvironment("XDG_STATE_HOME"); state && state->is_absolute()) {
        return *state / "telvora" / "backups";
    }
    const std::optional<fs::path> home = fromEnvironment("HOME");
    if (!home) return std::nullopt;
    return *home / ".local" / "state" / "telvora" / "backups";
#endif
}

fs::path backupPath(const fs::path& directory, std::time_t when, int com) {
    const std::tm parts = localTime(when);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M%S", &parts);
    const std::string stem = std::string(stamp) + "-COM" + std::to_string(com);
    fs::path path = directory / (stem + ".json");
    std::error_code ignored;
    // symlink_status lets a dangling link still count as taken. An entry whose status cannot be
    // read counts as free, because exists() is false for an unknown status. If the plain name and
    // -2 exist, the result ends in -3.
    for (int n = 2; fs::exists(fs::symlink_status(path, ignored)); ++n) {
        path = directory / (stem + "-" + std::to_string(n) + ".json");
    }
    return path;
}

}  // namespace telvora::cli
