#include "app/bundled_calculators.h"

#include "text/path_rules.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString &folder_override()
{
    static QString folder;
    return folder;
}

// Where the programs lie from the executable's folder, installed tree first:
// a build folder that happens to lie beside an installed bin/ must not win
// over the installed programs.
const char *const BUNDLED_FOLDERS[] = {"../libexec/quorvel/", "calculators/"};

QString program_file(const QString &name)
{
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

}  // namespace

QString program_folder()
{
    if (!folder_override().isEmpty())
        return folder_override();
    return QCoreApplication::applicationDirPath();
}

void set_program_folder(const QString &folder)
{
    folder_override() = folder;
}

QString bundled_calculator(const QString &name, const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QString file = program_file(name);
    for (const char *sub : BUNDLED_FOLDERS) {
        QString candidate = QDir::cleanPath(QDir(folder).absoluteFilePath(QLatin1String(sub) + file));
        if (is_regular_file(candidate))
            return candidate;
    }
    return QString();
}

bool looks_bundled(const QString &path, const QString &name)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString clean = QLatin1Char('/') + QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
    const QString file = program_file(name);
    for (const char *sub : BUNDLED_FOLDERS) {
        // The folder the program lies in, without the way up from bin/.
        QString tail = QLatin1String(sub);
        if (tail.startsWith(QLatin1String("../")))
            tail.remove(0, 3);
        if (clean.endsWith(QLatin1Char('/') + tail + file))
            return true;
    }
    return false;
}
