#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text with every character Markdown could take as markup escaped by a
// backslash, so that it shows as written, in a table cell too.
QString markdown_escaped(const QString &text);

// The ranking as a Markdown document: `title` as a heading, a table of the
// shown texts (the ± as shown), and `errors_note`, where the ± come from,
// under it. LF line ends, UTF-8 without byte-order mark.
QByteArray ranking_markdown(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                            const QString &errors_note);
