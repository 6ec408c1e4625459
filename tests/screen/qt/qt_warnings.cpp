#include "qt_warnings.h"

#include <QtGlobal>

#include <utility>

namespace tarviksc32::testing {
namespace {

QStringList& warnings() {
    static QStringList collected;
    return collected;
}

void keep_warning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform notes that it has no runtime folder; that is the machine's.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("QStandardPaths:"))) {
        warnings().append(message);
    }
}

}  // namespace

void capture_qt_warnings() { qInstallMessageHandler(keep_warning); }

QStringList take_qt_warnings() { return std::exchange(warnings(), {}); }

}  // namespace tarviksc32::testing
