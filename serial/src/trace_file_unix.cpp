#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "trace_file.h"

namespace tarvikhf32 {

std::FILE* openTraceFile(const std::string& path) {
    // A name that exists and is no regular file is not even opened: opening a device can act
    // on it (a serial port raises its modem lines and drops them again at close, a watchdog
    // starts), and a FIFO's reader sees a writer come and go. The checks after the open still
    // hold should the name change in between.
    struct stat named {};
    if (lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return nullptr;
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
    // O_NOFOLLOW: a link planted under the name cannot send the trace into another file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, O_APPEND);  // plain blocking writes from here on, as for any file
    std::FILE* file = fdopen(fd, "a");
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace tarvikhf32
