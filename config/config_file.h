#pragma once
// Configuration files on disk: read whole (bounded), and replaced as a whole. Shared by
// telvora-cli (its files and backups) and telvora-sim (its state file).

#include <chrono>
#include <filesystem>
#include <string>

#include "config/config_error.h"
#include "config/site_config.h"

namespace telvora::config {

// A full configuration is about 25 KB as written, its CSV about 12 KB; anything beyond this is
// not one. It also bounds what a hostile file costs to read and to refuse.
inline constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// The file's whole text. Throws ConfigError ("cannot be read: ...", "is not a regular file",
// "is N bytes, more than any configuration") without the path: callers name the file.
std::string readTextFile(const std::filesystem::path& path);

// readTextFile and parseSiteConfig; every problem of the ConfigError is led by "<path>: ".
SiteConfig loadSiteConfig(const std::filesystem::path& path);

// Replaces the file as a whole: the text goes into a temporary file beside the file
// (".<name>.tmp-XXXXXX"), which is then renamed over it, so a reader sees the old file or the
// new one, never a mix. A path that is a symbolic link is written through: the link's target
// is replaced and the link stays. Only a regular file (or none yet) is replaced: a device, a
// pipe, a socket or a folder is refused, never renamed over (-o /dev/null run as root would
// otherwise leave a regular file where the null device was). Not flushed to disk (a power
// cut may lose the last save). Throws ConfigError naming the path and the step that failed;
// the old file is then intact.
void replaceFile(const std::filesystem::path& path, const std::string& text);

// Temporary files that replaceFile left beside path when its process was killed, removed.
// Only the names replaceFile makes, only those older than minimumAge and that no live
// replaceFile holds (each holds a lock on its temporary file while it writes), so two
// programs on one file never remove each other's save in progress. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& path,
                           std::chrono::seconds minimumAge = std::chrono::seconds(60));

// The file a write to path lands in: path itself, or the end of its chain of symbolic links.
std::filesystem::path resolvedForWriting(const std::filesystem::path& path);

// What replaceFile replaces for path: resolvedForWriting(path), checked to be a regular file
// or nothing yet. Throws ConfigError naming path otherwise.
std::filesystem::path replaceableTarget(const std::filesystem::path& path);

}  // namespace telvora::config
