#pragma once

#include <QString>
#include <QThread>

#include <atomic>

// True when a start failure comes from a program that is not there at all,
// as opposed to one that exists but cannot be run.
bool program_missing(const QString &program);

// A calculator run in a thread of its own that the window can stop at any
// time, from its own thread.
class CalcWorker : public QThread
{
    Q_OBJECT

public:
    // Thread-safe, and returns at once: it only sets a flag, which run() looks
    // at between waits of at most POLL_MS on the calculator; run() then kills
    // the calculator and returns without a result signal. wait() for that.
    void request_stop() { _stop = true; }

protected:
    explicit CalcWorker(QObject *parent) : QThread(parent) {}

    // How long one wait on the calculator lasts before the stop flag is
    // looked at again.
    static constexpr int POLL_MS = 50;

    bool stop_requested() const { return _stop; }
    // For a long step of run() that looks at the flag itself.
    const std::atomic<bool> *stop_flag() const { return &_stop; }

    // For the destructor of each worker: its run() still uses the worker's
    // own members, so the thread must have ended before they are destroyed,
    // which is too late here in the base.
    void stop_and_wait()
    {
        if (isRunning()) {
            request_stop();
            wait();
        }
    }

private:
    std::atomic<bool> _stop{false};
};
