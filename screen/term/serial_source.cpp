/*
 * Reads a COM port through tarvikhf32 without blocking the window: a 20 ms Qt timer polls the port
 * and hands whatever has arrived to the sink. open() opens the port first and builds the object
 * only on success, so the constructor can start polling at once. A negative result from the
 * library goes to fail(), which stops the timer, closes the port, shows a last line and calls the
 * sink's ended. open_ then tells the destructor that the port is already closed.
 */
#include "screen/term/serial_source.h"

#include "screen/term/port_failure.h"

#include <tarvikhf32.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarvik_term {
namespace {

constexpr std::uint32_t port_id = 0;
constexpr std::int32_t baud_9600 = 9;
constexpr int poll_interval_ms = 20;

QString open_failure(int com, std::int32_t status) {
    QString reason;
    switch (status) {
    case TARVIKHF32_E_NO_DEVICE:
        reason = QStringLiteral("the device does not exist (TARVIKHF32_COM%1 names it)").arg(com);
        break;
    case TARVIKHF32_E_BUSY:
        reason = QStringLiteral("the device is in use");
        break;
    case TARVIKHF32_E_PERMISSION:
        reason = QStringLiteral("no permission to open the device");
        break;
    case TARVIKHF32_E_NOT_SERIAL:
        reason = QStringLiteral("the device is not a serial port");
        break;
    default:
        reason = QStringLiteral("it failed");
        break;
    }
    // For example, a busy COM2 gives "cannot open COM2: the device is in use (tarvikhf32 error
    // -4)".
    return QStringLiteral("cannot open COM%1: %2 (tarvikhf32 error %3)").arg(com).arg(reason).arg(status);
}


}  // namespace

std::unique_ptr<serial_source> serial_source::open(int com, byte_sink sink, QString& error) {
    // The library numbers COM ports from 0, so COM3 is opened as com 2.
    const std::int32_t status = SerialOpen(port_id, com - 1, 0, 0, baud_9600, 0, 0, 0, 0);
    if (status != TARVIKHF32_OK) {
        error = open_failure(com, status);
        return nullptr;
    }
    return std::unique_ptr<serial_source>(new serial_source(com, std::move(sink)));
}

serial_source::serial_source(int com, byte_sink sink) : com_(com), sink_(std::move(sink)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(poll_interval_ms);
}

serial_source::~serial_source() {
    if (open_) {
        SerialClose(port_id);
    }
}

void serial_source::poll() {
    // A wait of 0 ms only counts what has arrived.
    std::int32_t ready = SerialWait(port_id, 0);
    std::array<char, 4096> buffer;
    while (ready > 0) {
        // Each pass reads at most one buffer: 5000 ready bytes are read as 4096, then 904.
        const std::int32_t wanted = std::min<std::int32_t>(ready, static_cast<std::int32_t>(buffer.size()));
        const std::int32_t received = SerialGetBytes(port_id, wanted, buffer.data());
        // Zero ends this poll quietly, while an error code is kept in ready so that fail() below
        // sees it.
        if (received <= 0) {
            ready = received;
            break;
        }
        sink_.bytes(QByteArrayView(buffer.data(), received));
        ready -= received;
    }
    if (ready < 0) {
        fail(ready);
    }
}

void serial_source::fail(std::int32_t status) {
    // Every later call on the port would fail the same way: stop asking, and let the device
    // go for another program (or a later tarvik-term) to open when it is back.
    timer_.stop();
    SerialClose(port_id);
    open_ = false;
    const std::string line = port_failure_line(com_, status);
    sink_.bytes(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    sink_.ended(QString::fromStdString(port_failure(status)));
}

}  // namespace tarvik_term
