#pragma once

#include "support/files.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Tells the stand-in calculators what to do in the next run: the directives
// go to a control file named by QUORVEL_FAKE_CONTROL, which the child inherits.
inline QString set_standin_control(const QTemporaryDir &dir, const QStringList &directives)
{
    const QString path = dir.filePath(QStringLiteral("control.txt"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(directives.join(QLatin1Char('\n')).toUtf8() + '\n');
    qputenv("QUORVEL_FAKE_CONTROL", path.toUtf8());
    return path;
}

inline void clear_standin_control()
{
    qunsetenv("QUORVEL_FAKE_CONTROL");
}

// The process id a stand-in wrote with its `pidfile` directive; 0 until the
// whole line is there.
inline qint64 standin_pid(const QString &pidfile)
{
    QFile f(pidfile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = f.readAll();
    return text.endsWith('\n') ? text.trimmed().toLongLong() : 0;
}

inline QString standin(const char *name)
{
    return QStringLiteral(QUORVEL_STANDINS "/") + QLatin1String(name);
}
