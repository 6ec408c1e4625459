// tarvik-term's own parts: its command line, the scroll codes of bar actions, and the
// byte source over a file descriptor.

#include <QAbstractSlider>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "qt_wait.h"
#include "screen/term/fd_source.h"
#include "screen/term/options.h"
#include "screen/term/scroll_codes.h"

namespace tarvik_term {
namespace {

// One command line and what parse_options should make of it; serial_available tells the parser
// whether the build has the serial library, and error only says whether some message is expected,
// not which one.
struct options_case {
    const char* name;
    QStringList arguments;
    bool serial_available;
    bool help;
    std::optional<int> com_port;
    bool error;
};

// Names each parameterized case in gtest output by its name instead of a dump of its fields.
void PrintTo(const options_case& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::TestWithParam<options_case> {};

TEST_P(CommandLine, Parses) {
    const options_case& c = GetParam();
    const options parsed = parse_options(c.arguments, c.serial_available);
    EXPECT_EQ(parsed.help, c.help);
    EXPECT_EQ(parsed.com_port, c.com_port);
    // The message text is not checked, only that there is one exactly when the case expects an
    // error; it is printed when this fails.
    EXPECT_EQ(!parsed.error.isEmpty(), c.error) << parsed.error.toStdString();
}

// Ports 2 and 4 are accepted while 0 and 5 are refused, and every refused case also leaves
// com_port empty; "short_help" runs without the serial library to show help needs none, while
// "--com 1" without it is an error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(options_case{"none_reads_standard_input", {}, true, false, std::nullopt, false},
                      options_case{"help", {"--help"}, true, true, std::nullopt, false},
                      options_case{"short_help", {"-h"}, false, true, std::nullopt, false},
                      options_case{"com_port", {"--com", "2"}, true, false, 2, false},
                      options_case{"com_port_joined", {"--com=4"}, true, false, 4, false},
                      options_case{"com_port_zero", {"--com", "0"}, true, false, std::nullopt, true},
                      options_case{"com_port_five", {"--com", "5"}, true, false, std::nullopt, true},
                      options_case{"com_port_not_a_number", {"--com", "one"}, true, false, std::nullopt, true},
                      options_case{"com_port_missing", {"--com"}, true, false, std::nullopt, true},
                      options_case{"com_without_serial_library", {"--com", "1"}, false, false, std::nullopt, true},
                      options_case{"unknown_option", {"--baud", "9600"}, true, false, std::nullopt, true},
                      options_case{"stray_argument", {"file.txt"}, true, false, std::nullopt, true}),
    [](const ::testing::TestParamInfo<options_case>& info) { return std::string(info.param.name); });

// A build without serial support must not mention --com anywhere in its usage text, not only the
// "--com N" form.
TEST(CommandLineHelp, MentionsComPortsOnlyWhereTheBuildHasThem) {
    EXPECT_TRUE(usage_text(true).contains(QLatin1String("--com N")));
    EXPECT_FALSE(usage_text(false).contains(QLatin1String("--com")));
}

TEST(ScrollCodes, EachBarActionAsksForItsScrollCode) {
    // Each slider action paired with the code it must map to; no action maps to 4 here, and
    // SliderNoAction must give no code at all rather than some default.
    const std::pair<int, std::optional<std::uint32_t>> cases[] = {
        {QAbstractSlider::SliderSingleStepSub, 0}, {QAbstractSlider::SliderSingleStepAdd, 1},
        {QAbstractSlider::SliderPageStepSub, 2},   {QAbstractSlider::SliderPageStepAdd, 3},
        {QAbstractSlider::SliderMove, 5},          {QAbstractSlider::SliderToMinimum, 6},
        {QAbstractSlider::SliderToMaximum, 7},     {QAbstractSlider::SliderNoAction, std::nullopt},
    };
    for (const auto& [action, code] : cases) {
        EXPECT_EQ(scroll_code_of(action), code) << "action " << action;
    }
}

// Only the low 16 bits of the position survive: 0x12345 & 0xFFFF is 0x2345, while 13 fits and
// passes unchanged.
TEST(ScrollCodes, ThumbPositionTakesTheLowWordOnly) {
    EXPECT_EQ(thumb_lparam(13), 13);
    EXPECT_EQ(thumb_lparam(0x12345), 0x2345);
}

// A pipe stands in for standard input.
class FdSourceTest : public ::testing::Test {
protected:
    // fds[0] is the read end handed to fd_source, fds[1] the write end the test feeds; -1 marks an
    // end already closed so TearDown skips it.
    int fds[2] = {-1, -1};
    QByteArray received;
    QString end_reason;

    void SetUp() override { ASSERT_EQ(::pipe(fds), 0); }
    void TearDown() override {
        for (int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // An ASSERT in this void helper only leaves the helper, so a short write is reported but the
    // calling test goes on.
    void send(const QByteArray& bytes) {
        ASSERT_EQ(::write(fds[1], bytes.data(), static_cast<size_t>(bytes.size())), bytes.size());
    }

};

TEST_F(FdSourceTest, DeliversBytesAsTheyArriveAndEndsAtEndOfFile) {
    fd_source source(fds[0], byte_sink{[this](QByteArrayView bytes) { received += bytes; },
                                       [this](const QString& reason) { end_reason = reason; }});
    // The explicit length keeps the NUL and 0xff bytes, which must arrive untouched.
    send(QByteArray("ab\0\xff", 4));
    ASSERT_TRUE(tarviksc32::testing::run_events_until([this] { return received.size() == 4; }));
    EXPECT_EQ(received, QByteArray("ab\0\xff", 4));
    send("cd");
    // The count is cumulative: 4 earlier bytes plus "cd" make 6.
    ASSERT_TRUE(tarviksc32::testing::run_events_until([this] { return received.size() == 6; }));
    // No end is reported while the write end is still open.
    EXPECT_TRUE(end_reason.isEmpty());

    ::close(fds[1]);
    // Marked closed so TearDown does not close it a second time.
    fds[1] = -1;
    // With its only write end closed the pipe reads end of file, which the source reports as "end
    // of input".
    ASSERT_TRUE(tarviksc32::testing::run_events_until([this] { return !end_reason.isEmpty(); }));
    EXPECT_EQ(end_reason, QStringLiteral("end of input"));
}

}  // namespace
}  // namespace tarvik_term
