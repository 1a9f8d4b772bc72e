#pragma once

#include "tournament/cross_table.h"
#include "tournament/los.h"

#include <QByteArray>
#include <QString>

// CSV forms of the view's two tables, quoted like the saved results.

// Header: an empty corner, the engines, then `total_header`; each row: the
// engine, its cells ("2.5/4", empty where the engines never met, on the
// diagonal too), then its total.
QByteArray cross_table_csv(const CrossTable &table, const QString &total_header);

// Header: an empty corner and the engines; each row: the engine, then the
// probability in per cent with one decimal, empty where there is none.
QByteArray los_matrix_csv(const LosMatrix &matrix);
