// tarvik-term: a window that shows a byte stream on a tarviksc32 character screen.

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "screen/term/fd_source.h"
#include "screen/term/options.h"
#include "screen/term/screen_view.h"
#include "screen/term/standard_descriptors.h"
#ifdef TARVIK_TERM_SERIAL
#include "screen/term/serial_source.h"
#endif

namespace {

#ifdef TARVIK_TERM_SERIAL
// Passed to parse_options so a build without the serial source rejects --com at the command line.
constexpr bool serial_available = true;
#else
constexpr bool serial_available = false;
#endif

// Starts at 1 because parse_options expects the arguments without the program name.
QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: with standard input closed, Qt's own descriptors would take its number.
    tarvik_term::reserve_standard_descriptors();
    // Before QApplication, so --help and mistakes need no display.
    const tarvik_term::options options = tarvik_term::parse_options(arguments_of(argc, argv), serial_available);
    // Checked before error: parsing stops at an error but keeps flags already set, so "--help -x"
    // still prints the usage and exits 0.
    if (options.help) {
        std::fputs(qPrintable(tarvik_term::usage_text(serial_available)), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs("tarvik-term " TELVORA_VERSION "\n", stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "tarvik-term: %s\nTry tarvik-term --help.\n", qPrintable(options.error));
        // Status 2 for a bad command line, 1 for a port that would not open.
        return 2;
    }

    QApplication application(argc, argv);
    tarvik_term::screen_view view;
    const QString source_name =
        options.com_port ? QStringLiteral("COM%1").arg(*options.com_port) : QStringLiteral("standard input");
    view.setWindowTitle(QStringLiteral("tarvik-term: %1").arg(source_name));
    // Both callbacks hold the view by reference; the sink is copied into the source, which is
    // built after the view.
    const tarvik_term::byte_sink sink{
        [&view](QByteArrayView bytes) { view.write(bytes); },
        [&view, source_name](const QString& reason) {
            // The end reason goes into the title only; the window and event loop keep running.
            view.setWindowTitle(QStringLiteral("tarvik-term: %1 (%2)").arg(source_name, reason));
        }};

    // Declared after view, so it is destroyed first and its callbacks cannot reach a destroyed
    // view.
    std::unique_ptr<tarvik_term::byte_source> source;
#ifdef TARVIK_TERM_SERIAL
    if (options.com_port) {
        QString error;
        source = tarvik_term::serial_source::open(*options.com_port, sink, error);
        if (!source) {
            std::fprintf(stderr, "tarvik-term: %s\n", qPrintable(error));
            return 1;
        }
    }
#endif
    // Standard input is used when no port was asked for, which is the only case in a build without
    // serial support.
    if (!source) {
        source = std::make_unique<tarvik_term::fd_source>(0, sink);
    }
    view.show();
    return application.exec();
}
