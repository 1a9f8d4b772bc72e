/*
 * Each function sets a new vertical layout on the group box, which then owns it, and returns it
 * for filling.
 */
#include "app/panel_layout.h"

#include <QGroupBox>
#include <QVBoxLayout>

QVBoxLayout *form_panel_layout(QGroupBox *group)
{
    auto *layout = new QVBoxLayout(group);
    layout->setSpacing(4);
    layout->setContentsMargins(8, 4, 8, 4);
    return layout;
}

QVBoxLayout *view_panel_layout(QGroupBox *group)
{
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 4);
    return layout;
}
