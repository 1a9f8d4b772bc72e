#pragma once

#include "ratingcore/game_table.h"

#include <QString>

#include <atomic>
#include <functional>

// Reads a PGN's games with the bundled calculators' own scanner, so that the
// games counted here are exactly the games they rate (finished results only,
// the same name rule). Memory stays bounded by engines and pairings.
struct GameRead {
    bool ok = false;          // false when the file could not be opened or read, or the read was stopped
    bool cancelled = false;   // stopped through `stop`
    QString error;            // the file facility's description of a failure
    ratingcore::GameTable table;
};

// progress(done, total) is called after each block, from the reading thread.
// Setting *stop (when given) ends the read at the next block.
GameRead read_games(const QString &path, const std::function<void(qint64, qint64)> &progress = {},
                    const std::atomic<bool> *stop = nullptr, qint64 block_size = 4 << 20);
