#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Sizes one-line text cells without asking the style for each one: a cell is
// as wide as its text plus what the style puts around a text, measured once
// per font. Columns sized to their contents then measure thousands of rows
// at the cost of the texts alone, style sheet or not.
class TextCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // What the style adds around a text, for the font it was measured with.
    mutable QFont _measured_font;
    mutable int _extra_width = -1;
    mutable int _height = 0;
};
