#include "app/start_arguments.h"

#include "app/main_window.h"

#include <QLineEdit>

void apply_start_arguments(RereRIR &window, const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    window._fle.value(QStringLiteral("pgn"))->setText(arguments.at(1));
}
