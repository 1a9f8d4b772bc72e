#pragma once

#include <QString>
#include <QStringList>

// Names are ordered by Unicode code point, so that a character beyond U+FFFF
// (held as a surrogate pair) sorts after every character of the first plane.
bool code_point_less(const QString &a, const QString &b);

void sort_by_code_point(QStringList &names);
