#pragma once

#include "ratingcore/game_table.h"
#include "tournament/cross_table.h"
#include "tournament/ranked_engine.h"

#include <QList>

#include <memory>

// A ranking held against a PGN's games: what the tournament view may show of
// them together. A ranking of another event shares few engines with the PGN;
// its figures and the PGN's games are then never put side by side.
struct EventMatch {
    int ranked = 0;  // engines in the ranking
    int played = 0;  // of them, engines with finished games in the PGN
    // Fewer than half of the ranking played in the PGN.
    bool other_event = false;
    // The ranking's engines with games, in ranking order, and their games;
    // nothing for another event.
    QList<RankedEngine> shown;
    std::shared_ptr<const CrossTable> cross;
};

EventMatch match_event(const QList<RankedEngine> &ranking, const ratingcore::GameTable &games);
