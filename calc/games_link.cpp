#include "calc/games_link.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <unistd.h>
#endif

LinkOutcome link_games(const QString &source, const QString &link_path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(source);
    if (!info.isFile())
        return LinkOutcome::Impossible;
    // The file itself, not a link on the way to it: a hard link then names
    // the games, and a symbolic one holds up from any folder.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return LinkOutcome::Impossible;
    const QByteArray from = QFile::encodeName(target);
    const QByteArray to = QFile::encodeName(link_path);
    if (::link(from.constData(), to.constData()) == 0)
        return LinkOutcome::Made;
    if (errno == EEXIST)
        return LinkOutcome::NameTaken;
    // Another file system, or one that refuses hard links.
    if (::symlink(from.constData(), to.constData()) == 0)
        return LinkOutcome::Made;
    return errno == EEXIST ? LinkOutcome::NameTaken : LinkOutcome::Impossible;
#else
    Q_UNUSED(source);
    Q_UNUSED(link_path);
    return LinkOutcome::Impossible;
#endif
}
