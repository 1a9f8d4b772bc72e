/*
 * A table cell that sorts by a kept number or text instead of by its shown words. _is_number
 * chooses between _number and _sort_text, _no_sort marks a cell without a sort value, and the bits
 * of _held tell which of alignment, background and foreground live in the cell's own fields.
 * data() answers from these fields before it asks the base class, so setData() has to keep the two
 * in step. Tooltips are asked of a shared object when they are needed.
 */
#include "results/numeric_item.h"

#include "text/name_order.h"

NumericItem::NumericItem(const QString &text, const QVariant &sort_value) : QTableWidgetItem(text)
{
    // Every sort value is a number or a text; none counts as 0.
    if (!sort_value.isValid()) {
        // Marked as a number so that it compares with other numbers, while data() still reports
        // that no value was given.
        _no_sort = true;
        _is_number = true;
    } else if (sort_value.typeId() == QMetaType::QString) {
        _sort_text = sort_value.toString();
    } else {
        _number = sort_value.toDouble(&_is_number);
    }
}

// Fills the fields directly and sets all three bits of _held, so building a cell takes no setData
// call for its looks.
NumericItem::NumericItem(const QString &text, double sort_value, Qt::Alignment alignment,
                         const QBrush &background, const QBrush &foreground)
    : QTableWidgetItem(text), _number(sort_value), _is_number(true), _held(Alignment | Background | Foreground),
      _alignment(int(alignment)), _background(background), _foreground(foreground)
{
}

NumericItem::NumericItem(const QString &text, const QString &sort_text, Qt::Alignment alignment,
                         const QBrush &background, const QBrush &foreground)
    : QTableWidgetItem(text), _sort_text(sort_text), _held(Alignment | Background | Foreground),
      _alignment(int(alignment)), _background(background), _foreground(foreground)
{
}

// Two numbers or two texts are compared directly; a mixed pair, or a cell of another class, goes
// through the UserRole values below.
bool NumericItem::operator<(const QTableWidgetItem &other) const
{
    // Cells of this kind compare their kept values without going through
    // QVariant; a sort of thousands of rows makes many comparisons.
    if (const auto *theirs = dynamic_cast<const NumericItem *>(&other)) {
        if (_is_number && theirs->_is_number)
            return _number < theirs->_number;
        if (!_is_number && !theirs->_is_number)
            return code_point_less(_sort_text, theirs->_sort_text);
    }
    const QVariant mine = data(Qt::UserRole);
    const QVariant their = other.data(Qt::UserRole);
    // One text is enough to compare both as text: the number 10 comes before the text "9", since
    // '1' is less than '9'.
    if (mine.typeId() == QMetaType::QString || their.typeId() == QMetaType::QString)
        return code_point_less(mine.toString(), their.toString());
    bool ok_mine = true;
    bool ok_theirs = true;
    const double a = mine.isValid() ? mine.toDouble(&ok_mine) : 0.0;
    const double b = their.isValid() ? their.toDouble(&ok_theirs) : 0.0;
    // A value that is there but is no number leaves the decision to the base class; a missing one
    // has already counted as 0.
    if (!ok_mine || !ok_theirs)
        return QTableWidgetItem::operator<(other);
    return a < b;
}

// Many cells can share one tips object, which lives as long as the last cell that holds it; the
// key tells it which cell is asking.
void NumericItem::set_tips(std::shared_ptr<const CellTips> tips, const QString &key)
{
    _tips = std::move(tips);
    _tip_key = key;
}

QVariant NumericItem::data(int role) const
{
    switch (role) {
    case Qt::UserRole:
        if (_no_sort)
            return {};
        return _is_number ? QVariant(_number) : QVariant(_sort_text);
    case Qt::ToolTipRole:
        if (_tips) {
            const QString tip = _tips->tip(_tip_key);
            // An empty tip is returned as no value at all, and a tooltip stored in the base class
            // is not used in its place.
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        break;
    case Qt::TextAlignmentRole:
        if (_held & Alignment)
            return QVariant::fromValue(Qt::Alignment(_alignment));
        break;
    case Qt::BackgroundRole:
        if (_held & Background)
            return _background;
        break;
    case Qt::ForegroundRole:
        if (_held & Foreground)
            return _foreground;
        break;
    default:
        break;
    }
    return QTableWidgetItem::data(role);
}

void NumericItem::setData(int role, const QVariant &value)
{
    // Kept here while the cell is not in a table yet (as when a ranking is
    // filled); once shown, the base class keeps the value and tells the table.
    if (!tableWidget()) {
        switch (role) {
        case Qt::TextAlignmentRole:
            // Callers may pass the alignment as Qt's flag type or as a plain number; both are kept
            // as an int.
            _alignment = value.metaType() == QMetaType::fromType<Qt::Alignment>()
                ? int(value.value<Qt::Alignment>())
                : value.toInt();
            _held |= Alignment;
            return;
        case Qt::BackgroundRole:
            // A value that is no brush falls through to the code below, which drops the held
            // colour and hands the value to the base class.
            if (value.canConvert<QBrush>()) {
                _background = value.value<QBrush>();
                _held |= Background;
                return;
            }
            break;
        case Qt::ForegroundRole:
            if (value.canConvert<QBrush>()) {
                _foreground = value.value<QBrush>();
                _held |= Foreground;
                return;
            }
            break;
        default:
            break;
        }
    }
    if (role == Qt::UserRole) {
        // All the sort fields are reset before the new value is sorted into one of them, so that
        // no earlier number or text lingers.
        _no_sort = !value.isValid();
        _is_number = true;
        _number = 0.0;
        _sort_text.clear();
        if (value.typeId() == QMetaType::QString) {
            _is_number = false;
            _sort_text = value.toString();
        } else if (!_no_sort) {
            _number = value.toDouble(&_is_number);
        }
    } else if (role == Qt::TextAlignmentRole) {
        // The base class takes over this role from here on. Were the bit left set, data() would go
        // on returning the old held value and hide the new one; the two colours below work the
        // same way.
        _held &= ~Alignment;
    } else if (role == Qt::BackgroundRole) {
        _held &= ~Background;
    } else if (role == Qt::ForegroundRole) {
        _held &= ~Foreground;
    }
    QTableWidgetItem::setData(role, value);
}
