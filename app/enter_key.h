#pragma once

#include <QObject>

// Lets Enter and Return press the push button or tool button that has the
// keyboard focus, as Space does: outside a dialog, Qt's buttons take only
// Space. Installed on the application, it serves every window, the boxes
// and the tournament view included.
class EnterPressesButtons final : public QObject
{
public:
    explicit EnterPressesButtons(QObject *parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
