#include "config/config_file.h"

#include <fstream>
#include <system_error>

#include "config/config_json.h"

namespace telvora::config {
namespace fs = std::filesystem;

namespace {
// More links in one chain than this is a loop (the kernel's own limit is 40).
constexpr int kMaxLinkHops = 40;
}  // namespace

std::string readTextFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw ConfigError("does not exist");
    if (error) throw ConfigError("cannot be read: " + error.message());
    if (status.type() != fs::file_type::regular) throw ConfigError("is not a regular file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        throw ConfigError("is " + std::to_string(size) + " bytes, more than any configuration (at most " +
                          std::to_string(kMaxFileBytes) + ")");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ConfigError("cannot be read");
    // Read with the bound too: a file that grows meanwhile, or one of the kernel's files whose
    // size reads 0, must not fill the memory.
    std::string contents(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (file.bad()) throw ConfigError("cannot be read");
    contents.resize(static_cast<std::size_t>(file.gcount()));
    if (contents.size() > kMaxFileBytes) {
        throw ConfigError("is more than " + std::to_string(kMaxFileBytes) + " bytes, more than any configuration");
    }
    return contents;
}

SiteConfig loadSiteConfig(const fs::path& path) {
    try {
        return parseSiteConfig(readTextFile(path));
    } catch (const ConfigError& error) {
        throw error.prefixed(path.string() + ": ");
    }
}

fs::path resolvedForWriting(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw ConfigError(path.string() + ": too many levels of symbolic links");
}

fs::path replaceableTarget(const fs::path& path) {
    const fs::path target = resolvedForWriting(path);
    std::error_code error;
    const fs::file_type type = fs::symlink_status(target, error).type();
    // A status that cannot be read is left to the write, which names the system's error.
    if (!error && type != fs::file_type::regular && type != fs::file_type::not_found) {
        throw ConfigError(path.string() + ": is not a regular file, and only a regular file is replaced");
    }
    return target;
}

}  // namespace telvora::config
