#pragma once

#include <QString>
#include <QStringList>

// Names from a rating list text: each line matching ^\s*\d+\s+(.+?)\s*: yields
// its captured name, trimmed, in file order, repeats kept. The colon that ends
// a name is the first one that the rating columns follow, when one is.
QStringList rating_list_names(const QString &text);
