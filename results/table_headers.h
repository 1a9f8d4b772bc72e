#pragma once

#include "results/ranking_columns.h"
#include "results/rating_list.h"

#include <QStringList>

// The seven column headers of the results table in the current language; the
// error column's says that its figures are 95 % bounds, and where they come from.
QStringList results_table_headers(ErrorSource errors = ErrorSource::None);

// The error column's header for each source, in the current language.
QString error_column_header(ErrorSource errors);

// The source a saved table's error header names, in any language; nothing
// for a header that names none (a plain "±", or a text of another form).
std::optional<ErrorSource> error_source_of_header(const QString &header);
