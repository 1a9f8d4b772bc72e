#pragma once

#include "game_selection.h"
#include "options.h"

#include <string>
#include <vector>

namespace ordo {

// The PGNs to read, in order: -p, then every file the -P list names. Paths
// in the list are used as written, a relative one from the working folder,
// as Ordo opens them. False with a reason when the list cannot be read or
// names no file.
bool pgn_paths(const Options &options, std::vector<std::string> *paths, std::string *error);

// The aliases (-Y) and the exclude (-x) and include (-i) lists, each name of
// the lists taken by its main name. False with a reason naming the file.
bool read_selection(const Options &options, GameSelection *selection, std::string *error);

}  // namespace ordo
