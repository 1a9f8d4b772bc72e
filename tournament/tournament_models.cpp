/*
 * Serves the cross table and the likelihood matrix to Qt's table views, one answer per cell and
 * role, computed when the view asks. The base class handles sizes, numbered headers, centring and
 * the shaded diagonal; each derived model asks common_data first and works out a value only when
 * that returns nothing. The grid is a shared pointer that may be null, which gives a model without
 * rows or columns. It is replaced only inside reset(), so the views drop their old indexes.
 */
#include "tournament/tournament_models.h"

#include "i18n/catalogue.h"
#include "theme/palette.h"
#include "tournament/cell_text.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

QString count(std::uint64_t n)
{
    return QString::number(qulonglong(n));
}

}  // namespace

void EngineGridModel::retranslate()
{
    // With no rows, the last section would be -1 and the signals would name a range that does not
    // exist.
    if (rowCount() == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    // Only the tooltips are named: of the cells' roles, they alone take their words from the
    // catalogue.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole});
}

int EngineGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children; Qt expects 0 for them.
    return parent.isValid() ? 0 : engines();
}

int EngineGridModel::columnCount(const QModelIndex &parent) const
{
    // Without a grid the extra columns go as well, or a lone total column would stand in an empty
    // view.
    return parent.isValid() || !has_grid() ? 0 : engines() + extra_columns();
}

std::optional<QVariant> EngineGridModel::common_data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant(int(Qt::AlignCenter));
    // The diagonal answers every role, mostly with an empty value. That is not the same as
    // nullopt: the caller returns it and never looks up an engine against itself. A total column
    // has an index above every row, so it is never taken for the diagonal.
    if (index.row() == index.column())
        return role == Qt::BackgroundRole ? QVariant(QBrush(QColor(QLatin1String(palette::BGSEC)))) : QVariant();
    return std::nullopt;
}

QVariant EngineGridModel::numbered_header(int section, Qt::Orientation orientation, int role) const
{
    // Checked before engine_name, which looks up the grid without checks of its own.
    if (section < 0 || section >= engines())
        return {};
    if (role == Qt::DisplayRole) {
        // Sections count from 0, the numbers shown from 1: section 0 is "1" above its column and
        // "1. " with the name beside its row.
        const QString number = QString::number(section + 1);
        return orientation == Qt::Horizontal ? number : number + QStringLiteral(". ") + engine_name(section);
    }
    if (role == Qt::ToolTipRole)
        return engine_name(section);
    return {};
}

void CrossTableModel::set_table(std::shared_ptr<const CrossTable> table, bool score_only)
{
    // Both members change within the one reset, so no view sees the new table with the old kind of
    // text.
    reset([&] {
        _table = std::move(table);
        _score_only = score_only;
    });
}

QVariant CrossTableModel::data(const QModelIndex &index, int role) const
{
    if (!_table || !index.isValid())
        return {};
    if (const std::optional<QVariant> common = common_data(index, role))
        return *common;
    const int row = index.row();
    const int col = index.column();
    // Columns 0 to size - 1 are engines; the one after them is the total and must not reach at().
    const bool total = col == _table->size();
    const HeadToHead h = total ? _table->total(row) : _table->at(row, col);
    // A pairing never played stays blank in every role, and score() is only asked where there are
    // games to divide by.
    if (h.games() == 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return _score_only ? cross_score_text(h) : cross_cell_text(h);
    case Qt::ToolTipRole: {
        const QString results = i18n::tr(total ? "tip_cross_total" : "tip_cross_cell",
                                         {{"name", _table->names().at(row)},
                                          {"other", total ? QString() : _table->names().at(col)},
                                          {"wins", count(h.wins)},
                                          {"draws", count(h.draws)},
                                          {"losses", count(h.losses)}});
        // The points over games that the cell no longer shows become the first line of the
        // tooltip.
        return _score_only ? cross_cell_text(h) + QLatin1Char('\n') + results : results;
    }
    case Qt::BackgroundRole:
        return QBrush(score_colour(h.score()));
    case Qt::ForegroundRole:
        return QBrush(QColor(QLatin1String(total ? palette::GOLD : palette::FG)));
    default:
        return {};
    }
}

QVariant CrossTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!_table)
        return {};
    // The total's section equals the number of engines, which numbered_header would turn away as
    // out of range.
    if (orientation == Qt::Horizontal && section == _table->size())
        return role == Qt::DisplayRole || role == Qt::ToolTipRole ? QVariant(i18n::tr("col_total")) : QVariant();
    return numbered_header(section, orientation, role);
}

void LosModel::set_matrix(std::shared_ptr<const LosMatrix> matrix)
{
    reset([&] { _matrix = std::move(matrix); });
}

QVariant LosModel::data(const QModelIndex &index, int role) const
{
    if (!_matrix || !index.isValid())
        return {};
    if (const std::optional<QVariant> common = common_data(index, role))
        return *common;
    const std::optional<double> p = _matrix->at(index.row(), index.column());
    // No probability for this pair: the cell keeps the view's plain look and has no tooltip.
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return los_text(*p);
    case Qt::ToolTipRole:
        return i18n::tr("tip_los_cell", {{"name", _matrix->engine(index.row()).name},
                                         {"other", _matrix->engine(index.column()).name},
                                         {"p", los_text(*p)}});
    case Qt::BackgroundRole:
        // Background, text colour and bold type all hang on los_stands_out, so a cell is marked in
        // all three ways or in none.
        return los_stands_out(*p) ? QVariant(QBrush(los_colour(*p))) : QVariant();
    case Qt::ForegroundRole:
        return QBrush(QColor(QLatin1String(los_stands_out(*p) ? palette::GOLD : palette::FG)));
    case Qt::FontRole:
        if (los_stands_out(*p)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant LosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Needs no check for a missing matrix: engines() is then 0 and every section is out of range.
    return numbered_header(section, orientation, role);
}
