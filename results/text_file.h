#pragma once

#include <QByteArray>
#include <QString>

struct TextRead {
    bool ok = false;
    QString text;   // UTF-8 decoded, undecodable bytes replaced by U+FFFD
    QString error;  // the file facility's description when !ok
};

// Reads a whole file as UTF-8 text. A folder or an unreadable file fails.
TextRead read_text_file(const QString &path);

struct TextWrite {
    bool ok = false;
    QString error;
};

// Replaces the file's content atomically: the earlier file stays intact when
// anything fails.
TextWrite write_file_atomically(const QString &path, const QByteArray &bytes);
