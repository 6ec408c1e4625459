#pragma once
// Bytes from a COM port through tarvikhf32: the port is opened at 9600 baud, 8N1, and
// polled for what has arrived, so the window never waits on the line.

#include <QString>
#include <QTimer>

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
    explicit serial_source(byte_sink sink);
    void poll();

    byte_sink sink_;
    QTimer timer_;
};

}  // namespace tarvik_term
