#include "results/numeric_item.h"

#include "results/name_order.h"

NumericItem::NumericItem(const QString &text, const QVariant &sort_value) : QTableWidgetItem(text)
{
    setData(Qt::UserRole, sort_value);
}

bool NumericItem::operator<(const QTableWidgetItem &other) const
{
    const QVariant mine = data(Qt::UserRole);
    const QVariant theirs = other.data(Qt::UserRole);
    if (mine.typeId() == QMetaType::QString || theirs.typeId() == QMetaType::QString)
        return code_point_less(mine.toString(), theirs.toString());
    bool ok_mine = true;
    bool ok_theirs = true;
    const double a = mine.isValid() ? mine.toDouble(&ok_mine) : 0.0;
    const double b = theirs.isValid() ? theirs.toDouble(&ok_theirs) : 0.0;
    if (!ok_mine || !ok_theirs)
        return QTableWidgetItem::operator<(other);
    return a < b;
}

void NumericItem::set_tips(std::shared_ptr<const CellTips> tips, const QString &key)
{
    _tips = std::move(tips);
    _tip_key = key;
}

QVariant NumericItem::data(int role) const
{
    if (role == Qt::ToolTipRole && _tips) {
        const QString tip = _tips->tip(_tip_key);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return QTableWidgetItem::data(role);
}
