#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

// The longest a test waits for what happens on its own time (a started process, a bus
// message, a media pipeline): only a hang takes this long, however loaded the machine.
inline constexpr std::chrono::milliseconds HangLimit = std::chrono::seconds(120);

// Runs the event loop until `done`, or false once the limit has passed.
inline bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = HangLimit)
{
    const QDeadlineTimer deadline(limit);
    QTimer wake;
    wake.start(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Looks again and again until `done` (a file that another process writes, say), or false once
// the limit has passed.
inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = HangLimit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
