#pragma once

#include <QString>
#include <QStringList>

// A calculator the window found by itself beside a PGN runs only once the
// user agreed to run it. The agreement is for that very file as it was then:
// a mark of its real path, size and modification time, so that a file
// replaced or rewritten since is asked about again.

// The mark of the file at `path` as it is now; the empty text when no file.
QString consent_mark(const QString &path);

// True when `marks` holds the mark of the file at `path` as it is now.
bool has_consent(const QStringList &marks, const QString &path);

// `marks` with the mark of the file at `path` as it is now, in place of any
// earlier mark of the same path, so that the list does not grow with every
// new version of one program.
QStringList with_consent(const QStringList &marks, const QString &path);
