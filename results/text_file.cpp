/*
 * Reads and writes whole files, reporting failure through `ok` and `error` in the returned value
 * instead of throwing.
 */
#include "results/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TextRead read_text_file(const QString &path)
{
    TextRead result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("%1: Is a directory").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only this check tells a partial read
    // from a complete one.
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    result.text = QString::fromUtf8(bytes);
    return result;
}

TextWrite write_file_atomically(const QString &path, const QByteArray &bytes)
{
    TextWrite result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The bytes go to a temporary file until commit puts it in place; a short write skips the
    // commit.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    result.ok = true;
    return result;
}
