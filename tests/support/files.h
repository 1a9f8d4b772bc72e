#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Whole-file reads and writes for tests; an unreadable file reads as empty.
inline QByteArray read_bytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes `bytes` to `name` inside `dir` and returns the file's path.
inline QString write_in(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    write_bytes(path, bytes);
    return path;
}

// A fixture of tests/fixtures by its file name.
inline QString fixture_path(const char *name)
{
    return QStringLiteral(QUORVEL_FIXTURES "/") + QLatin1String(name);
}

// A fixture's text as UTF-8; empty when it cannot be read.
inline QString fixture_text(const QString &name)
{
    return QString::fromUtf8(read_bytes(QStringLiteral(QUORVEL_FIXTURES "/") + name));
}

// The league in a folder whose name, like the PGN's, holds blanks, quotes and
// shell words, for commands that are pasted into a shell. Empty paths when the
// folder or the copy cannot be made.
struct AwkwardLeague {
    QString dir;
    QString pgn;
    QString out;  // rating.txt beside the PGN
};

inline AwkwardLeague awkward_league(const QTemporaryDir &top)
{
    const QString dir = top.filePath(QStringLiteral("my \"games\" it's $HOME"));
    const QString pgn = dir + QStringLiteral("/league; echo hi.pgn");
    if (!QDir().mkpath(dir) || !QFile::copy(fixture_path("league.pgn"), pgn))
        return {};
    return {dir, pgn, dir + QStringLiteral("/rating.txt")};
}
