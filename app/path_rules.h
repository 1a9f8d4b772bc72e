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
