/*
 * Turns the cross table and the likelihood matrix into text rows for a CSV file or a coloured HTML
 * table, and copies game totals into result rows. Each builder makes one header and then one row
 * per engine with as many cells as the header, so a pairing without games has to give empty cells
 * and not be skipped. The CSV builders leave the quoting and joining to results_csv.
 */
#include "tournament/tournament_export.h"

#include "i18n/catalogue.h"
#include "results/results_export.h"
#include "tournament/cell_text.h"

namespace {

// Points as a plain number: halves with one decimal, whole points without.
QString points_text(const HeadToHead &h)
{
    // Counted in half points to stay in whole numbers: 2 wins and 1 draw make 5 halves, 5 / 2 is 2
    // with a remainder, so "2.5"; 3 wins make 6, so "3".
    const std::uint64_t halves = 2 * h.wins + h.draws;
    return QString::number(halves / 2) + (halves % 2 ? QStringLiteral(".5") : QString());
}

void append_points_and_games(QStringList &row, const HeadToHead &h)
{
    // Both cells are still added, or the later cells of the row would slide under the wrong
    // headers.
    if (h.games() == 0) {
        row << QString() << QString();
        return;
    }
    row << points_text(h) << QString::number(h.games());
}

}  // namespace

QByteArray cross_table_csv(const CrossTable &table, const QString &total_header)
{
    QStringList header{QString()};
    QStringList titled = table.names();
    titled.append(total_header);
    for (const QString &name : std::as_const(titled)) {
        header.append(i18n::tr("csv_cross_points", {{"name", name}}));
        header.append(i18n::tr("csv_cross_games", {{"name", name}}));
    }
    QList<QStringList> rows;
    for (int r = 0; r < table.size(); ++r) {
        QStringList row{table.names().at(r)};
        for (int c = 0; c < table.size(); ++c)
            append_points_and_games(row, table.at(r, c));
        append_points_and_games(row, table.total(r));
        rows.append(row);
    }
    return results_csv(header, rows);
}

HtmlTable cross_table_html(const CrossTable &table, const QString &total_header)
{
    HtmlTable t;
    t.headers.append(QString());
    t.headers += table.names();
    t.headers.append(total_header);
    for (int r = 0; r < table.size(); ++r) {
        QStringList row{table.names().at(r)};
        // The colour without a value belongs to the name cell and keeps this list parallel to the
        // row.
        QList<QColor> colours{QColor()};
        // Runs one past the last engine: with 3 engines, c == 3 is the total, which at() has no
        // column for.
        for (int c = 0; c <= table.size(); ++c) {
            const HeadToHead h = c == table.size() ? table.total(r) : table.at(r, c);
            row.append(h.games() ? cross_cell_text(h) : QString());
            colours.append(h.games() ? score_colour(h.score()) : QColor());
        }
        t.rows.append(row);
        t.backgrounds.append(colours);
    }
    return t;
}

QByteArray los_matrix_csv(const LosMatrix &matrix)
{
    QStringList header{QString()};
    for (int i = 0; i < matrix.size(); ++i)
        header.append(matrix.engine(i).name);
    QList<QStringList> rows;
    for (int r = 0; r < matrix.size(); ++r) {
        QStringList row{matrix.engine(r).name};
        for (int c = 0; c < matrix.size(); ++c) {
            const std::optional<double> p = matrix.at(r, c);
            row.append(p ? los_text(*p) : QString());
        }
        rows.append(row);
    }
    return results_csv(header, rows);
}

void add_game_counts(QList<DataRow> &rows, const CrossTable &games)
{
    for (DataRow &row : rows) {
        const int at = games.index_of(row.name);
        // index_of gives a negative number for an engine not in the table; its row is left as it
        // came.
        if (at < 0)
            continue;
        const HeadToHead &total = games.total(at);
        row.wins = total.wins;
        row.draws = total.draws;
        row.losses = total.losses;
    }
}
