#include "anchors/pgn_engines.h"
