#pragma once

#include "support/standin_control.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// The signals of one worker run in the order emitted. The connections are
// direct, so this records in the worker's thread; read it only once the
// thread has ended (QTRY_VERIFY(worker.isFinished())).
class RunRecord
{
public:
    enum Kind { Log, Finished, Error };
    struct Event {
        Kind kind;
        QString text;
    };

    template <class Worker>
    explicit RunRecord(Worker &w)
    {
        QObject::connect(&w, &Worker::log, &_context, [this](const QString &t) { add(Log, t); },
                         Qt::DirectConnection);
        QObject::connect(&w, &Worker::finished, &_context, [this](const QString &t) { add(Finished, t); },
                         Qt::DirectConnection);
        QObject::connect(&w, &Worker::error, &_context, [this](const QString &t) { add(Error, t); },
                         Qt::DirectConnection);
    }

    std::vector<Event> events() const
    {
        QMutexLocker lock(&_mutex);
        return _events;
    }

    QStringList texts(Kind kind) const
    {
        QStringList out;
        for (const Event &e : events())
            if (e.kind == kind)
                out << e.text;
        return out;
    }
    QStringList logs() const { return texts(Log); }
    QStringList finished() const { return texts(Finished); }
    QStringList errors() const { return texts(Error); }

    // Exactly one result signal, and nothing after it.
    bool ended_once() const
    {
        const auto list = events();
        int results = 0;
        for (const Event &e : list)
            results += e.kind != Log;
        return results == 1 && !list.empty() && list.back().kind != Log;
    }

private:
    void add(Kind kind, const QString &text)
    {
        QMutexLocker lock(&_mutex);
        _events.push_back({kind, text});
    }

    mutable QMutex _mutex;
    std::vector<Event> _events;
    // Declared last, so destroyed first: a late signal finds no connection.
    QObject _context;
};

// The directives as one text, one a line.
inline void set_control(const QTemporaryDir &dir, const QByteArray &directives)
{
    set_standin_control(dir, QString::fromUtf8(directives).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}
