#include "tournament/tournament_export.h"

#include "results/results_export.h"
#include "tournament/cell_text.h"

QByteArray cross_table_csv(const CrossTable &table, const QString &total_header)
{
    QStringList header{QString()};
    header += table.names();
    header.append(total_header);
    QList<QStringList> rows;
    for (int r = 0; r < table.size(); ++r) {
        QStringList row{table.names().at(r)};
        for (int c = 0; c < table.size(); ++c) {
            const HeadToHead h = table.at(r, c);
            row.append(h.games() ? cross_cell_text(h) : QString());
        }
        row.append(cross_cell_text(table.total(r)));
        rows.append(row);
    }
    return results_csv(header, rows);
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
