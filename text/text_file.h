#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

struct TextRead {
    bool ok = false;
    QString text;   // UTF-8 decoded, undecodable bytes replaced by U+FFFD
    QString error;  // the file facility's description when !ok
};

// Reads a whole file as UTF-8 text, or only its first max_bytes bytes when
// max_bytes is not negative. A folder or an unreadable file fails.
TextRead read_text_file(const QString &path, qint64 max_bytes = -1);

struct TextWrite {
    bool ok = false;
    QString error;
};

// Replaces the file's content atomically: the earlier file stays intact when
// anything fails, and the error tells why. `text` writes line ends as the
// platform writes them in text files.
TextWrite write_file_atomically(const QString &path, const QByteArray &bytes, bool text = false);

// Writes all bytes to a file opened unbuffered, asking again after a short
// write, so that a full disk or a size limit fails here with the system's
// reason instead of being lost in a later flush.
bool write_all(QFileDevice &file, const QByteArray &bytes);
