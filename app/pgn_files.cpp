/*
 * Finds a folder's PGN files on disk, and turns a list of paths into display text without looking
 * at the disk.
 */
#include "app/pgn_files.h"

#include "text/path_rules.h"
#include "i18n/catalogue.h"
#include "text/name_order.h"

#include <QDir>

QStringList pgn_files_in_folder(const QString &folder)
{
    const QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.pgn")}, QDir::Files | QDir::Hidden);
    // The ending is tested again on the name itself, ignoring case, so "A.PGN" stays.
    names.removeIf([](const QString &name) { return !name.endsWith(QLatin1String(".pgn"), Qt::CaseInsensitive); });
    sort_by_code_point(names);
    QStringList files;
    for (const QString &name : std::as_const(names))
        files.append(join_path(folder, name));
    return files;
}

QString pgn_files_summary(const QStringList &files)
{
    QStringList names;
    // Two files give both names; from three on, the ellipsis stands for the rest.
    for (qsizetype i = 0; i < files.size() && i < 2; ++i)
        names.append(base_name(files.at(i)));
    if (files.size() > 2)
        names.append(QStringLiteral("…"));
    return i18n::tr("lbl_pgn_files", {{"n", int(files.size())}, {"names", names.join(QStringLiteral(", "))}});
}

QString pgn_files_tooltip(const QStringList &files)
{
    return files.join(QLatin1Char('\n'));
}
