#pragma once
// Qt's own warnings (a painter on a widget outside its paint event, a recursive repaint)
// are faults of the code under test; the suites collect them and check for none.

#include <QString>
#include <QStringList>

namespace tarviksc32::testing {

void capture_qt_warnings();
// The warnings since the last call.
QStringList take_qt_warnings();

}  // namespace tarviksc32::testing
