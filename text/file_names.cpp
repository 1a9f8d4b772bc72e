/*
 * Helpers for temporary names, path texts and byte chunks that may end inside a UTF-8 character;
 * they share no state.
 */
#include "text/file_names.h"

#include <QDir>
#include <QRandomGenerator>

namespace text {

QString random_name_part()
{
    static constexpr char chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars) - 1)]);
    return part;
}

QString clean_absolute_path(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool has_folder_part(const QString &path)
{
    return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
}

int incomplete_utf8_tail(QByteArrayView bytes)
{
    // Steps back over continuation bytes to the lead byte: E2 82 gives 2, since E2 announces three
    // bytes, while E2 82 AC gives 0.
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = uchar(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        return c >= 0xC2 && c <= 0xF4 && length > back ? int(back) : 0;
    }
    return 0;
}

} // namespace text
