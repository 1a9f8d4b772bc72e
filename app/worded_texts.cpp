/*
 * Keeps translated texts on widgets in step with the language. Adding an entry records a widget,
 * which of its parts holds the text and the catalogue key, and shows the text at once; rewording
 * walks the same entries and looks each key up again. Both go through one setter that picks the Qt
 * property for the part, and a matching getter reads that property back.
 */
#include "app/worded_texts.h"

#include "i18n/catalogue.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void WordedTexts::add(QWidget *widget, WordedPart part, const char *key)
{
    // Adding the same widget and part twice keeps both entries, and the later one wins on
    // rewording.
    _texts.append({widget, part, key});
    set_worded_part_text(widget, part, i18n::tr(QLatin1String(key)));
}

void WordedTexts::reword() const
{
    for (const WordedText &text : _texts) {
        // A widget gone with its parent has nothing left to reword.
        if (text.widget)
            set_worded_part_text(text.widget, text.part, i18n::tr(QLatin1String(text.key)));
    }
}

QString worded_part_text(const QWidget *widget, WordedPart part)
{
    switch (part) {
    case WordedPart::WindowTitle:
        return widget->windowTitle();
    case WordedPart::Text:
        // Labels and buttons have no common base with a text, so each is tried; check boxes and
        // radio buttons count as buttons.
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            return label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            return button->text();
        return QString();
    case WordedPart::Title:
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            return group->title();
        return QString();
    case WordedPart::ToolTip:
        return widget->toolTip();
    case WordedPart::Placeholder:
        if (const auto *field = qobject_cast<const QLineEdit *>(widget))
            return field->placeholderText();
        return QString();
    case WordedPart::AccessibleName:
        return widget->accessibleName();
    }
    return QString();
}

void set_worded_part_text(QWidget *widget, WordedPart part, const QString &text)
{
    switch (part) {
    case WordedPart::WindowTitle:
        widget->setWindowTitle(text);
        return;
    case WordedPart::Text:
        // A widget that is neither a label nor a button is left unchanged.
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(text);
        return;
    case WordedPart::Title:
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(text);
        return;
    case WordedPart::ToolTip:
        widget->setToolTip(text);
        return;
    case WordedPart::Placeholder:
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            field->setPlaceholderText(text);
        return;
    case WordedPart::AccessibleName:
        widget->setAccessibleName(text);
        return;
    }
}
