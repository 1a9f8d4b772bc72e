#include "app/start_arguments.h"

#include "app/main_window.h"
#include "text/path_rules.h"

void apply_start_arguments(RereRIR &window, const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    // As the chooser would give it: absolute, so that the paths derived from
    // it do not depend on the folder the program was started from.
    window._choose_pgn(absolute_path(arguments.at(1)));
}
