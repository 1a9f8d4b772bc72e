#pragma once

#include "results/cell_tips.h"

#include <QTableWidgetItem>

#include <memory>

// A results cell: its displayed text plus a sort value under Qt::UserRole, so
// that sorting compares numbers, not texts. A text sort value (the engine's
// name) compares by code point. Its tooltip, when it has one, comes from a
// CellTips asked with the cell's key.
class NumericItem final : public QTableWidgetItem
{
public:
    NumericItem(const QString &text, const QVariant &sort_value);

    bool operator<(const QTableWidgetItem &other) const override;

    void set_tips(std::shared_ptr<const CellTips> tips, const QString &key);

    QVariant data(int role) const override;

private:
    std::shared_ptr<const CellTips> _tips;
    QString _tip_key;
};
