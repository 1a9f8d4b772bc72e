#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

class QTimer;

// Watches PGN files that a tournament manager appends games to. Each file's
// size, modification time and first bytes are polled: change notifications
// of the file system miss appends on some systems, and a poll of a few files
// costs nothing. Once the files have been quiet for the quiet time after a
// change, `settled` tells the owner to rate them again.
class PgnFollower final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 500;
    static constexpr int kQuietMs = 2000;

    explicit PgnFollower(QObject *parent = nullptr);

    // Tests shorten both.
    void set_timing(int poll_ms, int quiet_ms);
    int quiet_ms() const { return _quiet_ms; }

    // Follows `paths` from what they hold now; a running follow is replaced.
    void start(const QStringList &paths);
    void stop();
    bool active() const { return !_files.isEmpty(); }
    QStringList paths() const;

    // Looks at the files once; the poll timer calls it.
    void poll();

signals:
    // The files changed and have been quiet since. `afresh` when one of them
    // shrank or was replaced since the last `settled`: its games are another
    // tournament's, not the earlier ones and more.
    void settled(bool afresh);
    // A followed file is gone; following has stopped.
    void lost(const QString &path);

private:
    struct State {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QByteArray head;
        friend bool operator==(const State &a, const State &b)
        {
            return a.exists == b.exists && a.size == b.size && a.modified == b.modified && a.head == b.head;
        }
    };
    struct File {
        QString path;
        State seen;
    };
    static State state_of(const QString &path);

    QList<File> _files;
    QTimer *_poll = nullptr;
    QTimer *_quiet = nullptr;
    int _quiet_ms = kQuietMs;
    bool _changed = false;
    bool _afresh = false;
    // When the last change was written, as the file tells it (or as seen).
    QDateTime _changed_at;
};
