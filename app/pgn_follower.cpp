#include "app/pgn_follower.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

// Enough of a file's start to tell another tournament from the same one
// grown: its first game's tags.
constexpr qint64 kHeadBytes = 1024;

}  // namespace

PgnFollower::PgnFollower(QObject *parent) : QObject(parent), _poll(new QTimer(this)), _quiet(new QTimer(this))
{
    _poll->setInterval(kPollMs);
    connect(_poll, &QTimer::timeout, this, &PgnFollower::poll);
    _quiet->setSingleShot(true);
    connect(_quiet, &QTimer::timeout, this, &PgnFollower::poll);
}

void PgnFollower::set_timing(int poll_ms, int quiet_ms)
{
    _poll->setInterval(poll_ms);
    _quiet_ms = quiet_ms;
}

void PgnFollower::start(const QStringList &paths)
{
    stop();
    for (const QString &path : paths)
        _files.append({path, state_of(path)});
    if (!_files.isEmpty())
        _poll->start();
}

void PgnFollower::stop()
{
    _poll->stop();
    _quiet->stop();
    _files.clear();
    _changed = false;
    _afresh = false;
}

QStringList PgnFollower::paths() const
{
    QStringList out;
    for (const File &f : _files)
        out.append(f.path);
    return out;
}

PgnFollower::State PgnFollower::state_of(const QString &path)
{
    State s;
    const QFileInfo info(path);
    s.exists = info.isFile();
    if (!s.exists)
        return s;
    s.size = info.size();
    s.modified = info.lastModified();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        s.head = file.read(std::min(s.size, kHeadBytes));
    return s;
}

void PgnFollower::poll()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (File &f : _files) {
        const State s = state_of(f.path);
        if (!s.exists) {
            const QString path = f.path;
            stop();
            emit lost(path);
            return;
        }
        if (s == f.seen)
            continue;
        // Games appended keep the start; anything else is a new file.
        const qsizetype common = std::min(s.head.size(), f.seen.head.size());
        if (s.size < f.seen.size || s.head.left(common) != f.seen.head.left(common))
            _afresh = true;
        f.seen = s;
        _changed = true;
        // The quiet time runs from the write itself when the clock of the
        // file's system agrees with ours, so that a change seen late by the
        // poll is not waited for twice.
        const QDateTime written = s.modified.toUTC();
        _changed_at = written.isValid() && written <= now && written.msecsTo(now) < _quiet_ms ? written : now;
    }
    if (!_changed)
        return;
    const qint64 left = _quiet_ms - _changed_at.msecsTo(now);
    if (left > 0) {
        _quiet->start(int(left));
        return;
    }
    const bool afresh = _afresh;
    _changed = false;
    _afresh = false;
    _quiet->stop();
    emit settled(afresh);
}
