// tarvik-term's COM port source over the real tarvikhf32, with a pty standing in for the
// port: what the other end writes is delivered, and a port that cannot be opened is named.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

#include "qt_wait.h"
#include "screen/term/serial_source.h"

namespace tarvik_term {
namespace {

class SerialSourceTest : public ::testing::Test {
protected:
    int master = -1;
    QByteArray received;

    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        qputenv("TARVIKHF32_COM2", ptsname(master));
    }

    void TearDown() override {
        qunsetenv("TARVIKHF32_COM2");
        if (master >= 0) {
            ::close(master);
        }
    }

    byte_sink sink() {
        return {[this](QByteArrayView bytes) { received += bytes; }, [](const QString&) {}};
    }
};

TEST_F(SerialSourceTest, DeliversWhatArrivesOnThePort) {
    QString error;
    const std::unique_ptr<serial_source> source = serial_source::open(2, sink(), error);
    ASSERT_NE(source, nullptr) << error.toStdString();
    const QByteArray sent("line one\r\n\x01\xff", 12);
    ASSERT_EQ(::write(master, sent.data(), static_cast<size_t>(sent.size())), sent.size());
    EXPECT_TRUE(tarviksc32::testing::run_events_until([&] { return received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST_F(SerialSourceTest, NamesAPortThatCannotBeOpened) {
    qputenv("TARVIKHF32_COM2", "/nonexistent/tty");
    QString error;
    EXPECT_EQ(serial_source::open(2, sink(), error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("cannot open COM2"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("TARVIKHF32_COM2"))) << error.toStdString();
}

}  // namespace
}  // namespace tarvik_term
