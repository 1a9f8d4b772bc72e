#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The two saved forms of a ranking, from the texts shown in the table.

// Comma-separated, quoted only where needed (comma, quote, CR, LF) with
// doubled quotes, CRLF row ends, UTF-8 without byte-order mark. A cell that a
// spreadsheet would run as a formula gets an apostrophe in front, but for
// the error column's margins, which are written between brackets instead.
QByteArray results_csv(const QStringList &headers, const QList<QStringList> &rows);

// Columns 6, 35, 8, 8, 10, 8, 6 wide, right-aligned, joined by two blanks, a
// rule of '-' under the header; wider texts are written whole. LF line ends.
QByteArray results_text_table(const QStringList &headers, const QList<QStringList> &rows);
