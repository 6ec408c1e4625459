/*
 * Reads a descriptor in chunks of up to 4096 bytes whenever its QSocketNotifier reports it
 * readable, hands each chunk to the sink's bytes callback, and at end of file or a hard error
 * disables the notifier and reports the reason once.
 */
#include "screen/term/fd_source.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tarvik_term {

fd_source::fd_source(int fd, byte_sink sink)
    : fd_(fd), sink_(std::move(sink)), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read_available(); });
}

void fd_source::read_available() {
    std::array<char, 4096> buffer;
    const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
    if (count > 0) {
        sink_.bytes(QByteArrayView(buffer.data(), count));
        return;
    }
    // An interrupted or empty read is not an end; the next notification tries again.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    notifier_.setEnabled(false);
    sink_.ended(count == 0 ? QStringLiteral("end of input") : QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace tarvik_term
