#pragma once
// Bytes from a file descriptor (standard input), read whenever the descriptor is readable.
// The source ends at end of file or on a read error; the descriptor is not closed.

#include <QSocketNotifier>

#include "screen/term/byte_source.h"

namespace tarvik_term {

class fd_source final : public byte_source {
public:
    fd_source(int fd, byte_sink sink);

private:
    void read_available();

    int fd_;
    byte_sink sink_;
    QSocketNotifier notifier_;
};

}  // namespace tarvik_term
