#include "results/text_cell_delegate.h"

#include <QFontMetrics>

QSize TextCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    if (_extra_width < 0 || option.font != _measured_font) {
        const QSize full = QStyledItemDelegate::sizeHint(option, index);
        _extra_width = std::max(0, full.width() - metrics.horizontalAdvance(text));
        _height = full.height();
        _measured_font = option.font;
    }
    // One pixel more than the advance: the style lays the text out with
    // fractional widths that round up.
    return {metrics.horizontalAdvance(text) + 1 + _extra_width, _height};
}
