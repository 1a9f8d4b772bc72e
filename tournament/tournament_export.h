#pragma once

#include "results/data_csv.h"
#include "results/publish_html.h"
#include "tournament/cross_table.h"
#include "tournament/los.h"

#include <QByteArray>
#include <QString>

// CSV forms of the view's two tables, quoted like the saved results.

// Header: an empty corner, then two columns for each engine and for
// `total_header`, its points and its games, titled in the current language;
// each row: the engine, then the points (2.5, 3) and games of each pairing
// (both empty where the engines never met, on the diagonal too), then its
// totals. Points and games apart, a spreadsheet never takes a cell for a
// date or a fraction.
QByteArray cross_table_csv(const CrossTable &table, const QString &total_header);

// The cross table as the view shows it ("2.5/4" cells, the total last), each
// played cell coloured from loss to win, for a published page.
HtmlTable cross_table_html(const CrossTable &table, const QString &total_header);

// Header: an empty corner and the engines; each row: the engine, then the
// probability in per cent with one decimal, empty where there is none.
QByteArray los_matrix_csv(const LosMatrix &matrix);

// Each row's wins, draws and losses from the games of its event; a row whose
// engine has no games there keeps them unknown.
void add_game_counts(QList<DataRow> &rows, const CrossTable &games);
