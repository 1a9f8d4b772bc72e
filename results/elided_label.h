#pragma once

#include <QLabel>

// A one-line label that never widens its window: when its text does not fit
// the width it is given, it shows the text cut short with "…", and the whole
// text is always its tooltip. text() is the whole text.
class ElidedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // Hides QLabel::setText so that the tooltip follows every text.
    void setText(const QString &text);
    // A further line under the text in the tooltip; empty for none.
    void set_tip_note(const QString &note);

    QSize minimumSizeHint() const override;

    // The text as painted at the current width.
    QString shown_text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _tip_note;
};
