#include "app/bundled_calculators.h"

#include "app/path_rules.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString &folder_override()
{
    static QString folder;
    return folder;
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
#ifdef Q_OS_WIN
    const QString file = name + QStringLiteral(".exe");
#else
    const QString &file = name;
#endif
    // Installed tree first: a build folder that happens to lie beside an
    // installed bin/ must not win over the installed programs.
    for (const QString &sub : {QStringLiteral("../libexec/quorvel/"), QStringLiteral("calculators/")}) {
        QString candidate = QDir::cleanPath(QDir(folder).absoluteFilePath(sub + file));
        if (is_regular_file(candidate))
            return candidate;
    }
    return QString();
}
