#pragma once

#include <QString>

// Path texts handled as the user typed them, with the platform's rules and
// without touching the file system.

// The text up to its last separator (a root kept whole), or the empty text
// when it holds no separator.
QString folder_part(const QString &path);

// folder + separator + name, or the bare name when the folder is empty.
QString join_path(const QString &folder, const QString &name);

// The last component of a path: the file name without its folder.
QString base_name(const QString &path);

// True for an existing regular file (a folder does not count).
bool is_regular_file(const QString &path);

// The path made absolute against the working folder; an absolute path and
// the empty text come back unchanged. A program started by a bare name would
// be looked up on the PATH instead of the file that was checked.
QString absolute_path(const QString &path);

// True when both paths name entries of the same folder (symbolic links and
// `..` resolved where the folders exist).
bool same_folder(const QString &a, const QString &b);

// True when both paths name the same existing file (symbolic links and `..`
// resolved); false when either names nothing.
bool same_file(const QString &a, const QString &b);
