#pragma once

#include <QString>

// A file chosen to be shown as a result, as a rating list text: Ordo's CSV
// (-c, with or without its ERROR column) and this window's own saved CSV and
// text forms, whatever language their header is in, are rewritten as one;
// any other text (Ordo's list, plain or with ERROR) is returned as it is.
QString result_file_as_rating_list(const QString &text);
