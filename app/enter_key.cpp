#include "app/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

bool EnterPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Ctrl+Enter and the like stay shortcuts; the keypad's Enter is Enter.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return false;
    if (!button->isEnabled())
        return false;
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
