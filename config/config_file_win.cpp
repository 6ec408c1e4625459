// replaceFile and removeStaleTemporaries for Windows: a temporary file beside the target,
// moved over it with MoveFileExW. A file another process still has open cannot be deleted
// there, which keeps a save in progress safe from the cleaner.

#include <windows.h>

#include <fstream>
#include <random>

#include "config/config_file.h"

namespace telvora::config {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kTemporaryRandomLength = 6;

// The same name form that removeStaleTemporaries matches, with exactly six characters after it.
std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

std::string randomSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string suffix;
    // Six draws from 36 letters and digits; the size minus one leaves out the string's terminating
    // NUL.
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) suffix += kLetters[device() % (sizeof kLetters - 1)];
    return suffix;
}

}  // namespace

void replaceFile(const fs::path& path, const std::string& text) {
    const fs::path target = replaceableTarget(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path temporary = directory / (temporaryPrefix(target) + randomSuffix());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Closing before the check makes a failed flush of the last buffered bytes count as a
        // failed write.
        file.close();
        if (!file) {
            std::error_code ignored;
            // The partial temporary file is removed, and errors from the removal are ignored, so
            // the write's error is the one thrown.
            fs::remove(temporary, ignored);
            throw ConfigError(path.string() + ": cannot write a temporary file beside it");
        }
    }
    // MOVEFILE_REPLACE_EXISTING lets the move overwrite the target; without it an existing file
    // makes the move fail.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD code = ::GetLastError();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw ConfigError(path.string() + ": cannot replace it (Windows error " + std::to_string(code) + ")");
    }
}

int removeStaleTemporaries(const fs::path& path, std::chrono::seconds minimumAge) {
    const fs::path target = resolvedForWriting(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(target);
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kTemporaryRandomLength) continue;
        // A file whose time cannot be read, or that was written within minimumAge, is skipped.
        const auto written = fs::last_write_time(entry.path(), error);
        if (error || fs::file_time_type::clock::now() - written < minimumAge) continue;
        // A failed removal is not counted and does not stop the loop.
        if (fs::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

}  // namespace telvora::config
