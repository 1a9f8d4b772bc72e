#pragma once

#include "tournament/cross_table.h"
#include "tournament/los.h"

#include <QAbstractTableModel>

#include <memory>

// The cross table: engines as rows and columns, then a total column. Cells
// are painted by the view from these roles, so hundreds of engines cost no
// widget each.
class CrossTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_table(std::shared_ptr<const CrossTable> table);
    const CrossTable *table() const { return _table.get(); }
    // Re-reads every worded text in the current language.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const CrossTable> _table;
};

// The likelihood-of-superiority matrix, engines in ranking order.
class LosModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_matrix(std::shared_ptr<const LosMatrix> matrix);
    const LosMatrix *matrix() const { return _matrix.get(); }
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const LosMatrix> _matrix;
};
