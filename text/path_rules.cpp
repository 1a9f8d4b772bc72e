/*
 * Splits, joins and compares paths. folder_part, join_path and base_name work on the text alone,
 * sharing is_separator so that they agree on where a name begins. The comparisons ask the file
 * system, since links can give one file several names.
 */
#include "text/path_rules.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool is_separator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
#else
    return c == QLatin1Char('/');
#endif
}

}  // namespace

QString folder_part(const QString &path)
{
    int last = path.size() - 1;
    while (last >= 0 && !is_separator(path.at(last)))
        --last;
    if (last < 0)
        return QString();
    // Separators before the file name go, except those that make up the root.
    int end = last;
    // For "/a//b" end moves from 3 to 2, giving "/a"; for "//b" it reaches 0, so the root "//" is
    // returned whole.
    while (end > 0 && is_separator(path.at(end - 1)))
        --end;
    if (end == 0)
        return path.left(last + 1);
    return path.left(end);
}

QString join_path(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (is_separator(folder.back()))
        return folder + name;
    return folder + QDir::separator() + name;
}

QString base_name(const QString &path)
{
    int last = path.size() - 1;
    while (last >= 0 && !is_separator(path.at(last)))
        --last;
    return path.mid(last + 1);
}

bool is_regular_file(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QString absolute_path(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

bool same_folder(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString folder_a = QFileInfo(a).absolutePath();
    const QString folder_b = QFileInfo(b).absolutePath();
    const QString real_a = QFileInfo(folder_a).canonicalFilePath();
    const QString real_b = QFileInfo(folder_b).canonicalFilePath();
    // A canonical path is empty when the folder does not exist; the cleaned texts are then
    // compared instead.
    if (!real_a.isEmpty() && !real_b.isEmpty())
        return real_a == real_b;
    return QDir::cleanPath(folder_a) == QDir::cleanPath(folder_b);
}

bool same_file(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString real_a = QFileInfo(a).canonicalFilePath();
    // Without the emptiness test two missing files would compare equal, both having an empty
    // canonical path.
    return !real_a.isEmpty() && real_a == QFileInfo(b).canonicalFilePath();
}
