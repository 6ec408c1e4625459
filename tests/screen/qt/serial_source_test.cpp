// tarvik-term's COM port source over the real tarvikhf32, with a pty standing in for the
// port: what the other end writes is delivered, a port that cannot be opened is named, and a
// port whose device goes away is reported once and released.

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

#include <tarvikhf32.h>

#include "qt_wait.h"
#include "screen/term/serial_source.h"

namespace tarvik_term {
namespace {

class SerialSourceTest : public ::testing::Test {
protected:
    int master = -1;
    QByteArray received;
    QStringList endings;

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
        return {[this](QByteArrayView bytes) { received += bytes; },
                [this](const QString& reason) { endings << reason; }};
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

TEST_F(SerialSourceTest, SaysSoWhenThePortGoesAwayAndReleasesIt) {
    QString error;
    const std::unique_ptr<serial_source> source = serial_source::open(2, sink(), error);
    ASSERT_NE(source, nullptr) << error.toStdString();
    ASSERT_EQ(::write(master, "before", 6), 6);
    ASSERT_TRUE(tarviksc32::testing::run_events_until([&] { return received.size() >= 6; }));

    ::close(master);  // the device goes away: the line hangs up
    master = -1;
    ASSERT_TRUE(tarviksc32::testing::run_events_until([&] { return !endings.isEmpty(); }))
        << "tarvik-term did not notice that its port went away";
    ASSERT_EQ(endings.size(), 1);
    EXPECT_EQ(endings.front().toStdString(), "the port went away, tarvikhf32 error -11");
    EXPECT_EQ(received.toStdString(), "before\r\n--- COM2: the port went away, tarvikhf32 error -11 ---\r\n");
    EXPECT_EQ(SerialCheck(0), TARVIKHF32_E_NOT_OPEN) << "the port is released, so nothing polls it any more";

    QDeadlineTimer quiet(10 * 20);  // ten of the source's polling intervals
    while (!quiet.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(endings.size(), 1);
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
