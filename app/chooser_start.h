#pragma once

#include <QString>

// The folder a file chooser opens in: the folder of the path it would set or
// read (`own_path`) when that folder exists, else the PGN's folder, else
// nothing (the chooser's own default). A path that names no folder of its
// own, such as a bare file name, counts as none.
QString chooser_start_folder(const QString &own_path, const QString &pgn_path);
