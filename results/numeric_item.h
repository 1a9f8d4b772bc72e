#pragma once

#include "results/cell_tips.h"

#include <QBrush>
#include <QTableWidgetItem>

#include <memory>

// A results cell: its displayed text plus a sort value under Qt::UserRole, so
// that sorting compares numbers, not texts. A text sort value (the engine's
// name) compares by code point. Its tooltip, when it has one, comes from a
// CellTips asked with the cell's key.
//
// The sort value, alignment and colours live in the item itself rather than
// in QTableWidgetItem's list of roles: a ranking fills tens of thousands of
// cells, and each role stored there costs an allocation or more.
class NumericItem final : public QTableWidgetItem
{
public:
    NumericItem(const QString &text, const QVariant &sort_value);
    // The same with a number or a text as the sort value, and the cell's
    // alignment and colours, without a QVariant for each.
    NumericItem(const QString &text, double sort_value, Qt::Alignment alignment, const QBrush &background,
                const QBrush &foreground);
    NumericItem(const QString &text, const QString &sort_text, Qt::Alignment alignment,
                const QBrush &background, const QBrush &foreground);

    bool operator<(const QTableWidgetItem &other) const override;

    void set_tips(std::shared_ptr<const CellTips> tips, const QString &key);

    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;

private:
    // Which roles the item holds itself.
    enum Held : unsigned char {
        Alignment = 1,
        Background = 2,
        Foreground = 4,
    };

    QString _sort_text;  // a text sort value
    double _number = 0.0;
    bool _is_number = false;
    bool _no_sort = false;
    unsigned char _held = 0;
    int _alignment = 0;
    QBrush _background;
    QBrush _foreground;
    std::shared_ptr<const CellTips> _tips;
    QString _tip_key;
};
