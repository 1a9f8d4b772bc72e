#include "app/chooser_start.h"

#include "text/path_rules.h"

#include <QFileInfo>

QString chooser_start_folder(const QString &own_path, const QString &pgn_path)
{
    QString own = folder_part(own_path.trimmed());
    // A folder typed but not made yet would leave the chooser in a default
    // folder unrelated to the tournament.
    if (!own.isEmpty() && QFileInfo(own).isDir())
        return own;
    return folder_part(pgn_path.trimmed());
}
