#pragma once

#include <QString>
#include <QStringList>

// The PGN row may hold several files: what the row shows of them and where
// a chosen folder's files come from.

// Every regular file of `folder` whose name ends in ".pgn" (any case), not
// looking into sub-folders, sorted by name in code-point order, with the
// folder's path joined.
QStringList pgn_files_in_folder(const QString &folder);

// The row's text for several files: their count, then the first two names
// and "…" when there are more ("3 fichiers : a.pgn, b.pgn, …").
QString pgn_files_summary(const QStringList &files);

// The row's tooltip: every path, one a line.
QString pgn_files_tooltip(const QStringList &files);
