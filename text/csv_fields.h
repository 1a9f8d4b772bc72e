#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace text {

// One CSV record of one line: fields separated by commas; a field in double
// quotes may hold commas and doubled quotes, which stand for one.
QStringList csv_fields(QStringView line);

// The field as a CSV record holds it: between double quotes, its quotes
// doubled, only when it holds a comma, a double quote, a CR or a LF.
QString csv_quoted(const QString &field);

// A spreadsheet takes a cell opening with = + - @ TAB or CR as a formula; an
// apostrophe in front makes it plain text. A field that reads as a number (a
// negative Elo, a signed error) stays as it is. A field that opens with an
// apostrophe before such a cell gets one more, so that it reads back whole.
QString formula_guarded(const QString &field);

// The field before formula_guarded: the apostrophe goes only where that
// guard puts one, so that a name opening with one keeps it.
QString formula_unguarded(const QString &field);

}  // namespace text
