#pragma once

#include <QStringList>

// The seven column headers of the results table in the current language.
QStringList results_table_headers();
