#pragma once

#include <QTableWidgetItem>

// A results cell: its displayed text plus a sort value under Qt::UserRole, so
// that sorting compares numbers, not texts. A text sort value (the engine's
// name) compares by code point.
class NumericItem final : public QTableWidgetItem
{
public:
    NumericItem(const QString &text, const QVariant &sort_value);

    bool operator<(const QTableWidgetItem &other) const override;
};
