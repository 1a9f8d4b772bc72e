/*
 * The base label holds the whole text, and a shortened copy is worked out from the current width
 * at each paint, so a resize needs no step of its own. Text and note changes both pass through
 * setText, which rebuilds the tooltip.
 */
#include "results/elided_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(_tip_note.isEmpty() ? text : text + QLatin1Char('\n') + _tip_note);
}

void ElidedLabel::set_tip_note(const QString &note)
{
    _tip_note = note;
    setText(text());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few characters and the ellipsis; the rest is given up to
    // the buttons beside it.
    const QFontMetrics metrics(font());
    const QMargins m = contentsMargins();
    // Only the width is made small; the height stays the base label's.
    return {metrics.horizontalAdvance(QStringLiteral("00 …")) + m.left() + m.right(),
            QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shown_text() const
{
    return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown_text(), foregroundRole());
}
