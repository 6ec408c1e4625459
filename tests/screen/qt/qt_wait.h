#pragma once
// Letting the Qt event loop run: until what is queued is done, or until a condition holds.

#include <QApplication>
#include <QDeadlineTimer>

namespace tarviksc32::testing {

// Runs what Qt has queued and what that queues in turn: posted layouts, the resizes they
// cause, pending paints.
inline void settle() {
    for (int pass = 0; pass < 4; ++pass) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// For what arrives from outside through the loop (a readable descriptor, a polling timer),
// with a generous deadline.
template <class Condition>
bool run_events_until(Condition condition) {
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return condition();
}

}  // namespace tarviksc32::testing
