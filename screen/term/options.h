#pragma once
// The command line of tarvik-term.

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik_term {

struct options {
    bool help = false;
    bool version = false;
    std::optional<int> com_port;  // 1..4; none: standard input
    QString error;                // set when the command line is not valid
};

// `arguments` without the program name. `serial_available` tells whether this build can
// open COM ports.
options parse_options(const QStringList& arguments, bool serial_available);

QString usage_text(bool serial_available);

}  // namespace tarvik_term
