// The moves since the output's previous ranking: two columns after the
// ranking's own, and the engines that left it in the count label's tooltip.
#include "app/main_window.h"

#include "i18n/catalogue.h"
#include "results/elided_label.h"
#include "results/numeric_item.h"
#include "results/previous_rankings.h"
#include "results/ranking_moves.h"
#include "results/table_headers.h"
#include "theme/palette.h"

#include <QHash>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>
#include <utility>

namespace {

// Column indices start at 0, so the ranking's column count is itself the index of the first column
// after it.
constexpr int kRankMoveColumn = kRankingColumns;
constexpr int kEloChangeColumn = kRankingColumns + 1;

}  // namespace

void RereRIR::_forget_previous_ranking()
{
    PreviousRankings(settings).forget(_path_text(QStringLiteral("out_txt")));
}

void RereRIR::_show_moves(const QString &output)
{
    PreviousRankings store(settings);
    // The order matters: the earlier ranking is loaded and compared before save puts the current
    // one in its place under the same output. _shown_entries must already hold the new ranking.
    _left_engines = apply_ranking_moves(_shown_entries, store.load(output));
    store.save(output, _shown_entries);
    // By now the ranking is stored and _left_engines is set, so only the columns are skipped.
    if (!has_ranking_moves(_shown_entries))
        return;

    // The pointers lead into _shown_entries, which must not be changed while this table is in use.
    QHash<QString, const RatingEntry *> by_name;
    for (const RatingEntry &e : std::as_const(_shown_entries))
        by_name.insert(e.name, &e);
    const QBrush dim{QColor{QLatin1String(palette::FGDIM)}};
    // Cells go in as the rows stand; the sort the user chose stays.
    const bool sorting = table->isSortingEnabled();
    // With sorting on, filling a cell of the sorted column could move the row, and the second
    // setItem would then land in another engine's row.
    table->setSortingEnabled(false);
    table->setColumnCount(kRankingColumns + 2);
    for (int r = 0; r < table->rowCount(); ++r) {
        // Rows are matched by name and not by index, since the user's sort may have put them in
        // another order than _shown_entries.
        const QTableWidgetItem *name = table->item(r, ranking_column::Name);
        const RatingEntry *e = name ? by_name.value(name->text()) : nullptr;
        if (!e)
            continue;
        // The new cells take the name cell's colours, so that a row's marking runs on across them.
        const QBrush background = name->background();
        const QBrush foreground = name->foreground();
        const double move = rank_move_sort_value(*e);
        const double change = elo_change_sort_value(*e);
        table->setItem(r, kRankMoveColumn,
                       new NumericItem(rank_move_text(*e), move, Qt::AlignCenter, background,
                                       e->rank_change || e->newcomer ? foreground : dim));
        // An infinite sort value gets the dim colour, any finite one the row's own.
        table->setItem(r, kEloChangeColumn,
                       new NumericItem(elo_change_text(*e), change, Qt::AlignCenter, background,
                                       std::isinf(change) ? dim : foreground));
    }
    table->horizontalHeader()->setSectionResizeMode(kRankMoveColumn, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(kEloChangeColumn, QHeaderView::ResizeToContents);
    // Turning sorting back on sorts the rows at once, now with the new cells in place.
    table->setSortingEnabled(sorting);
    _reword_moves();
}

void RereRIR::_reword_moves()
{
    // Set before the column check, so the tooltip follows the language and the list of departed
    // engines even when the table has no move columns.
    lbl_count->set_tip_note(_left_engines.isEmpty()
                                ? QString()
                                : i18n::tr("tip_left", {{"names", _left_engines.join(QStringLiteral(", "))}}));
    // Both columns are needed: the last one's index must lie below the column count.
    if (table->columnCount() <= kEloChangeColumn)
        return;
    table->setHorizontalHeaderItem(kRankMoveColumn, new QTableWidgetItem(i18n::tr("col_move_rank")));
    table->setHorizontalHeaderItem(kEloChangeColumn, new QTableWidgetItem(i18n::tr("col_move_elo")));
    // Only the newcomer's word depends on the language.
    const QString word = i18n::tr("cell_new");
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem *cell = table->item(r, kRankMoveColumn);
        // The kept sort value picks out the cells to reword, so no entry has to be looked up. Rows
        // that _show_moves passed over may have no cell here.
        if (cell && std::isinf(cell->data(Qt::UserRole).toDouble()))
            cell->setText(word);
    }
}
