#pragma once

#include <QString>

// What became of an attempt to give a PGN a second name.
enum class LinkOutcome {
    Made,       // `link_path` now names the PGN's own bytes
    NameTaken,  // something already has that name: try another
    Impossible  // no link here (another file system without symbolic links, a folder closed to new
                // names, a source that is not a regular file, a platform without links)
};

// Makes `link_path` name the games of `source` without copying a byte: a
// hard link when both lie on one file system, else a symbolic link to the
// source's full path. Only a regular file (or a link to one) is linked, so
// that a folder put in the PGN's place is never handed on. Removing
// `link_path` later removes only that name: the source keeps its bytes.
LinkOutcome link_games(const QString &source, const QString &link_path);
