// replaceFile and removeStaleTemporaries over POSIX calls: mkostemp, flock, rename.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "config/config_file.h"

namespace telvora::config {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // mkostemp's XXXXXX

// For /etc/site.json the temporary files are named /etc/.site.json.tmp- plus six characters, the
// form that removeStaleTemporaries matches.
std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + std::string(kTemporaryMark); }

fs::path directoryOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The mode a new file gets: the old file's, or what the umask leaves of rw-rw-rw-.
mode_t modeFor(const fs::path& target) {
    struct stat old {};
    // Keeps all of the old file's permission bits, setuid, setgid and sticky among them.
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    // The umask can only be read by setting it, so it is set and then put back: with umask 022 a
    // new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A write cut short by a signal is retried, and partial writes go on from where they
        // ended; a return of zero counts as failure, so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void replaceFile(const fs::path& path, const std::string& text) {
    const fs::path target = replaceableTarget(path);
    const auto failure = [&](const std::string& step) {
        return ConfigError(path.string() + ": cannot " + step + ": " + std::strerror(errno));
    };
    std::string name = (directoryOf(target) / (temporaryPrefix(target) + "XXXXXX")).string();
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    // mkostemp fills in XXXXXX and creates the file exclusively, so an existing file is never
    // reused.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throw failure("create a temporary file beside it");
    // Held until the rename is done: a cleaner at another program's start leaves the file alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const auto abandon = [&](const std::string& step) {
        // The error is built first, so it names the errno of the failed step and not one left
        // behind by unlink or close.
        ConfigError error = failure(step);
        ::unlink(temporary.data());
        ::close(fd);
        return error;
    };
    if (!writeAll(fd, text)) throw abandon("write");
    if (::fchmod(fd, modeFor(target)) != 0) throw abandon("set the permissions of");
    // The temporary file sits in the target's own directory, so the rename never crosses file
    // systems.
    if (::rename(temporary.data(), target.c_str()) != 0) throw abandon("replace");
    ::close(fd);
}

int removeStaleTemporaries(const fs::path& path, std::chrono::seconds minimumAge) {
    const fs::path target = resolvedForWriting(path);
    const std::string prefix = temporaryPrefix(target);
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directoryOf(target), error)) {
        const std::string name = entry.path().filename().string();
        // Only the exact names replaceFile makes: the prefix followed by six characters.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kTemporaryRandomLength) continue;
        // O_NOFOLLOW leaves symbolic links with such a name alone, and O_NONBLOCK keeps the open
        // from waiting on a FIFO.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat info {};
        // The lock is granted only when no replaceFile still holds one on the file, so a save in
        // progress is kept; the age comes from the last modification.
        const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
                               S_ISREG(info.st_mode) &&
                               now - std::chrono::system_clock::from_time_t(info.st_mtime) >= minimumAge;
        if (abandoned && ::unlink(entry.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace telvora::config
