#pragma once
// Runs the Qt event loop until a condition holds, or a generous deadline passes; for things
// that arrive through the loop (a readable descriptor, a polling timer).

#include <QApplication>
#include <QDeadlineTimer>

namespace tarviksc32::testing {

template <class Condition>
bool run_events_until(Condition condition) {
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return condition();
}

}  // namespace tarviksc32::testing
