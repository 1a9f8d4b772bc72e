#pragma once

#include "support/files.h"
#include "support/standin_control.h"

#include <QFile>
#include <QString>

// A program as one could come with a downloaded PGN: a script that notes each
// start as a line of `marker`, then acts as the stand-in calculator
// `standin_name` with the arguments and input it was given.
inline bool write_marker_program(const QString &path, const QString &marker, const char *standin_name)
{
    const QByteArray script = "#!/bin/sh\necho started >> '" + QFile::encodeName(marker) + "'\nexec '"
        + QFile::encodeName(standin(standin_name)) + "' \"$@\"\n";
    return write_bytes(path, script)
        && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// How many times the program of write_marker_program started.
inline int marker_starts(const QString &marker)
{
    return int(read_bytes(marker).count('\n'));
}
