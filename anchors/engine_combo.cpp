/*
 * Gives the engine combo box an accessible interface that exposes its item list only while the
 * pop-up is open. The first combo box constructed installs a factory, through which Qt obtains the
 * interface when assistive technology asks for it. Showing and hiding the pop-up then send a state
 * change, and the interface answers from popup_open, so the events and the reported state agree.
 */
#include "anchors/engine_combo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class EngineComboAccessible final : public QAccessibleWidget
{
public:
    explicit EngineComboAccessible(EngineCombo *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // The child count, child and indexOfChild all rest on list(), so they change together: one
    // child while open; 0, null and -1 while closed.
    int childCount() const override { return list() ? 1 : 0; }

    QAccessibleInterface *child(int index) const override { return index == 0 ? list() : nullptr; }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessibleInterface *shown = list();
        // The test for null matters: while closed, a null child would otherwise equal the null
        // list and be reported as child 0.
        return shown && child == shown ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        // As Qt's own combo box says it: on Unix a screen reader takes the
        // name as the shown text (a label relation names the list).
#ifdef Q_OS_UNIX
        const bool shown_text = t == QAccessible::Name || t == QAccessible::Value;
#else
        const bool shown_text = t == QAccessible::Value;
#endif
        const QString text = shown_text ? combo()->currentText() : QString();
        // With no text to show, the base class answers, as it does for the other kinds of text.
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const bool open = combo()->popup_open();
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
        return state;
    }

    QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }

    // Show menu and press both toggle the pop-up; other actions go to the base class.
    void doAction(const QString &name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (combo()->popup_open())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    EngineCombo *combo() const { return static_cast<EngineCombo *>(widget()); }

    QAccessibleInterface *list() const
    {
        return combo()->popup_open() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
};

// Qt calls the factory with class names from the object's inheritance chain. Returning null for
// other names leaves them to Qt's remaining factories.
QAccessibleInterface *engine_combo_accessible(const QString &class_name, QObject *object)
{
    if (class_name != QLatin1String("EngineCombo"))
        return nullptr;
    auto *combo = qobject_cast<EngineCombo *>(object);
    return combo ? new EngineComboAccessible(combo) : nullptr;
}

}  // namespace

EngineCombo::EngineCombo(QWidget *parent) : QComboBox(parent)
{
    // A static local is initialised once, so the factory is installed a single time however many
    // combo boxes are made.
    static const bool installed = [] {
        QAccessible::installFactory(engine_combo_accessible);
        return true;
    }();
    Q_UNUSED(installed);
}

bool EngineCombo::popup_open() const
{
    // The flag must be tested first, so that view() is not called before the pop-up has been
    // shown.
    return _popup_made && view()->isVisible();
}

void EngineCombo::showPopup()
{
    // Set before the base call, so that popup_open can already answer from the view while the
    // pop-up is being shown.
    _popup_made = true;
    QComboBox::showPopup();
    announce_expanded();
}

void EngineCombo::hidePopup()
{
    QComboBox::hidePopup();
    announce_expanded();
}

void EngineCombo::announce_expanded()
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // In this event a set bit means that the state changed, not that it is now true. Both bits
    // flip together, and the new values are read from state().
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
