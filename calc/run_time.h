#pragma once

#include <QString>

// How long a run has gone on, to the nearest second, as the status line shows
// it: "0:07", "12:05", "1:02:03" (hours only once there is one). Nearest, so
// that a tick that comes a little early still shows its own second.
QString elapsed_text(qint64 ms);

// BayesElo's time limit for a PGN of `pgn_bytes`: 300 s, plus 60 s for each
// 100 MB of games (in proportion, in whole seconds), so that a large archive that BayesElo is
// still reading is not killed while one that hangs still is.
qint64 bayeselo_time_limit_ms(qint64 pgn_bytes);

// A time limit as the time-out message names it, in seconds: "300", "0.5".
QString limit_seconds_text(qint64 ms);
