/*
 * Walks the arguments left to right into an options record and builds the usage text. --help and
 * --version only set flags; --com takes its port from the next argument or from after "--com=".
 * The first error stops the walk, leaving its message in error and every flag set so far in place.
 */
#include "screen/term/options.h"

namespace tarvik_term {
namespace {

// COM1 to COM4, the range that the error messages and the usage text state.
constexpr int lowest_com_port = 1;
constexpr int highest_com_port = 4;

// Rejects text that toInt cannot read as well as numbers outside the range: "3" gives 3, while "x"
// and "5" give nullopt.
std::optional<int> com_port_number(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < lowest_com_port || number > highest_com_port) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

options parse_options(const QStringList& arguments, bool serial_available) {
    options parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            parsed.version = true;
            continue;
        }
        QString port_text;
        if (argument == QLatin1String("--com")) {
            // A --com with no argument after it has nothing to take.
            if (i + 1 == arguments.size()) {
                parsed.error = QStringLiteral("--com needs a port number, 1 to 4");
                return parsed;
            }
            // The pre-increment consumes the port text, so the loop does not treat it as an
            // argument of its own.
            port_text = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--com="))) {
            // Drops the six characters of "--com=": "--com=2" gives "2", and "--com=" gives empty
            // text, which fails the number check.
            port_text = argument.mid(6);
        } else {
            parsed.error = QStringLiteral("unknown argument: %1").arg(argument);
            return parsed;
        }
        // Comes after the port text is found, so a trailing bare --com reports the missing number
        // even in a build without serial support.
        if (!serial_available) {
            parsed.error = QStringLiteral("this build of tarvik-term cannot open COM ports (no tarvikhf32)");
            return parsed;
        }
        // A repeated --com replaces the port set by an earlier one.
        parsed.com_port = com_port_number(port_text);
        if (!parsed.com_port) {
            parsed.error = QStringLiteral("not a COM port number from 1 to 4: %1").arg(port_text);
            return parsed;
        }
    }
    return parsed;
}

QString usage_text(bool serial_available) {
    QString text = serial_available ? QStringLiteral("Usage: tarvik-term [--com N]\n")
                                    : QStringLiteral("Usage: tarvik-term\n");
    text += QStringLiteral(
        "Shows a byte stream on a 25 x 80 character screen drawn by the tarviksc32 library.\n"
        "\n"
        "Without options it shows its standard input until that ends; the window stays open.\n"
        "Bytes 8 and 127 erase the cell left of the cursor, 13 returns to column 0, 10 starts\n"
        "the next line, every other byte is shown as a Latin-1 character.\n"
        "\n");
    // The --com line appears only in builds that can open ports, matching the first usage line.
    if (serial_available) {
        text += QStringLiteral(
            "  --com N   show what arrives on COM port N (1 to 4) instead, at 9600 baud, 8N1, through\n"
            "            tarvikhf32; the environment variable TARVIKHF32_COM<N> names the device\n");
    }
    text += QStringLiteral("  --help    show this text\n"
                           "  --version show the version\n");
    return text;
}

}  // namespace tarvik_term
