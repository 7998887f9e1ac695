#pragma once
// Long work on the window's thread (a conversion, a scan, an export) lets pending window
// events run now and then, so that the window stays responsive and a Stop button can be
// pressed, without paying for an event loop per record.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace vantrix {

class EventPacer {
public:
    static constexpr qint64 kIntervalMs = 30;

    // A new run: the first due() of it is true.
    void restart() { since_.invalidate(); }
    // True when events have not run for kIntervalMs (or not yet in this run).
    bool due() const { return !since_.isValid() || since_.elapsed() >= kIntervalMs; }
    // Runs the pending events and starts the next interval.
    void runEvents() {
        QCoreApplication::processEvents();
        since_.start();
    }

private:
    QElapsedTimer since_;
};

} // namespace vantrix
