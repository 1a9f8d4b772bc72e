/*
 * Builds a mark from a file's size, modification time and canonical path, and compares marks as
 * whole texts, so a change in any of the three voids the consent. Replacing an older mark compares
 * the path alone.
 */
#include "app/calculator_consent.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// size TAB time TAB path: the path comes last, so that any character it
// holds leaves the fields before it readable.
QString path_of(const QString &mark)
{
    // Only the first two tabs separate fields, so a tab inside the path stays part of it. With
    // fewer than two the result is empty, which equals no real path, so with_consent keeps such an
    // entry.
    const int first = mark.indexOf(QLatin1Char('\t'));
    const int second = first < 0 ? -1 : mark.indexOf(QLatin1Char('\t'), first + 1);
    return second < 0 ? QString() : mark.mid(second + 1);
}

}  // namespace

QString consent_mark(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !info.isFile())
        return QString();
    return QString::number(info.size()) + QLatin1Char('\t')
        + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\t') + real;
}

bool has_consent(const QStringList &marks, const QString &path)
{
    const QString mark = consent_mark(path);
    return !mark.isEmpty() && marks.contains(mark);
}

QStringList with_consent(const QStringList &marks, const QString &path)
{
    const QString mark = consent_mark(path);
    if (mark.isEmpty())
        return marks;
    const QString real = path_of(mark);
    QStringList kept;
    for (const QString &old : marks) {
        if (path_of(old) != real)
            kept.append(old);
    }
    kept.append(mark);
    return kept;
}
