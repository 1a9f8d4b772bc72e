#pragma once

#include "game_table.h"

#include <cstdint>

namespace ratingcore {

// One player's games against another, from the first player's side.
struct HeadToHead {
    std::uint64_t wins = 0;
    std::uint64_t draws = 0;
    std::uint64_t losses = 0;

    std::uint64_t games() const { return wins + draws + losses; }
    double points() const { return double(wins) + 0.5 * double(draws); }
    // Points over games, in [0, 1]; 0.5 without games.
    double score() const { return games() ? points() / double(games()) : 0.5; }

    HeadToHead &operator+=(const HeadToHead &more)
    {
        wins += more.wins;
        draws += more.draws;
        losses += more.losses;
        return *this;
    }
};

// A pairing's games from White's side and from Black's: a player's record
// against an opponent folds both colours.
inline HeadToHead white_side(const PairResults &pair)
{
    return {pair.white_wins, pair.draws, pair.black_wins};
}

inline HeadToHead black_side(const PairResults &pair)
{
    return {pair.black_wins, pair.draws, pair.white_wins};
}

}  // namespace ratingcore
