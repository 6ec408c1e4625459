#pragma once
// Bytes from a COM port through tarvikhf32: the port is opened at 9600 baud, 8N1, and
// polled for what has arrived, so the window never waits on the line. When the port fails
// (its device unplugged, the other end of a pty closed) polling stops, the port is released,
// and the screen and the sink's `ended` say why.

#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

#include "screen/term/byte_source.h"

namespace tarvik_term {

class serial_source final : public byte_source {
public:
    // Opens COM port `com` (1..4) as port id 0; null and `error` set when it cannot.
    static std::unique_ptr<serial_source> open(int com, byte_sink sink, QString& error);
    ~serial_source() override;
    serial_source(const serial_source&) = delete;
    serial_source& operator=(const serial_source&) = delete;

private:
    serial_source(int com, byte_sink sink);
    void poll();
    void fail(std::int32_t status);

    int com_;
    byte_sink sink_;
    QTimer timer_;
    bool open_ = true;
};

}  // namespace tarvik_term
