#include "results/rating_list_names.h"

#include "text/scan.h"

#include <QRegularExpression>

QStringList rating_list_names(const QString &text)
{
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+(.+?)\\s*:"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    // A name may hold a colon: the one that ends it is the first that the
    // rating columns follow.
    static const QRegularExpression rated_row(
        QStringLiteral("^\\s*\\d+\\s+(.+?)\\s*:\\s*-?[0-9.]+\\s+[0-9.]+"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const QStringView line = text::take_line(rest);
        QRegularExpressionMatch match = rated_row.match(line);
        if (!match.hasMatch())
            match = row.match(line);
        if (match.hasMatch())
            names.append(match.capturedView(1).trimmed().toString());
    }
    return names;
}
