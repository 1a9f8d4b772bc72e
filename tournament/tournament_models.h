#pragma once

#include "tournament/cross_table.h"
#include "tournament/los.h"

#include <QAbstractTableModel>

#include <memory>
#include <optional>

// Engines as rows and as numbered columns, read from a grid the view swaps
// whole. Cells are painted by the view from the roles, so hundreds of engines
// cost no widget each. `extra_columns` follow the engines' own columns.
class EngineGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Re-reads every worded text in the current language.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

protected:
    virtual bool has_grid() const = 0;
    virtual int engines() const = 0;
    virtual QString engine_name(int row) const = 0;
    virtual int extra_columns() const { return 0; }

    // Resets the view around swapping the grid.
    template <typename Swap>
    void reset(Swap swap)
    {
        beginResetModel();
        swap();
        endResetModel();
    }
    // The roles every cell shares (centred text, a shaded diagonal); nothing
    // where the cell's own model decides.
    std::optional<QVariant> common_data(const QModelIndex &index, int role) const;
    // Columns are numbered; the rows carry the numbers and the names.
    QVariant numbered_header(int section, Qt::Orientation orientation, int role) const;
};

// The cross table: engines as rows and columns, then a total column.
class CrossTableModel final : public EngineGridModel
{
    Q_OBJECT

public:
    using EngineGridModel::EngineGridModel;

    // With `score_only`, the cells show the score in per cent; points over
    // games join the wins, draws and losses in the tooltip.
    void set_table(std::shared_ptr<const CrossTable> table, bool score_only = false);
    bool score_only() const { return _score_only; }

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool has_grid() const override { return bool(_table); }
    int engines() const override { return _table ? _table->size() : 0; }
    QString engine_name(int row) const override { return _table->names().at(row); }
    int extra_columns() const override { return 1; }

    std::shared_ptr<const CrossTable> _table;
    bool _score_only = false;
};

// The likelihood-of-superiority matrix, engines in ranking order.
class LosModel final : public EngineGridModel
{
    Q_OBJECT

public:
    using EngineGridModel::EngineGridModel;

    void set_matrix(std::shared_ptr<const LosMatrix> matrix);

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool has_grid() const override { return bool(_matrix); }
    int engines() const override { return _matrix ? _matrix->size() : 0; }
    QString engine_name(int row) const override { return _matrix->engine(row).name; }

    std::shared_ptr<const LosMatrix> _matrix;
};
