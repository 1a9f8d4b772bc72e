#pragma once

#include <QStringList>

class RereRIR;

// An optional PGN path on the command line is chosen after the settings
// restore, exactly as with the PGN row's chooser. Further arguments are ignored.
void apply_start_arguments(RereRIR &window, const QStringList &arguments);
