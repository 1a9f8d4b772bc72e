#pragma once

#include <QStringList>

class RereRIR;

// An optional PGN path on the command line is put into the PGN field after
// the settings restore, exactly as if typed there. Further arguments are ignored.
void apply_start_arguments(RereRIR &window, const QStringList &arguments);
