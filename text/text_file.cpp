#include "text/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

TextRead read_text_file(const QString &path, qint64 max_bytes)
{
    TextRead result;
    // Qt opens a folder without complaint; reading it is what the system
    // refuses, in its own words.
    if (QFileInfo(path).isDir()) {
        result.error = path + QStringLiteral(": ")
                       + QString::fromStdString(std::generic_category().message(EISDIR));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = max_bytes < 0 ? file.readAll() : file.read(max_bytes);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    result.text = QString::fromUtf8(bytes);
    return result;
}

bool write_all(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

TextWrite write_file_atomically(const QString &path, const QByteArray &bytes, bool text)
{
    TextWrite result;
    // Unbuffered, because QSaveFile::commit() overlooks a failure of its own
    // final flush and would then rename a truncated file over the earlier one.
    QSaveFile file(path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (text)
        mode |= QIODevice::Text;
    if (!file.open(mode)) {
        result.error = file.errorString();
        return result;
    }
    if (!write_all(file, bytes)) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}
